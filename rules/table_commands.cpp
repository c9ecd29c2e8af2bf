// The table commands of the File menu: "&Load Table" and "&Regular Table".
#include <filesystem>
#include <string>

#include "rules/game.h"

void Game::LoadTableCommand(std::string_view dataFolder) {
  if (NetworkGame && NewGameOfferWaiting()) return;
  std::string chosen;
  if (Dialogs.HaveFileDialog()) {
    // On the design in play; else in the folder of the last design chosen, else in the data
    // folder. A folder is never the chosen file: given back, the dialog was cancelled.
    const bool onDesign = !LoadedDesignFile.empty();
    const std::string start = onDesign                   ? LoadedDesignFile
                              : !LastDesignFolder.empty() ? LastDesignFolder
                                                          : std::string(dataFolder);
    chosen = Dialogs.OpenFile(start, "*.tdf|*.tdf");
    if (!onDesign && chosen == start) return;
    if (!chosen.empty()) LastDesignFolder = std::filesystem::path(chosen).parent_path().string() + "/";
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
    DesignReading reading = ReadTableDesignFile(*bytes);
    if (!reading.Design) {
      TellDesignUnusable(reading.Why);
      return;
    }
    const TableDesign& d = *reading.Design;
    if (!TextForPeerOrTell(WriteDesignText(DesignTextSource{
            d.Balls, UpperBound(d.Balls), d.Cushions, d.Pockets, UpperBound(d.Pockets), d.TableLength,
            d.TableWidth, d.GameFamily, d.DCentre, d.DRadius, BestOf})))
      return;
    // Nothing of the table or the match changes before the peer agrees: the design is loaded
    // then, and its text follows. The design is kept, so that the peer who agrees gets one
    // even if the file is gone by then.
    NewGameProposal p;
    p.Family = GameFamily;
    p.Legs = BestOf;
    p.Design = true;
    p.DesignFile = chosen;
    p.ChosenDesign = std::move(reading.Design);
    p.Code = "DESIGN";
    PendingNewGame = std::move(p);
    Peer.SendNewGameRequest("DESIGN");
    return;
  }

  // An unusable file changes nothing: the table in play and the pending design stay.
  if (!LoadTableDesign(chosen)) return;
  PendingDesignFile = chosen;
  // Seated as at every new frame, so that a computer in a seat plays on the design too.
  SetUpPlayers();
}

void Game::RegularTableCommand() {
  // The standard table comes with the new frame: a refused legs answer, or a peer that
  // declines, leaves the table in play as it is.
  RequestNewGame(true, 0, true);
}
