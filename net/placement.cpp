/*
 * Accepts a cue ball in hand only inside the cushions by its radius and clear of other balls, then
 * applies the family's zone rule.
 */
#include "net/placement.h"

#include "table/geometry.h"

namespace net {

bool CueBallPlacementLegal(const Game& g, int32_t x, int32_t y) {
  const Ball& cue = g.Balls[1];
  const int64_t lo = int64_t(g.BorderWidth) + cue.Radius;
  if (x < lo || x > g.TableLength - lo || y < lo || y > g.TableWidth - lo) return false;
  if (!g.PositionIsClear(x, y, 1)) return false;
  // Nine-ball allows any such point except during a pending break-off, which needs x beyond
  // BaulkX.
  if (g.GameFamily == FamilyNineBall) return !g.BreakOffPending || x > g.BaulkX;
  return x > g.BaulkX && Distance(x, y, g.DCentre.X, g.DCentre.Y) < g.DRadius;
}

}  // namespace net
