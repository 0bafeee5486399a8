#include "play_area/dessin_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vel {

RectangleRedessin rectangleTableEntiere(const ModeleTable &m) { return {0, m.largeur, 0, m.longueur}; }

Couleur couleurRectangle(QChar type, Couleur precedente)
{
    switch (type.unicode()) {
    case 'L':
    case 'U':
        return couleurs::Blanc;
    case 'O':
        return couleurs::Rouge;
    case 'V':
    case 'W':
        return couleurs::Noir;
    case 'T':
        return couleurs::Sol;
    default:
        return precedente;
    }
}

Couleur couleurDisque(const QString &type, Couleur precedente)
{
    if (type == QLatin1String("PB"))
        return couleurs::Blanc;
    if (type == QLatin1String("PN"))
        return couleurs::Noir;
    if (type == QLatin1String("BJ"))
        return couleurs::Jaune;
    if (type == QLatin1String("BB"))
        return couleurs::Bleu;
    if (type == QLatin1String("X"))
        return couleurs::CyanClair;
    if (type == QLatin1String("Y"))
        return couleurs::OrangeClair;
    return precedente;
}

void dessinerSol(const ModeleTable &m, const RectangleRedessin &r, SurfaceDessin &t)
{
    t.rectanglePlein(r.xmin, r.ymin, r.xmax, r.ymax, couleurs::Sol);
    for (int i = 1; i <= m.nb_rectangles; ++i) {
        // The letter sets the colour even when the rectangle is not redrawn:
        // the colour it leaves is what the next drawing starts from.
        t.fixerCouleurTrait(couleurRectangle(m.rect_type[i], t.couleurTrait()));
        if (rencontre(m, i, r))
            t.rectanglePlein(m.rect_x1[i], m.rect_y1[i], m.rect_x2[i], m.rect_y2[i]);
    }
}

void dessinerDessus(const ModeleTable &m, Entier echelle, SurfaceDessin &t)
{
    const double l = m.largeur, h = m.longueur;
    t.fixerCouleurTrait(couleurs::Rouge);
    t.rectanglePlein(-5, -5, l + 5, 0);
    t.rectanglePlein(-5, h, l + 5, h + 5);
    t.rectanglePlein(-5, -5, 0, h + 5);
    t.rectanglePlein(l, -5, l + 5, h + 5);

    t.fixerStyleTrait(SurfaceDessin::StyleTrait::Pointille);
    t.fixerStyleRemplissage(SurfaceDessin::StyleRemplissage::Transparent);
    for (int i = 1; i <= m.nb_zones; ++i) {
        if (m.zone_y2[i] == -1)
            t.cercle(m.zone_x1[i], m.zone_y1[i], std::abs(static_cast<int>(m.zone_x2[i])), couleurs::Noir);
        else
            t.cadre(m.zone_x1[i], m.zone_y1[i], m.zone_x2[i], m.zone_y2[i], couleurs::Noir);
    }
    t.fixerStyleRemplissage(SurfaceDessin::StyleRemplissage::Plein);
    t.fixerStyleTrait(SurfaceDessin::StyleTrait::Plein);

    for (int i = 1; i <= m.nb_lignes; ++i)
        t.ligne(m.ligne_x1[i], m.ligne_y1[i], m.ligne_x2[i], m.ligne_y2[i], couleurs::Noir);

    // A small scale would round the width to 0: draw those 1 pixel wide.
    t.fixerEpaisseur(std::max<int>(1, cint16(echelle / 6.0)));
    for (int i = 1; i <= m.nb_ellipses; ++i) {
        const double x1 = m.ellipse_x1[i], x2 = m.ellipse_x2[i];
        const double y1 = m.ellipse_y1[i], y2 = m.ellipse_y2[i];
        const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
        const double rx = std::fabs(x1 - x2) / 2.0, ry = std::fabs(y1 - y2) / 2.0;
        if (rx == 0 || ry == 0) {
            // A flat ellipse has no aspect ratio: it is the line it shrank to.
            t.ligne(x1, y1, x2, y2, couleurs::Blanc);
            continue;
        }
        t.cercle(cx, cy, ry > rx ? ry : rx, couleurs::Blanc, 0.0, 6.28, ry / rx);
    }
    t.fixerEpaisseur(1);

    for (int i = 1; i <= m.nb_disques; ++i) {
        t.fixerCouleurRemplissage(couleurDisque(m.disque_type[i], t.couleurRemplissage()));
        t.cercle(m.disque_x[i], m.disque_y[i], std::abs(static_cast<int>(m.disque_r[i])));
    }
}

void dessinerTable(const ModeleTable &m, Entier echelle, const RectangleRedessin &r, SurfaceDessin &t)
{
    dessinerSol(m, r, t);
    dessinerDessus(m, echelle, t);
}

} // namespace vel
