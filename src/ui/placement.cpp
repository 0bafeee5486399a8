#include "ui/placement.h"

#include <algorithm>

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
    if (!ecran.isEmpty() && x + taille.width() > ecran.right() + 1) {
        const int aGauche = voisin.left() - taille.width();
        if (aGauche >= ecran.left())
            x = aGauche;
    }
    return dansEcran(QPoint(x, voisin.top()), taille, ecran);
}

} // namespace vel
