// Dialog units to cells, with the scaling of windows larger than the terminal.
#include "platform/tui/layout.h"

#include <algorithm>

namespace tui {

// Negative counts are taken as 0, so neither coordinate goes below 0.
owl::TPoint DesktopPixels(int columns, int rows) {
  return owl::TPoint{std::max(0, columns) * kPixelsPerColumn, std::max(0, rows) * kPixelsPerRow};
}

// The stored width and height are at least 1, because Column and Row divide by them.
TUnitScale::TUnitScale(int width, int height, int maxColumns, int maxRows)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
  // Rounds up so that a partly used cell still counts: a width of 321 units needs (321 + 3) / 4 =
  // 81 columns.
  int fullColumns = (width_ + kUnitsPerColumn - 1) / kUnitsPerColumn;
  int fullRows = (height_ + kUnitsPerRow - 1) / kUnitsPerRow;
  // The outer max leaves one cell even when the limit is 0 or less. An axis counts as scaled only
  // when the limit cut it, so one axis can shrink while the other keeps its full size.
  columns_ = std::max(1, std::min(fullColumns, maxColumns));
  rows_ = std::max(1, std::min(fullRows, maxRows));
  scaledX_ = columns_ < fullColumns;
  scaledY_ = rows_ < fullRows;
}

int TUnitScale::Column(int x) const {
  if (!scaledX_) return x / kUnitsPerColumn;
  // Multiplies before dividing, in long long so that the product does not overflow: with 640 units
  // in 80 columns, x = 100 gives 8000 / 640 = 12.
  return static_cast<int>(static_cast<long long>(x) * columns_ / width_);
}

int TUnitScale::Row(int y) const {
  if (!scaledY_) return y / kUnitsPerRow;
  // The map is indexed by full-size row; the clamp gives a point outside the client the nearest
  // end of the map.
  if (!rowMap_.empty()) return rowMap_[static_cast<std::size_t>(std::clamp(y / kUnitsPerRow, 0, static_cast<int>(rowMap_.size()) - 1))];
  return static_cast<int>(static_cast<long long>(y) * rows_ / height_);
}

// Call this before Map or Row for it to have an effect. Each call replaces the earlier map, and an
// unscaled window is left without one.
void TUnitScale::KeepRowsApart(const std::vector<int>& tops) {
  rowMap_.clear();
  if (!scaledY_) return;
  int full = (height_ + kUnitsPerRow - 1) / kUnitsPerRow;
  int rows = rows_;
  // Anchors: the distinct full-size rows where controls begin, first at their linear place.
  std::vector<int> at;
  for (int top : tops) {
    int r = std::clamp(top, 0, height_) / kUnitsPerRow;
    if (r < full) at.push_back(r);
  }
  std::sort(at.begin(), at.end());
  at.erase(std::unique(at.begin(), at.end()), at.end());
  std::vector<int> to(at.size());
  // With 10 full rows shown in 5, anchors 0, 1, 2 start at 0, 0, 1, and the downward pass spreads
  // them to 0, 1, 2.
  for (std::size_t i = 0; i < at.size(); ++i) to[i] = at[i] * rows / full;
  // Apart going down, then within the window going up; where rows run out, neighbours share.
  for (std::size_t i = 1; i < at.size(); ++i) to[i] = std::max(to[i], to[i - 1] + 1);
  for (std::size_t i = at.size(); i-- > 0;) {
    // The lowest place that still leaves a row for each anchor below: with 5 rows and three
    // anchors, these are 2, 3 and 4.
    int room = rows - 1 - static_cast<int>(at.size() - 1 - i);
    to[i] = std::min(to[i], std::max(0, room));
    if (i + 1 < at.size()) to[i] = std::min(to[i], std::max(0, to[i + 1] - 1));
  }
  for (std::size_t i = 1; i < at.size(); ++i) to[i] = std::max(to[i], to[i - 1]);
  // Rows between anchors are spread linearly; the window's end is the last anchor.
  std::vector<std::pair<int, int>> points{{0, 0}};
  for (std::size_t i = 0; i < at.size(); ++i) {
    // An anchor at row 0 replaces the starting point, so no two points share the same full-size
    // row.
    if (at[i] == 0) points[0].second = to[i];
    else points.emplace_back(at[i], to[i]);
  }
  // Mapping the end row to `rows` lets a bottom edge at the client's end reach the last cell; this
  // is why the map has one entry more than there are full-size rows.
  points.emplace_back(full, rows);
  rowMap_.assign(static_cast<std::size_t>(full) + 1, 0);
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    auto [r0, v0] = points[k];
    auto [r1, v1] = points[k + 1];
    for (int r = r0; r <= r1; ++r) {
      rowMap_[static_cast<std::size_t>(r)] = r1 == r0 ? v0 : v0 + (r - r0) * (v1 - v0) / (r1 - r0);
    }
  }
}

TCellRect TUnitScale::Map(const owl::TRect& u) const {
  int left = Column(std::max(0, u.left));
  int top = Row(std::max(0, u.top));
  int right = Column(std::max(u.left, u.right));
  int bottom = Row(std::max(u.top, u.bottom));
  // The left and top edges are limited first, so that the lower bound of each clamp below cannot
  // exceed its upper bound. Units 8 to 10 both fall in column 2, and the clamp widens that to one
  // cell.
  left = std::min(left, columns_ - 1);
  top = std::min(top, rows_ - 1);
  right = std::clamp(right, left + 1, columns_);
  bottom = std::clamp(bottom, top + 1, rows_);
  return TCellRect{left, top, right - left, bottom - top};
}

TCellRect TUnitScale::MapPixels(const owl::TRect& p) const {
  // Two pixels per dialog unit in the model.
  return Map(owl::TRect{p.left / 2, p.top / 2, (p.right + 1) / 2, (p.bottom + 1) / 2});
}

}  // namespace tui
