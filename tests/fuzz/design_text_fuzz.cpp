// Fuzz target of the design text reader: any text is read or refused; a text read is
// written back to the same table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "table/design.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const DesignReading r = ReadTableDesignText(text);
  if (!r.Design) return 0;
  const TableDesign& d = *r.Design;
  const DesignText again = WriteDesignText({d.Balls, UpperBound(d.Balls), d.Cushions, d.Pockets,
                                            UpperBound(d.Pockets), d.TableLength, d.TableWidth,
                                            d.GameFamily, d.DCentre, d.DRadius, d.BestOf.value_or(5)});
  if (!again.Text) return 0;   // longer than a message may be
  const DesignReading back = ReadTableDesignText(*again.Text);
  if (!back.Design || UpperBound(back.Design->Balls) != UpperBound(d.Balls) ||
      back.Design->TableLength != d.TableLength || back.Design->GameFamily != d.GameFamily)
    std::abort();
  return 0;
}
