// Text-cell frames of the patrol animation.
#include "platform/tui/picture_frames.h"

#include <algorithm>

namespace tui {

// Draws one animation frame as rows of text: a dotted border, a centred label and a head with a
// two-cell tail that goes clockwise round the border. A frame number outside 1 to kAnimationFrames
// gives the idle picture, where corner marks replace the border.
std::vector<std::string> PictureFrame(int frame, int columns, int rows) {
  columns = std::max(1, columns);
  rows = std::max(1, rows);
  std::vector<std::string> out(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), ' '));
  auto put = [&](int x, int y, char c) {
    if (x >= 0 && y >= 0 && x < columns && y < rows) out[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = c;
  };
  // The edge, clockwise from the top left corner.
  std::vector<std::pair<int, int>> edge;
  for (int x = 0; x < columns; ++x) edge.emplace_back(x, 0);
  for (int y = 1; y < rows; ++y) edge.emplace_back(columns - 1, y);
  // The extra conditions keep a single row or column from being walked twice. A 4 by 3 picture
  // gives 4 + 2 + 3 + 1 = 10 cells.
  for (int x = columns - 2; x >= 0 && rows > 1; --x) edge.emplace_back(x, rows - 1);
  for (int y = rows - 2; y > 0 && columns > 1; --y) edge.emplace_back(0, y);
  for (auto [x, y] : edge) put(x, y, '.');
  const std::string label = "MOK";
  int lx = (columns - static_cast<int>(label.size())) / 2;
  for (std::size_t i = 0; i < label.size(); ++i) put(lx + static_cast<int>(i), rows / 2, label[i]);
  if (frame >= 1 && frame <= kAnimationFrames && !edge.empty()) {
    // A head and a short tail, one 32nd of the way round per frame.
    int n = static_cast<int>(edge.size());
    int head = (frame - 1) * n / kAnimationFrames;
    // Adding n before the modulo lets the tail wrap: with n = 10 and head 0 it lies on cells 8 and
    // 9. The head is drawn last, so it wins where cells coincide.
    put(edge[static_cast<std::size_t>((head + n - 2) % n)].first, edge[static_cast<std::size_t>((head + n - 2) % n)].second, 'o');
    put(edge[static_cast<std::size_t>((head + n - 1) % n)].first, edge[static_cast<std::size_t>((head + n - 1) % n)].second, 'o');
    put(edge[static_cast<std::size_t>(head)].first, edge[static_cast<std::size_t>(head)].second, '@');
  } else {
    // Idle: the corners only.
    for (auto [x, y] : edge) put(x, y, ' ');
    put(0, 0, '+');
    put(columns - 1, 0, '+');
    put(0, rows - 1, '+');
    put(columns - 1, rows - 1, '+');
  }
  return out;
}

}  // namespace tui
