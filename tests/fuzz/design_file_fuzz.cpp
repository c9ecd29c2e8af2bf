// Fuzz target of the design file reader: any bytes are read or refused, never a crash, a
// hang or an allocation beyond what the bytes can describe; a design read passes its checks
// and travels as text when it fits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "table/design.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const DesignReading r = ReadTableDesignFile({data, size});
  if (!r.Design) return 0;
  const TableDesign& d = *r.Design;
  if (!CheckTableDesign(d).empty()) std::abort();
  const DesignText text = WriteDesignText({d.Balls, UpperBound(d.Balls), d.Cushions, d.Pockets,
                                           UpperBound(d.Pockets), d.TableLength, d.TableWidth,
                                           d.GameFamily, d.DCentre, d.DRadius, 5});
  if (text.Text && !ReadTableDesignText(*text.Text).Design) std::abort();
  return 0;
}
