// The messages that open a network game and start each new game in it: the challenge and
// its answer, the new-game request and its answer, and the designed table.
#include <cctype>

#include "net/peer_link.h"
#include "table/ansi.h"

namespace net {

namespace {

// "9BALL" and a match length the game plays: odd, 1 to 999, plain digits.
bool NineBallCode(std::string_view code, int16_t* legs) {
  if (code.size() < 6 || code.size() > 8 || code.substr(0, 5) != "9BALL") return false;
  int v = 0;
  for (char c : code.substr(5)) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < 1 || v > 999 || v % 2 == 0) return false;
  if (legs) *legs = static_cast<int16_t>(v);
  return true;
}

// The game a code names, as the game menu names it.
std::string GameOfCode(std::string_view code) {
  int16_t legs = 0;
  if (code == "15REDS") return "Full Snooker";
  if (code == "10REDS") return "Short Snooker (10 Reds)";
  if (code == "POOL") return "Pool";
  if (NineBallCode(code, &legs)) return "9 Ball, best of " + std::to_string(legs);
  if (code == "DESIGN") return "a table of the other player's design";
  return std::string(code);
}

bool ContainsBlockWord(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper.find("BLOCK") != std::string::npos;
}

}  // namespace

bool PeerLink::KnownGameCode(std::string_view code) {
  return code == "15REDS" || code == "10REDS" || code == "POOL" || code == "DESIGN" || NineBallCode(code, nullptr);
}

std::string PeerLink::OwnGameCode() const {
  Game& g = *g_;
  std::string code;
  switch (g.ChosenGame) {
    case Game::GameChoice::FullSnooker: code = "15REDS"; break;
    case Game::GameChoice::ShortSnooker: code = "10REDS"; break;
    case Game::GameChoice::Pool: code = "POOL"; break;
    case Game::GameChoice::NineBall: code = "9BALL" + std::to_string(g.BestOf); break;
    case Game::GameChoice::None: break;
  }
  if (!g.LoadedDesignFile.empty()) code = "DESIGN";
  // With no game checked, the game in play, when a code names what this side will rack: a
  // snooker table of another number of reds (after a designed table) has none.
  if (code.empty()) {
    if (g.GameFamily == FamilyPool) code = "POOL";
    else if (g.GameFamily == FamilyNineBall) code = "9BALL" + std::to_string(g.BestOf);
    else if (g.GameFamily == FamilySnooker && g.RedCount == 10) code = "10REDS";
    else if (g.GameFamily == FamilySnooker && g.RedCount == 15) code = "15REDS";
  }
  return code;
}

bool PeerLink::ChallengeCanBeSent() {
  Game& g = *g_;
  // A design that cannot travel is not offered (the player has been told why).
  if (!g.LoadedDesignFile.empty()) return g.DesignTextForPeer().has_value();
  if (!OwnGameCode().empty()) return true;
  std::string what = "this game";
  if (g.GameFamily == FamilySnooker) what = "snooker with " + std::to_string(g.RedCount) + " reds";
  g.Dialogs.MsgBox("A challenge cannot offer " + what +
                       ": the other computer would rack another game. Choose a game in the Game menu first.",
                   "Challenge", Box::OkExclamation);
  return false;
}

void PeerLink::ShowConnectionMenus() {
  // Listening and challenging whenever no connection is up; leaving whenever one is, a
  // challenge waiting for its answer included.
  const bool up = role_ == Role::InGame || role_ == Role::AwaitingAnswer ||
                  (role_ == Role::AwaitingChallenge && challengeHandled_);
  const bool connecting = role_ == Role::Challenging;
  window_.EnableMenu(NetMenu::Listen, !up && !connecting);
  window_.EnableMenu(NetMenu::Challenge, !up && !connecting);
  window_.EnableMenu(NetMenu::Disconnect, up);
}

void PeerLink::UseRegularTableHere() { g_->UseRegularTable(); }

void PeerLink::SendTableDesign() {
  // A design that does not fit the text has been explained to the player; the peer would
  // wait for it for ever, so the link closes.
  const std::optional<std::string> text = g_->DesignTextForPeer();
  if (!text) {
    socket_.Close();
    TearDown(false);
    return;
  }
  WSendData(Message("TABLEDESIGN", {*text, ""}));
}

bool PeerLink::TakeGameCode(std::string_view code) {
  Game& g = *g_;
  using GameChoice = Game::GameChoice;
  int16_t legs = 0;
  if (code == "15REDS") {
    g.SetChosenGame(GameChoice::FullSnooker);
    UseRegularTableHere();
    g.SetGameFamily(FamilySnooker);
  } else if (code == "10REDS") {
    g.SetChosenGame(GameChoice::ShortSnooker);
    UseRegularTableHere();
    g.SetGameFamily(FamilySnooker);
  } else if (code == "POOL") {
    g.SetChosenGame(GameChoice::Pool);
    UseRegularTableHere();
    g.SetGameFamily(FamilyPool);
  } else if (NineBallCode(code, &legs)) {
    g.SetChosenGame(GameChoice::NineBall);
    UseRegularTableHere();
    g.SetGameFamily(FamilyNineBall);
    g.SetBestOf(legs);
  } else if (code == "DESIGN") {
    g.AwaitDesignFromPeer();
  } else {
    return false;
  }
  return true;
}

// ---- The challenge ------------------------------------------------------------------------------

void PeerLink::OnChallengeFrom(const Fields& f) {
  Game& g = *g_;
  if (role_ != Role::AwaitingChallenge || challengeHandled_ || f.count < 5)
    return Refuse("a challenge out of turn");
  challengeHandled_ = true;
  window_.CloseWaitingRoom();
  std::string token = f[5];
  const size_t a = token.find_first_not_of(' ');
  token = a == std::string::npos ? "" : token.substr(a, token.find_last_not_of(' ') - a + 1);
  if (!f[5].empty()) opponentSerial_ = token;
  // The block list holds whole tokens, each followed by "^".
  if (!opponentSerial_.empty() && ("^" + blockList_).find("^" + opponentSerial_ + "^") != std::string::npos) {
    SendRaw(Message("CHALLENGEDECLINED", {"You have been temporarily blocked from challenging " + WireName()}));
    window_.Beep();
    socket_.Close();
    role_ = Role::Idle;
    DoListen();
    ShowConnectionMenus();
    stopReading_ = true;
    return;
  }
  const std::string name = FromAnsi(f[2]);
  ShowConnectionMenus();
  window_.ClearAiming();

  const int16_t version = CompareVersionMajor(f[4]);
  if (version == 1)
    g.Dialogs.MsgBox("You have been challenged by a player with an old version. If you play against them, shots may not be transmitted properly.",
                     "Version Incompatibility", Box::OkExclamation);
  else if (version == -1)
    g.Dialogs.MsgBox("You have been challenged by a player with a newer version than yours. If you play against them, shots may not be transmitted properly.",
                     "Version Incompatibility", Box::OkExclamation);
  if (role_ != Role::AwaitingChallenge) return;   // the link went while the box was open

  // The name on its line, the record below it, a count a line.
  std::string question = "You have been challenged by " + name;
  if (!f[6].empty()) {
    const char* labels[] = {"Wins:", "Losses:", "highest break:", "Quits (whilst winning):", "Quits (whilst losing):"};
    question += "\r\n";
    for (int k = 0; k < 5; ++k) question += "\r\n" + std::string(labels[k]) + FromAnsi(f[6 + k]);
  }
  question += "\r\n\r\n Will you play ?";
  // A game this side does not know is declined without asking.
  const bool known = KnownGameCode(f[3]);
  const Answer answer = known ? g.Dialogs.MsgBox(question, "Incoming Challenge", Box::YesNoQuestion) : Answer::No;
  if (role_ != Role::AwaitingChallenge) return;

  if (answer == Answer::Yes) {
    // The game is set up before the acceptance goes: a quick challenger's design or first
    // shot, handled at the next pump, finds this side ready for it.
    role_ = Role::InGame;
    TakeGameCode(f[3]);
    g.SeatAcceptor();
    SetNetworkMode(true);
    FreezeNames(f[2]);
    if (!g.AwaitingTableDesign) g.StartChallengeMatch();
    if (!SendRaw(Message("CHALLENGEACCEPTED", {WireName(), Token}))) return;
    ShowCaption(Caption(" - You are Player 2: You are playing against " + name));
    window_.CloseWaitingRoom();
    window_.Repaint();
    window_.SetChatText(ChatBox::Outgoing, "Chat Here> ");
    window_.SetChatText(ChatBox::Incoming, "");
    g.View.LayoutTable();
    return;
  }

  std::string text;
  if (known) {
    text = g.Dialogs.InputBox("Enter any message you would like to send to " + name +
                                  "\r\n(Include the word 'BLOCK') to block futher challenges from " + name +
                                  " for the rest of this session.)",
                              "Your message", "");
    if (!text.empty() && ContainsBlockWord(text) && !opponentSerial_.empty())
      blockList_ += opponentSerial_ + "^";
  } else {
    text = "This game cannot play the game you asked for.";
  }
  if (role_ != Role::AwaitingChallenge) return;
  SendRaw(Message("CHALLENGEDECLINED", {StripFreeText(ToAnsi(text))}));
  socket_.Close();
  role_ = Role::Idle;
  DoListen();
  ShowConnectionMenus();
  window_.Repaint();
  stopReading_ = true;
}

void PeerLink::OnChallengeAccepted(const Fields& f) {
  Game& g = *g_;
  if (role_ != Role::AwaitingAnswer) return Refuse("an acceptance of no challenge");
  // The game is set up, and its design sent, before the box: the box lets events run, and a
  // new game agreed while it is open must not be replaced by the challenge's frame after it.
  role_ = Role::InGame;
  g.SeatChallenger();
  const std::string name = FromAnsi(f[2]);
  ShowCaption(Caption(" - Connected - You are player 1: You are playing against " + name));
  FreezeNames(f[2]);
  if (!f[3].empty()) opponentSerial_ = f[3];
  ShowConnectionMenus();
  // The acceptance comes before the break: inside the set-up when the break's cue ball in
  // hand waits to be placed, else here.
  g.HoldFrameNotice({"Your challenge has been accepted", "Your break"});
  g.StartNewFrame(false, true);
  if (!g.LoadedDesignFile.empty()) SendTableDesign();
  if (role_ != Role::InGame) {
    g.DropFrameNotice();
    return;
  }
  window_.Repaint();
  g.ShowFrameNotice();
}

void PeerLink::OnChallengeDeclined(const Fields& f) {
  Game& g = *g_;
  if (role_ != Role::AwaitingAnswer) return Refuse("a decline of no challenge");
  role_ = Role::Idle;
  socket_.Close();
  SetNetworkMode(false);
  g.View.LayoutTable();
  stopReading_ = true;
  ShowConnectionMenus();
  g.Dialogs.MsgBox("Your challenge has been declined.\r\n\r\n" + FromAnsi(f[2]), Game::AppTitle, Box::Ok);
  ShowCaption(Game::AppTitle);
}

// ---- New games --------------------------------------------------------------------------------------

void PeerLink::OnNewGameRequest(const Fields& f) {
  Game& g = *g_;
  if (role_ != Role::InGame || !g.NetworkGame) return Refuse("a new-game request outside a game");
  // A game this side cannot play is refused without asking.
  if (!KnownGameCode(f[2])) {
    WSendData("NEWGAMENO^]");
    return;
  }
  // Offers that crossed: the challenger's stands, and the listener's is declined here (the
  // listener, having sent its own, takes the challenger's as it comes). Nor is a new game
  // taken while our concession waits for its answer: we are leaving the game.
  if ((g.PendingNewGame && g.IsChallenger) || concessionAnswerDue_) {
    WSendData("NEWGAMENO^]");
    return;
  }
  const Answer a = g.Dialogs.MsgBox("The Other player has suggested a new game do you agree?\r\n\r\nGame: " + GameOfCode(f[2]),
                                    "New Game", Box::YesNoQuestion);
  if (role_ != Role::InGame) return;
  // An offer of the challenger's own, made while the question was open (from a wait under
  // the box), has gone to the listener, who takes it: this one is declined, as when they cross.
  if (a != Answer::Yes || (g.PendingNewGame && g.IsChallenger)) {
    WSendData("NEWGAMENO^]");
    return;
  }
  // The game is taken before the agreement goes, and nothing is handled in between: the
  // proposer's design, or its first shot of the new frame, may follow at once.
  TakeGameCode(f[2]);
  const bool design = g.AwaitingTableDesign;
  PeerStaysInOldFrame();
  PassOverHeldMessages();
  // The proposer has left the frame in play when our agreement reaches it: with its design
  // still to come, nothing more is played in that frame here either.
  if (design) g.Halt(Game::HaltReason::AwaitingDesign);
  if (!SendRaw("NEWGAMEYES^]")) return;
  // The new frame's set-up may wait for this side's cue ball in hand, and a further new game
  // (a design) may be agreed inside that wait: nothing of the table is set after it.
  if (!design) g.StartNewFrame(false, true);
}

void PeerLink::OnNewGameYes(const Fields&) {
  Game& g = *g_;
  if (role_ != Role::InGame || !g.PendingNewGame) return Refuse("an agreement to no new game");
  // A design received from the peer gives way to the regular table first.
  if (g.DesignedTableInUse && g.LoadedDesignFile.empty()) UseRegularTableHere();
  const bool design = g.PendingNewGame->Design;
  g.StartAgreedNewGame();
  // The peer plays on in the frame before until our design arrives.
  if (design && !g.LoadedDesignFile.empty()) {
    PeerStaysInOldFrame();
    SendTableDesign();
  }
}

void PeerLink::OnNewGameNo(const Fields&) {
  Game& g = *g_;
  if (role_ != Role::InGame || !g.PendingNewGame) return Refuse("a refusal of no new game");
  g.PeerDeclinedNewGame();
  ShowWaits();
  g.Dialogs.MsgBox("Your offer of a new game has been declined", "Sorry", Box::Ok);
}

void PeerLink::OnTableDesign(const Fields& f) {
  Game& g = *g_;
  if (!g.AwaitingTableDesign) return;   // a design nobody asked for is ignored
  // The peer sends its design once it has started the new frame.
  peerInOldFrame_ = false;
  // The design becomes the table, with its sprites and view, and the players are seated; an
  // unusable one has been explained to the player, and the two tables cannot match.
  if (!g.ApplyReceivedDesign(f[2])) Refuse("a table design this game cannot use");
}

}  // namespace net
