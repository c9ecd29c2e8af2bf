// The outline of the cue ball in hand, shown while a human places the ball. The aiming
// display moves it under the pointer; the placement press hides it once accepted.
#include "app/holder.h"

void Holder::ShowWhiteCursor(int32_t diameter) {
  WhiteCursor->SetSize(diameter, diameter);
  WhiteCursor->SetVisible(true);
}

void Holder::HideWhiteCursor() { WhiteCursor->SetVisible(false); }
