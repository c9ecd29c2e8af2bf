// The text of a message the engine or the window sends to the peer (a strike, a placement,
// a foul question, a new-game request), as the other side reads it.
#pragma once

#include <string>

#include "rules/outward.h"

namespace net {

std::string WireText(const PeerMessage& m);

}  // namespace net
