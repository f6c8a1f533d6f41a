// The patrol animation as text: frames 1-32 show a mark travelling round the picture's edge, frame
// 33 (and any other number) the idle picture.
#pragma once

#include <string>
#include <vector>

namespace tui {

constexpr int kAnimationFrames = 32;
constexpr int kIdlePicture = 33;

// The rows of picture `frame` in a box of `columns`×`rows` cells (ASCII, one cell per byte).
std::vector<std::string> PictureFrame(int frame, int columns, int rows);

}  // namespace tui
