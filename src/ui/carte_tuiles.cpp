#include "ui/carte_tuiles.h"

#include <algorithm>

namespace vel {

void CarteTuiles::redimensionner(QSize pixels)
{
    taille_ = pixels;
    colonnes_ = (pixels.width() + Cote - 1) / Cote;
    rangees_ = (pixels.height() + Cote - 1) / Cote;
    marques_.assign(static_cast<size_t>(colonnes_) * static_cast<size_t>(rangees_), 0);
    liste_.clear();
    pixels_.clear();
    marquerTout();
}

QRect CarteTuiles::pixels(int tuile) const
{
    const int x = (tuile % colonnes_) * Cote, y = (tuile / colonnes_) * Cote;
    return QRect(x, y, std::min(Cote, taille_.width() - x), std::min(Cote, taille_.height() - y));
}

void CarteTuiles::marquer(const QRect &boite)
{
    const QRect r = boite.intersected(QRect(QPoint(0, 0), taille_));
    if (r.isEmpty())
        return;
    const int c0 = r.left() / Cote, c1 = r.right() / Cote;
    const int r0 = r.top() / Cote, r1 = r.bottom() / Cote;
    for (int ry = r0; ry <= r1; ++ry) {
        for (int c = c0; c <= c1; ++c) {
            const int t = ry * colonnes_ + c;
            std::uint8_t &m = marques_[static_cast<size_t>(t)];
            if (!m) {
                m = 1;
                liste_.push_back(t);
            }
        }
    }
}

void CarteTuiles::marquerTout() { marquer(QRect(QPoint(0, 0), taille_)); }

void CarteTuiles::vider()
{
    for (int t : liste_)
        marques_[static_cast<size_t>(t)] = 0;
    liste_.clear();
    pixels_.clear();
}

} // namespace vel
