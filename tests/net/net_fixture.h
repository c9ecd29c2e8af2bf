// Shared by the network tests: a free port on 127.0.0.1, and two sides of a game run in
// two threads, each with its own engine, peer link and sockets.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <future>
#include <mutex>
#include <thread>

#include "net_side.h"

// A TCP port of 127.0.0.1 that nothing listens on just now.
inline uint16_t FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

// Listening sockets of the tests take 127.0.0.1 only.
inline void ListenOnLoopbackOnly() { setenv("PLIMBERSTONE_LISTEN_ADDRESS", "127.0.0.1", 1); }

// Seeded random strikes: any direction, up to a full strike, some spin; in snooker now and
// then a ball other than the cue ball is struck (a foul). At most `count` lines.
inline std::function<std::optional<ScriptLine>(const Game&)> RandomStrikes(uint32_t seed, int count) {
  auto rng = std::make_shared<std::mt19937>(seed);
  auto left = std::make_shared<int>(count);
  return [rng, left, count](const Game& g) -> std::optional<ScriptLine> {
    if ((*left)-- <= 0) return std::nullopt;
    std::uniform_real_distribution<double> unit(0, 1);
    ScriptLine s;
    s.line = count - *left;
    const double a = unit(*rng) * 6.283185307179586, p = 30000 + unit(*rng) * 270000;
    s.vx = static_cast<int32_t>(std::sin(a) * p);
    s.vy = static_cast<int32_t>(std::cos(a) * p);
    s.side = static_cast<int16_t>(unit(*rng) * 400 - 200);
    s.follow = static_cast<int16_t>(unit(*rng) * 400 - 200);
    if (g.GameFamily == FamilySnooker && unit(*rng) < 0.1) {
      for (int16_t i = g.table.BallCount; i >= 2; --i)
        if (g.table.Balls[i].OnTable) {
          s.ball = i;
          break;
        }
    }
    return s;
  };
}

// Two sides played at once over 127.0.0.1, the challenger's options first.
struct Match {
  NetSide challenger, listener;
  int challengerCode = -1, listenerCode = -1;
  std::vector<ShotReport> challengerShots, listenerShots;
  std::vector<std::string> challengerBoxes, listenerBoxes;

  Match(NetSideOptions c, NetSideOptions l) : challenger(Prepare(std::move(c), false)), listener(Prepare(std::move(l), true)) {
    challenger.OnShot = [this](const ShotReport& r) { challengerShots.push_back(r); };
    listener.OnShot = [this](const ShotReport& r) { listenerShots.push_back(r); };
    challenger.OnBox = [this](const std::string& t, const std::string&, Answer) { challengerBoxes.push_back(t); };
    listener.OnBox = [this](const std::string& t, const std::string&, Answer) { listenerBoxes.push_back(t); };
  }
  static NetSideOptions Prepare(NetSideOptions o, bool listen) {
    o.listen = listen;
    o.host = "127.0.0.1";
    if (listen) o.answers.emplace("Incoming Challenge", Answer::Yes);
    return o;
  }
  void Play() {
    std::promise<void> listening;
    listener.OnListening = [&] { listening.set_value(); };
    std::thread l([this] { listenerCode = listener.Run(); });
    // The challenge once the listener listens.
    listening.get_future().wait_for(std::chrono::seconds(10));
    // The listener lets the system choose its port: no two tests can collide.
    challenger.SetPort(listener.ListeningPort());
    std::thread c([this] { challengerCode = challenger.Run(); });
    c.join();
    l.join();
  }
};
