// The referee's rulings: what a shot comes to once the balls rest, worked out from the position
// and the shot record before anything of it is shown, asked or sent.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "table/records.h"

// A ball the rules bring back, and where it goes. Every spot covered: it goes as close to its
// own spot as the other balls allow, and the player is told so.
struct Respot {
  int16_t Ball = 0;
  Point At;
  bool AsCloseAsPossible = false;
  bool operator==(const Respot&) const = default;
};

// The snooker referee's ruling on one shot.
struct SnookerRuling {
  bool Foul = false;
  int16_t Penalty = 0;              // to each other seat; 0 without a foul
  std::vector<Respot> Respots;      // colours back, in the order they go back (black first)
  int16_t Break = 0;                // the break with this shot's points, as it is said
  bool VisitEnds = false;           // the break is banked and the turn passes
  std::array<int16_t, 3> Scores{};  // per seat (slot 0 spare), the visit's break and penalty in
  int16_t ShooterBallOn = 0;        // the shooter's ball on, kept for their next visit
  int16_t NextPlayer = 0;
  int16_t NextBallOn = 0;           // the ball on of the player at the table next
  bool FrameOver = false;           // no ball is left on
};

// The pool referee's ruling on one shot.
struct PoolRuling {
  bool Foul = false;
  std::array<int32_t, 3> Groups{};        // per seat (slot 0 spare), after groups given
  std::array<int32_t, 3> TargetGroups{};  // per seat, the black once the group is cleared
  std::vector<Respot> Respots;
  int16_t Winner = 0;               // the black down: who wins the game; 0 while it goes on
  int16_t NextPlayer = 0;
  bool FreeBall = false;            // the player at the table has a second visit to come
};

// The nine-ball referee's ruling on one shot. A pushout's outcome and the end of the leg are
// not in it: they wait on the answers of the questions it names.
struct NineBallRuling {
  bool Foul = false;                // never on a pushout
  uint8_t FoulsInARow = 0;          // the shooter's, after the shot
  std::vector<Respot> Respots;      // the nine back, after a foul or a pushout
  bool TurnPasses = false;          // a shot that is no pushout: a foul, or nothing potted
  // After a pushout, who decides whether its player shoots again.
  enum class Decider {
    None,
    AskHereAndTellPeer,   // the player at this computer, in a network game
    AtTheirTurn,          // the peer or the computer, when its turn comes
    AskHere,              // a player at this computer, off line
  };
  Decider PushoutDecider = Decider::None;
  bool CueBallInHand = false;       // every foul
  // A fair break-off that pots nothing: how the player at the table may claim a pushout.
  enum class Offer {
    None,
    Computer,             // the computer may push out
    AskHere,              // off line
    AskHereAndTellPeer,   // the player at this computer, in a network game
  };
  Offer PushoutOffer = Offer::None;
};
