#pragma once
// The paths of a run: a thin line behind each robot's reference point, in
// the robot's colour. The lines are kept as the pixels they cover, sorted
// into tiles of the table's surface; after every table repaint the pixels
// of the tiles it touched are set again, so the lines survive the partial
// repaints of the ticks and end in the persistent image.

#include "model/robots.h"
#include "ui/surface_dessin.h"

#include <QPointF>
#include <QSize>
#include <array>
#include <optional>
#include <vector>

namespace vel {

class TracesTrajets {
public:
    /// Side of a tile, in pixels.
    static constexpr int Tuile = 32;

    /// Forgets every line.
    void effacer();
    /// Keeps the lines but forgets where the robots were: the next point of
    /// each robot starts a new line.
    void oublierPoints() { dernier_.fill(std::nullopt); }

    /// Robot i is now at (x, y) in table units: the line from its previous
    /// point is added (nothing for its first point).
    void suivre(const SurfaceDessin &table, int i, float x, float y, Couleur couleur);

    /// Draws the lines back over the box (table units, either corner order)
    /// that the table has just repainted. Inside that box the pixels are
    /// left out of the surface's notes of what was drawn, so the next
    /// repaint does not undo them only for this to set them again: every
    /// repaint must then be followed by restaurer, or preceded by rendre.
    void restaurer(SurfaceDessin &table, double x1, double y1, double x2, double y2);
    /// Before a repaint that no restaurer follows: the table then rewrites
    /// in full whatever the lines were drawn on.
    void rendre(SurfaceDessin &table);

    bool vide() const { return nombre_ == 0; }
    /// Pixels covered by the lines.
    size_t nombrePixels() const { return nombre_; }

private:
    void adapter(const SurfaceDessin &table);
    void ajouterPixel(int x, int y, Couleur couleur);

    QSize taille_;
    int colonnes_ = 0, rangees_ = 0;
    std::vector<char> couvert_;   // one per pixel: already in a tile
    std::vector<std::vector<SurfaceDessin::Pixel>> tuiles_;
    size_t nombre_ = 0;
    bool nonNotes_ = false;   // pixels set without noting since the last rendre
    std::array<std::optional<QPoint>, IndicesRobots> dernier_{};
};

} // namespace vel
