#pragma once
// A drawing surface with a user coordinate system (its y axis may point
// up), drawing lines, boxes and circles into images, so that it works, and
// can be checked pixel by pixel, without any display.
//
// Persistent drawing: when on, drawings go into the persistent image and
// that image is what the screen shows; when off, drawings go to the screen
// image only, and a refresh shows the persistent image again.

#include "model/couleur.h"
#include "ui/carte_tuiles.h"

#include <QImage>
#include <QPainter>
#include <array>
#include <functional>
#include <memory>
#include <vector>
#include <optional>
#include <vector>

namespace vel {

class SurfaceDessin {
public:
    enum class StyleTrait { Plein, Pointille };
    enum class StyleRemplissage { Plein, Transparent };

    SurfaceDessin();
    ~SurfaceDessin();

    /// Size of the surface in pixels; both images are cleared.
    void redimensionner(QSize pixels);
    /// The same, every pixel in the colour `fond`.
    void redimensionner(QSize pixels, const QColor &fond);
    QSize taille() const { return persistante_.size(); }

    /// User coordinates of the top-left and bottom-right corners.
    void fixerEchelle(double gauche, double haut, double droite, double bas);
    /// Left, top, right, bottom, as fixerEchelle set them.
    std::array<double, 4> echelleUtilisateur() const { return {gauche_, haut_, droite_, bas_}; }

    void fixerCouleurTrait(Couleur c) { couleurTrait_ = c; }
    Couleur couleurTrait() const { return couleurTrait_; }
    void fixerCouleurRemplissage(Couleur c) { couleurRemplissage_ = c; }
    Couleur couleurRemplissage() const { return couleurRemplissage_; }
    void fixerStyleRemplissage(StyleRemplissage s) { styleRemplissage_ = s; }
    StyleRemplissage styleRemplissage() const { return styleRemplissage_; }
    void fixerStyleTrait(StyleTrait s) { styleTrait_ = s; }
    StyleTrait styleTrait() const { return styleTrait_; }
    /// Line width in pixels; below 1 draws 1 pixel wide.
    void fixerEpaisseur(int pixels) { epaisseur_ = pixels; }
    int epaisseur() const { return epaisseur_; }

    void fixerPersistance(bool active);
    bool persistance() const { return persistance_; }

    /// A line in the given colour (the foreground colour when none).
    void ligne(double x1, double y1, double x2, double y2, std::optional<Couleur> c = std::nullopt);
    /// Box outline in the colour, its inside filled as the fill style says.
    void cadre(double x1, double y1, double x2, double y2, std::optional<Couleur> c = std::nullopt);
    /// Box whose outline and inside both take the colour.
    void rectanglePlein(double x1, double y1, double x2, double y2, std::optional<Couleur> c = std::nullopt);
    /// Circle or ellipse: radius in horizontal units; aspect = height over
    /// width (the radius then applies to the longer axis). With start and
    /// end angles (radians, counter-clockwise from +x) it is an open arc.
    void cercle(double x, double y, double rayon, std::optional<Couleur> c = std::nullopt,
                std::optional<double> debut = std::nullopt, std::optional<double> fin = std::nullopt,
                double aspect = 1.0);

    /// A repaint while persistent drawing is off shows the persistent image.
    void rafraichir();

    /// The image the screen shows, and the persistent image.
    const QImage &imageAffichee();
    const QImage &imagePersistante();

    /// Pixel position of a point in user coordinates.
    QPointF versPixels(double x, double y) const;
    /// The pixels a filled box between two points covers, both corner
    /// pixels included (not clipped to the image).
    QRect boitePixels(double x1, double y1, double x2, double y2) const;

    /// Ends the drawing batch under way and tells the display what changed.
    /// The painter stays open for the next batch: opening one costs more
    /// than most shapes; whatever reads or replaces the images ends it.
    void terminer();
    void surChangement(std::function<void()> rappel) { rappel_ = std::move(rappel); }
    /// The parts of the shown image changed since this was last asked,
    /// as boxes of pixels; every drawing and every pixel written through
    /// accesDirect by its owner (who clears the tiles) counts.
    std::vector<QRect> zoneAMontrer()
    {
        ecrireEnAttente();
        return zone_.prendre();
    }

    /// The image drawings go to, for writing blocks of pixels into it
    /// straight: the tiles drawn on since its owner last brought it back to
    /// a known picture, and a token its owner sets to name that picture
    /// (0 when unknown: after a resize). Every drawing call marks the tiles
    /// it may touch; whoever writes the pixels clears them.
    struct AccesDirect {
        QImage &image;
        CarteTuiles &modifiees;
        std::uint64_t &jeton;
    };
    /// Ends the painter first; counts as a change for the display.
    AccesDirect accesDirect();

    /// A batch of robots' lines (ends in user coordinates), drawn in the
    /// foreground colour with the current pen.
    struct LigneRobot {
        float x1, y1, x2, y2;
        bool operator==(const LigneRobot &) const = default;
    };
    /// The owner of the image, having found rienDepuisLesLignes() before
    /// its accesDirect(), puts off writing back the lines: the write-back
    /// runs before anything else draws on or reads the surface, unless
    /// memesLignes drops it.
    void differer(std::function<void()> ecriture)
    {
        enAttente_ = std::move(ecriture);
        lignesIntactes_ = true;
    }
    /// True when nothing but such a write-back touched the surface since
    /// the last batch of robots' lines ended.
    bool rienDepuisLesLignes() const { return lignesIntactes_; }
    /// True when a put-off write-back is pending and these lines, with this
    /// pen and scale, are the last batch's: the write-back is dropped, the
    /// picture already being the one it and the lines would give. Otherwise
    /// the write-back runs.
    bool memesLignes(const std::vector<LigneRobot> &lignes);
    /// Runs the put-off write-back, if any (every read does).
    void ecrireEnAttente()
    {
        if (enAttente_) {
            lignesIntactes_ = false;
            std::function<void()> f = std::move(enAttente_);
            enAttente_ = nullptr;
            f();
        }
    }
    /// Ends a batch of robots' lines drawn.
    void finLignes(const std::vector<LigneRobot> &lignes);

private:
    QPainter &peintre();
    /// Ends the painter, if open, before the images are read or replaced.
    void finirPeintre();
    QImage &cible() { return persistance_ ? persistante_ : ecran_; }
    CarteTuiles &tuilesCible() { return persistance_ ? tuilesPersistante_ : tuilesEcran_; }
    /// The screen image becomes a copy of the persistent one.
    void copierVersEcran();
    /// Sets the pen for the colour and the current width and style, unless
    /// the painter holds that pen already.
    void appliquerStylo(QPainter &p, Couleur c);
    int largeurTrait() const { return epaisseur_ < 1 ? 1 : epaisseur_; }
    /// Marks the tiles within marge pixels of the segment from a to b.
    void marquerSegment(QPoint a, QPoint b, int marge);
    /// A thin solid line well inside the image, written pixel by pixel
    /// from the pixels the painter gives the same line elsewhere.
    void ligneMemorisee(QPoint a, QPoint b, Couleur c);
    /// Marks the tiles of a box given in pixels, clipped to the image.
    void marquerBoite(double gauche, double haut, double droite, double bas);

    /// The persistent image's pixels, kept for the next resize: a resize
    /// to a size they hold makes no new block (an image that uses them
    /// holds a reference, so a copy still in use keeps its pixels).
    struct Octets;
    std::shared_ptr<Octets> octets_;
    QImage persistante_;
    QImage ecran_;
    bool persistance_ = true;
    double gauche_ = 0, haut_ = 0, droite_ = 1, bas_ = 1;
    Couleur couleurTrait_ = couleurs::Noir;
    Couleur couleurRemplissage_ = couleurs::Noir;
    StyleRemplissage styleRemplissage_ = StyleRemplissage::Transparent;
    StyleTrait styleTrait_ = StyleTrait::Plein;
    int epaisseur_ = 1;
    QPainter peintre_;
    CarteTuiles tuilesPersistante_, tuilesEcran_;
    ZoneAffichage zone_;
    std::uint64_t jetonPersistante_ = 0, jetonEcran_ = 0;
    // A pen by its colour, width and dotting; -1 when none.
    struct CleStylo {
        Couleur couleur = -1;
        int largeur = -1;
        bool pointille = false;
        bool operator==(const CleStylo &) const = default;
    };
    // The pens last built, and the one the painter holds.
    struct Stylo {
        CleStylo cle;
        QPen stylo;
    };
    std::array<Stylo, 8> stylos_;
    size_t prochainStylo_ = 0;
    CleStylo clePeintre_;
    bool modifie_ = false;
    std::function<void()> rappel_;

    /// Before every drawing: the lines are no longer all that was drawn.
    void avantDessin()
    {
        lignesIntactes_ = false;
        ecrireEnAttente();
    }
    /// The pen and scale of a batch of lines.
    struct Lot {
        Couleur couleur = -1;
        int epaisseur = 0;
        StyleTrait style = StyleTrait::Plein;
        bool persistance = true;
        std::array<double, 4> echelle{};
        QSize taille;
        bool operator==(const Lot &) const = default;
    };
    Lot lot() const;
    Lot dernierLot_;
    std::vector<LigneRobot> dernieresLignes_;
    std::function<void()> enAttente_;
    bool lignesIntactes_ = false;
};

} // namespace vel
