// The standard table's dimensions.
#include "table/numeric.h"
#include "table/table.h"

using numeric::RoundI32;

void Table::SetStandardTableFields() {
  TableLength = 100000;
  TableWidth = 50000;
  BorderWidth = RoundI32(50000.0 / 20);
  BaulkX = RoundI32(0.75 * TableLength);
  DRadius = RoundI32(0.16 * TableWidth);
  DCentre.X = RoundI32(0.75 * TableLength);
  DCentre.Y = RoundI32(0.5 * TableWidth);
}
