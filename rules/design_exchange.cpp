// The design text exchanged with the peer: written from the table in play, read into it.
#include <string>

#include "rules/game.h"

namespace {

constexpr const char* kNetworkTitle = "Table design";

}  // namespace

DesignText Game::WriteTableDesign() const {
  return WriteDesignText(DesignTextSource{table.Balls, table.BallCount, table.Cushions, table.Pockets, table.PocketCount, table.TableLength,
                                          table.TableWidth, GameFamily, table.DCentre, table.DRadius, BestOf});
}

bool Game::ReadTableDesign(std::string_view DesignText) {
  DesignReading reading = ReadTableDesignText(DesignText);
  if (!reading.Design) {
    TellDesignUnusable(reading.Why);
    return false;
  }
  MakeDesignTheTable(*reading.Design, true);
  MatchDesign = std::move(reading.Design);
  MatchDesignReceived = true;
  // A received design replaces whatever this side had loaded, for the whole match: the
  // further legs are racked on it, never on a file of this side's own.
  PendingDesignFile.clear();
  LoadedDesignFile.clear();
  return true;
}

std::optional<std::string> Game::TextForPeerOrTell(DesignText text) {
  if (!text.Text)
    Dialogs.MsgBox("This design cannot be played over the network: " + text.Why + ".", kNetworkTitle,
                   Box::OkExclamation);
  return std::move(text.Text);
}

std::optional<std::string> Game::DesignTextForPeer() { return TextForPeerOrTell(WriteTableDesign()); }

void Game::AwaitDesignFromPeer() {
  AwaitingTableDesign = true;
  DesignedTableInUse = true;
}

bool Game::ApplyReceivedDesign(std::string_view text) {
  if (!AwaitingTableDesign) return false;
  AwaitingTableDesign = false;
  if (!ReadTableDesign(text)) return false;
  // The frame starts as the sender's new frame did: a new match, with no shot awaiting an answer.
  Players[1].Score = Players[2].Score = 0;
  AwaitingPeerAck = false;
  View.CreateBallSprites();
  View.RebuildTableView();
  SetUpPlayers();
  return true;
}
