#pragma once
// Where the program puts its windows: each one whole on the screen, beside
// the window it came from. Rectangles are window frames, in screen pixels.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace vel {

/// The top-left corner that puts a frame of size `taille` whole inside
/// `ecran`, moving `coin` as little as it takes. A frame larger than the
/// screen gets the screen's top-left corner on that side, so that its title
/// bar and its top-left controls stay in reach.
QPoint dansEcran(QPoint coin, QSize taille, const QRect &ecran);

/// The top-left corner of a frame of size `taille` beside the frame
/// `voisin`, whole inside `ecran`: right of it, at its top; where the right
/// has no room, left of it; where neither side has room, as far right as
/// the screen allows, over the neighbour's far side.
QPoint positionACote(const QRect &voisin, QSize taille, const QRect &ecran);

/// As positionACote, but also clear of every frame in `obstacles` (the
/// other windows shown): of the corners beside the neighbour, an obstacle
/// or a screen edge that cover neither the neighbour nor any obstacle, the
/// one nearest to positionACote's, a step up or down counting double.
/// Where the screen has no such room, positionACote's corner.
QPoint positionLibre(const QRect &voisin, QSize taille, const QRect &ecran, const std::vector<QRect> &obstacles);

/// The same from the corner `prefere` a window would have alone, beside
/// `voisin` (which may be empty).
QPoint positionLibre(QPoint prefere, const QRect &voisin, QSize taille, const QRect &ecran,
                     const std::vector<QRect> &obstacles);

} // namespace vel
