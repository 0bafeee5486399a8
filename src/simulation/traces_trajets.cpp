#include "simulation/traces_trajets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vel {

Couleur couleurTrace(int i)
{
    // Saturated or dark colours: each stands out on the green floor, the
    // white lines and the red border.
    static constexpr Couleur Palette[RobotsMax] = {
        rgb(0, 255, 255),   // cyan, as the robots' outlines
        rgb(255, 255, 0),   // yellow
        rgb(255, 0, 255),   // magenta
        rgb(0, 0, 255),     // blue
        rgb(0, 0, 0),       // black
        rgb(255, 140, 0),   // orange
        rgb(140, 0, 200),   // purple
        rgb(150, 75, 0),    // brown
        rgb(128, 255, 0),   // lime
    };
    return Palette[static_cast<size_t>(std::clamp(i, 1, RobotsMax) - 1)];
}

void TracesTrajets::effacer()
{
    for (const Pixel &p : traces_)
        couvert_[static_cast<size_t>(p.y) * static_cast<size_t>(taille_.width()) + static_cast<size_t>(p.x)] = 0;
    oublierLignes();
}

void TracesTrajets::reprendre(const Etat &e)
{
    if (taille_ == e.taille) {
        effacer();
    } else {
        taille_ = e.taille;
        couvert_.assign(static_cast<size_t>(taille_.width()) * static_cast<size_t>(taille_.height()), 0);
        oublierLignes();
    }
    traces_ = e.pixels;
    for (const Pixel &p : traces_)
        couvert_[static_cast<size_t>(p.y) * static_cast<size_t>(taille_.width()) + static_cast<size_t>(p.x)] = 1;
    dernier_ = e.dernier;
}

void TracesTrajets::oublierLignes()
{
    traces_.clear();
    montres_ = 0;
    pose_ = false;
    dernier_.fill(std::nullopt);
}

void TracesTrajets::adapter(const SurfaceDessin &table)
{
    if (taille_ == table.taille())
        return;
    // A new layout (another table, a quarter turn) makes the old lines
    // meaningless.
    taille_ = table.taille();
    couvert_.assign(static_cast<size_t>(taille_.width()) * static_cast<size_t>(taille_.height()), 0);
    oublierLignes();
}

void TracesTrajets::ajouterPixel(int x, int y, Couleur couleur)
{
    if (x < 0 || y < 0 || x >= taille_.width() || y >= taille_.height())
        return;
    char &c = couvert_[static_cast<size_t>(y) * static_cast<size_t>(taille_.width()) + static_cast<size_t>(x)];
    if (c)
        return;
    c = 1;
    traces_.push_back({x, y, couleur});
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

Couleur couleurFantome(Couleur c)
{
    // Most of the way to white: the same hue, plainly not a line of this run.
    auto pale = [](int v) { return (v + 255 * 3) / 4; };
    return rgb(pale(c & 0xFF), pale((c >> 8) & 0xFF), pale((c >> 16) & 0xFF));
}

void TracesTrajets::montrer(const SurfaceDessin &surface, ImageTable &table, const std::vector<Pixel> &dessous)
{
    // The table drops its lines on a new layout: they all go again.
    if (table.jetonTraces() != jetonTable_)
        pose_ = false;
    if (taille_ != surface.taille())
        return;
    if (!pose_) {
        table.effacerTraces();
        for (const Pixel &p : dessous)
            table.tracer(p.x, p.y, p.couleur);
        montres_ = 0;
        pose_ = true;
    }
    for (size_t k = montres_; k < traces_.size(); ++k)
        table.tracer(traces_[k].x, traces_[k].y, traces_[k].couleur);
    montres_ = traces_.size();
    jetonTable_ = table.jetonTraces();
}

void TracesTrajets::cacher(ImageTable &table)
{
    table.effacerTraces();
    montres_ = 0;
    pose_ = false;
}

} // namespace vel
