#pragma once
// The paths of a run: a thin line behind each robot's reference point, in
// the robot's colour. The lines are kept as the pixels they cover, in the
// order they were traced, and handed to the kept table image, which holds
// them over the table's elements: each repaint then writes only the pixels
// traced since, the lines survive the partial repaints of the ticks and
// end in the persistent image.

#include "model/robots.h"
#include "play_area/image_table.h"
#include "ui/surface_dessin.h"

#include <QPoint>
#include <QSize>
#include <array>
#include <optional>
#include <vector>

namespace vel {

/// The colour of robot i's traced path (1 to 9): nine colours told apart
/// from each other and from the table's floor, white and red.
Couleur couleurTrace(int i);
/// The paler colour a path of the version before a reload is drawn in.
Couleur couleurFantome(Couleur c);

class TracesTrajets {
public:
    /// Forgets every line (the table keeps them until cacher).
    void effacer();
    /// Keeps the lines but forgets where the robots were: the next point of
    /// each robot starts a new line.
    void oublierPoints() { dernier_.fill(std::nullopt); }

    /// Robot i is now at (x, y) in table units: the line from its previous
    /// point is added (nothing for its first point).
    void suivre(const SurfaceDessin &table, int i, float x, float y, Couleur couleur);

    /// Before a repaint of the table drawn on that surface: the pixels it
    /// does not hold yet become part of it, over `dessous` (the ghost of
    /// another version's paths) when the table takes them all again.
    struct Pixel {
        int x, y;
        Couleur couleur;
    };
    void montrer(const SurfaceDessin &surface, ImageTable &table, const std::vector<Pixel> &dessous = {});
    /// Before a repaint: the table drops the lines (they stay kept here).
    void cacher(ImageTable &table);

    bool vide() const { return traces_.empty(); }
    QSize taille() const { return taille_; }
    /// The pixels covered by the lines, in the order traced.
    const std::vector<Pixel> &pixels() const { return traces_; }

    /// The lines and the robots' last points, without the per-pixel map
    /// (rebuilt from the lines): a moment of a run kept small.
    struct Etat {
        QSize taille;
        std::vector<Pixel> pixels;
        std::array<std::optional<QPoint>, IndicesRobots> dernier{};
    };
    Etat etat() const { return {taille_, traces_, dernier_}; }
    /// Back to those lines, none of them shown on the table yet.
    void reprendre(const Etat &e);

private:
    void adapter(const SurfaceDessin &table);
    /// The lines and the robots' last points, once `couvert_` is clear.
    void oublierLignes();
    void ajouterPixel(int x, int y, Couleur couleur);

    QSize taille_;
    std::vector<char> couvert_;   // one per pixel: already traced
    std::vector<Pixel> traces_;
    // How many of them the table holds, and its token for them then.
    size_t montres_ = 0;
    bool pose_ = false;   // the table holds the ghost and those pixels
    std::uint64_t jetonTable_ = 0;
    std::array<std::optional<QPoint>, IndicesRobots> dernier_{};
};

} // namespace vel
