// What the referees make outward once the balls rest, in order: drawing, sounds, boxes and
// the peer's messages of each kind of shot, one list a case.
#include <gtest/gtest.h>

#include "net/wire_text.h"
#include "referee_table.h"

namespace {

using namespace layout;

// The headless double with its boxes and peer messages among the calls, so that their order
// against the drawing and the sounds shows.
struct OrderedPorts : HeadlessPorts {
  // Each box is recorded into Calls as its title and text before the base double answers it, so
  // its place among drawing and sounds shows.
  Answer MsgBox(std::string_view text, std::string_view title, Box kind) override {
    Calls.push_back("MsgBox(" + std::string(title) + "|" + std::string(text) + ")");
    return HeadlessPorts::MsgBox(text, title, kind);
  }
  Answer AskAboutTable(std::string_view text, std::string_view title) override {
    Calls.push_back("AskAboutTable(" + std::string(title) + "|" + std::string(text) + ")");
    // The question is answered through the base MsgBox as a yes/no box, so it gets the same
    // scripted answer a box with that title would.
    return HeadlessPorts::MsgBox(text, title, Box::YesNoQuestion);
  }
  void Send(const PeerMessage& m) override {
    // The message is recorded in its wire form, the same text the peer would receive.
    Calls.push_back("Send(" + net::WireText(m) + ")");
    HeadlessPorts::Send(m);
  }
};
// Ports is declared before G, so it is constructed first and already exists when the game is built
// from it.
struct OrderedGame {
  OrderedPorts Ports;
  std::unique_ptr<Game> G = std::make_unique<Game>(Ports.Ports());
};

struct RefereeCalls : BasicRefereeTable<OrderedGame> {
  // The calls of the refereeing alone: those of the same shot played out unrefereed first,
  // which the refereed one makes before its referee, are left out.
  std::vector<std::string> RefereeCallsOf(const std::function<void()>& lay, int16_t struck, int32_t vx, int32_t vy,
                                          int16_t follow = 0) {
    lay();
    Forget();
    // The same shot is first played out without a referee, to learn how many calls the play itself
    // makes.
    StrikeAndPlayOut(g, struck, vx, vy, 0, follow);
    // The number of calls after the unrefereed play-out is taken as the length of the leading
    // calls the refereed Strike makes before its referee runs.
    const size_t animation = H.Ports.Calls.size();
    lay();
    Strike(vx, vy, follow, struck);
    EXPECT_GE(H.Ports.Calls.size(), animation);
    // The slice keeps only what follows those leading calls. std::min keeps the start inside the
    // list if the refereed run made fewer calls, a case the check above already reports.
    return {H.Ports.Calls.begin() + std::min(animation, H.Ports.Calls.size()), H.Ports.Calls.end()};
  }
};

// Full snooker: reds 2 to 16, yellow 17, blue 20, pink 21, black 22.
constexpr int16_t Red = 2, Red2 = 3, Yellow = 17, Blue = 20, Pink = 21, Black = 22;
// These are the codes stored in BallOn for "any red" and "any colour", not ball numbers.
constexpr int16_t AnyRed = Game::AnyRedCode, AnyColour = Game::AnyColourCode;

// Joins the fragments in the order given, so an expected list reads as its sequence of steps.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
// Call fragments shared by many expected lists: a full redraw ending with the panel, the closing
// calls of every shot, and the painted foul sign.
const std::vector<std::string> redraw = {"DrawTableBase", "DrawBalls", "PresentDirtyTiles", "PaintPanel"};
const std::vector<std::string> end = {"ResetSpinMarker", "WaitForSoundQueue"};
const std::vector<std::string> sign = {"PaintFoulSign", "PresentDirtyTiles"};

TEST_F(RefereeCalls, Snooker) {
  const std::string covered = "MsgBox(Plimberstone|Black's spot and all other spots are covered - positioning "
                              "Black as close as possible)";
  struct Case {
    const char* what;
    bool network;
    int16_t ballOn, breakBefore;
    std::vector<At> balls;   // x == 0: on its own spot
    bool coverSpots;         // a red on every colour's spot
    int16_t struck;
    int32_t vx, vy;
    std::vector<std::string> calls;
  };
  // In each foul row the sounds are queued and waited for before the sign is painted. The question
  // to the other player comes only after a full redraw, and another redraw follows the answer.
  const Case cases[] = {
      {"a colour after a red, potted and back: the break said", false, AnyColour, 1,
       {CueBelowPot, {Pink, PotX, PotY}, {Red, HitX, HitY}}, false, 1, PotVX, PotVY,
       join({{"DrawBalls", "QueueWav(Seven.wav,0.200000)"}, redraw, end})},
      {"nothing touched with a break: the penalty said, the sign, the question", false, Blue, 3,
       {CueAlone, {Blue, HitX, HitY}, {Black, 0, 0}}, false, 1, 0, NudgeVY,
       join({{"DrawBalls", "QueueWav(foul.wav,0.000000)", "QueueWav(Five.wav,0.700000)", "WaitForSoundQueue"}, sign,
             redraw,
             {"AskAboutTable(Message for P 2|P 1 has fouled - would you like them to take the next shot ?)"}, redraw,
             end})},
      {"the black potted on a red with every spot covered", false, AnyRed, 0,
       {CueBelowPot, {Black, PotX, PotY}}, true, 1, PotVX, PotVY,
       join({{covered, "DrawBalls", "QueueWav(foul.wav,0.000000)", "QueueWav(Seven.wav,0.700000)",
              "WaitForSoundQueue"},
             sign, redraw,
             {"AskAboutTable(Message for P 2|P 1 has fouled - would you like them to take the next shot ?)"}, redraw,
             end})},
      {"the last black: the frame is over", false, Black, 0, {CueBelowPot, {Black, PotX, PotY}}, false, 1, PotVX,
       PotVY, join({{"DrawBalls", "QueueWav(Seven.wav,0.200000)"}, redraw, end, {"PaintPanel", "MsgBox(Game over|P 1 wins!)"}})},
      {"a foul in a network game: the peer is asked", true, AnyRed, 0, {CueAlone, {Red2, HitX, HitY}}, false, 1, 0,
       NudgeVY,
       join({{"DrawBalls", "QueueWav(foul.wav,0.000000)", "QueueWav(Four.wav,0.700000)", "WaitForSoundQueue"}, sign,
             redraw, {"Send(RETAKESHOTQUESTION^])"}, redraw, end})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Whenever the game pumps events, the peer's reply to a retake question is set to "NO", so a
    // network row is not left waiting.
    H.Ports.OnPump = [&] { g.RetakeReply = "NO"; };
    auto lay = [&] {
      NewFrame(FamilySnooker);
      g.NetworkGame = c.network;
      // A network row plays from seat 1; a local row has no local seat (0).
      g.LocalPlayer = c.network ? 1 : 0;
      Lay({});
      for (At a : c.balls) {
        // A ball given with x of 0 is put on its own spot, read from the laid table.
        if (a.x == 0) a = At{a.ball, g.table.Balls[a.ball].SpotX, g.table.Balls[a.ball].SpotY};
        Lay1(a);
      }
      // Covering the spots puts one red on each colour's spot from yellow to black, using reds 2,
      // 3, ..., so red 7 lands on black's spot. Each colour except black is moved aside to y
      // 40000; for example blue (20) goes to x 20000 + 2000 * 3 = 26000. The black stays where the
      // case laid it, which is why the covered-spots box opens that row.
      if (c.coverSpots) {
        int16_t red = Red;
        for (int16_t colour = Yellow; colour <= Black; ++colour) {
          Lay1({red++, g.table.Balls[colour].SpotX, g.table.Balls[colour].SpotY});
          if (colour != Black) Lay1({colour, 20000 + 2000 * (colour - Yellow), 40000});
        }
      }
      g.BallOn[1] = c.ballOn;
      // The break before the shot decides whether the referee announces a break or only a penalty.
      g.CurrentBreak = c.breakBefore;
    };
    EXPECT_EQ(RefereeCallsOf(lay, c.struck, c.vx, c.vy), c.calls);
  }
}

TEST_F(RefereeCalls, Pool) {
  // Pool: spots are balls 2 to 8, the black eight is ball 9, stripes are balls 10 to 16.
  constexpr int16_t Spot = 2, Black = 9, Stripe = 10;
  // The black is kept on the table away from the shot so that a foul does not end the game unless
  // a row pots it.
  const At blackAside{Black, 20000, 40000}, spotAtPot{Spot, PotX, PotY};
  struct Case {
    const char* what;
    bool freeBall;
    std::vector<At> balls;
    int32_t vx, vy;
    int16_t follow;
    std::vector<std::string> calls;
  };
  // Unlike snooker, pool paints the sign before the balls are redrawn, and before the game-over
  // box when the black goes down early. A free-ball first visit fouls without any sign.
  const Case cases[] = {
      {"a spot potted on an open table", false, {CueBelowPot, spotAtPot, {Stripe, 80000, 40000}, blackAside}, PotVX,
       PotVY, 0, join({{"DrawBalls"}, redraw, end})},
      {"nothing touched: the sign", false, {CueAlone, {Spot, HitX, HitY}, blackAside}, 0, NudgeVY, 0,
       join({sign, {"DrawBalls"}, redraw, end})},
      {"nothing touched on the first of two visits: no sign", true, {CueAlone, {Spot, HitX, HitY}, blackAside}, 0,
       NudgeVY, 0, join({{"DrawBalls"}, redraw, end})},
      {"the black potted early: the game over box", false, {CueBelowPot, {Black, PotX, PotY}, {Spot, HitX, HitY}},
       PotVX, PotVY, 0, join({sign, {"MsgBox(Plimberstone|Game over P 2 wins)", "DrawBalls"}, redraw, end})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto lay = [&] {
      NewFrame(FamilyPool);
      Lay(c.balls);
      // FreeBall is set after laying the balls, as part of the state the refereed shot starts
      // from.
      g.FreeBall = c.freeBall;
    };
    EXPECT_EQ(RefereeCallsOf(lay, 1, c.vx, c.vy, c.follow), c.calls);
  }
}

TEST_F(RefereeCalls, NineBall) {
  // Nine-ball: balls 2 to 9 are the one- to eight-ball, ball 10 the nine.
  constexpr int16_t OneBall = 2, Nine = 10;
  // The nine is kept far from the shot so that it stays on the table and the leg goes on.
  const At nineAside{Nine, 80000, 40000}, oneOnLine{OneBall, HitX, HitY};
  struct Case {
    const char* what;
    std::vector<At> balls;   // empty: the rack, the cue ball on the break-off spot
    int32_t vx, vy;
    uint8_t foulsBefore;
    bool pushout, network;
    std::vector<std::string> calls;
  };
  // A second foul in a row shows the warning box and then takes up the cue ball: it is erased and
  // the white cursor is shown for the placement, then hidden. A claimed pushout leaves the choice
  // to the other player. On a fair break-off that pots nothing in a network game, the local player
  // is asked about a pushout and the claim is sent to the peer.
  const Case cases[] = {
      {"the lowest ball potted", {CueBelowPot, {OneBall, PotX, PotY}, nineAside}, PotVX, PotVY, 0, false, false,
       join({{"DrawBalls"}, redraw, end})},
      {"a second foul in a row: the warning, the cue ball in hand", {CueAlone, oneOnLine, nineAside}, 0, NudgeVY, 1,
       false, false,
       join({sign,
             {"MsgBox(Danger of fouling out|P 1 has made 2 fouls in a row)", "DrawBalls", "DrawTableBase", "DrawBalls",
              "EraseBall(1)", "PresentDirtyTiles", "PaintPanel", "ShowWhiteCursor(2600)", "HideWhiteCursor"},
             end})},
      {"a pushout: the other player decides", {CueAlone, oneOnLine, nineAside}, 0, NudgeVY, 0, true, false,
       join({{"DrawBalls"}, redraw, {"AskAboutTable(Same shooter after pushout|Should P 1 shoot again?)"}, redraw, end})},
      {"a fair break-off that pots nothing: a pushout claimed and sent", {}, -299082, 23457, 0, false, true,
       join({{"DrawBalls"}, redraw, {"AskAboutTable(Can Take Pushout|Do you wish to claim a pushout?)", "Send(PUSHOUT])"},
             redraw, end})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto lay = [&] {
      NineBallFrame(c.balls, c.foulsBefore, c.pushout);
      g.NetworkGame = c.network;
      // In a network row the local player sits in seat 2.
      g.LocalPlayer = c.network ? 2 : 0;
      // The pushout question is scripted to be answered Yes, which is what makes the break-off row
      // send its claim.
      H.Ports.AnswerByTitle["Can Take Pushout"] = Answer::Yes;
    };
    EXPECT_EQ(RefereeCallsOf(lay, 1, c.vx, c.vy), c.calls);
  }
}

}  // namespace
