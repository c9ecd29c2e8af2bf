// The flows that start games over the peer link, against a peer that the test speaks for
// message by message: the challenge, the new-game request from either side with its answer,
// "&Load Table" and "&Regular Table" in a network game, and the designs that travel. The peer
// is an instant one: whatever it answers arrives the moment this side's message is sent.
// After every flow the link is up and this side plays the table the peer plays.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "design_fixture.h"
#include "memory_socket.h"
#include "net_fixture.h"

namespace {

// The socket of this side, with the peer's instant replies to what it sends: each arrives at
// this side's next pump of events, as a reply sent the moment the message reached the peer.
struct InstantPeerSocket : MemorySocket {
  std::function<std::string(std::string_view sent)> Reply;
  std::deque<std::string> Replies;
  bool ConnectFails = false;
  bool SendData(std::string_view bytes) override {
    if (!MemorySocket::SendData(bytes)) return false;
    if (Reply) {
      std::string r = Reply(bytes);
      if (!r.empty()) Replies.push_back(std::move(r));
    }
    return true;
  }
  void Connect(std::string_view, uint16_t) override { StateNow = ConnectFails ? net::sckError : net::sckConnected; }
  void Deliver() {
    while (!Replies.empty() && StateNow == net::sckConnected) {
      const std::string r = std::move(Replies.front());
      Replies.pop_front();
      Arrive(r);
    }
  }
};

// The double whose message boxes let events run while they are open, as a modal box does:
// WhileOpen is what happens meanwhile (the peer's messages arriving, say).
struct BoxPorts : NetPorts {
  std::function<void(std::string_view title)> WhileOpen;
  Answer MsgBox(std::string_view text, std::string_view title, Box kind) override {
    if (WhileOpen) WhileOpen(title);
    return NetPorts::MsgBox(text, title, kind);
  }
  std::string InputBox(std::string_view prompt, std::string_view title, std::string_view def) override {
    if (WhileOpen) WhileOpen(title);
    return NetPorts::InputBox(prompt, title, def);
  }
};

// What both computers must agree on: the table's size, D, pockets, cushions and balls.
std::string Geometry(const Game& g) {
  std::ostringstream o;
  o << g.table.TableLength << "x" << g.table.TableWidth << " D " << g.table.DCentre.X << "," << g.table.DCentre.Y << " r" << g.table.DRadius
    << " baulk " << g.table.BaulkX << " family " << g.GameFamily << " pockets";
  for (int k = 1; k <= g.table.PocketCount; ++k) o << " " << g.table.Pockets[k].X << "," << g.table.Pockets[k].Y << "/" << g.table.Pockets[k].Radius;
  o << " cushions";
  for (size_t c = 1; c < g.table.Cushions.size(); ++c) o << " " << g.table.Cushions[c].Points.size() - 1;
  o << " balls " << g.table.BallCount;
  return o.str();
}

// The design text of a sample design, as its owner sends it.
std::string SampleDesignText(const std::string& name, int32_t legs = 5) {
  const DesignReading r = ReadTableDesignFile(SampleDesignBytes(name));
  EXPECT_TRUE(r.Design) << name;
  const TableDesign& d = *r.Design;
  return *WriteDesignText(DesignTextSource{d.Balls, UpperBound(d.Balls), d.Cushions, d.Pockets, UpperBound(d.Pockets),
                                           d.TableLength, d.TableWidth, d.GameFamily, d.DCentre, d.DRadius, legs})
              .Text;
}

// This side, Bob, in a network game with the test's peer, Ann: Bob listens and accepts Ann's
// challenge (seat 2), or Bob challenges and Ann accepts (seat 1).
struct Side {
  BoxPorts ports;
  HeadlessNetWindow window;
  InstantPeerSocket socket;
  net::PeerLink link{socket, window};
  std::unique_ptr<Game> g;
  double now = 1000;
  std::function<void()> OnPump;   // more to do at each pump of events

  explicit Side(MenuItem game = MenuItem::Pool) {
    Outward o = ports.Ports();
    o.Peer = &link;
    g = std::make_unique<Game>(o);
    link.Attach(*g);
    link.Clock = [this] { return now; };
    link.Token = "4755511";
    ports.Link = &link;
    ports.RecordCalls = false;
    ports.MaxPumps = 2000;
    int pumps = 0;
    ports.Expired = [pumps]() mutable { return ++pumps > 2000; };
    ports.OnPump = [this] {
      socket.Deliver();
      // Off line a cue ball in hand is put down where it lies.
      if (g->PositioningWhite && !g->NetworkGame) g->SettleCueBallAt(g->table.Balls[1].X, g->table.Balls[1].Y);
      if (OnPump) OnPump();
    };
    g->SetChosenGame(GameOfItem(game));
    ports.Checks[MenuItem::mnuRegularTable] = true;
    g->GameFamily = game == MenuItem::Pool ? FamilyPool : game == MenuItem::NineBall ? FamilyNineBall : FamilySnooker;
    g->Iam = "Bob";
    g->table.SetStandardTableFields();
    g->StartNewFrame(false, false);
    for (const std::string& name : SampleDesigns()) ports.FileStore["/data/" + name] = SampleDesignBytes(name);
  }
  // A design of the data folder loaded off line.
  void LoadOffLine(const std::string& name) { ASSERT_TRUE(g->LoadTableDesign("/data/" + name)); g->PendingDesignFile = "/data/" + name; }
  // Ann challenges with the game code; with "DESIGN" her design follows.
  void Challenged(const std::string& code, const std::string& design = "") {
    ports.AnswerByTitle["Incoming Challenge"] = Answer::Yes;
    ASSERT_TRUE(link.DoListen());
    link.ConnectionRequest(1);
    Arrive("CHALLENGEFROM^Ann^" + code + "^6.1.10^4712345611^ 1^ 2^ 3^ 4^ 5]");
    if (!design.empty()) Arrive("TABLEDESIGN^" + SampleDesignText(design, g->BestOf) + "^]");
    ASSERT_TRUE(Up());
    Sent();
  }
  // Bob challenges; Ann accepts.
  void Challenges() {
    link.DoChallenge("127.0.0.1", "Direct");
    Arrive("CHALLENGEACCEPTED^Ann^4712345611]");
    ASSERT_TRUE(Up());
    Sent();
  }
  // Bytes from the peer, then whatever it replies at once.
  void Arrive(const std::string& bytes) {
    socket.Arrive(bytes);
    socket.Deliver();
  }
  // What this side sent since the last call.
  std::string Sent() {
    std::string s = std::move(socket.Sent);
    socket.Sent.clear();
    return s;
  }
  bool Up() const {
    return g->NetworkGame && link.CurrentRole() == net::PeerLink::Role::InGame && link.LastRefusal().empty();
  }
  int BoxesTitled(std::string_view title) const {
    int n = 0;
    for (const std::string& b : ports.BoxesShown) n += b.rfind(std::string(title) + "|", 0) == 0;
    return n;
  }
};

// Geometry of the standard table of a game, and of each sample design as racked.
std::string StandardGeometry(MenuItem game) {
  Side s(game);
  return Geometry(*s.g);
}
std::string DesignGeometry(const std::string& name) {
  Side s;
  s.LoadOffLine(name);
  return Geometry(*s.g);
}

// This side proposes ("&Load Table", "&Regular Table"); nothing of the table or the match
// changes before the peer agrees, not even at the start of a nine-ball leg meanwhile; a refusal
// leaves everything as it was and an agreement makes this side's table the one the peer sets up.
TEST(NewGameFlows, AProposalChangesNothingUntilThePeerAgrees) {
  struct Case {
    const char* what;
    MenuItem game;
    const char* code;        // Ann's challenge
    const char* received;    // Ann's design with it, or ""
    std::function<void(Game&)> command;
    const char* request;     // what this side sends
    bool agreed;
    std::string after;       // the geometry after the answer
    const char* design;      // the design that follows the agreement, or ""
  };
  auto loadNineCentre = [](Game& g) { g.LoadTableCommand("/data/"); };
  auto regular = [](Game& g) { g.RegularTableCommand(); };
  // A game item chosen as the window's game menu does: the family chosen, then the request.
  auto choose = [](int32_t family) {
    return [family](Game& g) {
      g.GameFamily = family;
      g.RequestNewGame(true);
    };
  };
  const std::string nineBall = StandardGeometry(MenuItem::NineBall), pool = StandardGeometry(MenuItem::Pool);
  const std::string nineCentre = DesignGeometry("nine_centre.tdf"), hex = DesignGeometry("hex.tdf");
  const std::string snooker12 = DesignGeometry("snooker12.tdf");
  const Case cases[] = {
      {"Load Table, declined", MenuItem::NineBall, "9BALL5", "", loadNineCentre, "NEWGAMEREQUEST^DESIGN]", false, nineBall, ""},
      {"Load Table, agreed", MenuItem::NineBall, "9BALL5", "", loadNineCentre, "NEWGAMEREQUEST^DESIGN]", true, nineCentre,
       "nine_centre.tdf"},
      {"Regular Table on a received design, declined", MenuItem::Pool, "DESIGN", "hex.tdf", regular, "NEWGAMEREQUEST^POOL]",
       false, hex, ""},
      {"Regular Table on a received design, agreed", MenuItem::Pool, "DESIGN", "hex.tdf", regular, "NEWGAMEREQUEST^POOL]",
       true, pool, ""},
      // No code names 12 reds: the request names the game both computers then rack.
      {"Regular Table on a received 12-red design, agreed", MenuItem::FullSnooker, "DESIGN", "snooker12.tdf", regular,
       "NEWGAMEREQUEST^10REDS]", true, StandardGeometry(MenuItem::ShortSnooker), ""},
      {"Regular Table on a received nine-ball design, declined", MenuItem::NineBall, "DESIGN", "nine_centre.tdf", regular,
       "NEWGAMEREQUEST^9BALL5]", false, nineCentre, ""},
      // No game item is checked on a 12-red table: the frame in play keeps its own rules.
      {"Pool chosen on a received 12-red design, declined", MenuItem::FullSnooker, "DESIGN", "snooker12.tdf",
       choose(FamilyPool), "NEWGAMEREQUEST^POOL]", false, snooker12, ""},
      {"9 Ball chosen on a received 12-red design, agreed", MenuItem::FullSnooker, "DESIGN", "snooker12.tdf",
       choose(FamilyNineBall), "NEWGAMEREQUEST^9BALL5]", true, nineBall, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Side s(c.game);
    s.ports.FileAnswers = {"/data/nine_centre.tdf"};
    s.Challenged(c.code, c.received);
    const std::string before = Geometry(*s.g);
    const std::string pendingBefore = s.g->PendingDesignFile, loadedBefore = s.g->LoadedDesignFile;
    // The peer's shots, let in while a box of the request is open, are refereed by the
    // frame's own rules.
    const int32_t family = s.g->GameFamily;
    std::vector<int32_t> familiesWhileOpen;
    s.ports.WhileOpen = [&](std::string_view) { familiesWhileOpen.push_back(s.g->GameFamily); };

    c.command(*s.g);
    for (int32_t f : familiesWhileOpen) EXPECT_EQ(f, family);
    EXPECT_EQ(s.Sent(), c.request);
    EXPECT_EQ(Geometry(*s.g), before);
    EXPECT_EQ(s.g->PendingDesignFile, pendingBefore);
    EXPECT_EQ(s.g->LoadedDesignFile, loadedBefore);
    if (s.g->GameFamily == FamilyNineBall) {
      // A leg that ends while the request waits is racked on the table in play.
      s.g->StartNewFrame(true, true);
      EXPECT_EQ(Geometry(*s.g), before);
    }

    s.Arrive(c.agreed ? "NEWGAMEYES^]" : "NEWGAMENO^]");
    EXPECT_TRUE(s.Up()) << s.link.LastRefusal();
    EXPECT_EQ(Geometry(*s.g), c.after);
    EXPECT_FALSE(s.g->PendingNewGame);
    EXPECT_EQ(s.BoxesTitled("Sorry"), c.agreed ? 0 : 1);
    const std::string sent = s.Sent();
    if (*c.design) EXPECT_EQ(sent, "TABLEDESIGN^" + SampleDesignText(c.design, s.g->BestOf) + "^]");
    else EXPECT_EQ(sent, "");
  }
}

// This side answers: what the peer sends the moment the agreement reaches it finds this side
// ready for the new game, and a received design replaces a design this side had loaded.
TEST(NewGameFlows, AnAgreementFindsThisSideReadyForWhatFollowsIt) {
  struct Case {
    const char* what;
    MenuItem game;
    const char* ownDesign;   // loaded off line before the challenge, or ""
    const char* challenge;   // Ann's code and design
    const char* challengeDesign;
    const char* request;     // Ann's request in the game, or "" (the challenge is the flow)
    std::string instantReply;   // what Ann sends the moment Bob's answer arrives
    std::string after;
    bool placedAtOnce;       // the peer's placement, taken in the new frame
  };
  const std::string nineCentre = DesignGeometry("nine_centre.tdf"), hex = DesignGeometry("hex.tdf");
  const std::string nineBall = StandardGeometry(MenuItem::NineBall);
  const Case cases[] = {
      {"a design request", MenuItem::Pool, "", "POOL", "", "NEWGAMEREQUEST^DESIGN]",
       "TABLEDESIGN^" + SampleDesignText("hex.tdf") + "^]", hex, false},
      {"a challenge with a design", MenuItem::Pool, "", "DESIGN", "", "",
       "TABLEDESIGN^" + SampleDesignText("hex.tdf") + "^]", hex, false},
      {"a nine-ball request, the break placed at once", MenuItem::NineBall, "", "9BALL5", "", "NEWGAMEREQUEST^9BALL3]",
       "POSITIONWHITE^1^80000^25000]", nineBall, true},
      {"a received design over one of this side's own", MenuItem::NineBall, "hex.tdf", "DESIGN", "nine_centre.tdf", "", "",
       nineCentre, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Side s(c.game);
    if (*c.ownDesign) s.LoadOffLine(c.ownDesign);
    s.ports.AnswerByTitle["New Game"] = Answer::Yes;
    const bool inChallenge = !*c.request;
    s.socket.Reply = [&](std::string_view sent) {
      const bool answer = inChallenge ? sent.rfind("CHALLENGEACCEPTED^", 0) == 0 : sent == "NEWGAMEYES^]";
      return answer ? c.instantReply : std::string();
    };
    s.Challenged(c.challenge, c.challengeDesign);
    if (!inChallenge) s.Arrive(c.request);
    ASSERT_TRUE(s.Up()) << s.link.LastRefusal();
    EXPECT_FALSE(s.g->AwaitingTableDesign);
    EXPECT_EQ(Geometry(*s.g), c.after);
    if (c.placedAtOnce) {
      EXPECT_FALSE(s.g->table.Balls[1].NeedsRespot);
      EXPECT_EQ(s.g->table.Balls[1].X, 80000);
    }
    // The next leg of a nine-ball match is racked on the same table.
    if (s.g->GameFamily == FamilyNineBall) {
      s.g->StartNewFrame(true, true);
      EXPECT_EQ(Geometry(*s.g), c.after);
    }
  }
}

// Requests that cross, and a second offer while the first waits: every answer is matched to
// its request, and the two computers start the same game.
TEST(NewGameFlows, CrossingOffersEndInOneGame) {
  // The challenger's offer stands: the listener's, arriving meanwhile, is declined unasked.
  {
    Side s(MenuItem::FullSnooker);
    s.Challenges();
    s.g->RequestNewGame(true);
    EXPECT_EQ(s.Sent(), "NEWGAMEREQUEST^15REDS]");
    s.Arrive("NEWGAMEREQUEST^POOL]");
    EXPECT_EQ(s.Sent(), "NEWGAMENO^]");
    EXPECT_EQ(s.BoxesTitled("New Game"), 0);
    s.Arrive("NEWGAMEYES^]");
    EXPECT_TRUE(s.Up()) << s.link.LastRefusal();
    EXPECT_EQ(s.g->GameFamily, FamilySnooker);
  }
  // The listener takes the challenger's offer as it comes, and then its own offer's refusal.
  {
    Side s(MenuItem::FullSnooker);
    s.Challenged("15REDS");
    s.ports.AnswerByTitle["New Game"] = Answer::Yes;
    s.g->RequestNewGame(true);
    EXPECT_EQ(s.Sent(), "NEWGAMEREQUEST^15REDS]");
    s.Arrive("NEWGAMEREQUEST^POOL]NEWGAMENO^]");
    EXPECT_TRUE(s.Up()) << s.link.LastRefusal();
    EXPECT_EQ(s.Sent(), "NEWGAMEYES^]");
    EXPECT_EQ(s.g->GameFamily, FamilyPool);
    EXPECT_EQ(Geometry(*s.g), StandardGeometry(MenuItem::Pool));
  }
  // A second offer while the first waits is not sent: its answer could not be told apart.
  {
    Side s(MenuItem::FullSnooker);
    s.Challenged("15REDS");
    s.g->RequestNewGame(true);
    s.g->LoadTableCommand("/data/");
    s.g->RegularTableCommand();
    EXPECT_EQ(s.Sent(), "NEWGAMEREQUEST^15REDS]");
    EXPECT_EQ(s.BoxesTitled("New Game"), 2);
    s.Arrive("NEWGAMEYES^]");
    EXPECT_TRUE(s.Up()) << s.link.LastRefusal();
  }
}

// The acceptance is what the challenger learns first: before the break's cue ball in hand
// waits to be placed, as when there is none to place.
TEST(NewGameFlows, TheAcceptanceComesBeforeTheBreakIsPlaced) {
  struct Case {
    MenuItem game;
    std::vector<std::string> seen;
  };
  for (const Case& c : {Case{MenuItem::NineBall, {"Your break", "placed"}}, Case{MenuItem::FullSnooker, {"Your break"}}}) {
    Side s(c.game);
    std::vector<std::string> seen;
    s.ports.WhileOpen = [&](std::string_view title) {
      if (title == "Your break") seen.emplace_back(title);
    };
    s.OnPump = [&] {
      if (!s.g->PositioningWhite || !s.g->NetworkGame) return;
      seen.emplace_back("placed");
      s.g->SettleCueBallAt(s.g->table.BaulkX + 4000, s.g->table.DCentre.Y + 1000);
    };
    s.Challenges();
    EXPECT_EQ(seen, c.seen);
    EXPECT_FALSE(s.g->FrameNotice);
  }
}

// The challenger's "Your break" box lets events run: a new game on the peer's design, agreed
// to and received meanwhile, is the game both computers play. The challenge's frame, and
// the design that goes with it, were set up and sent before the box.
TEST(NewGameFlows, AGameAgreedInsideTheAcceptanceBoxStands) {
  for (const char* ownDesign : {"", "hex.tdf"}) {
    SCOPED_TRACE(ownDesign);
    Side s(MenuItem::FullSnooker);
    if (*ownDesign) s.LoadOffLine(ownDesign);
    s.ports.AnswerByTitle["New Game"] = Answer::Yes;
    bool asked = false;
    s.ports.WhileOpen = [&](std::string_view title) {
      if (title != "Your break" || asked) return;
      asked = true;
      s.Arrive("NEWGAMEREQUEST^DESIGN]TABLEDESIGN^" + SampleDesignText("nine_centre.tdf", s.g->BestOf) + "^]");
    };
    s.link.DoChallenge("127.0.0.1", "Direct");
    s.Sent();
    s.Arrive("CHALLENGEACCEPTED^Ann^4712345611]");
    EXPECT_TRUE(asked);
    EXPECT_TRUE(s.Up()) << s.link.LastRefusal();
    const std::string design = *ownDesign ? "TABLEDESIGN^" + SampleDesignText(ownDesign, s.g->BestOf) + "^]" : "";
    EXPECT_EQ(s.Sent(), design + "NEWGAMEYES^]");
    EXPECT_EQ(Geometry(*s.g), DesignGeometry("nine_centre.tdf"));
    EXPECT_FALSE(s.g->AwaitingTableDesign);
    EXPECT_EQ(s.g->LocalPlayer, 1);
  }
}

// A new game agreed while this side's player holds the cue ball: the placement wait ends with
// nothing sent for the frame it belonged to; the new frame settles its own cue ball.
TEST(NewGameFlows, AGameAgreedDuringAPlacementSendsNoPlacementOfTheOldFrame) {
  Side s(MenuItem::Pool);
  s.Challenged("POOL");
  s.socket.Reply = [](std::string_view sent) {
    return std::string(sent.rfind("NEWGAMEREQUEST^", 0) == 0 ? "NEWGAMEYES^]" : "");
  };
  s.g->CurrentPlayer = s.g->LocalPlayer;
  s.g->table.Balls[1].NeedsRespot = true;
  bool asked = false;
  // Ctrl+N while the placement waits.
  s.OnPump = [&] {
    if (!asked && s.g->PositioningWhite) {
      asked = true;
      s.g->RequestNewGame(true);
    }
  };
  const uint32_t frame = s.g->FrameSerial;
  s.g->PositionWhite();
  EXPECT_TRUE(asked);
  EXPECT_GT(s.g->FrameSerial, frame);
  EXPECT_EQ(s.Sent(), "NEWGAMEREQUEST^POOL]");
  EXPECT_TRUE(s.Up()) << s.link.LastRefusal();
  EXPECT_FALSE(s.g->PositioningWhite);
  // The new frame: Ann breaks, and may place nothing yet.
  EXPECT_EQ(s.g->CurrentPlayer, 1);
}

// A challenge names exactly the game both sides will rack; where no code names it (snooker
// with a number of reds other than 10 or 15, left by a designed table), none is sent.
TEST(NewGameFlows, AChallengeNamesTheGameThisSideRacksOrIsNotSent) {
  struct Case {
    const char* what;
    int16_t reds;
    const char* sent;   // nullptr: no challenge
  };
  const Case cases[] = {{"10 reds, no game checked", 10, "10REDS"},
                        {"15 reds, no game checked", 15, "15REDS"},
                        {"12 reds after a designed table", 12, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Side s(MenuItem::FullSnooker);
    s.LoadOffLine("snooker12.tdf");
    s.g->RegularTableCommand();
    for (MenuItem m : {MenuItem::ShortSnooker, MenuItem::FullSnooker, MenuItem::Pool, MenuItem::NineBall})
      EXPECT_FALSE(s.ports.Checks[m]);
    s.g->RedCount = c.reds;
    s.g->StartNewFrame(false, false);
    ASSERT_EQ(s.g->table.BallCount, c.reds + 7);
    s.link.DoChallenge("127.0.0.1", "Direct");
    const std::string sent = s.Sent();
    if (c.sent) {
      EXPECT_EQ(sent.rfind(std::string("CHALLENGEFROM^Bob^") + c.sent + "^", 0), 0u) << sent;
      EXPECT_EQ(s.BoxesTitled("Challenge"), 0);
    } else {
      EXPECT_EQ(sent, "");
      EXPECT_EQ(s.link.CurrentRole(), net::PeerLink::Role::Idle);
      EXPECT_FALSE(s.g->NetworkGame);
      ASSERT_EQ(s.BoxesTitled("Challenge"), 1);
      EXPECT_NE(s.ports.BoxesShown.back().find("12 reds"), std::string::npos);
      EXPECT_TRUE(s.window.Enabled[net::NetMenu::Challenge]);
    }
  }
}

// "LAN &Listen" and "LAN &Challenge" whenever no connection is up, "&Disconnect" whenever
// one is, a challenge waiting for its answer included.
TEST(NewGameFlows, TheConnectionCommandsFollowTheConnection) {
  struct Case {
    const char* what;
    std::function<void(Side&)> flow;
    bool up;
  };
  auto challengeByAddress = [](Side& s) {
    s.ports.InputAnswers = {"127.0.0.1"};
    s.link.challenge_Click();
  };
  const Case cases[] = {
      {"a challenge that cannot connect", [&](Side& s) { s.socket.ConnectFails = true; challengeByAddress(s); }, false},
      {"a challenge waiting for its answer", challengeByAddress, true},
      {"a challenge declined", [&](Side& s) { challengeByAddress(s); s.Arrive("CHALLENGEDECLINED^no]"); }, false},
      {"a challenge given up with Disconnect", [&](Side& s) { challengeByAddress(s); s.link.Disconnect_Click(); }, false},
      {"an accepted challenge", [](Side& s) { s.Challenges(); }, true},
      {"one's own Disconnect, as challenger", [](Side& s) { s.Challenges(); s.link.Disconnect_Click(); }, false},
      {"one's own Disconnect, as listener", [](Side& s) { s.Challenged("POOL"); s.link.Disconnect_Click(); }, false},
      {"the peer closing", [](Side& s) { s.Challenged("POOL"); s.link.Close(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Side s(MenuItem::Pool);
    c.flow(s);
    EXPECT_EQ(s.window.Enabled[net::NetMenu::Listen], !c.up);
    EXPECT_EQ(s.window.Enabled[net::NetMenu::Challenge], !c.up);
    EXPECT_EQ(s.window.Enabled[net::NetMenu::Disconnect], c.up);
    EXPECT_EQ(s.g->NetworkGame, c.up);
  }
}

}  // namespace
