#pragma once
// The table model: element lists, extent, beacons and title, as the table
// file gives them. Whole numbers in table units (centimetres); origin at
// the bottom-left corner, y upward.

#include "model/num16.h"

#include <QString>
#include <array>

namespace vel {

/// The title shown before any table file has given one.
inline QString titreParDefaut()
{
    return QStringLiteral("\r\n\r\nBrelandine Fichier de configuration par défaut");
}

struct ModeleTable {
    static constexpr int CapaciteRectangles = 100;
    static constexpr int CapaciteDisques = 100;
    static constexpr int CapaciteLignes = 100;
    static constexpr int CapaciteZones = 10;
    static constexpr int CapaciteEllipses = 10;

    Entier largeur = 0;
    Entier longueur = 0;

    Entier nb_rectangles = 0;
    std::array<Entier, CapaciteRectangles + 1> rect_x1{}, rect_y1{}, rect_x2{}, rect_y2{};
    std::array<QChar, CapaciteRectangles + 1> rect_type{};

    Entier nb_disques = 0;
    std::array<Entier, CapaciteDisques + 1> disque_x{}, disque_y{}, disque_r{};
    std::array<QString, CapaciteDisques + 1> disque_type{};

    Entier nb_lignes = 0;
    std::array<Entier, CapaciteLignes + 1> ligne_x1{}, ligne_y1{}, ligne_x2{}, ligne_y2{};

    Entier nb_zones = 0;
    std::array<Entier, CapaciteZones + 1> zone_x1{}, zone_y1{}, zone_x2{}, zone_y2{};

    Entier nb_ellipses = 0;
    std::array<Entier, CapaciteEllipses + 1> ellipse_x1{}, ellipse_y1{}, ellipse_x2{}, ellipse_y2{};

    float X_BaliseDroite = 0, y_BaliseDroite = 0, R_BaliseDroite = 0;
    float X_BaliseGauche = 0, y_BaliseGauche = 0, R_BaliseGauche = 0;

    /// Caption of the title label LNom.
    QString titre;
};

} // namespace vel
