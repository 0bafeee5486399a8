#pragma once
// The table drawn once per layout, orientation and load, and kept between
// ticks. Each drawing then gives the surface exactly the picture that
// dessinerTable would, but writes only where that picture can differ from
// what the surface holds: the pixels and tiles drawn on since (the
// robots), the tiles whose floor the redraw rectangle newly covers or
// leaves, and those of the rectangles that start or stop meeting it. Its
// cost follows what moved, not the number or the size of the elements.
// The layout before the current one is kept too: turning the table and
// back draws it once each way.
//
// It also holds the traced paths as part of the table, over its elements:
// a drawing then gives the picture of the whole table with every traced
// pixel set over it, writing only the pixels traced since that image was
// last drawn, so that the lines cost nothing once they are drawn.

#include "play_area/dessin_table.h"
#include "play_area/image_compacte.h"

#include <QImage>
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vel {

class ImageTable {
public:
    ImageTable();
    ~ImageTable();
    ImageTable(const ImageTable &) = delete;
    ImageTable &operator=(const ImageTable &) = delete;

    /// The picture and the drawing state that dessinerTable(m, echelle, r, t)
    /// leaves.
    void dessiner(const ModeleTable &m, Entier echelle, const RectangleRedessin &r, SurfaceDessin &t);

    /// A pixel of the traced paths, part of the picture from the next
    /// drawing on. Left out outside the image, or before the first drawing.
    void tracer(int x, int y, Couleur couleur);
    /// The picture without the traced pixels from the next drawing on; each
    /// image then drawn is rewritten as for a new layout.
    void effacerTraces();
    bool sansTraces() const { return traces_.empty(); }
    /// Changes whenever the traced pixels are dropped (cleared, or a new
    /// size of the table).
    std::uint64_t jetonTraces() const { return jetonTraces_; }

private:
    using Ensemble = std::bitset<ModeleTable::CapaciteRectangles + 1>;

    /// What the drawn picture depends on.
    struct Cle {
        ModeleTable modele;
        Entier echelle = 0;
        QSize taille;
        std::array<double, 4> coins{};
        int epaisseur = 0;
        std::optional<Couleur> traitEntree, remplissageEntree;
    };
    /// What a surface image was last brought back to, named by its token.
    struct Etat {
        std::uint64_t jeton = 0;
        Ensemble rencontres;
        QRect boite;
        bool surComplete = false;
        size_t traces = 0;   // the traced pixels it holds, the first ones
        // Where it holds the whole table's picture (but for what was drawn
        // on it since): at least the floor painted.
        QRect propre;
    };
    /// A traced pixel, and what the table had there before it, so that
    /// undoing them from the last one gives the table back.
    struct Trace {
        int x, y;
        QRgb couleur;
        QRgb avant = 0;
        bool dessusAvant = false;
    };

    /// Everything drawn and worked out once for one layout, orientation
    /// and load.
    struct Construction {
        bool valide = false;
        std::unique_ptr<Cle> cle;
        // The whole table, drawn once, kept in its few colours.
        ImageCompacte complete;
        std::vector<std::uint64_t> dessus;  // per tile: pixels of the elements drawn in full
        // Per rectangle: its pixels and its colour. Held apart, so that
        // trading the current build for the one before moves no table.
        struct Rectangles {
            std::array<QRect, ModeleTable::CapaciteRectangles + 1> boites{};
            std::array<QRgb, ModeleTable::CapaciteRectangles + 1> couleurs{};
        };
        std::unique_ptr<Rectangles> rects = std::make_unique<Rectangles>();
        bool sansRecouvrement = false;      // no partial redraw can differ from the whole one
        std::optional<Couleur> remplissageSortie;
        // For the rectangles met last: the floor, those rectangles in order
        // and the elements drawn in full over them (only needed when it may
        // differ from the whole table), and per tile the pixels they cover;
        // both computed tile by tile when first needed.
        Ensemble suivies;
        QImage partielle;
        std::vector<std::uint64_t> couverture;
        std::vector<std::uint8_t> calculees;   // bit 0: couverture, bit 1: partielle
        std::vector<Etat> etats;
        // Where the table is drawn for the build, kept for the next one
        // while the images are small.
        std::unique_ptr<SurfaceDessin> brouillon;
    };

    static bool correspond(const Construction &b, const ModeleTable &m, Entier echelle, const SurfaceDessin &t);
    /// Makes the current build the one of that table on t.
    void choisir(const ModeleTable &m, Entier echelle, const SurfaceDessin &t);
    void construire(const ModeleTable &m, Entier echelle, const SurfaceDessin &t);
    /// Brings the picture of the rectangles met up to date for them.
    void suivre(const Ensemble &rencontres);
    /// Computes a tile of that picture and of the pixels those rectangles
    /// cover, unless done since they last changed there.
    void calculerTuile(int tuile, const QRect &pixels, bool image);
    /// Sets a traced pixel into the kept pictures, noting what it covers.
    void appliquer(Trace &trace);

    // The current build, and the one before it, kept so that turning the
    // table back (or any return to the layout before) draws nothing anew.
    // That one never holds traced pixels.
    Construction courante_, precedente_;
    std::vector<Trace> traces_;
    std::uint64_t jetonTraces_ = 0;
};

} // namespace vel
