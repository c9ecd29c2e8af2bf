// Peer link benchmarks: the read loop cutting a stream of short messages, and the time from
// the strike's message leaving one side to the start of the shot on the other, over 127.0.0.1.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <cstdlib>

#include "headless_ports.h"
#include "memory_socket.h"
#include "net/peer_link.h"
#include "net/posix_socket.h"
#include "net_ports.h"

namespace {

// The read loop over 10000 short messages a pass: acknowledgements, handled at once.
void BM_ReadLoopSplitsShortMessages(benchmark::State& state) {
  HeadlessPorts ports;
  ports.RecordCalls = false;
  MemorySocket socket;
  HeadlessNetWindow window;
  net::PeerLink link(socket, window);
  Outward o = ports.Ports();
  o.Peer = &link;
  Game g(o);
  link.Attach(g);
  std::string stream;
  for (int k = 0; k < 10000; ++k) stream += "ACKNOWLEDGESHOT]";
  socket.StateNow = net::sckConnected;
  for (auto _ : state) {
    socket.Arrive(stream);
    benchmark::DoNotOptimize(socket.BytesPending());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ReadLoopSplitsShortMessages);

// The ports of the receiving side, noting when the strike's sound starts the replayed shot.
struct Receiver : NetPorts {
  std::chrono::steady_clock::time_point struck;
  bool heard = false;
  void PlayWave(std::string_view name) override {
    if (name == "strike.wav") {
      struck = std::chrono::steady_clock::now();
      heard = true;
    }
  }
};

struct PeerEnd : net::ISocketEvents {
  void DataArrival(size_t) override {}
  void ConnectionRequest(int64_t) override {}
  void Close() override {}
};

// A "SHOOT" sent by the peer (a raw socket standing in for its link) to the start of the
// shot here; the strike is a touch of the cue ball, so the shot itself is short.
void BM_StrikeToPlayShotOverLoopback(benchmark::State& state) {
  setenv("PLIMBERSTONE_LISTEN_ADDRESS", "127.0.0.1", 1);
  Receiver ports;
  ports.RecordCalls = false;
  HeadlessNetWindow window;
  net::PosixSocket socket(ports.Pump);
  net::PeerLink link(socket, window);
  Outward o = ports.Ports();
  o.Peer = &link;
  Game g(o);
  link.Attach(g);
  link.Port = 0;
  ports.Link = &link;
  ports.AnswerByTitle["Incoming Challenge"] = Answer::Yes;
  g.SetChosenGame(Game::GameChoice::Pool);
  g.table.SetStandardTableFields();
  g.StartNewFrame(false, false);
  link.DoListen();
  net::PosixSocket peer(ports.Pump);
  PeerEnd peerEvents;
  peer.SetEvents(&peerEvents);
  peer.Connect("127.0.0.1", socket.LocalPort());
  for (int i = 0; i < 1000 && link.CurrentRole() != net::PeerLink::Role::AwaitingChallenge; ++i) ports.Pump.RunOnce(2);
  peer.SendData("CHALLENGEFROM^Ann^POOL^6.1.10^4711]");
  for (int i = 0; i < 1000 && link.CurrentRole() != net::PeerLink::Role::InGame; ++i) ports.Pump.RunOnce(2);
  if (link.CurrentRole() != net::PeerLink::Role::InGame) {
    state.SkipWithError("no game");
    return;
  }
  // The peer's cue ball in hand put down in the D, as its placement would.
  g.SettleCueBallAt(g.table.BaulkX + 3000, g.table.TableWidth / 2);
  const Ball start = g.table.Balls[1];
  const std::string grab = "CUEBALL^1]CUE1^1^" + std::to_string(start.X) + "^" + std::to_string(start.Y) + "]";
  const std::string shoot = "SHOOT^1^" + std::to_string(start.X + 1) + "^" + std::to_string(start.Y) + "]";
  std::vector<double> times;
  for (auto _ : state) {
    state.PauseTiming();
    g.table.Balls[1] = start;
    g.CurrentPlayer = 1;
    g.AwaitingPeerAck = false;
    peer.SendData(grab);
    // The grab arrives and is handled (the read loop takes it at once).
    for (int i = 0; i < 3; ++i) ports.Pump.RunOnce(1);
    ports.heard = false;
    state.ResumeTiming();
    const auto sent = std::chrono::steady_clock::now();
    peer.SendData(shoot);
    for (int i = 0; i < 10000 && !ports.heard; ++i) ports.Pump.RunOnce(1);
    if (!ports.heard) {
      state.SkipWithError(("no shot: " + link.LastRefusal()).c_str());
      break;
    }
    const double took = std::chrono::duration<double>(ports.struck - sent).count();
    state.SetIterationTime(took);
    times.push_back(took);
    state.PauseTiming();
    peer.GetData(peer.BytesPending());
    state.ResumeTiming();
  }
  std::sort(times.begin(), times.end());
  if (!times.empty()) state.counters["median_us"] = times[times.size() / 2] * 1e6;
}
BENCHMARK(BM_StrikeToPlayShotOverLoopback)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
