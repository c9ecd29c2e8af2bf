// A strike by a human or the peer, as the release of the cue makes it: velocity and spin on
// the struck ball, the wrong-ball foul when that is not the cue ball, then the refereed shot.
#pragma once

#include "rules/game.h"

inline void GiveStrike(Game& g, int16_t ball, int32_t vx, int32_t vy, int16_t side, int16_t follow) {
  Ball& b = g.table.Balls[ball];
  b.VX = vx;
  b.VY = vy;
  b.SideSpin = side;
  b.FollowSpin = follow;
  g.RecordWrongBallFoul(ball);
  g.table.CalcHeading(ball);
}

inline void StrikeAndPlay(Game& g, int16_t ball, int32_t vx, int32_t vy, int16_t side = 0,
                          int16_t follow = 0) {
  GiveStrike(g, ball, vx, vy, side, follow);
  g.PlayShot();
}

// The same strike played out as PlayShot plays it, with nothing refereed afterwards.
inline void StrikeAndPlayOut(Game& g, int16_t ball, int32_t vx, int32_t vy, int16_t side = 0,
                             int16_t follow = 0) {
  GiveStrike(g, ball, vx, vy, side, follow);
  g.Shot.StartShown();
  g.ResetBallShotFlags();
  g.table.CushionTieToggle = false;
  g.RunShotAnimation();
}
