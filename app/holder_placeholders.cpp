// Minimal bodies of main-window operations whose own work comes later: the score panel,
// the side panes, the computer's cue picture, the spin marker, the debug window and the peer
// link. Each is replaced where its topic is built.
#include "app/holder.h"

void Holder::PositionPanel() {}
void Holder::PaintPanel() {}
void Holder::PaintChampionshipBand() {}
void Holder::LayoutCloseUpPane() {}
void Holder::LayoutThinkingPane() {}
void Holder::LayoutWhiteBallPane() {}
void Holder::ShowWhiteBallPane() {}
void Holder::ShowThinkingPane() {}
void Holder::HideThinkingPane() {}
void Holder::ThinkingMeterTick() {}
void Holder::DrawCueOnTable(Point, Point, Point, int32_t) {}
void Holder::CentreSpinMarker() {}
void Holder::dbug(std::string_view) {}

void Holder::WSendData(std::string_view) {}
void Holder::OfferScoreReport() {}

void Holder::ResetSpinMarker() {
  SpinOffset = {0, 0};
  CentreSpinMarker();
}
