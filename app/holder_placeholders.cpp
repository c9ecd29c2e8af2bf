// Minimal bodies of main-window operations whose own work comes later: the score panel,
// the side panes, the computer's cue picture and the peer link. Each is replaced where its
// topic is built.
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
void Holder::ShowCloseUpPane() {}
void Holder::HideCloseUpPane() {}

void Holder::WSendData(std::string_view) {}
void Holder::OfferScoreReport() {}
// Leaving a network snooker frame asks to concede or quit; off line it agrees at once.
bool Holder::ConfirmLeaveFrame() { return true; }
