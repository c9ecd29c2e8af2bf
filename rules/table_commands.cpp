// The table commands of the File menu: "&Load Table" and "&Regular Table".
#include <string>

#include "table/game.h"

void Game::LoadTableCommand(std::string_view dataFolder) {
  std::string chosen;
  if (Dialogs.HaveFileDialog()) {
    chosen = Dialogs.OpenFile(LoadedDesignFile, "*.tdf|*.tdf");
  } else {
    chosen = std::string(dataFolder) +
             Dialogs.InputBox("Enter the name of the table file (including the extension)",
                              "Simple file selector", "hex.tdf");
  }
  if (chosen.empty() || !TableFileOk(chosen)) return;

  if (NetworkGame) {
    // Offered to the peer only when it can be played there: read and written as text first.
    const std::optional<std::vector<uint8_t>> bytes = Files.ReadAll(chosen);
    if (!bytes) {
      TellDesignUnusable("the file \"" + chosen + "\" cannot be read");
      return;
    }
    const DesignReading reading = ReadTableDesignFile(*bytes);
    if (!reading.Design) {
      TellDesignUnusable(reading.Why);
      return;
    }
    const TableDesign& d = *reading.Design;
    if (!TextForPeerOrTell(WriteDesignText(DesignTextSource{
            d.Balls, UpperBound(d.Balls), d.Cushions, d.Pockets, UpperBound(d.Pockets), d.TableLength,
            d.TableWidth, d.GameFamily, d.DCentre, d.DRadius, BestOf})))
      return;
    PendingDesignFile = chosen;
    // Kept, so that the peer who agrees gets a design even if the file is gone by then.
    MatchDesign = reading.Design;
    MatchDesignReceived = false;
    // The design is loaded when the peer agrees, and its text follows.
    Peer.WSendData("NEWGAMEREQUEST^DESIGN]");
    return;
  }

  // An unusable file changes nothing: the table in play and the pending design stay.
  if (!LoadTableDesign(chosen)) return;
  PendingDesignFile = chosen;
  // Seated as at every new frame, so that a computer in a seat plays on the design too.
  SetUpPlayers();
}

void Game::RegularTableCommand() {
  UseRegularTable();
  RequestNewGame(true);
}
