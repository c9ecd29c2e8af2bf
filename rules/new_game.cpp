// Requests for a new game, and the game items' check marks that follow the game in play.
#include <cmath>
#include <string>

#include "table/game.h"
#include "table/lenient_number.h"

namespace {

// The number of legs typed for a nine-ball match: text that does not start with a number
// reads as 0; rounded to a whole number, halves to even.
double LegsAnswer(std::string_view text) { return std::nearbyint(LeadingNumber(text)); }

}  // namespace

bool Game::RequestNewGame(bool HideTable) {
  if (GameFamily == FamilyNineBall) {
    const std::string answer = Dialogs.InputBox("How many legs should be played?", "Best of",
                                                std::to_string(BestOf));
    const double legs = LegsAnswer(answer);
    if (!(legs >= 0)) {
      Dialogs.MsgBox("You must enter a positive number.", "Bad Frames", Box::OkExclamation);
      return false;
    }
    if (std::fmod(legs, 2.0) == 0) {
      Dialogs.MsgBox("You must enter an odd number.", "Bad Frames", Box::OkExclamation);
      return false;
    }
    // The match length is a 16-bit count.
    if (legs > INT16_MAX) {
      Dialogs.MsgBox("You must enter a number below 32768.", "Bad Frames", Box::OkExclamation);
      return false;
    }
    BestOf = static_cast<int16_t>(legs);
  }

  if (NetworkGame) {
    std::string request;
    if (!LoadedDesignFile.empty()) {
      // A design the peer cannot be sent is not offered at all.
      if (!DesignTextForPeer()) return false;
      request = "NEWGAMEREQUEST^DESIGN]";
    }
    else if (GameFamily == FamilyPool) request = "NEWGAMEREQUEST^POOL]";
    else if (GameFamily == FamilyNineBall)
      request = "NEWGAMEREQUEST^9BALL" + std::to_string(BestOf) + "]";
    else if (GameFamily == FamilySnooker)
      request = Menus.Checked(MenuItem::FullSnooker) ? "NEWGAMEREQUEST^15REDS]"
                                                     : "NEWGAMEREQUEST^10REDS]";
    if (!request.empty()) {
      // The new frame starts when the peer agrees.
      Peer.WSendData(request);
      return true;
    }
  }
  StartNewFrame(false, HideTable);
  return true;
}

void Game::CheckGameTypeMenus() {
  if (GameFamily == FamilySnooker) RedCount = static_cast<int16_t>(BallCount - 7);
  const bool snooker = GameFamily == FamilySnooker;
  Menus.SetChecked(MenuItem::ShortSnooker, snooker && RedCount == 10);
  Menus.SetChecked(MenuItem::FullSnooker, snooker && RedCount == 15);
  Menus.SetChecked(MenuItem::Pool, GameFamily == FamilyPool);
  Menus.SetChecked(MenuItem::NineBall, GameFamily == FamilyNineBall);
}
