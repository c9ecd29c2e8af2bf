// Minimal bodies of main-window operations whose own work comes later: the peer link.
// Each is replaced where its topic is built.
#include "app/holder.h"

void Holder::WSendData(std::string_view) {}
void Holder::OfferScoreReport() { ScoreReport(); }
// Leaving a network snooker frame asks to concede or quit; off line it agrees at once.
bool Holder::ConfirmLeaveFrame() { return true; }
