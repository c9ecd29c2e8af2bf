// Leaving a network snooker frame: conceding (accepted or refused) or quitting while ahead,
// with the statistics each side keeps, played by two engines over 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "net_fixture.h"

namespace {

std::string Stat(NetSide& s, const char* key) { return s.Ports().GetSetting("Scores", key, ""); }

TEST(Concession, QuittingWhileAheadCountsForTheQuitterOnly) {
  ListenOnLoopbackOnly();
  NetSideOptions a, b;
  for (NetSideOptions* o : {&a, &b}) {
    o->family = FamilySnooker;
    o->timeout = 60;
    // Every strike misses: a foul worth 4 to the other seat.
    o->next = [](const Game&) -> std::optional<ScriptLine> {
      ScriptLine s;
      s.vy = 3000;
      return s;
    };
  }
  a.name = "Ann";
  b.name = "Bob";
  // At Bob's third turn Ann has fouled three times and Bob twice: Bob leads 12 to 8.
  b.concedeAfter = 2;
  b.answers = {{"Quit this frame ?", Answer::Yes}};
  Match m(std::move(a), std::move(b));
  m.Play();
  EXPECT_EQ(Stat(m.listener, "QuitsWinning"), "1");
  for (const char* key : {"Wins", "Losses", "QuitsLosing"}) EXPECT_EQ(Stat(m.listener, key), "") << key;
  for (const char* key : {"Wins", "Losses", "QuitsWinning", "QuitsLosing"}) EXPECT_EQ(Stat(m.challenger, key), "") << key;
  EXPECT_TRUE(m.challenger.G().GameHalted);
  EXPECT_NE(std::find(m.challengerBoxes.begin(), m.challengerBoxes.end(), "Plimberstone"), m.challengerBoxes.end());
  EXPECT_EQ(m.challenger.Link().LastRefusal(), "");
}

TEST(Concession, EachWayOfLeavingCountsAsItsTableSays) {
  ListenOnLoopbackOnly();
  struct Case {
    const char* what;
    bool accept;
    double think;   // seconds the opponent reads the question, on the leaving side's clock
    // Settings afterwards: the leaving side (the challenger), the opponent.
    const char *losses, *quitsLosing, *wins;
  };
  const Case cases[] = {
      {"concession accepted", true, 0, "1", "", "1"},
      {"concession refused", false, 0, "", "1", ""},
      {"concession accepted after 25 s", true, 25, "1", "", "1"},
      {"concession refused after 25 s", false, 25, "", "1", ""},
  };
  const std::string left = "Ann conceded the frame and has left the game: ";
  const std::string toldAccepted = left + "the frame counts as a win for you.";
  const std::string toldRefused =
      left + "you refused the concession, so the frame counts as a 'Quit whilst losing' for them and not as a win for you.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NetSideOptions a, b;
    for (NetSideOptions* o : {&a, &b}) {
      o->family = FamilySnooker;
      o->timeout = 60;
    }
    a.name = "Ann";
    b.name = "Bob";
    // Both miss everything, so the scores stay level: Ann is not leading and concedes after
    // her third strike.
    auto softTouch = [](const Game&) -> std::optional<ScriptLine> {
      ScriptLine s;
      s.vx = 0;
      s.vy = 3000;
      return s;
    };
    a.next = softTouch;
    b.next = softTouch;
    a.concedeAfter = 3;
    a.answers = {{"Concede frame ?", Answer::Yes}};
    b.answers = {{"Gentlemen", c.accept ? Answer::Yes : Answer::No}};
    Match m(std::move(a), std::move(b));
    // Each shot is told as soon as it is refereed, while the game is still on.
    std::vector<bool> told;
    for (NetSide* side : {&m.challenger, &m.listener})
      side->OnShot = [&told, side](const ShotReport&) {
        told.push_back(side->Link().CurrentRole() == net::PeerLink::Role::InGame);
      };
    // The leaving side waits on a clock of the test's, which the opponent's reading moves on;
    // the answer goes once the leaving side has looked at that clock a good many times since.
    std::atomic<double> clock{0};
    std::atomic<int> looks{0};
    m.challenger.Link().Clock = [&] {
      ++looks;
      return clock.load();
    };
    m.listener.OnBox = [&](const std::string& title, const std::string& text, Answer) {
      m.listenerBoxes.push_back(text);
      if (title != "Gentlemen" || c.think == 0) return;
      const int seen = looks;
      clock = clock + c.think;
      for (const double until = SteadySeconds() + 5; looks < seen + 50 && SteadySeconds() < until;)
        std::this_thread::yield();
    };
    m.Play();
    EXPECT_EQ(told.size(), 12u);   // three strikes of each seat, told on both sides
    EXPECT_EQ(std::count(told.begin(), told.end(), false), 0);
    // Both ends are fair: the conceder left by choice, the opponent answered the concession.
    EXPECT_EQ(m.challengerCode, 0) << m.challenger.Failure();
    EXPECT_EQ(m.listenerCode, 0) << m.listener.Failure();
    EXPECT_EQ(Stat(m.challenger, "Losses"), c.losses);
    EXPECT_EQ(Stat(m.challenger, "QuitsLosing"), c.quitsLosing);
    EXPECT_EQ(Stat(m.challenger, "QuitsWinning"), "");
    EXPECT_EQ(Stat(m.listener, "Wins"), c.wins);
    EXPECT_EQ(Stat(m.listener, "Losses"), "");
    EXPECT_TRUE(m.challenger.G().GameHalted);
    EXPECT_TRUE(m.listener.G().GameHalted);
    EXPECT_EQ(m.challenger.Link().LastRefusal(), "");
    EXPECT_EQ(m.listener.Link().LastRefusal(), "");
    // The opponent, whose link the conceder's leaving ends, is told so in one box after its answer.
    const auto asked = std::find_if(m.listenerBoxes.begin(), m.listenerBoxes.end(),
                                    [](const std::string& t) { return t.rfind("Your opponent has conceded", 0) == 0; });
    ASSERT_NE(asked, m.listenerBoxes.end());
    EXPECT_EQ(std::vector<std::string>(asked + 1, m.listenerBoxes.end()),
              std::vector<std::string>{c.accept ? toldAccepted : toldRefused});
  }
}

// Leaving a pool game in play is no fair end for the other side: its game is lost with the link.
TEST(Concession, LeavingAPoolGameInPlayIsALostLinkForTheOpponent) {
  ListenOnLoopbackOnly();
  NetSideOptions a, b;
  for (NetSideOptions* o : {&a, &b}) {
    o->family = FamilyPool;
    o->timeout = 60;
    o->next = [](const Game&) -> std::optional<ScriptLine> {
      ScriptLine s;
      s.vy = 3000;
      return s;
    };
  }
  a.name = "Ann";
  b.name = "Bob";
  a.concedeAfter = 2;
  Match m(std::move(a), std::move(b));
  m.Play();
  EXPECT_EQ(m.challengerCode, 0) << m.challenger.Failure();
  EXPECT_EQ(m.listenerCode, 1);
  EXPECT_EQ(m.listener.Failure(), "lost link: the peer closed the connection with the frame in play");
}

}  // namespace
