/*
 * Checks a JSON description of a position in play and writes it into a racked Game. ApplyPlayState
 * parses the text, copies the game's changeable state into a Position, edits that copy key by key,
 * and reads the per-ball entries last. It then runs the checks shared by every game and one
 * family's own checks: CheckSnooker, CheckPool, or the nine-ball score and nine. Position::ApplyTo
 * writes the copy back only after all of these pass, so a StateError from any helper's Fail leaves
 * the game untouched.
 */
#include "play_state.h"

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "strike_script.h"

namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& message) { throw StateError(message); }

int64_t Int(const Json& v, const std::string& what, int64_t lo, int64_t hi) {
  if (!v.is_number_integer()) Fail(what + " must be an integer");
  // An unsigned value above hi is refused before get<int64_t>, since a value beyond INT64_MAX
  // could come out negative and pass a range such as INT32_MIN to INT32_MAX.
  if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(hi))
    Fail(what + " must be from " + std::to_string(lo) + " to " + std::to_string(hi));
  const int64_t n = v.get<int64_t>();
  if (n < lo || n > hi) Fail(what + " must be from " + std::to_string(lo) + " to " + std::to_string(hi));
  return n;
}

bool Flag(const Json& v, const std::string& what) {
  if (!v.is_boolean()) Fail(what + " must be true or false");
  return v.get<bool>();
}

// A pair [seat 1, seat 2] of integers.
std::array<int64_t, 3> Pair(const Json& v, const std::string& what, int64_t lo, int64_t hi) {
  if (!v.is_array() || v.size() != 2) Fail(what + " must be [seat 1, seat 2]");
  // Slot 0 is a filler so the result is indexed by seat, 1 or 2, as Position's arrays are.
  return {0, Int(v[0], what, lo, hi), Int(v[1], what, lo, hi)};
}

const char* FamilyName(int32_t family) {
  return family == FamilyPool ? "pool" : family == FamilyNineBall ? "nine-ball" : "snooker";
}

// What the state changes, worked on apart from the game until all of it is checked.
struct Position {
  // Arrays hold [unused, seat 1, seat 2] to match Players. Fouls widen to int16 here and narrow to
  // uint8 in ApplyTo, which the 0 to 2 range of foulsInARow keeps exact.
  int16_t shooter;
  std::array<int16_t, 3> scores, fouls;
  std::array<int32_t, 3> groups, targets;
  std::vector<int16_t> ballOn;
  int16_t currentBreak;
  bool freeBall, pushoutAllowed, pushoutClaimed, afterPushout, breakOff;
  std::vector<Ball> balls;

  explicit Position(const Game& g)
      : shooter(g.CurrentPlayer),
        scores{0, g.Players[1].Score, g.Players[2].Score},
        fouls{0, g.Players[1].FoulsInARow, g.Players[2].FoulsInARow},
        groups{0, g.Players[1].Group, g.Players[2].Group},
        targets{0, g.Players[1].TargetGroup, g.Players[2].TargetGroup},
        ballOn(g.BallOn),
        currentBreak(g.CurrentBreak),
        freeBall(g.FreeBall),
        pushoutAllowed(g.PushoutAllowed),
        pushoutClaimed(g.PushoutClaimed),
        afterPushout(g.AfterPushout),
        breakOff(g.BreakOffPending),
        balls(g.table.Balls) {}

  // Writes back every field, so anything no key changed keeps the value the constructor copied.
  void ApplyTo(Game& g) const {
    g.CurrentPlayer = shooter;
    for (int seat = 1; seat <= 2; ++seat) {
      Player& p = g.Players[seat];
      p.Score = scores[seat];
      p.FoulsInARow = static_cast<uint8_t>(fouls[seat]);
      p.Group = groups[seat];
      p.TargetGroup = targets[seat];
    }
    g.BallOn = ballOn;
    g.CurrentBreak = currentBreak;
    g.FreeBall = freeBall;
    g.PushoutAllowed = pushoutAllowed;
    g.PushoutClaimed = pushoutClaimed;
    g.AfterPushout = afterPushout;
    g.BreakOffPending = breakOff;
    g.table.Balls = balls;
  }
};

// onGiven marks balls whose on/off state was already set by "off" or an earlier onTable entry. A
// ball may appear in several entries: later values overwrite earlier ones, and a repeated onTable
// must agree with the first.
void ReadBalls(const Json& list, const Game& g, Position& p, std::vector<bool>& onGiven) {
  if (!list.is_array()) Fail("balls must be a list of balls");
  for (const Json& entry : list) {
    if (!entry.is_object() || !entry.contains("i")) Fail("each of balls must be an object with its \"i\"");
    const int64_t i = Int(entry["i"], "a ball's i", 1, g.table.BallCount);
    const std::string name = "ball " + std::to_string(i);
    Ball& b = p.balls[i];
    for (const auto& [key, v] : entry.items()) {
      if (key == "i") continue;
      // Places are bounded by kMaxCoordinate. Velocities may take any 32-bit value here; the rest
      // check in ApplyPlayState refuses a moving ball on the table.
      if (key == "x") b.X = static_cast<int32_t>(Int(v, name + " x", -kMaxCoordinate, kMaxCoordinate));
      else if (key == "y") b.Y = static_cast<int32_t>(Int(v, name + " y", -kMaxCoordinate, kMaxCoordinate));
      else if (key == "vx") b.VX = static_cast<int32_t>(Int(v, name + " vx", INT32_MIN, INT32_MAX));
      else if (key == "vy") b.VY = static_cast<int32_t>(Int(v, name + " vy", INT32_MIN, INT32_MAX));
      else if (key == "onTable") {
        // With "off":[5], the entry {"i":5,"onTable":true} fails, while onTable false passes.
        if (onGiven[i] && b.OnTable != Flag(v, name + " onTable")) Fail(name + " is given both on and off the table");
        b.OnTable = Flag(v, name + " onTable");
        onGiven[i] = true;
      } else if (key == "justCollided") b.JustCollided = Flag(v, name + " justCollided");
      else if (key == "sideSpin") b.SideSpin = static_cast<int16_t>(Int(v, name + " sideSpin", INT16_MIN, INT16_MAX));
      else if (key == "followSpin") b.FollowSpin = static_cast<int16_t>(Int(v, name + " followSpin", INT16_MIN, INT16_MAX));
      else Fail(name + " has an unknown key " + Json(key).dump());
    }
  }
}

// Whether any ball of the pool group is on the table.
bool AnyOfGroupOn(const Position& p, const Game& g, int32_t group) {
  for (int i = 2; i <= g.table.BallCount; ++i)
    if (p.balls[i].OnTable && p.balls[i].Group == group) return true;
  return false;
}

void CheckSnooker(const Game& g, Position& p, bool ballOnGiven, bool ballsChanged) {
  // Balls 2 to RedCount+1 are reds and the colours follow, so with RedCount 15 the colours start
  // at 17.
  const int16_t firstColour = static_cast<int16_t>(g.RedCount + 2);
  bool redOn = false;
  for (int i = 2; i < firstColour && i <= g.table.BallCount; ++i) redOn = redOn || p.balls[i].OnTable;
  // Colours potted while a red is left come back, and then go down lowest first.
  bool colourOn = false;
  // Once a colour on the table is seen, any higher colour that is off fails, so the off colours
  // must be a run from the lowest. With colours 17 to 22, having 17 and 18 off passes, but 18 off
  // with 17 on fails.
  for (int i = firstColour; i <= g.table.BallCount; ++i) {
    if (p.balls[i].OnTable) colourOn = true;
    else if (redOn) Fail("ball " + std::to_string(i) + " is off with a red still on the table");
    else if (colourOn) Fail("ball " + std::to_string(i) + " is off while a lower colour is on the table");
  }
  const int16_t left = g.BallOnLeft(p.balls);
  if (left == 0) Fail("no ball is left: the frame would be over");
  if (!ballOnGiven) {
    // Without a given ballOn, changed balls reset both seats to BallOnLeft's result, while
    // unchanged balls keep the game's ballOn.
    if (ballsChanged) p.ballOn[1] = p.ballOn[2] = left;
    return;
  }
  for (int seat = 1; seat <= 2; ++seat) {
    const int16_t on = p.ballOn[seat];
    const bool code = on == g.AnyRed || on == g.AnyColour || on == 0;
    if (!code && (on < firstColour || on > g.table.BallCount))
      Fail("ballOn " + std::to_string(on) + " is neither a colour nor any red (" + std::to_string(g.AnyRed) +
           ") nor any colour (" + std::to_string(g.AnyColour) + ")");
  }
  // Only the shooter's ballOn must fit the balls left; the other seat's value is only
  // range-checked above.
  const int16_t on = p.ballOn[p.shooter];
  // On a red while one is left, or on a colour after potting one; else the lowest colour left.
  const bool fits = redOn ? on == g.AnyRed || on == g.AnyColour : on == g.AnyColour || on == left;
  if (!fits)
    Fail("the shooter's ballOn " + std::to_string(on) + " cannot be on with these balls left (" +
         (redOn ? "any red " + std::to_string(g.AnyRed) + " or any colour " + std::to_string(g.AnyColour)
                : "any colour " + std::to_string(g.AnyColour) + " or " + std::to_string(left)) +
         ")");
}

void CheckPool(const Game& g, Position& p, bool targetsGiven) {
  const bool open = p.groups[1] == GroupNone && p.groups[2] == GroupNone;
  const bool shared = (p.groups[1] == GroupSpots && p.groups[2] == GroupStripes) ||
                      (p.groups[1] == GroupStripes && p.groups[2] == GroupSpots);
  if (!open && !shared) Fail("groups must be [0,0] (an open table), [2,3] or [3,2]");
  for (int seat = 1; seat <= 2; ++seat) {
    const int32_t group = p.groups[seat];
    // Without targetGroups, a seat whose group has no ball left targets the black, and any other
    // seat targets its own group, GroupNone included.
    if (!targetsGiven) p.targets[seat] = group != GroupNone && !AnyOfGroupOn(p, g, group) ? GroupBlack : group;
    const int32_t target = p.targets[seat];
    const std::string name = "seat " + std::to_string(seat) + "'s targetGroup";
    if (group == GroupNone && target != GroupNone) Fail(name + " must be 0 on an open table");
    if (group != GroupNone && target != group && target != GroupBlack)
      Fail(name + " must be its group or the black (4)");
    // Given targets face the same test, so a seat with a group ball left must target its group,
    // and one with none left must target the black.
    if (group != GroupNone && target == group && !AnyOfGroupOn(p, g, group))
      Fail(name + " is a group with no ball left: it is on the black (4)");
    if (target == GroupBlack && AnyOfGroupOn(p, g, group)) Fail(name + " is the black while its group is on the table");
  }
  // Index 9 is the ball the message calls the black eight; the guard skips the test on tables with
  // fewer balls.
  if (g.table.BallCount >= 9 && !p.balls[9].OnTable) Fail("the black eight is off: the game would be over");
}

}  // namespace

void ApplyPlayState(Game& g, std::string_view text) {
  // Checked before parsing, so an oversized text is never parsed.
  if (text.size() > kMaxStateBytes) Fail("longer than " + std::to_string(kMaxStateBytes) + " bytes");
  Json state;
  try {
    state = Json::parse(text);
  } catch (const Json::parse_error& e) {
    Fail("not JSON (at byte " + std::to_string(e.byte) + ")");
  } catch (const Json::exception&) {
    Fail("not JSON: a number beyond range");   // such as 1E999
  }
  if (!state.is_object()) Fail("not a JSON object");

  const int32_t family = g.GameFamily;
  const std::string game = FamilyName(family);
  // p starts as the game's current state, so any key left out keeps the game's value.
  Position p(g);
  std::vector<bool> onGiven(g.table.Balls.size(), false);
  bool ballOnGiven = false, targetsGiven = false, ballsChanged = false, handGiven = false;
  // The keys that mean something in one game only.
  auto only = [&](const std::string& key, int32_t in) {
    if (family != in) Fail(key + " means nothing in " + game);
  };

  // nlohmann::json keeps object keys sorted, so keys arrive in name order, not text order. "balls"
  // would therefore come before "off", which is why its entries wait until after the loop.
  for (const auto& [key, v] : state.items()) {
    if (key == "shooter") {
      p.shooter = static_cast<int16_t>(Int(v, key, 1, 2));
    } else if (key == "scores") {
      const auto s = Pair(v, key, 0, INT16_MAX);
      p.scores = {0, int16_t(s[1]), int16_t(s[2])};
    } else if (key == "currentBreak") {
      p.currentBreak = static_cast<int16_t>(Int(v, key, 0, INT16_MAX));
    } else if (key == "ballOn") {
      only(key, FamilySnooker);
      const auto s = Pair(v, key, INT16_MIN, INT16_MAX);
      p.ballOn[1] = int16_t(s[1]);
      p.ballOn[2] = int16_t(s[2]);
      ballOnGiven = true;
    } else if (key == "groups" || key == "targetGroups") {
      const auto s = Pair(v, key, 0, GroupBlack);
      if (family != FamilyPool && (s[1] != 0 || s[2] != 0)) Fail(key + " means nothing in " + game + ": give [0,0]");
      auto& to = key == "groups" ? p.groups : p.targets;
      to = {0, int32_t(s[1]), int32_t(s[2])};
      // Only targetGroups sets targetsGiven; groups alone lets CheckPool derive the targets.
      targetsGiven = targetsGiven || key == "targetGroups";
    } else if (key == "freeBall") {
      p.freeBall = Flag(v, key);
      // A false flag or zero counts pass in any game; only a value that does something is tied to
      // its game, here and for foulsInARow and the pushout flags.
      if (p.freeBall) only(key, FamilyPool);
    } else if (key == "foulsInARow") {
      // A third foul in a row has lost the leg already.
      const auto s = Pair(v, key, 0, 2);
      if (s[1] != 0 || s[2] != 0) only(key, FamilyNineBall);
      p.fouls = {0, int16_t(s[1]), int16_t(s[2])};
    } else if (key == "cueBallInHand") {
      // handGiven records the key with either value. It matters below only when the value was
      // false and the cue ball is off.
      p.balls[1].NeedsRespot = Flag(v, key);
      handGiven = true;
    } else if (key == "pushoutAllowed" || key == "pushoutClaimed" || key == "afterPushout") {
      const bool on = Flag(v, key);
      if (on) only(key, FamilyNineBall);
      (key == "pushoutAllowed" ? p.pushoutAllowed : key == "pushoutClaimed" ? p.pushoutClaimed : p.afterPushout) = on;
    } else if (key == "breakOff") {
      p.breakOff = Flag(v, key);
    } else if (key == "off") {
      if (!v.is_array()) Fail("off must be a list of balls");
      for (const Json& ball : v) {
        const int64_t i = Int(ball, "a ball of off", 1, g.table.BallCount);
        // ReadBalls has not run yet, so only this list has set onGiven, and this catches a ball
        // listed twice in off.
        if (onGiven[i]) Fail("ball " + std::to_string(i) + " is given twice in off");
        p.balls[i].OnTable = false;
        onGiven[i] = true;
      }
      ballsChanged = true;
    } else if (key == "balls") {
      ballsChanged = true;   // read once off is known: a ball given on there and off here is refused
    } else {
      Fail("unknown key " + Json(key).dump());
    }
  }
  if (state.contains("balls")) ReadBalls(state["balls"], g, p, onGiven);

  // What no frame can come to. A cue ball in hand lies nowhere yet.
  for (int i = 1; i <= g.table.BallCount; ++i) {
    const Ball& b = p.balls[i];
    // Covers balls the text left untouched too, since p holds the whole table. The cue ball in
    // hand is exempt because it has no place yet.
    if (b.OnTable && !(i == 1 && b.NeedsRespot) && (b.X < 0 || b.X > g.table.TableLength || b.Y < 0 || b.Y > g.table.TableWidth))
      Fail("ball " + std::to_string(i) + " lies off the table at " + std::to_string(b.X) + "," + std::to_string(b.Y));
    // A potted ball keeps the velocity it dropped with; the balls on the table rest.
    if (b.OnTable && (b.VX != 0 || b.VY != 0)) Fail("ball " + std::to_string(i) + " moves: the balls rest between shots");
  }
  Ball& cue = p.balls[1];
  // The cue ball goes off only into the player's hand; a cue ball taken out of hand lies where it is.
  if (!cue.OnTable && !cue.NeedsRespot) {
    // "off":[1] with "cueBallInHand":false fails, while "off":[1] alone puts the cue ball in hand.
    if (handGiven) Fail("the cue ball is off the table but not in hand");
    cue.NeedsRespot = true;
  }
  bool objectBallOff = false;
  for (int i = 2; i <= g.table.BallCount; ++i) objectBallOff = objectBallOff || !p.balls[i].OnTable;
  // Not said: the rack's break-off, unless a ball has gone down since.
  if (!state.contains("breakOff") && objectBallOff) p.breakOff = false;
  // A break-off needs the full rack and no break, so "off":[3] with "breakOff":true fails.
  if (p.breakOff) {
    for (int i = 2; i <= g.table.BallCount; ++i)
      if (!p.balls[i].OnTable) Fail("a break-off with ball " + std::to_string(i) + " off the table");
    if (p.currentBreak != 0) Fail("a break-off with a break of " + std::to_string(p.currentBreak));
  }
  if (int(p.pushoutAllowed) + int(p.pushoutClaimed) + int(p.afterPushout) > 1)
    Fail("at most one of pushoutAllowed, pushoutClaimed and afterPushout can be true");
  if (p.breakOff && (p.pushoutAllowed || p.pushoutClaimed || p.afterPushout)) Fail("a break-off with a pushout");

  if (family == FamilySnooker) CheckSnooker(g, p, ballOnGiven, ballsChanged);
  if (family == FamilyPool) CheckPool(g, p, targetsGiven);
  if (family == FamilyNineBall) {
    // A best-of-n match is won at (n+1)/2 legs, so with best of 7 a score of [4,0] fails. BestOf
    // is widened before adding one.
    const int64_t needed = (int64_t(g.BestOf) + 1) / 2;
    if (p.scores[1] >= needed || p.scores[2] >= needed)
      Fail("a score of " + std::to_string(needed) + " legs has won the match of " + std::to_string(g.BestOf));
    if (g.table.BallCount >= 10 && !p.balls[10].OnTable) Fail("the nine is off: the leg would be over");
  }
  p.ApplyTo(g);
}
