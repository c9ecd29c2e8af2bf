// The checks that make a design usable, whether it came from a file or from the peer.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "table/cloth_outline.h"
#include "table/design.h"

namespace design_limits {

// Any other family needs one ball, but CheckTableDesign refuses unknown families before it asks
// for this count.
int32_t MinBallsFor(int32_t family) {
  switch (family) {
    case FamilySnooker: return 7;
    case FamilyPool: return 9;
    case FamilyNineBall: return 10;
    default: return 1;
  }
}

}  // namespace design_limits

namespace {

using namespace design_limits;

// Both ends are inclusive: -999999 and 999999 pass, 1000000 does not.
bool Within(int64_t v) { return v >= -MaxCoordinate && v <= MaxCoordinate; }
bool Within(const Point& p) { return Within(p.X) && Within(p.Y); }

}  // namespace

std::string CheckTableDesign(const TableDesign& d) {
  // Balls sit in slots 1..n and slot 0 holds no ball, so n is the number of balls.
  const int32_t n = UpperBound(d.Balls);
  if (n < 1) return "it has no ball";
  if (n > MaxBalls) return "it has more than " + std::to_string(MaxBalls) + " balls";
  if (d.TableLength <= 0 || d.TableWidth <= 0) return "its table length or width is not above 0";
  // The family is checked before MinBallsFor is asked, so the count below always comes from a
  // known game.
  if (d.GameFamily < FamilyPool || d.GameFamily > FamilyNineBall)
    return "its game type is " + std::to_string(d.GameFamily) + ", not 1 (pool), 2 (snooker) or 3 (nine-ball)";
  if (n < MinBallsFor(d.GameFamily))
    return "it has " + std::to_string(n) + " balls; its game needs at least " +
           std::to_string(MinBallsFor(d.GameFamily));
  if (d.TableLength > MaxCoordinate || d.TableWidth > MaxCoordinate)
    return "its table is larger than " + std::to_string(MaxCoordinate) + " units";
  // The cap is half the shorter side, and never above the radius whose 4r^2 fits 32 bits. A 3000
  // by 1500 table allows radii up to 750. Length and width are already known to be positive here.
  const int32_t maxRadius = std::min({d.TableLength / 2, d.TableWidth / 2, MaxBallRadius});
  for (int i = 1; i <= n; ++i) {
    const Ball& b = d.Balls[i];
    if (b.Radius < MinBallRadius)
      return "ball " + std::to_string(i) + " has a radius below " + std::to_string(MinBallRadius);
    if (b.Radius > maxRadius)
      return "ball " + std::to_string(i) + " has a radius above " + std::to_string(maxRadius);
    if (!Within(b.SpotX) || !Within(b.SpotY))
      return "ball " + std::to_string(i) + " lies beyond " + std::to_string(MaxCoordinate) + " units";
  }
  // Every point is checked, slot 0 included.
  for (int c = 1; c <= UpperBound(d.Cushions); ++c)
    for (const Point& p : d.Cushions[c].Points)
      if (!Within(p)) return "cushion " + std::to_string(c) + " has a point beyond " + std::to_string(MaxCoordinate) + " units";
  for (int p = 1; p <= UpperBound(d.Pockets); ++p) {
    const Pocket& k = d.Pockets[p];
    if (!Within(k.X) || !Within(k.Y) || !Within(k.Radius))
      return "pocket " + std::to_string(p) + " lies beyond " + std::to_string(MaxCoordinate) + " units";
  }
  if (!Within(d.DCentre) || !Within(d.DRadius)) return "its D lies beyond " + std::to_string(MaxCoordinate) + " units";
  if (d.ClothOutline)
    for (const Point& p : *d.ClothOutline)
      if (!Within(p)) return "its cloth outline has a point beyond " + std::to_string(MaxCoordinate) + " units";

  // A cue ball in hand goes inside the D in snooker and pool: it must exist on the cloth.
  if (d.GameFamily != FamilyNineBall) {
    // A nine-ball design skips this block, so its D may have no radius and its centre may lie
    // anywhere within the coordinate bounds.
    if (d.DRadius <= 0) return "its D has no radius";
    const int64_t x = d.DCentre.X, y = d.DCentre.Y;
    bool onCloth = x >= 0 && x < d.TableLength && y >= 0 && y <= d.TableWidth;
    const std::vector<Point> outline = ClothOutlineOfCushions(d.Cushions);
    // The box test comes first. The polygon test is applied only when the outline built from the
    // cushions has an upper bound above 2.
    if (onCloth && UpperBound(outline) > 2) onCloth = InsidePolygon(outline, x, y);
    if (!onCloth) return "the centre of its D is off the cloth";
  }
  // An empty reason means the design is usable; each refusal above returns at the first check that
  // fails.
  return {};
}
