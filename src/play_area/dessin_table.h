#pragma once
// Drawing of a table model onto a drawing surface handed to it: the floor
// and the painted rectangles where they meet a redraw rectangle, then the
// border, the dotted zones, the lines, the ellipses and the discs in full.
// The drawing state it leaves (foreground red, line width 1, solid lines
// and fills, fill colour of the last disc) is what the robots start from.

#include "model/modele_table.h"
#include "ui/surface_dessin.h"

namespace vel {

/// The part of the floor to repaint, in table units.
struct RectangleRedessin {
    Entier xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    bool operator==(const RectangleRedessin &) const = default;
};

/// The whole table, 0 to largeur by 0 to longueur.
RectangleRedessin rectangleTableEntiere(const ModeleTable &m);

/// True when the rectangle of index i meets the redraw rectangle (limits
/// included), the test that decides whether it is repainted.
inline bool rencontre(const ModeleTable &m, int i, const RectangleRedessin &r)
{
    const RectangleTable &e = m.rect[i];
    return e.x2 >= r.xmin && e.x1 <= r.xmax && e.y2 >= r.ymin && e.y1 <= r.ymax;
}

/// Colour of a rectangle's letter, or the colour before it for any other.
Couleur couleurRectangle(QChar type, Couleur precedente);
/// Fill colour of a disc's key, or the colour before it for any other.
Couleur couleurDisque(const QString &type, Couleur precedente);

/// The floor over the redraw rectangle, then the rectangles that meet it.
void dessinerSol(const ModeleTable &m, const RectangleRedessin &r, SurfaceDessin &t);
/// Everything drawn in full over the floor: border, zones, lines,
/// ellipses (echelle sets their width) and discs.
void dessinerDessus(const ModeleTable &m, Entier echelle, SurfaceDessin &t);
/// The whole drawing, floor first.
void dessinerTable(const ModeleTable &m, Entier echelle, const RectangleRedessin &r, SurfaceDessin &t);

} // namespace vel
