#include "cvc_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>

#include "table/geometry.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// The double without the cost of recording every drawing call of whole games; it tells the
// game when a strike is made and when a frame starts.
// With a call sink, the double's own calls pass every call on to it.
struct CvcPorts : HeadlessPorts {
  std::function<void()> OnStrike, OnFrameStart;
  CvcPorts() { RecordCalls = false; }
  void EraseBall(int i) override {
    if (CallSink) HeadlessPorts::EraseBall(i);
  }
  void DrawBall(int i) override {
    if (CallSink) HeadlessPorts::DrawBall(i);
  }
  void PresentDirtyTiles() override {
    if (CallSink) HeadlessPorts::PresentDirtyTiles();
  }
  void PaintFoulSign() override {
    if (CallSink) HeadlessPorts::PaintFoulSign();
  }
  void ThinkingMeterTick() override {
    if (CallSink) HeadlessPorts::ThinkingMeterTick();
  }
  void DrawCueOnTable(Point s, Point t, Point e, int32_t c) override {
    if (CallSink) HeadlessPorts::DrawCueOnTable(s, t, e, c);
  }
  void EraseCueFromTable(Point s, Point t, Point e) override {
    if (CallSink) HeadlessPorts::EraseCueFromTable(s, t, e);
  }
  void dbug(std::string_view text) override {
    if (CallSink) HeadlessPorts::dbug(text);
  }
  void QueueWav(std::string_view name, float delay) override {
    if (CallSink) HeadlessPorts::QueueWav(name, delay);
  }
  void PlayWave(std::string_view name) override {
    if (CallSink) HeadlessPorts::PlayWave(name);
    if (name == "strike.wav" && OnStrike) OnStrike();
  }
  void SetTableVisible(bool visible) override {
    if (CallSink) HeadlessPorts::SetTableVisible(visible);
    // A frame (or the next leg) starts by hiding the table.
    if (!visible && OnFrameStart) OnFrameStart();
  }
};

// Whether a point lies inside the polygon of points 1..U.
bool InsideOutline(const std::vector<Point>& poly, double x, double y) {
  const int n = UpperBound(poly);
  bool inside = false;
  for (int i = 1, j = n; i <= n; j = i++) {
    const double xi = poly[i].X, yi = poly[i].Y, xj = poly[j].X, yj = poly[j].Y;
    if ((yi > y) != (yj > y) && x < xi + (y - yi) * (xj - xi) / (yj - yi)) inside = !inside;
  }
  return inside;
}

// A game that notes the end of every shot its computer turns strike.
struct CvcGame : Game {
  using Game::Game;
  std::function<void()> AfterTurn;
  void PlayComputerTurn() override {
    Game::PlayComputerTurn();
    if (AfterTurn) AfterTurn();
  }
};

}  // namespace

struct CvcRun::Impl {
  CvcSetup Setup;
  CvcPorts Ports;
  CvcGame G{Ports.Ports()};

  CvcFrame Frame;
  bool ShotPending = false;
  Clock::time_point TurnStart;
  bool Searching = false;
  int64_t SnookerPoints = 0;   // legal pots and penalties of the frame
  int Run = 0;                 // balls potted in a row, pool and nine-ball

  explicit Impl(const CvcSetup& s) : Setup(s) {
    Ports.CallSink = s.callLog;
    G.SetChosenPlayers(Game::PlayerMode::ComputerVComputer);
    G.SetChosenSkill(s.skill);
    G.SetChosenGame(Game::GameChoiceOf(s.family, s.shortSnooker ? 10 : 15));
    G.GameFamily = s.family;
    G.BestOf = s.legs;
    G.table.SetStandardTableFields();
    if (!s.design.empty()) {
      Ports.FileStore["design.tdf"] = s.design;
      G.PendingDesignFile = "design.tdf";
    }
    // Every frame reset seeds the engine's generator from the time of day: the seed is the
    // second of the day at which the double's clock starts.
    G.Rng.Seed(s.seed);
    Ports.Now = static_cast<double>(s.seed % 86400);

    Ports.OnStrike = [this] {
      if (Searching) Frame.searchSeconds.push_back(SecondsSince(TurnStart));
      Searching = false;
      ++Frame.shots;
      ShotPending = true;
    };
    Ports.OnFrameStart = [this] { EndOfShot(); };
    G.AfterTurn = [this] {
      if (Searching) Frame.searchSeconds.push_back(SecondsSince(TurnStart));
      Searching = false;
      EndOfShot();
      if (Frame.shots >= Setup.maxShots) {
        // Stopped: the turn loops end, and so does a match between legs.
        G.GameHalted = true;
        G.Players[1].IsComputer = G.Players[2].IsComputer = false;
      }
      TurnStart = Clock::now();
      Searching = true;
    };
  }

  void Fault(const std::string& what) {
    if (Frame.faults.size() < 20)
      Frame.faults.push_back("shot " + std::to_string(Frame.shots) + ": " + what);
  }

  void EndOfShot() {
    if (!ShotPending) return;
    ShotPending = false;
    const Game& g = G;
    if (g.Shot.Foul) ++Frame.fouls;
    if (g.GameFamily == FamilySnooker) {
      SnookerPoints += g.Shot.Foul ? g.Shot.FoulValue : g.Shot.ShotScore;
      Frame.highestBreak = std::max<int>(Frame.highestBreak, g.CurrentBreak);
    } else {
      Run = g.Shot.Foul || g.Shot.PottedCount == 0 ? 0 : Run + g.Shot.PottedCount;
      Frame.highestBreak = std::max(Frame.highestBreak, Run);
    }

    // FNV-1a over every ball's place.
    uint64_t h = Frame.hash ? Frame.hash : 1469598103934665603ull;
    auto mix = [&h](int64_t v) {
      for (int k = 0; k < 8; ++k) {
        h ^= static_cast<uint64_t>(v >> (8 * k)) & 0xFF;
        h *= 1099511628211ull;
      }
    };
    for (int i = 1; i <= g.table.BallCount; ++i) {
      mix(g.table.Balls[i].X);
      mix(g.table.Balls[i].Y);
      mix(g.table.Balls[i].OnTable);
    }
    Frame.hash = h;

    if (!g.table.AllBallsStopped() && !g.GameHalted) Fault("balls still moving");
    for (int i = 1; i <= g.table.BallCount; ++i) {
      const Ball& a = g.table.Balls[i];
      if (!a.OnTable) continue;
      if (!OnTheCloth(a)) {
        ++Frame.offTheCloth;
        Fault("ball " + std::to_string(i) + " off the cloth at (" + std::to_string(a.X) + ", " +
              std::to_string(a.Y) + ")");
      }
      for (int j = i + 1; j <= g.table.BallCount; ++j) {
        const Ball& b = g.table.Balls[j];
        const double apart = Distance(a.X, a.Y, b.X, b.Y);
        if (!b.OnTable || apart >= static_cast<double>(a.Radius) + b.Radius) continue;
        Frame.deepestOverlap = std::max(
            Frame.deepestOverlap, static_cast<int32_t>(std::ceil(a.Radius + b.Radius - apart)));
        Fault("balls " + std::to_string(i) + " and " + std::to_string(j) + " overlap, " +
              std::to_string(static_cast<int64_t>(apart)) + " apart");
      }
    }
  }

  // Inside the cushions' faces, or in the mouth of a pocket. The faces of the standard
  // tables: the first point of the side cushions (3 and 6) and of the top cushions (1 and 2)
  // lies on the rail, the second on the face.
  bool OnTheCloth(const Ball& b) const {
    const Game& g = G;
    for (int p = 1; p <= g.table.PocketCount; ++p) {
      const Pocket& k = g.table.Pockets[p];
      if (Distance(b.X, b.Y, k.X, k.Y) < 2.0 * k.Radius + b.Radius) return true;
    }
    // A designed table's cushions run along its cloth outline.
    if (g.DesignedTableInUse) return InsideOutline(g.table.ClothOutline, b.X, b.Y);
    const int32_t left = g.table.Cushions[3].Points[2].X, right = g.table.Cushions[6].Points[2].X;
    const int32_t top = g.table.Cushions[1].Points[2].Y, bottom = g.table.Cushions[4].Points[2].Y;
    return b.X >= left && b.X <= right && b.Y >= top && b.Y <= bottom;
  }

  int16_t SeatNamed(std::string_view text) const {
    for (int16_t seat = 1; seat <= 2; ++seat)
      if (text.find(G.Players[seat].Name) != std::string_view::npos) return seat;
    return 0;
  }

  CvcFrame PlayFrame() {
    Frame = CvcFrame{};
    ShotPending = false;
    SnookerPoints = 0;
    Run = 0;
    const size_t firstBox = Ports.BoxesShown.size();
    const Clock::time_point start = Clock::now();
    TurnStart = start;
    Searching = true;
    G.StartNewFrame(false, true);
    Searching = false;
    Frame.ms = SecondsSince(start) * 1000.0;

    Game& g = G;
    Frame.score[1] = g.Players[1].Score;
    Frame.score[2] = g.Players[2].Score;
    Frame.ended = g.GameHalted && Frame.shots < Setup.maxShots;
    bool conceded = false;
    for (size_t k = firstBox; k < Ports.BoxesShown.size(); ++k) {
      const std::string& box = Ports.BoxesShown[k];
      if (box.rfind("Too far behind|", 0) == 0) {
        conceded = true;
        Frame.winner = g.OtherPlayerOf(SeatNamed(box.substr(15)));
      } else if (g.GameFamily == FamilyPool && box.find("|Game over ") != std::string::npos) {
        Frame.winner = SeatNamed(box.substr(box.find("|Game over ") + 11));
      }
    }
    if (!Frame.ended) {
      Frame.winner = 0;
    } else if (g.GameFamily == FamilySnooker && !conceded) {
      Frame.winner = g.Players[1].Score > g.Players[2].Score   ? 1
                     : g.Players[2].Score > g.Players[1].Score ? 2
                                                               : 0;
    } else if (g.GameFamily == FamilyNineBall) {
      const int needed = (g.BestOf + 1) / 2;
      Frame.winner = g.Players[1].Score >= needed ? 1 : g.Players[2].Score >= needed ? 2 : 0;
    }

    if (Frame.ended) {
      if (g.GameFamily == FamilySnooker) {
        const int64_t scored = int64_t(g.Players[1].Score) + g.Players[2].Score + g.CurrentBreak;
        if (scored != SnookerPoints)
          Fault("scores add up to " + std::to_string(scored) + ", pots and penalties to " +
                std::to_string(SnookerPoints));
      } else if (Frame.winner == 0) {
        Fault("no winner");
      }
    }
    return Frame;
  }
};

CvcRun::CvcRun(const CvcSetup& setup) : impl_(std::make_unique<Impl>(setup)) {}
CvcRun::~CvcRun() = default;
CvcFrame CvcRun::PlayFrame() { return impl_->PlayFrame(); }
Game& CvcRun::G() { return impl_->G; }
