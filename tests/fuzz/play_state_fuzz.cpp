// Fuzzes the reader of the driver's play states: any input is applied or refused with a
// StateError, on each game's rack, and a state applied keeps to what a frame can come to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "headless_ports.h"
#include "play_state.h"
#include "table_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte chooses the game; the rest is the state.
  if (size == 0) return 0;
  static constexpr int32_t kFamilies[3] = {FamilySnooker, FamilyPool, FamilyNineBall};
  HeadlessGame h;
  h.Ports.RecordCalls = false;
  Game& g = *h.G;
  SetUpStandardTable(g, h.Ports, kFamilies[data[0] % 3], data[0] % 2 == 1);
  PutNineBallCueOnSpot(g);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    ApplyPlayState(g, text);
  } catch (const StateError&) {
    return 0;
  }
  bool fits = g.CurrentPlayer >= 1 && g.CurrentPlayer <= 2 && g.CurrentBreak >= 0;
  for (int seat = 1; seat <= 2; ++seat)
    fits = fits && g.Players[seat].Score >= 0 && g.Players[seat].FoulsInARow < 3;
  for (int i = 1; i <= g.table.BallCount; ++i) {
    const Ball& b = g.table.Balls[i];
    const bool lying = b.OnTable && !(i == 1 && b.NeedsRespot);   // a cue ball in hand lies nowhere
    fits = fits && (!b.OnTable || (b.VX == 0 && b.VY == 0)) &&
           (!lying || (b.X >= 0 && b.X <= g.table.TableLength && b.Y >= 0 && b.Y <= g.table.TableWidth));
  }
  fits = fits && (g.table.Balls[1].OnTable || g.table.Balls[1].NeedsRespot);
  if (g.GameFamily == FamilySnooker) fits = fits && g.BallOnLeft(g.table.Balls) != 0;
  if (!fits) std::abort();
  return 0;
}
