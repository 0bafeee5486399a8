#pragma once
// One drawing surface of the editor, without its window: the image the
// dropped shapes are drawn into (twips, origin top-left, y downward), the
// list of recorded elements and the drop handling. The table and robot
// windows each hold one, with their capacity and background colour.

#include "editor/elements_dessin.h"
#include "ui/surface_dessin.h"
#include "ui/services.h"

#include <QSizeF>
#include <vector>

namespace vel {

class SurfaceEdition {
public:
    /// `taille` in twips; `twipsParPixel` from the screen's DPI.
    SurfaceEdition(int capacite, Couleur fond, QSizeF taille, double twipsParPixel, ServiceMessages &messages,
                   SorteDessin sorte = SorteDessin::Table);

    SurfaceDessin &surface() { return surface_; }
    const ListeElements &liste() const { return liste_; }
    Entier nb_items() const { return liste_.nb_items(); }
    QSizeF taille() const { return taille_; }
    Couleur fond() const { return fond_; }
    SorteDessin sorte() const { return sorte_; }

    /// A drop of the toolbox item `nomItem` at (X, Y) twips: draws the
    /// shape, then records its element. A refused value, or an element
    /// whose record the simulator would not read, draws and records
    /// nothing and says why. True when something was recorded.
    bool zoneDessin_DragDrop(const QString &nomItem, double X, double Y, const ChampsItem &champs,
                             double largeurFenetre, Couleur couleur);

    /// Appends an element; with the list full, says so and adds nothing.
    bool ajouterItem(const ElementDessin &e);

    /// New size in twips. What was drawn stays in place, neither scaled
    /// nor moved, and is clipped by the new size.
    void redimensionner(QSizeF taille);

    /// Back to what a new surface of that size would be: no element, no
    /// shape, every pixel the background. The image is kept when the size
    /// in pixels is the same, so a caller that draws many times over (the
    /// fuzz harness) makes none.
    void recommencer(QSizeF taille);

    /// Shapes drawn so far, the unrecorded ones included.
    const std::vector<FormeDessin> &formes() const { return formes_; }

private:
    void preparer();
    void tracer(const FormeDessin &f);

    ListeElements liste_;
    SorteDessin sorte_;
    Couleur fond_;
    QSizeF taille_;
    double twipsParPixel_;
    ServiceMessages &messages_;
    SurfaceDessin surface_;
    std::vector<FormeDessin> formes_;
};

} // namespace vel
