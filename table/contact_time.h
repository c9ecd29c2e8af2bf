// When moving discs touch: the time-of-contact helpers of the collision code and the aiming
// display. A contact time t counts backward, in steps of the given velocities.
#pragma once

#include <cstdint>

// When two discs moving with constant velocities are 2r apart: the larger root t of
// |(p1 - p2) + t (v1 - v2)| = 2r. False when they cannot meet (t not written) or t < 0.
bool TimeToCollision(float x1, float y1, float x2, float y2, int32_t r, float vx1, float vy1,
                     float vx2, float vy2, double& t);

// How far a point moving with velocity (vx, vy) must go back to be `distance` from (tx, ty);
// when `move` is set the point is moved there. Nothing is done when the velocity is zero.
void BackOffToContact(int32_t& x, int32_t& y, int32_t vx, int32_t vy, int32_t tx, int32_t ty,
                      int32_t distance, bool move, double& t);
