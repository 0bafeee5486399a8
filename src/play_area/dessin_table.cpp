/*
 * Paints a table model in layers, each covering the one before: floor, coloured rectangles,
 * border, zones, lines, ellipses, discs. Just the floor and rectangles depend on the redraw
 * rectangle; the rest is drawn in full each time. Colours and styles are state kept by the surface
 * and carried from one call to the next, so the order of the calls decides the result as much as
 * their arguments do.
 */
#include "play_area/dessin_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vel {

// The fields are ordered xmin, xmax, ymin, ymax, not corner by corner.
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
    // The keys are compared whole and by case; an unknown one changes nothing, so a disc can
    // inherit the fill of the disc before it.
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
        const RectangleTable &e = m.rect[i];
        t.fixerCouleurTrait(couleurRectangle(e.type, t.couleurTrait()));
        // A rectangle that meets r is handed over whole, not cut to r.
        if (rencontre(m, i, r))
            t.rectanglePlein(e.x1, e.y1, e.x2, e.y2);
    }
}

void dessinerDessus(const ModeleTable &m, Entier echelle, SurfaceDessin &t)
{
    const double l = m.largeur, h = m.longueur;
    // Set again here because dessinerSol leaves the colour of the last rectangle's letter, and the
    // four border bands below name no colour of their own.
    t.fixerCouleurTrait(couleurs::Rouge);
    // The bands lie outside the table, 5 units wide, and overlap at the corners so that no gap is
    // left there.
    t.rectanglePlein(-5, -5, l + 5, 0);
    t.rectanglePlein(-5, h, l + 5, h + 5);
    t.rectanglePlein(-5, -5, 0, h + 5);
    t.rectanglePlein(l, -5, l + 5, h + 5);

    t.fixerStyleTrait(SurfaceDessin::StyleTrait::Pointille);
    // Without a transparent fill the zones would hide the floor and rectangles under them. Both
    // styles go back to solid after the loop, for the lines and discs.
    t.fixerStyleRemplissage(SurfaceDessin::StyleRemplissage::Transparent);
    for (const ZoneTable &z : entrees(m.zone, m.nb_zones)) {
        // A circular zone holds its centre in x1, y1 and its radius in x2, whose sign is ignored.
        if (z.estCirculaire())
            t.cercle(z.x1, z.y1, std::abs(static_cast<int>(z.x2)), couleurs::Noir);
        else
            t.cadre(z.x1, z.y1, z.x2, z.y2, couleurs::Noir);
    }
    t.fixerStyleRemplissage(SurfaceDessin::StyleRemplissage::Plein);
    t.fixerStyleTrait(SurfaceDessin::StyleTrait::Plein);

    for (const LigneTable &l : entrees(m.ligne, m.nb_lignes))
        t.ligne(l.x1, l.y1, l.x2, l.y2, couleurs::Noir);

    // A small scale would round the width to 0: draw those 1 pixel wide.
    t.fixerEpaisseur(std::max<int>(1, cint16(echelle / 6.0)));
    for (const EllipseTable &e : entrees(m.ellipse, m.nb_ellipses)) {
        const double x1 = e.x1, x2 = e.x2;
        const double y1 = e.y1, y2 = e.y2;
        const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
        const double rx = std::fabs(x1 - x2) / 2.0, ry = std::fabs(y1 - y2) / 2.0;
        if (rx == 0 || ry == 0) {
            // A flat ellipse has no aspect ratio: it is the line it shrank to.
            t.ligne(x1, y1, x2, y2, couleurs::Blanc);
            continue;
        }
        // The surface takes the larger half-axis and the ratio of height to width. Corners (10,
        // 20) and (50, 30) give centre (30, 25), rx = 20, ry = 5, so radius 20 and ratio 0.25.
        t.cercle(cx, cy, ry > rx ? ry : rx, couleurs::Blanc, 0.0, 6.28, ry / rx);
    }
    t.fixerEpaisseur(1);

    for (const DisqueTable &d : entrees(m.disque, m.nb_disques)) {
        t.fixerCouleurRemplissage(couleurDisque(d.type, t.couleurRemplissage()));
        t.cercle(d.x, d.y, std::abs(static_cast<int>(d.r)));
    }
}

void dessinerTable(const ModeleTable &m, Entier echelle, const RectangleRedessin &r, SurfaceDessin &t)
{
    dessinerSol(m, r, t);
    dessinerDessus(m, echelle, t);
}

} // namespace vel
