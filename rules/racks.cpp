// The ball sets of full and short snooker, pool and nine-ball, racked on their spots.
#include <algorithm>
#include <string>

#include "table/ansi.h"
#include "rules/game.h"
#include "table/numeric.h"

using numeric::RGB;
using numeric::RoundI32;

namespace {

constexpr int32_t CueBallColour = RGB(240, 240, 200);

// What every ball of a standard rack starts with: its radius, on the table, at rest, and
// last drawn left of the table picture so that nothing is erased before its first drawing.
void SetCommonBallFields(Ball& b, int32_t radius, int32_t tableLength) {
  b.Radius = radius;
  b.OnTable = true;
  b.VX = b.VY = 0;
  b.DrawnX = -tableLength;
}

// Row k and lateral place j of a red in the snooker triangle, by red number (index - 1).
// Reds beyond the fifteen of the full rack continue the triangle in further rows.
void RedRackPlace(int red, int& k, int& j) {
  static constexpr int kRow[16] = {0, 0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4};
  static constexpr int kPlace[16] = {0, 0, -1, 1, -2, 0, 2, -3, -1, 1, 3, -4, 0, 4, -2, 2};
  if (red <= 15) {
    k = kRow[red];
    j = kPlace[red];
    return;
  }
  int n = red - 16;  // places of rows 5, 6, ... in order: j = -k, -k + 2, ..., k
  k = 5;
  while (n > k) {
    n -= k + 1;
    ++k;
  }
  j = -k + 2 * n;
}

struct PoolBall {
  const char* word;
  int32_t group;
  int32_t colour;
  int row, place;
};

// Object balls 1 to 15 (ball index = number + 1).
constexpr PoolBall kPoolBalls[16] = {
    {},
    {"YellowSpot", GroupSpots, RGB(220, 180, 0), 0, 0},
    {"BlueSpot", GroupSpots, RGB(0, 20, 200), 2, -2},
    {"RedSpot", GroupSpots, RGB(200, 0, 0), 2, 2},
    {"PurpleSpot", GroupSpots, RGB(150, 20, 250), 3, 1},
    {"OrangeSpot", GroupSpots, RGB(255, 100, 20), 4, -4},
    {"GreenSpot", GroupSpots, RGB(0, 180, 50), 4, 0},
    {"BrownSpot", GroupSpots, RGB(100, 50, 20), 4, 4},
    {"BlackSpot", GroupBlack, RGB(20, 20, 20), 2, 0},
    {"YellowStripe", GroupStripes, RGB(220, 180, 0), 1, -1},
    {"BlueStripe", GroupStripes, RGB(0, 20, 200), 1, 1},
    {"RedStripe", GroupStripes, RGB(200, 0, 0), 3, -3},
    {"PurpleStripe", GroupStripes, RGB(150, 20, 250), 3, -1},
    {"OrangeStripe", GroupStripes, RGB(255, 100, 20), 3, 3},
    {"GreenStripe", GroupStripes, RGB(0, 180, 50), 4, -2},
    {"BrownStripe", GroupStripes, RGB(100, 50, 20), 4, 2},
};

constexpr const char* kNineBallNames[11] = {
    "", "White", "YellowSpot1", "BlueSpot2", "RedSpot3", "Purplespot4", "OrangeSpot5",
    "GreenSpot6", "BrownSpot7", "BlackSpot8", "YellowStripe9"};

// Diamond slots 3 to 9 of the nine-ball rack: row k and place j.
constexpr int kSlotRow[10] = {0, 0, 0, 2, 2, 3, 4, 1, 3, 1};
constexpr int kSlotPlace[10] = {0, 0, 0, -2, 2, 1, 0, 1, -1, -1};

}  // namespace

void Game::SetupBalls() {
  BreakOffPending = true;
  if (GameFamily == FamilyPool) {
    SetupPoolBalls();
    return;
  }
  if (GameFamily == FamilyNineBall) {
    SetupNineBallBalls();
    return;
  }

  const float x0 = static_cast<float>(0.3 * table.TableLength);
  const float y0 = static_cast<float>(table.TableWidth / 2.0);

  if (const int16_t reds = RedsOf(ChosenGame)) RedCount = reds;
  RedCount = std::clamp<int16_t>(RedCount, 0, INT16_MAX - 7);

  AnyRed = AnyRedCode;
  AnyColour = AnyColourCode;
  table.BallCount = static_cast<int16_t>(RedCount + 7);
  SetSnookerColourIndices();
  table.Balls.assign(table.BallCount + 1, Ball{});

  const double L = table.TableLength, W = table.TableWidth;
  for (int i = 1; i <= table.BallCount; ++i) {
    Ball& b = table.Balls[i];
    SetCommonBallFields(b, 1200, table.TableLength);
    const double r = b.Radius;
    auto spot = [&](double x, double y) {
      b.SpotX = RoundI32(x);
      b.SpotY = RoundI32(y);
    };
    auto colour = [&](const char* name, int16_t value, int32_t c) {
      b.Name = name;
      b.Value = value;
      b.Colour = c;
    };
    if (i == 1) {
      colour("White", -4, CueBallColour);
      spot(0.76 * L, 0.42 * W);
    } else if (i <= RedCount + 1) {
      colour("", 1, RGB(200, 0, 20));
      b.Name = "Red " + std::to_string(i - 1);
      int k = 0, j = 0;
      RedRackPlace(i - 1, k, j);
      const double s = 1.01 * r;
      spot(x0 - k * (1.75 * s), y0 + j * s);
    } else if (i == YellowBall) {
      colour("Yellow", 2, RGB(220, 220, 20));
      spot(table.BaulkX, 0.5 * W - table.DRadius);
    } else if (i == GreenBall) {
      colour("Green", 3, RGB(0, 80, 20));
      spot(0.75 * L, 0.5 * W + table.DRadius);
    } else if (i == BrownBall) {
      colour("Brown", 4, RGB(100, 60, 10));
      spot(0.75 * L, 0.5 * W);
    } else if (i == BlueBall) {
      colour("Blue", 5, RGB(0, 0, 110));
      spot(0.5 * L, 0.5 * W);
    } else if (i == PinkBall) {
      colour("Pink", 6, RGB(255, 128, 128));
      spot(0.3 * L + 2 * 1.01 * r, 0.5 * W);
    } else {
      colour("Black", 7, RGB(10, 10, 10));
      spot(0.15 * L, 0.5 * W);
    }
    b.X = b.SpotX;
    b.Y = b.SpotY;
  }
}

void Game::SetSnookerColourIndices() {
  YellowBall = static_cast<int16_t>(RedCount + 2);
  GreenBall = static_cast<int16_t>(RedCount + 3);
  BrownBall = static_cast<int16_t>(RedCount + 4);
  BlueBall = static_cast<int16_t>(RedCount + 5);
  PinkBall = static_cast<int16_t>(RedCount + 6);
  BlackBall = static_cast<int16_t>(RedCount + 7);
}

void Game::SetupPoolBalls() {
  const float x0 = static_cast<float>(0.3 * table.TableLength);
  const float y0 = static_cast<float>(table.TableWidth / 2.0);
  table.BallCount = 16;
  AnyRed = AnyRedCode;
  table.Balls.assign(table.BallCount + 1, Ball{});

  for (int i = 1; i <= table.BallCount; ++i) {
    Ball& b = table.Balls[i];
    SetCommonBallFields(b, 1300, table.TableLength);
    b.Value = 1;
    if (i == 1) {
      b.SpotX = RoundI32(0.76 * table.TableLength);
      b.SpotY = RoundI32(0.42 * table.TableWidth);
      b.Value = -4;
      b.Name = "White";
      b.Colour = CueBallColour;
      b.Group = GroupCueBall;
    } else {
      const PoolBall& pb = kPoolBalls[i - 1];
      const double s = 1.05 * b.Radius;
      const double p = s * static_cast<double>(1.7f);
      b.SpotX = RoundI32(x0 - pb.row * p);
      b.SpotY = RoundI32(y0 + pb.place * s);
      b.Name = std::string(pb.word) + " " + std::to_string(i - 1);
      b.Group = pb.group;
    }
  }
  for (int i = 1; i <= table.BallCount; ++i) {
    Ball& b = table.Balls[i];
    b.X = b.SpotX;
    b.Y = b.SpotY;
    b.MarkX = static_cast<float>((Rnd() - 0.5) * 16);
    b.MarkY = static_cast<float>((Rnd() - 0.5) * 16);
  }
  for (int i = 2; i <= table.BallCount; ++i) table.Balls[i].Colour = kPoolBalls[i - 1].colour;
}

// The diamond slot of nine-ball ball 3..9: at random at one computer; from the players'
// names and legs in a network game, so that both computers rack alike.
int Game::NineBallSlot(int ball) {
  if (!NetworkGame) return std::min(9, 3 + static_cast<int>(Rnd() * 7.0f));
  // The seats' names as they went over the wire, fixed for the connection: the names on the
  // seats may still be those of the frame before, and a name edited meanwhile would change
  // one side's rack only.
  const std::string& local = LocalNameOnWire.empty() ? Iam : LocalNameOnWire;
  const int64_t c1 = AnsiCodeOfFirstChar(IsChallenger ? local : OpponentName);
  const int64_t c2 = AnsiCodeOfFirstChar(IsChallenger ? OpponentName : local);
  const int64_t k = (c1 + c2) * (int64_t(Players[2].Score) * BestOf + Players[1].Score);
  const int64_t m = (k + ball) % 7;
  return static_cast<int>(m < 0 ? m + 7 : m) + 3;
}

void Game::SetupNineBallBalls() {
  const float x0 = static_cast<float>(0.25 * table.TableLength);
  const float y0 = static_cast<float>(table.TableWidth / 2.0);
  PushoutAllowed = PushoutClaimed = AfterPushout = false;
  table.BallCount = 10;
  AnyRed = AnyRedCode;
  table.Balls.assign(table.BallCount + 1, Ball{});

  Ball& cue = table.Balls[1];
  cue.SpotX = RoundI32(1.76 * table.TableLength);
  cue.SpotY = RoundI32(0.2 * table.TableWidth);
  cue.Group = GroupCueBall;
  for (int i = 1; i <= table.BallCount; ++i) table.Balls[i].Name = kNineBallNames[i];
  table.Balls[10].Group = GroupStripes;

  for (int i = 1; i <= table.BallCount; ++i) {
    Ball& b = table.Balls[i];
    SetCommonBallFields(b, 1300, table.TableLength);
    b.Value = 1;
    const double s = 1.2 * b.Radius;
    const double p = 1.5 * s;
    if (i == 1) {
      b.Value = -4;
    } else if (i == 2) {
      b.SpotX = RoundI32(x0);
      b.SpotY = RoundI32(y0);
      b.Group = GroupSpots;
    } else if (i == 10) {
      b.SpotX = RoundI32(x0 - 2 * p);
      b.SpotY = RoundI32(y0);
    } else {
      b.Group = GroupSpots;
      bool taken = true;
      while (taken) {
        const int slot = NineBallSlot(i);
        b.SpotX = RoundI32(x0 - kSlotRow[slot] * p);
        b.SpotY = RoundI32(y0 + kSlotPlace[slot] * s);
        taken = false;
        for (int e = 3; e < i; ++e)
          if (table.Balls[e].SpotX == b.SpotX && table.Balls[e].SpotY == b.SpotY) taken = true;
      }
    }
    b.X = b.SpotX;
    b.Y = b.SpotY;
    b.MarkX = static_cast<float>((Rnd() - 0.5) * 16);
    b.MarkY = static_cast<float>((Rnd() - 0.5) * 16);
  }
  for (int i = 2; i <= 9; ++i) table.Balls[i].Colour = kPoolBalls[i - 1].colour;
  table.Balls[10].Colour = RGB(220, 180, 0);
  table.Balls[1].Colour = CueBallColour;
  table.Balls[1].NeedsRespot = true;
}

void Game::SetDesignBallGroups() {
  if (GameFamily == FamilySnooker) return;
  for (int i = 1; i <= UpperBound(table.Balls); ++i) {
    if (i == 1) table.Balls[i].Group = GroupCueBall;
    else if (i <= 8) table.Balls[i].Group = GroupSpots;
    else if (i == 9) table.Balls[i].Group = GroupBlack;
    else table.Balls[i].Group = GroupStripes;
    // A stripe starts with its band toward the viewer, a pole near the top edge: with the
    // pole facing up it would show only white and pass for a cue ball. Fixed, so a design's
    // frame draws nothing more from the random generator.
    if (table.Balls[i].Group == GroupStripes) {
      table.Balls[i].MarkX = 0;
      table.Balls[i].MarkY = -7.5f;
    }
  }
}
