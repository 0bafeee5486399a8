#pragma once
// The integer fields of a record into a fixed array: the loaders read
// every record of every file this way, without a list made for each.

#include "model/num16.h"
#include "model/texte.h"

#include <QString>
#include <array>
#include <optional>

namespace vel {

/// The fields as lireChampsEntiers(reste, N) reads them: the first N - 1
/// commas separate them, the last runs to the end, each converted with
/// the usual decimal conversion to 16 bits; nothing when a field is
/// missing or fails.
template <int N>
std::optional<std::array<Entier, N>> champsEntiers(const QString &reste)
{
    static_assert(N >= 1);
    std::array<Entier, N> valeurs{};
    qsizetype debut = 0;
    for (int i = 0; i < N; ++i) {
        const qsizetype virgule = i < N - 1 ? reste.indexOf(u',', debut) : reste.size();
        if (virgule < 0)
            return std::nullopt;
        const auto v = lireEntier16(QStringView(reste).sliced(debut, virgule - debut));
        if (!v)
            return std::nullopt;
        valeurs[static_cast<size_t>(i)] = *v;
        debut = virgule + 1;
    }
    return valeurs;
}

} // namespace vel
