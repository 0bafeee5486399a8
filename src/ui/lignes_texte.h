#pragma once
// How many lines a label's word wrap can make of a text, found without
// shaping it: the status line changes every frame, and shaping it to
// measure costs as much as painting it.

#include <QStringView>
#include <array>

namespace vel {

/// Each Latin-1 character's own advance in a font, and the widest of them.
struct AvancesLatin {
    std::array<double, 256> avance{};
    double plusLarge = 0;
};

/// An upper bound of the lines a word wrap at spaces makes of a Latin-1
/// text at this width: a shaped run is at most a tenth wider than its
/// characters' own advances, plus two of the widest. 0 when it cannot be
/// told this way: a character beyond Latin-1, a line break, or a word that
/// may not fit a line by itself.
int lignesAuPlus(QStringView texte, const AvancesLatin &avances, double place);

} // namespace vel
