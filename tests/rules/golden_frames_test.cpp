// Golden logs: whole frames computer against computer, each game, skill and two seeds, with
// every outward call they make checked against the log kept in tests/data/golden/frames. A
// change of code that moves no behaviour leaves every log as it was.
//
// A log keeps the frame's outcome, its final state, one line per shot (the count and a hash
// of that shot's calls, the strike and the calls up to the next strike), every box and peer
// message in full, and the first calls of the frame in full. A mismatch names the first line
// that differs and, for a shot, shows the calls it now begins with.
//
// PLIMBERSTONE_WRITE_GOLDEN=1 writes the logs afresh instead of comparing (for a change that
// alters them on purpose, which says why in its commit).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "cvc_run.h"
#include "design_fixture.h"

namespace {

// Shots after which a frame is stopped: enough for most frames to end, few enough that the
// logs are small and the test quick.
constexpr int kMaxShots = 60;
// Calls of the frame's start kept in full, and calls of a differing shot shown.
constexpr size_t kHeadCalls = 40;
constexpr size_t kShownCalls = 30;

struct Case {
  const char* name;
  int32_t family;
  bool shortSnooker;
  const char* design;  // a sample of data/, or null
};

const Case kCases[] = {
    {"full", FamilySnooker, false, nullptr},
    {"short", FamilySnooker, true, nullptr},
    {"pool", FamilyPool, false, nullptr},
    {"nineball", FamilyNineBall, false, nullptr},
    {"snooker12", FamilySnooker, false, "snooker12.tdf"},
};
const std::pair<const char*, Game::Skill> kSkills[] = {
    {"easy", Game::Skill::Easy}, {"normal", Game::Skill::Normal}, {"hard", Game::Skill::Hard}};
const uint64_t kSeeds[] = {7, 40000};

std::string Hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Add(std::string_view s) {
    for (unsigned char c : s) {
      h ^= c;
      h *= 1099511628211ull;
    }
    h ^= 0xFF;  // a separator, so that "ab","c" and "a","bc" differ
    h *= 1099511628211ull;
  }
};

// A call on one line of the log: its line breaks written as \r and \n.
std::string OneLine(std::string_view call) {
  std::string out;
  for (char c : call) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

// The calls of a frame, cut at each strike.
struct CallLog {
  struct Shot {
    size_t count = 0;
    Fnv hash;
    std::vector<std::string> head;
  };
  std::vector<Shot> shots = std::vector<Shot>(1);  // shot 0: the calls before the first strike
  std::vector<std::string> head;
  std::vector<std::string> boxes;  // every box and peer message, with its shot
  size_t total = 0;
  Fnv all;

  void Add(std::string_view call) {
    if (call == "PlayWave(strike.wav)") shots.emplace_back();
    Shot& s = shots.back();
    ++s.count;
    s.hash.Add(call);
    if (s.head.size() < kShownCalls) s.head.emplace_back(call);
    if (head.size() < kHeadCalls) head.emplace_back(call);
    for (std::string_view kind : {"MsgBox(", "Notice(", "InputBox(", "Send("})
      if (call.substr(0, kind.size()) == kind)
        boxes.push_back("shot " + std::to_string(shots.size() - 1) + " " + OneLine(call));
    ++total;
    all.Add(call);
  }
};

// The engine's state at the end of the frame, readable.
std::vector<std::string> FinalState(const Game& g) {
  std::vector<std::string> out;
  for (int i = 1; i <= g.table.BallCount; ++i) {
    const Ball& b = g.table.Balls[i];
    std::ostringstream l;
    l << std::setprecision(9) << "ball " << i << " at " << b.X << "," << b.Y << " v " << b.VX << "," << b.VY << " on "
      << b.OnTable << " spin " << b.SideSpin << "," << b.FollowSpin << " speed " << b.Speed
      << " heading " << b.Heading << " drawn " << b.DrawnX << "," << b.DrawnY << " mark "
      << b.MarkX << "," << b.MarkY << " flags " << b.HitCushion << b.JustCollided
      << b.NeedsRespot;
    out.push_back(l.str());
  }
  for (int p = 1; p <= 2; ++p) {
    const Player& pl = g.Players[p];
    std::ostringstream l;
    l << "player " << p << " " << pl.Name << " score " << pl.Score << " groups " << pl.TargetGroup
      << "," << pl.Group << " fouls " << int(pl.FoulsInARow) << " computer " << pl.IsComputer
      << " ball on " << g.BallOn[p];
    out.push_back(l.str());
  }
  std::ostringstream l;
  l << "current " << g.CurrentPlayer << " break " << g.CurrentBreak << " halted " << g.GameHalted
    << " free " << g.FreeBall << " pushout " << g.PushoutAllowed << g.PushoutClaimed
    << g.AfterPushout << " tie " << g.table.CushionTieToggle << " steps " << g.table.SimulationSteps
    << " serial " << g.FrameSerial;
  out.push_back(l.str());
  std::ostringstream s;
  s << "shot foul " << g.Shot.Foul << " first " << g.Shot.FirstHit << " value " << g.Shot.FoulValue
    << " score " << g.Shot.ShotScore << " potted";
  for (int k = 1; k <= g.Shot.PottedCount; ++k) s << " " << g.Shot.Potted[k];
  out.push_back(s.str());
  Random next = g.Rng;
  std::ostringstream r;
  r << std::setprecision(9) << "random next " << next.Next();
  out.push_back(r.str());
  return out;
}

struct FrameLog {
  std::vector<std::string> lines;            // the log as kept
  std::vector<std::vector<std::string>> shotHeads;
};

FrameLog PlayCase(const Case& c, Game::Skill skill, uint64_t seed) {
  CallLog log;
  CvcSetup setup;
  setup.family = c.family;
  setup.shortSnooker = c.shortSnooker;
  setup.skill = skill;
  setup.seed = seed;
  setup.maxShots = kMaxShots;
  setup.legs = 3;
  if (c.design) setup.design = SampleDesignBytes(c.design);
  setup.callLog = [&log](std::string_view call) { log.Add(call); };
  CvcRun run(setup);
  const CvcFrame f = run.PlayFrame();

  FrameLog out;
  std::ostringstream frame;
  frame << "frame ended " << f.ended << " winner " << f.winner << " scores " << f.score[1] << ","
        << f.score[2] << " shots " << f.shots << " fouls " << f.fouls << " break "
        << f.highestBreak << " overlap " << f.deepestOverlap << " off " << f.offTheCloth
        << " hash " << Hex(f.hash) << " faults " << f.faults.size();
  out.lines.push_back(frame.str());
  const std::vector<std::string> state = FinalState(run.G());
  Fnv stateHash;
  for (const std::string& l : state) stateHash.Add(l);
  out.lines.push_back("state " + Hex(stateHash.h));
  out.lines.insert(out.lines.end(), state.begin(), state.end());
  out.lines.push_back("calls " + std::to_string(log.total) + " " + Hex(log.all.h));
  for (size_t k = 0; k < log.shots.size(); ++k) {
    out.lines.push_back("shot " + std::to_string(k) + " " + std::to_string(log.shots[k].count) +
                        " " + Hex(log.shots[k].hash.h));
    out.shotHeads.push_back(log.shots[k].head);
  }
  out.lines.push_back("boxes");
  out.lines.insert(out.lines.end(), log.boxes.begin(), log.boxes.end());
  out.lines.push_back("head");
  out.lines.insert(out.lines.end(), log.head.begin(), log.head.end());
  return out;
}

std::string GoldenPath(const std::string& name) {
  return std::string(TEST_DATA_DIR) + "/golden/frames/" + name + ".txt";
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

bool Writing() {
  const char* w = std::getenv("PLIMBERSTONE_WRITE_GOLDEN");
  return w && std::string_view(w) == "1";
}

// Where the frame's log first differs from the kept one, or nothing. A difference in the
// count or hash of all the calls is followed by the first shot whose calls differ.
std::string FirstDifference(const std::vector<std::string>& kept, const FrameLog& now,
                            size_t from = 0) {
  const size_t n = std::max(kept.size(), now.lines.size());
  for (size_t k = from; k < n; ++k) {
    const std::string a = k < kept.size() ? kept[k] : "(end of the kept log)";
    const std::string b = k < now.lines.size() ? now.lines[k] : "(end of the log)";
    if (a == b) continue;
    std::ostringstream why;
    why << "line " << k + 1 << "\n  kept: " << a << "\n  now:  " << b;
    size_t shot = 0;
    if (std::sscanf(b.c_str(), "shot %zu ", &shot) == 1 && b.rfind("shot foul", 0) != 0 &&
        shot < now.shotHeads.size()) {
      why << "\n  shot " << shot << " now begins:";
      for (const std::string& call : now.shotHeads[shot]) why << "\n    " << call;
    }
    if (b.rfind("calls ", 0) == 0) {
      const std::string next = FirstDifference(kept, now, k + 1);
      if (!next.empty()) why << "\n  and first at " << next;
    }
    return why.str();
  }
  return {};
}

TEST(GoldenFrames, EveryOutwardCallAsKept) {
  for (const Case& c : kCases) {
    for (const auto& [skillName, skill] : kSkills) {
      for (uint64_t seed : kSeeds) {
        const std::string name = std::string(c.name) + "_" + skillName + "_" + std::to_string(seed);
        const FrameLog now = PlayCase(c, skill, seed);
        if (Writing()) {
          std::ofstream out(GoldenPath(name));
          for (const std::string& l : now.lines) out << l << '\n';
          ASSERT_TRUE(out.good()) << GoldenPath(name);
          continue;
        }
        const std::vector<std::string> kept = ReadLines(GoldenPath(name));
        ASSERT_FALSE(kept.empty()) << "no golden log " << GoldenPath(name);
        const std::string diff = FirstDifference(kept, now);
        EXPECT_TRUE(diff.empty()) << name << " differs from its golden log at " << diff;
      }
    }
  }
}

}  // namespace
