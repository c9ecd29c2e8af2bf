// plimberstone-sim play: a frame started as at the table, two players at this computer, a
// script of their strikes and placements played through the referee, one JSON object per
// shot, then the frame's end (a nine-ball match's end) when it comes.
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "headless_ports.h"
#include "sim_args.h"
#include "sim_commands.h"
#include "sim_design.h"
#include "sim_outcome.h"
#include "strike.h"
#include "strike_script.h"

namespace {

struct PlayOptions {
  GameChoice game;
  int64_t seed = 1;
  int64_t legs = 5;
  std::string strikes;
  std::string state;
  std::vector<std::pair<std::string, Answer>> answers;
};

PlayOptions ParsePlay(const std::vector<std::string_view>& args) {
  PlayOptions o;
  ForEachOption(args, [&](std::string_view flag, std::string_view value) {
    if (flag == "--game") {
      o.game = ParseGame(value);
    } else if (flag == "--seed") {
      o.seed = ParseSeed(value);
    } else if (flag == "--legs") {
      o.legs = ParseLegs(value);
    } else if (flag == "--strikes") {
      o.strikes = value;
    } else if (flag == "--state") {
      o.state = value;
    } else if (flag == "--answer") {
      const size_t eq = value.rfind('=');
      const std::string_view answer = eq == std::string_view::npos ? "" : value.substr(eq + 1);
      if (eq == 0 || (answer != "yes" && answer != "no"))
        throw BadArguments{"--answer wants TITLE=yes or TITLE=no, not " + Quoted(value)};
      o.answers.emplace_back(std::string(value.substr(0, eq)), answer == "yes" ? Answer::Yes : Answer::No);
    } else {
      return false;
    }
    return true;
  });
  if (o.game.family == 0) throw BadArguments{"--game is required"};
  if (o.strikes.empty()) throw BadArguments{"--strikes is required"};
  return o;
}

// The double, keeping every box with its answer, and letting the driver look at the game
// just before a box is shown.
struct PlayPorts : HeadlessPorts {
  struct Shown {
    std::string title, text;
    Answer answer;
  };
  std::vector<Shown> Boxes;
  std::function<void(std::string_view title)> BeforeBox;

  Answer MsgBox(std::string_view text, std::string_view title, Box kind) override {
    if (BeforeBox) BeforeBox(title);
    const Answer a = HeadlessPorts::MsgBox(text, title, kind);
    Boxes.push_back({std::string(title), std::string(text), a});
    return a;
  }
};

const char* AnswerName(Answer a) { return a == Answer::Yes ? "yes" : a == Answer::No ? "no" : "ok"; }

// What the referee decided about one shot: the foul, the pots, and the object balls potted
// that it put back, with their places.
struct RefereedShot {
  bool foul = false;
  int16_t foulValue = 0;
  std::vector<int16_t> potted;
  nlohmann::ordered_json respotted = nlohmann::json::array();
  void Take(const Game& g) {
    foul = g.Shot.Foul;
    foulValue = g.Shot.Foul ? g.Shot.FoulValue : 0;  // the penalty; a fair pot may leave a value behind
    potted.assign(g.Shot.Potted.begin() + 1, g.Shot.Potted.begin() + 1 + g.Shot.PottedCount);
    respotted = nlohmann::json::array();
    for (const int16_t i : potted) {
      const Ball& b = g.table.Balls[i];
      if (i != 1 && b.OnTable) respotted.push_back(nlohmann::ordered_json{{"i", i}, {"x", b.X}, {"y", b.Y}});
    }
  }
};

// The strike of a script line run through the table steps once beforehand, as PlayShot will
// run it, and the table put back as it was: the step counters and the first contact, which
// the refereed shot does not keep.
struct Rehearsal {
  StepTotals totals;
  int16_t firstHit = 0;
  std::vector<int16_t> potted;
};

// Whether PlayScriptLine will strike: otherwise it refuses the line.
bool WillStrike(const Game& g, const ScriptLine& s) {
  return !s.place && !g.GameHalted && !g.table.Balls[1].NeedsRespot && s.ball <= g.table.BallCount &&
         g.table.Balls[s.ball].OnTable;
}

Rehearsal Rehearse(Game& g, const ScriptLine& s) {
  const std::vector<Ball> balls = g.table.Balls;
  const ShotRecord shot = g.Shot;
  const std::vector<int16_t> ballOn = g.BallOn;   // a wrong first contact can change it
  const bool toggle = g.table.CushionTieToggle, dontDraw = g.DontDraw;
  GiveStrike(g, s.ball, s.vx, s.vy, s.side, s.follow);
  g.Shot.StartShown();
  g.ResetBallShotFlags();
  g.table.CushionTieToggle = false;
  g.DontDraw = true;   // nothing drawn or heard; the motion is the same
  Rehearsal r;
  r.totals = RunStepsToRest(g);
  r.firstHit = g.Shot.FirstHit;
  r.potted.assign(g.Shot.Potted.begin() + 1, g.Shot.Potted.begin() + 1 + g.Shot.PottedCount);
  g.table.Balls = balls;
  g.Shot = shot;
  g.BallOn = ballOn;
  g.table.CushionTieToggle = toggle;
  g.DontDraw = dontDraw;
  return r;
}

nlohmann::ordered_json ShotJson(const Game& g, const PlayPorts& ports, int shot, const ScriptLine& s,
                                int16_t shooter, const RefereedShot& r, const Rehearsal& played) {
  const Player& p1 = g.Players[1];
  const Player& p2 = g.Players[2];
  nlohmann::ordered_json out;
  out["shot"] = shot;
  out["line"] = s.line;
  out["shooter"] = shooter;
  out["ball"] = s.ball;
  out["foul"] = r.foul;
  out["foulValue"] = r.foulValue;
  out["potted"] = r.potted;
  out["firstHit"] = played.firstHit;
  out["result"] = played.totals.result;
  out["counters"] = CountersJson(played.totals);
  out["respotted"] = r.respotted;
  out["scores"] = {p1.Score, p2.Score};
  out["currentBreak"] = g.CurrentBreak;
  out["next"] = g.CurrentPlayer;
  // The ball on means nothing in pool and nine-ball.
  if (g.GameFamily == FamilySnooker) out["ballOn"] = {g.BallOn[1], g.BallOn[2]};
  out["groups"] = {p1.Group, p2.Group};
  out["targetGroups"] = {p1.TargetGroup, p2.TargetGroup};
  out["freeBall"] = g.FreeBall;
  out["pushoutAllowed"] = g.PushoutAllowed;
  out["pushoutClaimed"] = g.PushoutClaimed;
  out["afterPushout"] = g.AfterPushout;
  out["foulsInARow"] = {p1.FoulsInARow, p2.FoulsInARow};
  out["cueBallInHand"] = g.table.Balls[1].NeedsRespot;
  out["boxes"] = nlohmann::json::array();
  for (const auto& b : ports.Boxes)
    out["boxes"].push_back(nlohmann::ordered_json{{"title", b.title}, {"text", b.text}, {"answer", AnswerName(b.answer)}});
  out["balls"] = BallsJson(g);
  return out;
}

// The end of the frame: the higher score wins a snooker frame (level is a draw) and a
// nine-ball match (legs); a pool game goes to the shooter who potted the black, or to the
// opponent when that shot was a foul.
nlohmann::ordered_json EndJson(const Game& g, int16_t lastShooter) {
  const int16_t s1 = g.Players[1].Score, s2 = g.Players[2].Score;
  int16_t winner = s1 > s2 ? 1 : s2 > s1 ? 2 : 0;
  if (g.GameFamily == FamilyPool) winner = g.Shot.Foul ? g.OtherPlayerOf(lastShooter) : lastShooter;
  return {{"end", {{"winner", winner}, {"draw", winner == 0}, {"scores", {s1, s2}}}}};
}

}  // namespace

int PlayCommand(const std::vector<std::string_view>& args) {
  const PlayOptions o = ParsePlay(args);
  std::ifstream file(o.strikes, std::ios::binary);
  if (!file) throw BadArguments{"cannot read " + Quoted(o.strikes)};
  std::vector<ScriptLine> script;
  try {
    script = ReadStrikeScript(file);
  } catch (const ScriptError& e) {
    throw BadArguments{Quoted(o.strikes) + ": " + e.what()};
  }
  if (file.bad()) throw BadArguments{"cannot read " + Quoted(o.strikes)};

  PlayPorts ports;
  Game g(ports.Ports());
  // The frame reset seeds the generator from the time of day: the seed is the clock's start.
  ports.Now = static_cast<double>(o.seed);
  g.SetChosenGame(Game::GameChoiceOf(o.game.family, o.game.shortSnooker ? 10 : 15));
  for (const auto& [title, answer] : o.answers) ports.AnswerByTitle[title] = answer;
  ports.DefaultYesNo = Answer::No;

  g.GameFamily = o.game.family;
  g.BestOf = static_cast<int16_t>(o.legs);
  g.table.SetStandardTableFields();
  PlayOnDesign(g, ports);
  g.StartNewFrame(false, false);
  if (!o.state.empty()) ApplyStateFile(g, o.state);

  // A new nine-ball leg resets the shot record before the shot is reported: keep the
  // record as the leg's end finds it.
  RefereedShot legEnd;
  bool legEnded = false;
  ports.BeforeBox = [&](std::string_view title) {
    if (title != "Frame Over") return;
    legEnd.Take(g);
    legEnded = true;
  };

  int shot = 0;
  for (const ScriptLine& s : script) {
    const int16_t shooter = g.CurrentPlayer;
    ports.ClearCalls();
    ports.BoxesShown.clear();
    ports.Boxes.clear();
    legEnded = false;
    const Rehearsal played = WillStrike(g, s) ? Rehearse(g, s) : Rehearsal{};
    try {
      PlayScriptLine(g, s);
    } catch (const ScriptError& e) {
      throw BadArguments{Quoted(o.strikes) + ": " + e.what()};
    }
    if (s.place) continue;
    RefereedShot r;
    if (legEnded) r = legEnd;
    else r.Take(g);
    if (r.potted != played.potted) throw std::runtime_error("line " + std::to_string(s.line) + ": the shot played differently from its rehearsal");
    std::cout << ShotJson(g, ports, ++shot, s, shooter, r, played).dump() << '\n';
    if (g.GameHalted) std::cout << EndJson(g, shooter).dump() << '\n';
  }
  return 0;
}
