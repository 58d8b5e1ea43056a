// Twips: the unit the grid's column widths and the window's places are given in, 15 to a
// logical pixel.
#pragma once

#include <cmath>

namespace brantolo::grid {

inline constexpr double kTwipsPerPixel = 15.0;

// The nearest whole count of logical pixels.
inline int TwipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

}  // namespace brantolo::grid
