/*
 * Works out window corners from plain rectangles, without touching any window. One function clamps
 * a corner to the screen, a second picks the side of a neighbour and passes its choice through
 * that clamp, and the search starts from that preferred corner and moves off it only when it is
 * covered. An empty screen means no bounds are known, so nothing is clamped or searched.
 */
#include "ui/placement.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace vel {

QPoint dansEcran(QPoint coin, QSize taille, const QRect &ecran)
{
    if (ecran.isEmpty())
        return coin;
    // QRect::right() is the last pixel inside: the first one outside is +1.
    const int x = std::max(ecran.left(), std::min(coin.x(), ecran.right() + 1 - taille.width()));
    const int y = std::max(ecran.top(), std::min(coin.y(), ecran.bottom() + 1 - taille.height()));
    return {x, y};
}

QPoint positionACote(const QRect &voisin, QSize taille, const QRect &ecran)
{
    if (voisin.isEmpty())
        return dansEcran(QPoint(ecran.x() + (ecran.width() - taille.width()) / 2,
                                ecran.y() + (ecran.height() - taille.height()) / 2),
                         taille, ecran);
    int x = voisin.right() + 1;
    // For a neighbour spanning 1000 to 1599 and a frame of 400 on a 1920 screen, 1600 + 400 is too
    // far, so x becomes 600.
    if (!ecran.isEmpty() && x + taille.width() > ecran.right() + 1) {
        const int aGauche = voisin.left() - taille.width();
        if (aGauche >= ecran.left())
            x = aGauche;
    }
    return dansEcran(QPoint(x, voisin.top()), taille, ecran);
}

QPoint positionLibre(const QRect &voisin, QSize taille, const QRect &ecran, const std::vector<QRect> &obstacles)
{
    return positionLibre(positionACote(voisin, taille, ecran), voisin, taille, ecran, obstacles);
}

QPoint positionLibre(QPoint prefere, const QRect &voisin, QSize taille, const QRect &ecran,
                     const std::vector<QRect> &obstacles)
{
    std::vector<QRect> pris;
    if (!voisin.isEmpty())
        pris.push_back(voisin);
    for (const QRect &o : obstacles)
        if (!o.isEmpty())
            pris.push_back(o);
    const auto libre = [&](QPoint coin) {
        const QRect r(coin, taille);
        return std::none_of(pris.begin(), pris.end(), [&](const QRect &o) { return o.intersects(r); });
    };
    if (ecran.isEmpty() || libre(prefere))
        return prefere;
    // The corners worth trying: against a side of a frame taken, or of the
    // screen, in each direction.
    std::vector<int> xs{prefere.x(), ecran.left(), ecran.right() + 1 - taille.width()};
    std::vector<int> ys{prefere.y(), ecran.top(), ecran.bottom() + 1 - taille.height()};
    for (const QRect &o : pris) {
        // Aligned with its left side, just past its right, or ending just before its left: a frame
        // from 500 to 899 gives 500, 900 and 200 for a width of 300.
        xs.insert(xs.end(), {o.left(), o.right() + 1, o.left() - taille.width()});
        ys.insert(ys.end(), {o.top(), o.bottom() + 1, o.top() - taille.height()});
    }
    QPoint meilleur = prefere;
    long distance = std::numeric_limits<long>::max();
    for (int x : xs)
        for (int y : ys) {
            const QPoint coin(x, y);
            // A corner counts only if the clamp would leave it where it is.
            if (dansEcran(coin, taille, ecran) != coin || !libre(coin))
                continue;
            // Staying on the same row counts for more: windows side by side
            // read better than stacked.
            const long d = std::labs(long(x) - prefere.x()) + 2 * std::labs(long(y) - prefere.y());
            // Moving 150 sideways (150) beats moving 100 down (200); on a tie the corner tried
            // first stays.
            if (d < distance) {
                distance = d;
                meilleur = coin;
            }
        }
    return meilleur;
}

} // namespace vel
