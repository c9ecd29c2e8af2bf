// The rolling of a pool or nine-ball ball's marking (number spot or stripe) over its face.
#pragma once

#include <cstdint>

// Rolls the marking (MarkX, MarkY), each in -8..8, by one step of the velocity (VX, VY).
// When the roll meets a zero divisor or a value that is not finite, the marking keeps its
// place for this step: it only affects drawing, never the motion.
void RollMarking(float& MarkX, float& MarkY, int32_t VX, int32_t VY);
