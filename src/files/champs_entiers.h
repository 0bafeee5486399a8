#pragma once
// The integer fields of a record into a fixed array: the loaders read
// every record of every file this way, without a list made for each.

#include "model/num16.h"
#include "model/texte.h"

#include <QString>
#include <array>
#include <optional>

namespace vel {

/// The first n - 1 commas of reste separate n fields (at least one), the
/// last running to the end, each read with the usual decimal conversion to
/// 16 bits into valeurs[0 .. n); false when a field is missing or fails.
inline bool lireChampsDans(QStringView reste, Entier *valeurs, int n)
{
    qsizetype debut = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype virgule = i < n - 1 ? reste.indexOf(u',', debut) : reste.size();
        if (virgule < 0)
            return false;
        const auto v = lireEntier16(reste.sliced(debut, virgule - debut));
        if (!v)
            return false;
        valeurs[i] = *v;
        debut = virgule + 1;
    }
    return true;
}

/// The fields as lireChampsEntiers(reste, N) reads them, into an array.
template <int N>
std::optional<std::array<Entier, N>> champsEntiers(QStringView reste)
{
    static_assert(N >= 1);
    std::array<Entier, N> valeurs{};
    if (!lireChampsDans(reste, valeurs.data(), N))
        return std::nullopt;
    return valeurs;
}

} // namespace vel
