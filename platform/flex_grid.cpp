/*
 * Maps a grid whose row 0 is the heading row onto a QTableWidget: the horizontal header holds row
 * 0, and table row r-1 holds grid row r. Every row-taking method shifts by one across that
 * boundary. Positions and widths arrive as doubles and are rounded to pixels by Px. Clicks and
 * double-clicks on cells go to the Click and DblClick callbacks when they are set.
 */
#include "platform/flex_grid.h"

#include <QHeaderView>
#include <cmath>

namespace platform {

namespace {

// Non-finite values become 0, so NaN or infinity never reaches the int cast. Under the default
// rounding mode, 12.5 rounds to 12.
int Px(double v) { return std::isfinite(v) ? static_cast<int>(std::nearbyint(v)) : 0; }

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
  // Row 0 is the horizontal header: fixed, never scrolled, never selected.
  verticalHeader()->hide();
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QTableWidget::cellClicked, this, [this](int, int) {
    if (Click) Click();
  });
  connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
    if (DblClick) DblClick();
  });
}

void FlexGrid::Move(double left, double top, double width, double height) {
  setGeometry(Px(left), Px(top), std::max(0, Px(width)), std::max(0, Px(height)));
}

void FlexGrid::Clear() {
  clearContents();
  for (int c = 0; c < columnCount(); ++c) setHorizontalHeaderItem(c, new QTableWidgetItem);
}

// Grid rows count the heading, so SetRows(5) makes four table rows; 1 or less leaves none.
void FlexGrid::SetRows(int rows) { setRowCount(std::max(0, rows - 1)); }

void FlexGrid::SetCols(int cols) { setColumnCount(std::max(0, cols)); }

// With no current cell, row 0 (the heading row) is reported.
int FlexGrid::Row() const { return currentRow() < 0 ? 0 : currentRow() + 1; }

void FlexGrid::SetRow(int row) {
  if (row >= 1 && row <= rowCount()) setCurrentCell(row - 1, std::max(0, currentColumn()));
}

void FlexGrid::SetCol(int col) {
  if (currentRow() >= 0 && col >= 0 && col < columnCount()) setCurrentCell(currentRow(), col);
}

void FlexGrid::SetColSel(int col) {
  if (currentRow() < 0 || col < 0 || col >= columnCount()) return;
  clearSelection();
  setRangeSelected(QTableWidgetSelectionRange(currentRow(), std::min(Col(), col), currentRow(),
                                              std::max(Col(), col)),
                   true);
}

void FlexGrid::SetColWidth(int col, double width) {
  if (col >= 0 && col < columnCount()) setColumnWidth(col, std::max(0, Px(width)));
}

std::string FlexGrid::TextMatrix(int row, int col) const {
  const QTableWidgetItem* item = row == 0 ? horizontalHeaderItem(col) : this->item(row - 1, col);
  return item ? item->text().toStdString() : std::string();
}

void FlexGrid::SetTextMatrix(int row, int col, const std::string& text) {
  // row may equal rowCount() because grid rows run one ahead of table rows; cells out of range are
  // ignored.
  if (col < 0 || col >= columnCount() || row < 0 || row > rowCount()) return;
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  if (row == 0) setHorizontalHeaderItem(col, item);
  else setItem(row - 1, col, item);
}

void FlexGrid::AddItem(const std::string& tabbed) {
  const int row = rowCount();
  setRowCount(row + 1);
  const QStringList cells = QString::fromStdString(tabbed).split('\t');
  for (int c = 0; c < std::min<int>(cells.size(), columnCount()); ++c)
    setItem(row, c, new QTableWidgetItem(cells[c]));
}

}  // namespace platform
