// The records of the playing area: points, balls, pockets and cushions, in table units.
// Record arrays keep a spare slot 0; the items are 1 to the array's upper bound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Point {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const Point&) const = default;
};

struct Ball {
  int32_t X = 0, Y = 0;            // centre
  int32_t SpotX = 0, SpotY = 0;    // own spot or rack position, where it is put back
  int32_t DrawnX = 0, DrawnY = 0;  // where it was last drawn
  int32_t VX = 0, VY = 0;          // velocity; one step moves VX / SimulationSteps
  int16_t SideSpin = 0;            // put on at the strike, used up at the first contact
  int16_t FollowSpin = 0;          // follow (positive) or screw (negative)
  int32_t Radius = 0;
  int32_t Colour = 0;              // red + 256 * green + 65536 * blue
  std::string Name;
  bool OnTable = false;
  int16_t Value = 0;               // points; -4 for the cue ball
  int32_t Speed = 0;               // length of the velocity
  float Heading = 0;               // radians; the ball moves along (-sin h, -cos h)
  bool HitCushion = false;         // touched a cushion after the shot's first ball contact
  bool JustCollided = false;       // had a contact in the current sub-step
  bool NeedsRespot = false;        // to be put back on its spot (the cue ball: in hand)
  int32_t Group = 0;               // 0 none, 1 cue ball, 2 spots, 3 stripes, 4 the black eight
  float MarkX = 0, MarkY = 0;      // position of the marking on the ball's face, -8..8
};

// Ball groups.
enum : int32_t { GroupNone = 0, GroupCueBall = 1, GroupSpots = 2, GroupStripes = 3, GroupBlack = 4 };

struct Pocket {
  int32_t X = 0, Y = 0;        // centre
  int32_t Radius = 0;          // capture radius
  int32_t AimX = 0, AimY = 0;  // where the computer aims object balls, in front of the mouth
};

struct Cushion {
  int32_t Reserved = 0;        // carried by design files, never used
  std::vector<Point> Points;   // slot 0 spare; consecutive points 1..n are the faces
};

struct Player {
  std::string Name;
  int16_t Score = 0;           // snooker points, or nine-ball legs won
  int32_t TargetGroup = 0;     // group to hit first; 0 while the table is open, 4 once cleared
  int32_t Group = 0;           // group given to the player
  uint8_t FoulsInARow = 0;     // nine-ball
  bool IsComputer = false;
};

// Game families.
enum : int32_t { FamilyPool = 1, FamilySnooker = 2, FamilyNineBall = 3 };

// Upper bound of a record array whose slot 0 is spare.
template <typename T>
inline int UpperBound(const std::vector<T>& v) {
  return static_cast<int>(v.size()) - 1;
}
