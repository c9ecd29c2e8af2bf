/*
 * Turns one peer message into wire text, choosing a keyword by kind and passing the message's
 * number, position or code as text fields to Message.
 */
#include "net/wire_text.h"

#include "net/message.h"

namespace net {

std::string WireText(const PeerMessage& m) {
  const std::string n = std::to_string(m.number), x = std::to_string(m.at.X), y = std::to_string(m.at.Y);
  using Kind = PeerMessage::Kind;
  switch (m.kind) {
    case Kind::CueBall: return Message("CUEBALL", {n});
    case Kind::Cue1: return Message("CUE1", {n, x, y});
    case Kind::Cue2: return Message("CUE2", {n, x, y});
    // Spin and placement send a literal "1" in the first field where the others send the number.
    case Kind::Spin: return Message("SPIN", {"1", x, y});
    case Kind::Shoot: return Message("SHOOT", {n, x, y});
    case Kind::AcknowledgeShot: return Message("ACKNOWLEDGESHOT");
    case Kind::Placement: return Message("POSITIONWHITE", {"1", x, y});
    // The two questions carry one empty field, unlike ACKNOWLEDGESHOT, SHOOTAGAIN and PUSHOUT,
    // which carry none.
    case Kind::RetakeQuestion: return Message("RETAKESHOTQUESTION", {""});
    case Kind::ReplayRetakenQuestion: return Message("REPLAYRETAKENSHOTQUESTION", {""});
    case Kind::NewGameRequest: return Message("NEWGAMEREQUEST", {m.code});
    case Kind::ShootAgain: return Message("SHOOTAGAIN");
    case Kind::Pushout: return Message("PUSHOUT");
  }
  // Only a kind outside the cases above reaches this, giving an empty text.
  return std::string();
}

}  // namespace net
