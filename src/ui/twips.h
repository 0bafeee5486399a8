#pragma once
// Twips (1/1440 inch), the unit in which window and control sizes are
// given, to and from pixels at the screen's logical DPI.

#include <cmath>

namespace vel {

constexpr double TwipsParPouce = 1440.0;

inline double pixelsVersTwips(double pixels, double dpi) { return pixels * TwipsParPouce / dpi; }
inline int twipsVersPixels(double twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / TwipsParPouce)); }

} // namespace vel
