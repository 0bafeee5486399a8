#pragma once
// The table drawing window `dessinTable`, and what it shares with the
// robot drawing window: a drawing surface `zoneDessin` inside a window that
// scrolls when the screen is smaller than the surface, the drop handler
// that reads the toolbox, and the saving of the element list.

#include "editor/glisser_window.h"
#include "editor/surface_edition.h"

#include <QScrollArea>
#include <QWidget>

namespace vel {

class EditeurProjet;

/// A drawing window; its surface widget is found by its object name,
/// "zoneDessin".
class FenetreDessin : public QWidget {
    Q_OBJECT
public:
    SurfaceEdition &surface() { return *surface_; }
    Entier nb_items() const { return surface_->nb_items(); }

    void Form_Load();
    /// Draws and records the dropped item (its name) at (X, Y) twips.
    void zoneDessin_DragDrop(const QString &Source, double X, double Y);
    /// Writes the element list to the file Fich; true once written.
    bool genererFic(const QString &Fich);
    /// "Appliquer": the surface to the window's top-left corner with the
    /// size W x H twips, the window to the screen's top-left corner with
    /// the outer size W + 200 x H + 500 (as far as the screen allows; the
    /// window then scrolls).
    void placer(int W, int H);

    /// Outer width in twips.
    double largeurExterieure() const;

protected:
    FenetreDessin(EditeurProjet &editeur, int capacite, Couleur fondSurface, QSize client, QRect zone,
                  SorteDessin sorte);
    /// The colour of the next element.
    virtual Couleur couleurCourante() = 0;
    /// Names the surface for assistive tools, with its tooltip if any.
    void decrireZone(const QString &nom, const QString &bulle = {});
    EditeurProjet &editeur_;

private:
    void construireDefilement();
    void placerZone(QRect zone);
    ZoneDessin *zoneDessin = nullptr;
    std::unique_ptr<SurfaceEdition> surface_;
    QScrollArea *defilement_ = nullptr;
    QWidget *contenu_ = nullptr;
};

class dessinTable : public FenetreDessin {
    Q_OBJECT
public:
    explicit dessinTable(EditeurProjet &editeur);

    /// Takes the colour of the next element from the toolbox.
    void Choisir_Couleur();
    /// The colour taken last, set at each drop.
    Couleur couleurDessin() const { return couleur_dessin; }

protected:
    Couleur couleurCourante() override;

private:
    Couleur couleur_dessin = 0;
};

} // namespace vel
