#pragma once
// Colours as the files and windows hold them: a 32-bit integer whose low
// byte is red, the next green and the third blue.

#include <QColor>
#include <cstdint>

namespace vel {

using Couleur = std::int32_t;

constexpr Couleur rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
inline QColor versQColor(Couleur c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

namespace couleurs {
constexpr Couleur Noir = rgb(0, 0, 0);
constexpr Couleur Blanc = rgb(255, 255, 255);
constexpr Couleur Rouge = rgb(255, 0, 0);
constexpr Couleur Sol = rgb(0, 128, 0);
constexpr Couleur Jaune = rgb(255, 255, 0);
constexpr Couleur Bleu = rgb(0, 0, 255);
constexpr Couleur CyanClair = rgb(176, 255, 254);
constexpr Couleur OrangeClair = rgb(255, 192, 128);
constexpr Couleur Cyan = rgb(0, 255, 255);
} // namespace couleurs

} // namespace vel
