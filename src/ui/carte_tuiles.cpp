#include "ui/carte_tuiles.h"

#include <algorithm>

namespace vel {

void ZoneAffichage::redimensionner(QSize pixels)
{
    taille_ = pixels;
    colonnes_ = (pixels.width() + Cote - 1) / Cote;
    rangees_ = (pixels.height() + Cote - 1) / Cote;
    marques_.assign(static_cast<size_t>(colonnes_) * static_cast<size_t>(rangees_), 0);
    liste_.clear();
    // Every cell is marked at once: the list takes its room in one go.
    liste_.reserve(marques_.size());
    marquerTout();
}

void ZoneAffichage::marquer(const QRect &boite)
{
    const QRect r = boite.intersected(QRect(QPoint(0, 0), taille_));
    if (r.isEmpty())
        return;
    for (int ry = r.top() / Cote; ry <= r.bottom() / Cote; ++ry)
        for (int c = r.left() / Cote; c <= r.right() / Cote; ++c)
            marquerPixel(c * Cote, ry * Cote);
}

std::vector<QRect> ZoneAffichage::prendre()
{
    std::vector<QRect> boites;
    std::sort(liste_.begin(), liste_.end());
    const QRect image(QPoint(0, 0), taille_);
    // Runs of cells along each row, rows in order: boxes sorted by rows,
    // then left to right, the order a region is made from at once.
    for (size_t k = 0; k < liste_.size();) {
        const int premiere = liste_[k], r = premiere / colonnes_;
        size_t fin = k + 1;
        while (fin < liste_.size() && liste_[fin] == liste_[fin - 1] + 1 && liste_[fin] / colonnes_ == r)
            ++fin;
        boites.push_back(
            QRect((premiere % colonnes_) * Cote, r * Cote, static_cast<int>(fin - k) * Cote, Cote).intersected(image));
        for (size_t j = k; j < fin; ++j)
            marques_[static_cast<size_t>(liste_[j])] = 0;
        k = fin;
    }
    liste_.clear();
    return boites;
}

void CarteTuiles::redimensionner(QSize pixels)
{
    taille_ = pixels;
    colonnes_ = (pixels.width() + Cote - 1) / Cote;
    rangees_ = (pixels.height() + Cote - 1) / Cote;
    marques_.assign(static_cast<size_t>(colonnes_) * static_cast<size_t>(rangees_), 0);
    liste_.clear();
    pixels_.clear();
    tuilesMontrees_ = pixelsMontres_ = 0;
    // Every tile is marked at once: the list takes its room in one go.
    liste_.reserve(marques_.size());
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

void CarteTuiles::verserDans(ZoneAffichage &zone, size_t tuiles, size_t pixels) const
{
    // A tile lies within one cell of the zone.
    static_assert(ZoneAffichage::Cote % Cote == 0);
    for (size_t k = tuiles; k < liste_.size(); ++k) {
        const int t = liste_[k];
        zone.marquerPixel((t % colonnes_) * Cote, (t / colonnes_) * Cote);
    }
    // A line's pixels come in runs within one cell: only a new cell is
    // looked up.
    constexpr std::uint32_t Bas = ZoneAffichage::Cote - 1;
    static_assert((ZoneAffichage::Cote & Bas) == 0);
    constexpr std::uint32_t Cellule = ~(Bas << 16 | Bas);
    std::uint32_t derniere = ~std::uint32_t(0);
    for (size_t k = pixels; k < pixels_.size(); ++k) {
        const std::uint32_t n = pixels_[k];
        if ((n & Cellule) == derniere)
            continue;
        derniere = n & Cellule;
        zone.marquerPixel(static_cast<int>(n & 0xFFFF), static_cast<int>(n >> 16));
    }
}

void CarteTuiles::montrer()
{
    if (zone_)
        verserDans(*zone_, tuilesMontrees_, pixelsMontres_);
    tuilesMontrees_ = liste_.size();
    pixelsMontres_ = pixels_.size();
}

void CarteTuiles::vider()
{
    if (zone_)
        verserDans(*zone_, 0, 0);
    tuilesMontrees_ = pixelsMontres_ = 0;
    for (int t : liste_)
        marques_[static_cast<size_t>(t)] = 0;
    liste_.clear();
    pixels_.clear();
}

} // namespace vel
