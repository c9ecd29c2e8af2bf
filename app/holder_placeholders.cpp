// Minimal bodies of main-window operations whose own work comes later: the spin marker,
// the debug window and the peer link. Each is replaced where its topic is built.
#include "app/holder.h"

void Holder::CentreSpinMarker() {}
void Holder::dbug(std::string_view) {}

void Holder::WSendData(std::string_view) {}
void Holder::OfferScoreReport() {}

void Holder::ResetSpinMarker() {
  SpinOffset = {0, 0};
  CentreSpinMarker();
}
