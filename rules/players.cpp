// The two players: their creation for a frame, the turn, and who sits in each seat.
#include <utility>

#include "rules/game.h"

void Game::InitPlayers() {
  PlayerCount = 2;
  CurrentPlayer = 1;
  BallOn.assign(3, 0);
  Players.assign(3, Player{});
  CurrentBreak = 0;
  for (int16_t seat = 1; seat <= 2; ++seat) {
    BallOn[seat] = AnyRed;
    Players[seat].Score = 0;
    Players[seat].Name = "P " + std::to_string(seat);
  }
}

void Game::NextPlayer() {
  ++CurrentPlayer;
  if (CurrentPlayer > PlayerCount) CurrentPlayer = 1;
}

int16_t Game::OtherPlayer() const { return CurrentPlayer == 1 ? 2 : 1; }

int16_t Game::OtherPlayerOf(int16_t seat) const { return seat == 1 ? 2 : 1; }

void Game::SetUpPlayers() {
  Player& p1 = Players[1];
  Player& p2 = Players[2];
  const std::string human = Iam.empty() ? std::string("Human") : Iam;
  if (NetworkGame) {
    // The challenger is seat 1 on both computers, and each name is the one the peer got.
    const std::string& local = LocalNameOnWire.empty() ? Iam : LocalNameOnWire;
    p1.Name = IsChallenger ? local : OpponentName;
    p2.Name = IsChallenger ? OpponentName : local;
    LocalPlayer = IsChallenger ? 1 : 2;
  } else if (ChosenPlayers == PlayerMode::ComputerVComputer) {
    p1.Name = "C1";
    p2.Name = "C2";
    p1.IsComputer = p2.IsComputer = true;
    LocalPlayer = 0;
  } else if (ChosenPlayers == PlayerMode::P2VComputer) {
    p1.Name = "Computer";
    p1.IsComputer = true;
    p2.Name = human;
    LocalPlayer = 2;
  } else if (ChosenPlayers == PlayerMode::P1VComputer) {
    p1.Name = human;
    p2.Name = "Computer";
    p2.IsComputer = true;
    LocalPlayer = 1;
  } else {
    p1.Name = "P 1";
    p2.Name = "P 2";
    LocalPlayer = 0;
  }

  RepaintPanel();
  PositionWhite();
  View.RebuildTableView();

  // A frame seated from inside a computer turn (the next leg of a nine-ball match, or a new
  // game started while a search let events run) is played by the loop that ran that turn,
  // once the turn has returned: a loop nested in each leg would deepen the stack every leg.
  if (ComputerTurnsRunning) {
    SeatsRenewed = true;
    return;
  }
  RunComputerTurns(false);
}

void Game::ShowFrameNotice() {
  if (!FrameNotice) return;
  const Notice notice = std::move(*FrameNotice);
  FrameNotice.reset();
  Dialogs.MsgBox(notice.Text, notice.Title, Box::Ok);
}

void Game::Tell(const std::string& text, std::string_view title, Box kind) {
  if (NobodyPlaysHere()) Dialogs.Notice(text, title);
  else Dialogs.MsgBox(text, title, kind);
}

void Game::ComputerTurnsAfterHumanShot() { RunComputerTurns(true); }

void Game::RunComputerTurns(bool afterHumanShot) {
  const bool nested = ComputerTurnsRunning;
  ComputerTurnsRunning = true;
  bool replies = afterHumanShot;
  do {
    SeatsRenewed = false;
    if (replies) PlayRepliesToHumanShot();
    else PlayFrameStartTurns();
    replies = false;  // a frame seated meanwhile starts as any frame does
  } while (SeatsRenewed);
  ComputerTurnsRunning = nested;
  // A loop this one ran inside must look at the seats afresh.
  if (nested) SeatsRenewed = true;
}

// The loops also stop when the seat to shoot is no longer the computer's: a new frame
// started from inside a turn may have seated a human there, and a computer turn for a
// human plays nothing, which would loop for ever.
void Game::PlayFrameStartTurns() {
  auto computerToShoot = [this](int16_t seat) {
    return CurrentPlayer == seat && !GameHalted && Players[seat].IsComputer && !SeatsRenewed;
  };
  if (!Players[1].IsComputer) return;  // play waits for the human or the peer
  if (!Players[2].IsComputer) {
    while (computerToShoot(1)) PlayComputerTurn();
    return;
  }
  for (;;) {
    while (computerToShoot(1)) PlayComputerTurn();
    while (computerToShoot(2)) PlayComputerTurn();
    if (SeatsRenewed) return;
    Host.DoEvents();
    if (SeatsRenewed || GameHalted || !Players[1].IsComputer || !Players[2].IsComputer) return;
  }
}

void Game::PlayRepliesToHumanShot() {
  auto computerToShoot = [this](int16_t seat) {
    return CurrentPlayer == seat && !GameHalted && Players[seat].IsComputer && !SeatsRenewed;
  };
  while (computerToShoot(2)) PlayComputerTurn();
  while (computerToShoot(1)) PlayComputerTurn();
}
void Game::PlayComputerTurn() {
  switch (GameFamily) {
    case FamilySnooker: ChooseSnookerShot(); break;
    case FamilyPool: ComputerTurnPool(); break;
    case FamilyNineBall: ComputerTurnNineBall(); break;
    default:
      // No rules to play by: the computer cannot take a turn, so the game stops here
      // rather than waiting for a shot that never comes.
      Halt(HaltReason::NoRules);
      break;
  }
}

// ---- The network game's connection, names and seats --------------------------------------------

void Game::PeerConnectionStarted() { LocalNameOnWire.clear(); }

void Game::PeerConnectionReset() {
  AwaitingTableDesign = false;
  PendingNewGame.reset();
  RetakeReply.clear();
}

void Game::StartNetworkGame() { NetworkGame = true; }

void Game::EndNetworkGame() {
  NetworkGame = false;
  LocalNameOnWire.clear();
}

void Game::NameSentToPeer(std::string local) { LocalNameOnWire = std::move(local); }

void Game::NamesOnWire(std::string local, std::string opponent) {
  LocalNameOnWire = std::move(local);
  OpponentName = std::move(opponent);
}

void Game::SeatChallenger() {
  LocalPlayer = 1;
  IsChallenger = true;
}

void Game::SeatAcceptor() {
  IsChallenger = false;
  LocalPlayer = 2;
  Players[1].IsComputer = Players[2].IsComputer = false;
}

void Game::HoldFrameNotice(Notice notice) { FrameNotice = std::move(notice); }

void Game::DropFrameNotice() { FrameNotice.reset(); }
