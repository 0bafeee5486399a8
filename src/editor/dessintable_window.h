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

    ZoneDessin *zoneDessin = nullptr;

protected:
    FenetreDessin(EditeurProjet &editeur, int capacite, Couleur fondSurface, QSize client, QRect zone,
                  SorteDessin sorte);
    /// The colour of the next element.
    virtual Couleur couleurCourante() = 0;
    EditeurProjet &editeur_;

private:
    void placerZone(QRect zone);
    std::unique_ptr<SurfaceEdition> surface_;
    QScrollArea *defilement_ = nullptr;
    QWidget *contenu_ = nullptr;
};

class dessinTable : public FenetreDessin {
    Q_OBJECT
public:
    explicit dessinTable(EditeurProjet &editeur);

    /// Colour of the next element; set from the toolbox at each drop.
    Couleur couleur_dessin = 0;
    void Choisir_Couleur();

protected:
    Couleur couleurCourante() override;
};

} // namespace vel
