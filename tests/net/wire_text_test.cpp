// Each typed send to the peer and the text that goes on the wire for it.
#include "net/wire_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each typed send becomes its wire text through WireText. OfferScoreReport sends nothing here.
struct Recorder : IPeerLink {
  std::vector<std::string> sent;
  void Send(const PeerMessage& m) override { sent.push_back(net::WireText(m)); }
  void OfferScoreReport() override {}
};

TEST(WireText, EachTypedSendIsSpeltAsThePeerReadsIt) {
  struct Case {
    std::function<void(IPeerLink&)> send;
    std::string text;
  };
  // A message is a keyword, then fields each led by '^', then ']'. SPIN and POSITIONWHITE carry a
  // 1 the call does not take. AskRetake picks between two keywords by its flag, each with one
  // empty field.
  const std::vector<Case> cases = {
      {[](IPeerLink& l) { l.SendCueBall(1); }, "CUEBALL^1]"},
      {[](IPeerLink& l) { l.SendCueBall(15); }, "CUEBALL^15]"},
      {[](IPeerLink& l) { l.SendCue1(1, Point{76000, 21000}); }, "CUE1^1^76000^21000]"},
      {[](IPeerLink& l) { l.SendCue2(2, Point{-5, 0}); }, "CUE2^2^-5^0]"},
      {[](IPeerLink& l) { l.SendSpin(Point{100, -50}); }, "SPIN^1^100^-50]"},
      // The offset as it stands, even beyond the 16 bits the strike keeps.
      {[](IPeerLink& l) { l.SendSpin(Point{70000, 0}); }, "SPIN^1^70000^0]"},
      {[](IPeerLink& l) { l.SendShoot(1, Point{78000, 25200}); }, "SHOOT^1^78000^25200]"},
      {[](IPeerLink& l) { l.SendAcknowledgeShot(); }, "ACKNOWLEDGESHOT]"},
      {[](IPeerLink& l) { l.SendPlacement(Point{85000, 25000}); }, "POSITIONWHITE^1^85000^25000]"},
      {[](IPeerLink& l) { l.AskRetake(false); }, "RETAKESHOTQUESTION^]"},
      {[](IPeerLink& l) { l.AskRetake(true); }, "REPLAYRETAKENSHOTQUESTION^]"},
      {[](IPeerLink& l) { l.SendNewGameRequest("9BALL5"); }, "NEWGAMEREQUEST^9BALL5]"},
      {[](IPeerLink& l) { l.SendNewGameRequest("DESIGN"); }, "NEWGAMEREQUEST^DESIGN]"},
      {[](IPeerLink& l) { l.SendShootAgain(); }, "SHOOTAGAIN]"},
      {[](IPeerLink& l) { l.SendPushout(); }, "PUSHOUT]"},
  };
  for (const Case& c : cases) {
    // A fresh Recorder per case, so each call must produce exactly one message.
    Recorder r;
    c.send(r);
    EXPECT_EQ(r.sent, std::vector<std::string>{c.text});
  }
}

}  // namespace
