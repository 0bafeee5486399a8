#include "simulation/traces_trajets.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vel {

void TracesTrajets::effacer()
{
    if (marque_)
        calque_.fill(Qt::transparent);
    std::fill(tuiles_.begin(), tuiles_.end(), 0);
    marque_ = false;
    dernier_.fill(std::nullopt);
}

void TracesTrajets::adapter(const DrawingSurface &table)
{
    if (calque_.size() == table.taille())
        return;
    // A new layout (another table, a quarter turn) makes the old lines
    // meaningless.
    calque_ = QImage(table.taille(), QImage::Format_ARGB32_Premultiplied);
    calque_.fill(Qt::transparent);
    colonnes_ = (calque_.width() + Tuile - 1) / Tuile;
    rangees_ = (calque_.height() + Tuile - 1) / Tuile;
    tuiles_.assign(static_cast<size_t>(colonnes_) * rangees_, 0);
    marque_ = false;
    dernier_.fill(std::nullopt);
}

void TracesTrajets::suivre(const DrawingSurface &table, int i, float x, float y, Couleur couleur)
{
    if (i < 0 || i >= IndicesRobots || !std::isfinite(x) || !std::isfinite(y))
        return;
    adapter(table);
    const QPointF ici = table.versPixels(x, y);
    const std::optional<QPointF> avant = dernier_[i];
    dernier_[i] = ici;
    if (!avant)
        return;
    const QPoint a(static_cast<int>(std::floor(avant->x() + 0.5)), static_cast<int>(std::floor(avant->y() + 0.5)));
    const QPoint b(static_cast<int>(std::floor(ici.x() + 0.5)), static_cast<int>(std::floor(ici.y() + 0.5)));
    if (a == b)
        return;
    {
        // Opaque, without smoothing: drawing the layer again over itself
        // changes nothing, so whole tiles can be drawn back.
        QPainter p(&calque_);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(versQColor(couleur), 1));
        p.drawLine(a, b);
    }
    const int c0 = std::clamp(std::min(a.x(), b.x()) - 1, 0, calque_.width() - 1) / Tuile;
    const int c1 = std::clamp(std::max(a.x(), b.x()) + 1, 0, calque_.width() - 1) / Tuile;
    const int r0 = std::clamp(std::min(a.y(), b.y()) - 1, 0, calque_.height() - 1) / Tuile;
    const int r1 = std::clamp(std::max(a.y(), b.y()) + 1, 0, calque_.height() - 1) / Tuile;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            tuiles_[static_cast<size_t>(r) * colonnes_ + c] = 1;
    marque_ = true;
}

void TracesTrajets::restaurer(DrawingSurface &table, double x1, double y1, double x2, double y2) const
{
    if (!marque_ || calque_.size() != table.taille())
        return;
    const QPointF p = table.versPixels(x1, y1);
    const QPointF q = table.versPixels(x2, y2);
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(q.x()) || !std::isfinite(q.y()))
        return;
    auto colonne = [&](double px) { return std::clamp(static_cast<int>(std::floor(px)), 0, calque_.width() - 1) / Tuile; };
    auto rangee = [&](double py) { return std::clamp(static_cast<int>(std::floor(py)), 0, calque_.height() - 1) / Tuile; };
    const int c0 = colonne(std::min(p.x(), q.x()) - 1), c1 = colonne(std::max(p.x(), q.x()) + 1);
    const int r0 = rangee(std::min(p.y(), q.y()) - 1), r1 = rangee(std::max(p.y(), q.y()) + 1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (tuiles_[static_cast<size_t>(r) * colonnes_ + c]) {
                const QRect zone(c * Tuile, r * Tuile, Tuile, Tuile);
                table.image(zone.topLeft(), calque_, zone.intersected(calque_.rect()));
            }
}

} // namespace vel
