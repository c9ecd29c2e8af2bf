// Two engines over 127.0.0.1, each with its own peer link, play seeded random strikes in every
// game; after every shot both computers hold every ball in the same place.
#include <gtest/gtest.h>

#include <iostream>

#include "net_fixture.h"

namespace {

struct Game_ {
  const char* name;
  const char* what;
  int32_t family;
  bool shortSnooker;
  int16_t legs;
  uint32_t seed;
  int strikes;   // per side
  std::map<std::string, Answer, std::less<>> challengerAnswers, listenerAnswers;
  const char* design = nullptr;   // a design file of the data folder the challenger plays on
  const char* listenerDesign = nullptr;   // one the listener had loaded before the challenge
  // The challenger leaves the frame after this many of its strikes, conceding or quitting
  // while ahead (a random snooker frame rarely ends by itself); -1 never.
  int concedeAfter = -1;
};

// Both sides saw the same shots, with the same balls after each.
void ExpectLockstep(const Match& m) {
  ASSERT_EQ(m.challengerShots.size(), m.listenerShots.size());
  for (size_t k = 0; k < m.challengerShots.size(); ++k) {
    const ShotReport &a = m.challengerShots[k], &b = m.listenerShots[k];
    ASSERT_EQ(a.hash, b.hash) << "shot " << k + 1;
    EXPECT_EQ(a.shooter, b.shooter);
    EXPECT_NE(a.local, b.local);
    EXPECT_EQ(a.foul, b.foul);
    EXPECT_EQ(a.foulValue, b.foulValue);
    EXPECT_EQ(a.scores[0], b.scores[0]);
    EXPECT_EQ(a.scores[1], b.scores[1]);
    EXPECT_EQ(a.next, b.next);
  }
}

// Fouls with retake questions in snooker (one seat makes the other play again and retake,
// the other never does); pool with the cue ball in hand after fouls; nine-ball matches of
// several legs with pushouts claimed by both seats and the decider sending the pusher back or
// taking the table. Random strikes foul often, so nine-ball matches are short: several run.
// Every game ends as a game may: pool and nine-ball by themselves, snooker by the challenger
// conceding (accepted or refused) or quitting while ahead.
const Game_ kGames[] = {
    {"FullSnooker", "full snooker", FamilySnooker, false, 5, 11, 240,
     {{"Message for Ann", Answer::No}, {"Concede frame ?", Answer::Yes}, {"Quit this frame ?", Answer::Yes}},
     {{"Message for Bob", Answer::Yes}, {"Gentlemen", Answer::Yes}}, nullptr, nullptr, 110},
    {"ShortSnooker", "short snooker", FamilySnooker, true, 5, 12, 200,
     {{"Message for Ann", Answer::Yes}, {"Concede frame ?", Answer::Yes}, {"Quit this frame ?", Answer::Yes}},
     {{"Message for Bob", Answer::No}}, nullptr, nullptr, 60},
    {"Pool", "pool", FamilyPool, false, 5, 13, 200, {}, {}},
    {"NineBallBestOf3", "nine-ball, best of 3", FamilyNineBall, false, 3, 14, 120,
     {{"Can Take Pushout", Answer::Yes}, {"Same shooter after pushout", Answer::Yes}},
     {{"Can Take Pushout", Answer::Yes}, {"Same shooter after pushout", Answer::No}}},
    {"NineBallBestOf5", "nine-ball, best of 5", FamilyNineBall, false, 5, 15, 120,
     {{"Can Take Pushout", Answer::Yes}}, {{"Can Take Pushout", Answer::Yes}, {"Same shooter after pushout", Answer::Yes}}},
    {"NineBallBestOf7", "nine-ball, best of 7", FamilyNineBall, false, 7, 16, 120,
     {{"Can Take Pushout", Answer::Yes}, {"Same shooter after pushout", Answer::No}}, {{"Can Take Pushout", Answer::Yes}}},
    // A design travels to the listener: both play the same table.
    {"PoolDesign", "pool on a six-sided design", FamilyPool, false, 5, 18, 120, {}, {}, "hex.tdf"},
    {"NineBallDesign", "nine-ball on a design, best of 3", FamilyNineBall, false, 3, 17, 120,
     {{"Can Take Pushout", Answer::Yes}}, {{"Can Take Pushout", Answer::Yes}}, "nine_centre.tdf"},
    // The design received replaces the listener's own for the whole match.
    {"NineBallDesignOverTheListenersOwn", "nine-ball on a design, the listener's own design given up", FamilyNineBall,
     false, 3, 17, 120, {{"Can Take Pushout", Answer::Yes}}, {{"Can Take Pushout", Answer::Yes}}, "nine_centre.tdf",
     "hex.tdf"},
};

struct Lockstep : ::testing::TestWithParam<Game_> {};

TEST_P(Lockstep, StaysInStepShotByShot) {
  ListenOnLoopbackOnly();
  const Game_& c = GetParam();
  NetSideOptions a, b;
  for (NetSideOptions* o : {&a, &b}) {
    o->port = 0;
    o->family = c.family;
    o->shortSnooker = c.shortSnooker;
    o->legs = c.legs;
    o->timeout = 100;
  }
  a.name = "Ann";
  b.name = "Bob";
  a.next = RandomStrikes(c.seed, c.strikes);
  b.next = RandomStrikes(c.seed + 100, c.strikes);
  if (c.design) a.design = std::string(GAME_DATA_DIR) + c.design;
  if (c.listenerDesign) b.design = std::string(GAME_DATA_DIR) + c.listenerDesign;
  a.concedeAfter = c.concedeAfter;
  a.answers = c.challengerAnswers;
  b.answers = c.listenerAnswers;
  Match m(std::move(a), std::move(b));
  m.Play();
  EXPECT_EQ(m.challengerCode, 0) << m.challenger.Failure();
  EXPECT_EQ(m.listenerCode, 0) << m.listener.Failure();
  EXPECT_EQ(m.challenger.Link().LastRefusal(), "");
  EXPECT_EQ(m.listener.Link().LastRefusal(), "");
  ExpectLockstep(m);
  EXPECT_GT(m.challengerShots.size(), 10u);
  if (c.design) {
    // Both play the design, not the standard table of its game.
    EXPECT_TRUE(m.challenger.G().DesignedTableInUse);
    EXPECT_TRUE(m.listener.G().DesignedTableInUse);
    EXPECT_EQ(m.listener.G().table.BallCount, m.challenger.G().table.BallCount);
    EXPECT_EQ(m.listener.G().table.PocketCount, m.challenger.G().table.PocketCount);
  }
  const Game& g = m.challenger.G();
  const int legsDone = g.Players[1].Score + g.Players[2].Score;
  // A nine-ball match reaches its second leg: the legs after the first are racked alike too.
  if (c.family == FamilyNineBall) {
    EXPECT_GE(legsDone, 1);
  }
  std::cout << c.what << ": " << m.challengerShots.size() << " shots in step";
  if (c.family == FamilyNineBall) std::cout << ", " << legsDone << " legs won";
  std::cout << "\n";
}

INSTANTIATE_TEST_SUITE_P(Games, Lockstep, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<Game_>& i) { return std::string(i.param.name); });

}  // namespace
