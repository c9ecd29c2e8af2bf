// What the window's boxes say of the peer's messages, against a peer of the test's own: the
// challenge with the challenger's record, the new game proposed, and a notice of the peer's
// that is read and closed before the next question of the frame.
#include <gtest/gtest.h>

#include "network_fixture.h"

namespace {

using apptest::NetworkFixture;

struct NetworkBoxes : NetworkFixture {
  std::string LastTextTitled(const std::string& title) {
    for (auto b = script.Boxes.rbegin(); b != script.Boxes.rend(); ++b)
      if (b->Title == title) return b->Text;
    return "";
  }
};

TEST_F(NetworkBoxes, TheChallengePutsTheNameAndEachCountOnALineOfItsOwn) {
  Challenged("POOL");
  EXPECT_EQ(LastTextTitled("Incoming Challenge"),
            "You have been challenged by Bob\r\n"
            "\r\n"
            "Wins: 1\r\n"
            "Losses: 2\r\n"
            "highest break: 3\r\n"
            "Quits (whilst winning): 4\r\n"
            "Quits (whilst losing): 5\r\n"
            "\r\n"
            " Will you play ?");
}

TEST_F(NetworkBoxes, TheChallengeWithoutARecordAsksOnlyTheQuestion) {
  NewFrame(FamilySnooker);
  h.Link->Port = 0;
  h.Listen_Click();
  peer.socket.Connect("127.0.0.1", h.GameSocket->LocalPort());
  ASSERT_TRUE(platform::PumpUntil([&] { return peer.socket.State() == net::sckConnected; }, 5.0));
  peer.Send("CHALLENGEFROM^Bob^POOL^6.1.10^4712345611]");
  ASSERT_TRUE(platform::PumpUntil([&] { return script.CountTitled("Incoming Challenge") == 1; }, 5.0));
  EXPECT_EQ(LastTextTitled("Incoming Challenge"), "You have been challenged by Bob\r\n\r\n Will you play ?");
}

TEST_F(NetworkBoxes, TheProposalOfANewGameSaysWhichGame) {
  const struct {
    const char* code;
    const char* game;
  } cases[] = {
      {"POOL", "Pool"},
      {"15REDS", "Full Snooker"},
      {"10REDS", "Short Snooker (10 Reds)"},
      {"9BALL3", "9 Ball, best of 3"},
      {"9BALL7", "9 Ball, best of 7"},
      {"DESIGN", "a table of the other player's design"},
  };
  ChallengeAccepted(FamilyPool);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const int asked = script.CountTitled("New Game");
    peer.Send(std::string("NEWGAMEREQUEST^") + c.code + "]");
    ASSERT_TRUE(peer.Expect("NEWGAMENO^]")) << peer.received;
    ASSERT_EQ(script.CountTitled("New Game"), asked + 1);
    EXPECT_EQ(LastTextTitled("New Game"),
              std::string("The Other player has suggested a new game do you agree?\r\n\r\nGame: ") + c.game);
  }
}

// Ann breaks off and pots nothing; Bob claims his pushout and plays it while Ann still reads
// his claim. Ann is asked whether Bob should shoot again only once she has closed the notice.
TEST_F(NetworkBoxes, APushoutNoticeIsClosedBeforeTheQuestionAfterThePushout) {
  Challenged("9BALL5");
  ASSERT_EQ(h.game.GameFamily, FamilyNineBall);
  // The break-off has been refereed: fair, nothing potted, Bob at the table.
  const int16_t bob = h.game.OtherPlayerOf(h.game.LocalPlayer);
  h.game.BreakOffPending = false;
  h.game.CurrentPlayer = bob;
  h.game.Shot = {};
  h.game.SettleCueBallAt(h.game.table.TableLength - 10000, 10000);
  h.Link->ShotRefereed(h.game.LocalPlayer, true);

  const Ball& cue = h.game.table.Balls[1];
  const std::string at = std::to_string(cue.X) + "^" + std::to_string(cue.Y);
  // A touch that moves the cue ball a little and hits nothing.
  const std::string tip = std::to_string(cue.X) + "^" + std::to_string(cue.Y + 200);
  std::vector<std::string> shownDuringNotice;
  bool noticeSeen = false;
  script.WhileOpen = [&] {
    if (noticeSeen || script.Boxes.back().Text != "Bob is claiming a pushout.") return;
    noticeSeen = true;
    const size_t before = script.Boxes.size();
    peer.Send("CUEBALL^1]CUE1^1^" + at + "]CUE2^1^" + tip + "]SHOOT^1^" + tip + "]ACKNOWLEDGESHOT]");
    // Ann reads the notice for a while.
    platform::PumpUntil([] { return false; }, 1.0);
    for (size_t k = before; k < script.Boxes.size(); ++k) shownDuringNotice.push_back(script.Boxes[k].Text);
  };
  peer.Send("PUSHOUT]");
  ASSERT_TRUE(platform::PumpUntil([&] { return script.CountTitled("Same shooter after pushout") > 0 || peer.closed; }, 10.0))
      << h.Link->LastRefusal();
  script.WhileOpen = nullptr;
  EXPECT_TRUE(noticeSeen);
  EXPECT_EQ(shownDuringNotice, std::vector<std::string>{});
  EXPECT_EQ(LastTextTitled("Same shooter after pushout"), "Should Bob shoot again?");
  EXPECT_TRUE(peer.Expect("ACKNOWLEDGESHOT]")) << peer.received;
  EXPECT_EQ(h.Link->LastRefusal(), "");
  EXPECT_TRUE(h.game.NetworkGame);
}

}  // namespace
