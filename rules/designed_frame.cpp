// Frames on a designed table: a design file read and made the table in play, the design kept
// for the match, and the way back to the standard table.
#include <string>

#include "table/cloth_outline.h"
#include "rules/game.h"

namespace {

constexpr const char* kUnusableTitle = "Load Table";

}  // namespace

bool Game::TableFileOk(std::string_view) { return true; }

void Game::TellDesignUnusable(std::string_view why) {
  Dialogs.MsgBox("This table design cannot be used: " + std::string(why) + ".", kUnusableTitle,
                 Box::OkExclamation);
}

bool Game::LoadTableDesign(std::string_view DesignFile) {
  const std::optional<std::vector<uint8_t>> bytes = Files.ReadAll(DesignFile);
  if (!bytes) {
    TellDesignUnusable("the file \"" + std::string(DesignFile) + "\" cannot be read");
    return false;
  }
  DesignReading reading = ReadTableDesignFile(*bytes);
  if (!reading.Design) {
    TellDesignUnusable(reading.Why);
    return false;
  }
  LoadedDesignFile = DesignFile;
  Menus.SetChecked(MenuItem::mnuRegularTable, false);
  MakeDesignTheTable(*reading.Design, false);
  MatchDesign = std::move(reading.Design);
  MatchDesignReceived = false;
  return true;
}

void Game::MakeDesignTheTable(const TableDesign& d, bool keepSeats) {
  const std::string name1 = Players[1].Name, name2 = Players[2].Name;
  const int16_t local = LocalPlayer;
  ResetFrame(false);
  if (keepSeats) {
    Players[1].Name = name1;
    Players[2].Name = name2;
    LocalPlayer = local;
  }
  Shot.ClearScoreAndFoul();
  CurrentBreak = 0;

  table.Balls = d.Balls;
  table.BallCount = static_cast<int16_t>(UpperBound(table.Balls));
  for (int i = 1; i <= table.BallCount; ++i) {
    Ball& b = table.Balls[i];
    const Ball spot = b;
    b = Ball{};
    b.SpotX = b.X = spot.SpotX;
    b.SpotY = b.Y = spot.SpotY;
    b.Radius = spot.Radius;
    b.Colour = spot.Colour;
    b.Name = spot.Name;
    b.Value = spot.Value;
    b.OnTable = true;
  }
  table.Cushions = d.Cushions;
  table.RenewCushionBoxes();
  table.Pockets = d.Pockets;
  table.PocketCount = static_cast<int16_t>(UpperBound(table.Pockets));
  for (int k = 1; k <= table.PocketCount; ++k) {
    table.Pockets[k].AimX = table.Pockets[k].X;
    table.Pockets[k].AimY = table.Pockets[k].Y;
  }

  table.TableLength = d.TableLength;
  table.TableWidth = d.TableWidth;
  GameFamily = FrameFamily = d.GameFamily;
  CheckGameTypeMenus();
  if (GameFamily == FamilySnooker) SetSnookerColourIndices();
  // Both seats start on a red, or on the lowest colour when the design holds no red.
  SetNextBallOn();
  BallOn[OtherPlayer()] = BallOn[CurrentPlayer];
  // The reset racked the game in force before the design: a nine-ball design starts its
  // match with no pushout pending, as a nine-ball rack does.
  if (GameFamily == FamilyNineBall) PushoutAllowed = PushoutClaimed = AfterPushout = false;
  if (GameFamily == FamilyNineBall && d.BestOf) BestOf = *d.BestOf;

  table.DCentre = d.DCentre;
  table.DRadius = d.DRadius;
  // The cloth follows from the cushions, which the design text carries, so that both
  // computers of a network game judge and draw the same cloth whichever read the file.
  table.ClothOutline = ClothOutlineOfCushions(table.Cushions);
  table.BaulkX = table.DCentre.X;

  DesignedTableInUse = true;
  SetDesignBallGroups();
  // The design's cloth colour first: the layout for the design's proportions then composes
  // the table with it and rebuilds the view, once.
  View.SetClothColour();
  View.LayoutTable();
}

bool Game::SetUpDesignedFrame(bool keepScores) {
  // A received design: the further legs of its nine-ball match are racked on it; any other
  // new frame here waits for the peer to send a design again.
  if (MatchDesign && MatchDesignReceived && DesignedTableInUse && LoadedDesignFile.empty()) {
    if (!keepScores) return false;
    MakeDesignTheTable(*MatchDesign, true);
    return true;
  }
  if (PendingDesignFile.empty()) return false;
  // In a network game both computers must keep playing the table that was sent.
  if (NetworkGame && keepScores && MatchDesign && !MatchDesignReceived) {
    MakeDesignTheTable(*MatchDesign, false);
    return true;
  }
  if (LoadTableDesign(PendingDesignFile)) return true;
  // The file has become unusable: the design last read stays the table in play.
  if (MatchDesign && !MatchDesignReceived) {
    MakeDesignTheTable(*MatchDesign, false);
    return true;
  }
  PendingDesignFile.clear();
  LoadedDesignFile.clear();
  Menus.SetChecked(MenuItem::mnuRegularTable, true);
  return false;
}

void Game::UseRegularTable() {
  Menus.SetChecked(MenuItem::mnuRegularTable, true);
  PendingDesignFile.clear();
  LoadedDesignFile.clear();
  DesignedTableInUse = false;
  MatchDesign.reset();
  MatchDesignReceived = false;
  SetTableSize();
  View.LayoutTable();
}
