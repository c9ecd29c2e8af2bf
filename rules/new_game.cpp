// Requests for a new game, and the game items' check marks that follow the game in play.
#include <cmath>
#include <string>

#include "rules/game.h"
#include "table/lenient_number.h"

namespace {

// The number of legs typed for a nine-ball match: text that does not start with a number
// reads as 0; rounded to a whole number, halves to even.
double LegsAnswer(std::string_view text) { return std::nearbyint(LeadingNumber(text)); }

}  // namespace

bool Game::RequestNewGame(bool HideTable, int16_t reds, bool regularTable) {
  // In a network game the frame in play is refereed by its own rules until the peer agrees,
  // while this request's boxes are open too (they let the peer's shots in): the family chosen
  // goes into the proposal only.
  const int32_t family = GameFamily;
  if (NetworkGame) GameFamily = FrameFamily;
  if (NetworkGame && NewGameOfferWaiting()) return false;
  int16_t legs = BestOf;
  if (family == FamilyNineBall) {
    // A wrong number asks again; only a cancelled box drops the request.
    double typed = 0;
    for (;;) {
      const std::string answer = Dialogs.InputBox("How many legs should be played?", "Best of",
                                                  std::to_string(BestOf));
      // Esc on the way back to the regular table: the table in play stays as it is.
      if (regularTable && answer.empty()) return false;
      typed = LegsAnswer(answer);
      std::string fault;
      if (!(typed >= 0))
        fault = "You must enter a positive number.";
      else if (std::fmod(typed, 2.0) == 0)
        fault = "You must enter an odd number.";
      else if (typed > kMostLegs)   // the match length travels in three digits ("9BALL999" at most)
        fault = "You must enter a number below " + std::to_string(kMostLegs + 1) + ".";
      if (fault.empty()) break;
      Dialogs.MsgBox(fault, "Bad Frames", Box::OkExclamation);
      if (answer.empty()) return false;
    }
    legs = static_cast<int16_t>(typed);
  }

  if (NetworkGame) {
    const bool design = !regularTable && !LoadedDesignFile.empty();
    // A design the peer cannot be sent is not offered at all (the player has been told).
    if (design && !DesignTextForPeer()) return false;
    // Nothing changes before the peer agrees: the proposal is kept, and the game in play
    // (its table, family, legs and reds) is refereed on meanwhile, as it is at the other
    // computer.
    NewGameProposal p;
    p.Family = family;
    p.Legs = legs;
    if (reds == 0) reds = ChosenGame == GameChoice::FullSnooker ? 15 : 10;
    p.Reds = reds;
    p.Design = design;
    p.RegularTable = regularTable;
    // The design offered is the one loaded now: kept with the offer, so that a design received
    // before the answer (which replaces it here) does not leave the agreed one unsent.
    if (design) {
      p.DesignFile = LoadedDesignFile;
      if (MatchDesign && !MatchDesignReceived) p.ChosenDesign = MatchDesign;
    }
    if (p.Design) p.Code = "DESIGN";
    else if (p.Family == FamilyPool) p.Code = "POOL";
    else if (p.Family == FamilyNineBall) p.Code = "9BALL" + std::to_string(legs);
    else if (p.Family == FamilySnooker) p.Code = reds == 15 ? "15REDS" : "10REDS";
    if (!p.Code.empty()) {
      const std::string code = p.Code;
      PendingNewGame = std::move(p);
      // The new frame starts when the peer agrees.
      Peer.SendNewGameRequest(code);
      return true;
    }
  }
  GameFamily = family;
  if (regularTable) UseRegularTable();
  BestOf = legs;
  StartNewFrame(false, HideTable);
  return true;
}

bool Game::NewGameOfferWaiting() {
  if (!PendingNewGame) return false;
  // A second offer would be answered too, and the answers could not be told apart.
  Dialogs.MsgBox("You have offered a new game already. Please wait for the other player's answer.", "New Game",
                 Box::Ok);
  return true;
}

bool Game::OfferHoldsPlay() {
  if (!NetworkGame || !PendingNewGame) return false;
  Dialogs.MsgBox("You have offered a new game. Please wait for the other player's answer before you play on.",
                 "New Game", Box::Ok);
  return true;
}

void Game::StartAgreedNewGame() {
  if (!PendingNewGame) return;
  const NewGameProposal p = std::move(*PendingNewGame);
  PendingNewGame.reset();
  if (p.RegularTable) UseRegularTable();
  if (!p.DesignFile.empty()) {
    // The design chosen with "&Load Table" is the table from now on; the file is read again
    // for the frame, and the design as it was chosen serves if the file has gone meanwhile.
    PendingDesignFile = LoadedDesignFile = p.DesignFile;
    Menus.SetChecked(MenuItem::mnuRegularTable, false);
    MatchDesign = p.ChosenDesign;
    MatchDesignReceived = false;
  }
  GameFamily = p.Family;
  if (!p.Design) {
    SetChosenGame(GameChoiceOf(p.Family, p.Reds));
    if (p.Family == FamilySnooker) RedCount = p.Reds;
    if (p.Family == FamilyNineBall) BestOf = p.Legs;
  }
  StartNewFrame(false, true);
}

void Game::PeerDeclinedNewGame() {
  PendingNewGame.reset();
  PendingDesignFile = LoadedDesignFile;
  SetGameFamily(FrameFamily);
}

void Game::CheckGameTypeMenus() {
  if (GameFamily == FamilySnooker) RedCount = static_cast<int16_t>(table.BallCount - 7);
  SetChosenGame(GameChoiceOf(GameFamily, RedCount));
}
