#include "simulation/traces_trajets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vel {

void TracesTrajets::effacer()
{
    if (nombre_ != 0) {
        std::fill(couvert_.begin(), couvert_.end(), 0);
        for (auto &t : tuiles_)
            t.clear();
    }
    nombre_ = 0;
    dernier_.fill(std::nullopt);
}

void TracesTrajets::adapter(const SurfaceDessin &table)
{
    if (taille_ == table.taille())
        return;
    // A new layout (another table, a quarter turn) makes the old lines
    // meaningless.
    taille_ = table.taille();
    colonnes_ = (taille_.width() + Tuile - 1) / Tuile;
    rangees_ = (taille_.height() + Tuile - 1) / Tuile;
    couvert_.assign(static_cast<size_t>(taille_.width()) * taille_.height(), 0);
    tuiles_.assign(static_cast<size_t>(colonnes_) * rangees_, {});
    nombre_ = 0;
    dernier_.fill(std::nullopt);
}

void TracesTrajets::ajouterPixel(int x, int y, Couleur couleur)
{
    if (x < 0 || y < 0 || x >= taille_.width() || y >= taille_.height())
        return;
    char &c = couvert_[static_cast<size_t>(y) * taille_.width() + x];
    if (c)
        return;
    c = 1;
    tuiles_[static_cast<size_t>(y / Tuile) * colonnes_ + x / Tuile].push_back({x, y, couleur});
    ++nombre_;
}

void TracesTrajets::suivre(const SurfaceDessin &table, int i, float x, float y, Couleur couleur)
{
    if (i < 0 || i >= IndicesRobots || !std::isfinite(x) || !std::isfinite(y))
        return;
    adapter(table);
    const QPointF p = table.versPixels(x, y);
    // Far outside the surface a point is of no use and would overflow.
    if (!(std::fabs(p.x()) < 1e6 && std::fabs(p.y()) < 1e6)) {
        dernier_[i] = std::nullopt;
        return;
    }
    const QPoint b(static_cast<int>(std::floor(p.x() + 0.5)), static_cast<int>(std::floor(p.y() + 0.5)));
    const std::optional<QPoint> avant = dernier_[i];
    dernier_[i] = b;
    if (!avant || *avant == b)
        return;
    // A one-pixel line from the previous point, both ends included.
    int x0 = avant->x(), y0 = avant->y();
    const int dx = std::abs(b.x() - x0), dy = -std::abs(b.y() - y0);
    const int sx = x0 < b.x() ? 1 : -1, sy = y0 < b.y() ? 1 : -1;
    int erreur = dx + dy;
    for (;;) {
        ajouterPixel(x0, y0, couleur);
        if (x0 == b.x() && y0 == b.y())
            break;
        const int e2 = 2 * erreur;
        if (e2 >= dy) {
            erreur += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            erreur += dx;
            y0 += sy;
        }
    }
}

void TracesTrajets::rendre(SurfaceDessin &table)
{
    if (nonNotes_)
        table.oublierImages();
    nonNotes_ = false;
}

void TracesTrajets::restaurer(SurfaceDessin &table, double x1, double y1, double x2, double y2)
{
    if (nombre_ == 0 || taille_ != table.taille())
        return;
    const QPointF p = table.versPixels(x1, y1);
    const QPointF q = table.versPixels(x2, y2);
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(q.x()) || !std::isfinite(q.y()))
        return;
    auto indice = [](double v, int taille) {
        return std::clamp(static_cast<int>(std::clamp(std::floor(v), -1.0, 1e6)), 0, taille - 1) / Tuile;
    };
    // One pixel more each side: the repaint rounds its corners.
    const int c0 = indice(std::min(p.x(), q.x()) - 1, taille_.width());
    const int c1 = indice(std::max(p.x(), q.x()) + 1, taille_.width());
    const int r0 = indice(std::min(p.y(), q.y()) - 1, taille_.height());
    const int r1 = indice(std::max(p.y(), q.y()) + 1, taille_.height());
    // The table repaints this box at every tick: a line pixel inside it
    // needs setting again only where the repaint wrote, which it does from
    // its notes and tiles alone. Outside, the pixels are noted as usual.
    const QRect boite = table.boitePixels(x1, y1, x2, y2).intersected(QRect(QPoint(0, 0), taille_));
    nonNotes_ = nonNotes_ || !boite.isEmpty();
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            table.pixels(tuiles_[static_cast<size_t>(r) * colonnes_ + c], boite);
}

} // namespace vel
