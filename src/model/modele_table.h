#pragma once
// The table model: element lists, extent, beacons and title, as the table
// file gives them. Whole numbers in table units (centimetres); origin at
// the bottom-left corner, y upward.

#include "model/num16.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <utility>

namespace vel {

/// The title shown before any table file has given one.
inline QString titreParDefaut()
{
    return QStringLiteral("\r\n\r\nBrelandine Fichier de configuration par défaut");
}

/// Two opposite corners. Rectangles, rectangular zones and ellipses keep
/// them ordered (x1 <= x2, y1 <= y2), which the drawing and the quarter
/// turn rely on.
struct CoinsTable {
    Entier x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    /// Exchanges x1 and x2 when x1 > x2, likewise y1 and y2.
    void ordonner()
    {
        if (x1 > x2)
            std::swap(x1, x2);
        if (y1 > y2)
            std::swap(y1, y2);
    }

    bool operator==(const CoinsTable &) const = default;
};

/// A filled rectangle; its record letter selects the colour.
struct RectangleTable : CoinsTable {
    QChar type;
    bool operator==(const RectangleTable &) const = default;
};

/// A filled disc; its record key selects the colour.
struct DisqueTable {
    Entier x = 0, y = 0, r = 0;
    QString type;
    bool operator==(const DisqueTable &) const = default;
};

/// A black line, its ends in the order the file gave them.
struct LigneTable {
    Entier x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const LigneTable &) const = default;
};

/// A dotted zone: a rectangle, or a circle whose centre is (x1, y1) and
/// radius x2, marked by y2 = -1.
struct ZoneTable : CoinsTable {
    static ZoneTable cercle(Entier x, Entier y, Entier r) { return ZoneTable{{x, y, r, -1}}; }
    bool estCirculaire() const { return y2 == -1; }
    bool operator==(const ZoneTable &) const = default;
};

/// A white ellipse, given by its bounding rectangle.
struct EllipseTable : CoinsTable {
    bool operator==(const EllipseTable &) const = default;
};

/// A beacon's centre and radius, taken from its disc record.
struct BaliseTable {
    float x = 0, y = 0, r = 0;
};

struct ModeleTable {
    static constexpr int CapaciteRectangles = 100;
    static constexpr int CapaciteDisques = 100;
    static constexpr int CapaciteLignes = 100;
    static constexpr int CapaciteZones = 10;
    static constexpr int CapaciteEllipses = 10;

    Entier largeur = 0;
    Entier longueur = 0;

    // Each list is numbered from 1 to its count; entry 0 is never used.
    Entier nb_rectangles = 0;
    std::array<RectangleTable, CapaciteRectangles + 1> rect{};

    Entier nb_disques = 0;
    std::array<DisqueTable, CapaciteDisques + 1> disque{};

    Entier nb_lignes = 0;
    std::array<LigneTable, CapaciteLignes + 1> ligne{};

    Entier nb_zones = 0;
    std::array<ZoneTable, CapaciteZones + 1> zone{};

    Entier nb_ellipses = 0;
    std::array<EllipseTable, CapaciteEllipses + 1> ellipse{};

    BaliseTable BaliseDroite;   // the last Y record
    BaliseTable BaliseGauche;   // the last X record

    /// Caption of the title label LNom.
    QString titre;
};

/// Entries 1 to nb of a list numbered from 1; a count outside the list
/// gives no entry past its end.
template <typename Enr, std::size_t N>
std::span<Enr> entrees(std::array<Enr, N> &liste, Entier nb)
{
    return std::span<Enr>(liste).subspan(1, static_cast<std::size_t>(std::clamp<int>(nb, 0, int(N) - 1)));
}

template <typename Enr, std::size_t N>
std::span<const Enr> entrees(const std::array<Enr, N> &liste, Entier nb)
{
    return std::span<const Enr>(liste).subspan(1, static_cast<std::size_t>(std::clamp<int>(nb, 0, int(N) - 1)));
}

} // namespace vel
