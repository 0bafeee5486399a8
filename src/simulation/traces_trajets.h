#pragma once
// The paths of a run: a thin line behind each robot's reference point, in
// the robot's colour. The lines live in a transparent layer the size of
// the table's surface; after every table repaint the layer's tiles that
// hold lines are drawn back over the repainted area, so the lines survive
// the partial repaints of the ticks and end in the persistent image.

#include "model/robots.h"
#include "ui/drawing_surface.h"

#include <QImage>
#include <QPointF>
#include <array>
#include <optional>
#include <vector>

namespace vel {

class TracesTrajets {
public:
    /// Side of a tile of the layer, in pixels.
    static constexpr int Tuile = 64;

    /// Forgets every line.
    void effacer();

    /// Robot i is now at (x, y) in table units: the line from its previous
    /// point is added (nothing for its first point).
    void suivre(const DrawingSurface &table, int i, float x, float y, Couleur couleur);

    /// Draws the lines back over the box (table units, either corner order)
    /// that the table has just repainted.
    void restaurer(DrawingSurface &table, double x1, double y1, double x2, double y2) const;

    const QImage &calque() const { return calque_; }
    bool vide() const { return !marque_; }

private:
    void adapter(const DrawingSurface &table);

    QImage calque_;
    int colonnes_ = 0, rangees_ = 0;
    std::vector<char> tuiles_;   // 1 where a tile holds some line
    bool marque_ = false;
    std::array<std::optional<QPointF>, IndicesRobots> dernier_{};
};

} // namespace vel
