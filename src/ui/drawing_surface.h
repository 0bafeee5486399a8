#pragma once
// A drawing surface with a user coordinate system (its y axis may point
// up), drawing lines, boxes and circles into images, so that it works, and
// can be checked pixel by pixel, without any display.
//
// Persistent drawing: when on, drawings go into the persistent image and
// that image is what the screen shows; when off, drawings go to the screen
// image only, and a refresh shows the persistent image again.

#include "model/couleur.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vel {

class DrawingSurface {
public:
    enum class StyleTrait { Plein, Pointille };
    enum class StyleRemplissage { Plein, Transparent };

    DrawingSurface();
    ~DrawingSurface();

    /// Size of the surface in pixels; both images are cleared.
    void redimensionner(QSize pixels);
    QSize taille() const { return persistante_.size(); }

    /// User coordinates of the top-left and bottom-right corners.
    void fixerEchelle(double gauche, double haut, double droite, double bas);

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

    /// Single pixels set to their colours, straight into the image drawn on
    /// (those outside the surface are left out): fast for many scattered
    /// pixels.
    struct Pixel {
        int x, y;
        Couleur couleur;
    };
    void pixels(const std::vector<Pixel> &liste);

    /// A repaint while persistent drawing is off shows the persistent image.
    void rafraichir();

    /// The image the screen shows, and the persistent image.
    const QImage &imageAffichee();
    const QImage &imagePersistante();

    /// Pixel position of a point in user coordinates.
    QPointF versPixels(double x, double y) const;

    /// Ends the drawing batch under way and tells the display what changed.
    void terminer();
    void surChangement(std::function<void()> rappel) { rappel_ = std::move(rappel); }

private:
    QPainter &peintre();
    QImage &cible() { return persistance_ ? persistante_ : ecran_; }
    QPen stylo(Couleur c) const;

    QImage persistante_;
    QImage ecran_;
    bool persistance_ = true;
    double gauche_ = 0, haut_ = 0, droite_ = 1, bas_ = 1;
    Couleur couleurTrait_ = couleurs::Noir;
    Couleur couleurRemplissage_ = couleurs::Noir;
    StyleRemplissage styleRemplissage_ = StyleRemplissage::Transparent;
    StyleTrait styleTrait_ = StyleTrait::Plein;
    int epaisseur_ = 1;
    std::unique_ptr<QPainter> peintre_;
    bool modifie_ = false;
    std::function<void()> rappel_;
};

} // namespace vel
