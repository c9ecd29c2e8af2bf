// The grid control: rows and columns of text with a fixed heading row (row 0), a current
// row and column, and a click and a double-click event; on QTableWidget.
#pragma once

#include <QTableWidget>
#include <functional>
#include <string>

namespace platform {

class FlexGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit FlexGrid(QWidget* parent = nullptr);

  // Places the grid in pixels of its parent.
  void Move(double left, double top, double width, double height);
  // Empties every cell, the headings included; the row count stays.
  void Clear();
  // Rows counts the heading row: 1 is a grid of headings only.
  int Rows() const { return rowCount() + 1; }
  void SetRows(int rows);
  int Cols() const { return columnCount(); }
  void SetCols(int cols);
  // The current row (0 the heading row) and column.
  int Row() const;
  void SetRow(int row);
  int Col() const { return std::max(0, currentColumn()); }
  void SetCol(int col);
  // Selects from the current column to col on the current row.
  void SetColSel(int col);
  // Column widths in pixels.
  void SetColWidth(int col, double width);
  std::string TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const std::string& text);
  // Adds a row of tab-separated cells at the end.
  void AddItem(const std::string& tabbed);

  std::function<void()> Click, DblClick;   // the grid's events
};

}  // namespace platform
