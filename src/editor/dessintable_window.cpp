/*
 * Holds the behaviour common to the drawing windows, and the table's own window. The base
 * constructor makes the surface object first, then the scroll area and the zone widget that shows
 * it. A drop gathers the toolbox's fields, the window's outer width and the colour the subclass
 * supplies, and passes them to the surface, whose element list genererFic later writes out.
 * Positions and sizes are held in twips and become pixels only when a widget is placed.
 */
#include "editor/dessintable_window.h"

#include "editor/fichier_dessin.h"
#include "editor/foutil_window.h"
#include "editor/nouveauprojet_window.h"
#include "ui/qt_placement.h"

#include <QVBoxLayout>

namespace vel {

namespace {

void fondNoir(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::black);
    w->setPalette(p);
    // A child widget does not paint its own palette background unless this is set.
    w->setAutoFillBackground(true);
}

} // namespace

FenetreDessin::FenetreDessin(EditeurProjet &editeur, int capacite, Couleur fondSurface, QSize client, QRect zone,
                             SorteDessin sorte)
    : QWidget(nullptr, Qt::Window), editeur_(editeur)
{
    // Qt deletes the window when it closes, so it must be allocated with new, and a pointer kept
    // elsewhere dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    fondNoir(this);
    // The surface must exist before construireDefilement, which hands it to the zone widget;
    // placerZone in turn needs that widget and contenu_.
    surface_ = std::make_unique<SurfaceEdition>(capacite, fondSurface, QSizeF(zone.size()), versTwips(1),
                                                editeur_.messages(), sorte);
    construireDefilement();
    placerZone(zone);
    resize(twips(client.width()), twips(client.height()));
    move(ecranDisponible(this).topLeft());
    relierProtege(zoneDessin, &ZoneDessin::depose, this, &FenetreDessin::zoneDessin_DragDrop, editeur_.garde());
    Form_Load();
}

void FenetreDessin::construireDefilement()
{
    // A surface larger than the screen scrolls inside the window.
    defilement_ = new QScrollArea(this);
    defilement_->setFrameShape(QFrame::NoFrame);
    // The contents keep the size placerZone gives them, instead of being stretched to the
    // viewport.
    defilement_->setWidgetResizable(false);
    fondNoir(defilement_);
    fondNoir(defilement_->viewport());
    contenu_ = new QWidget;
    fondNoir(contenu_);
    zoneDessin = new ZoneDessin(surface_->surface(), contenu_);
    zoneDessin->setObjectName(QStringLiteral("zoneDessin"));
    defilement_->setWidget(contenu_);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(defilement_);
    // "Appliquer" may make the window as small as 200 x 500 twips.
    defilement_->setMinimumSize(0, 0);
    // A minimum set explicitly also replaces the one the layout would impose on the window.
    setMinimumSize(1, 1);
}

void FenetreDessin::decrireZone(const QString &nom, const QString &bulle)
{
    zoneDessin->setAccessibleName(nom);
    if (!bulle.isEmpty())
        zoneDessin->setToolTip(bulle);
}

void FenetreDessin::Form_Load()
{
    // nb_items starts at 0: the surface's list is empty when created.
}

void FenetreDessin::placerZone(QRect zone)
{
    // The same rounding as the surface's image; a size of 0 hides it.
    const QSize pixels(twips(zone.width()), twips(zone.height()));
    const QPoint coin(twips(zone.x()), twips(zone.y()));
    zoneDessin->setGeometry(QRect(coin, pixels));
    // The contents end exactly at the zone's far corner, so scrolling reaches all of it.
    contenu_->resize(coin.x() + pixels.width(), coin.y() + pixels.height());
}

void FenetreDessin::zoneDessin_DragDrop(const QString &Source, double X, double Y)
{
    // Without a toolbox there are no fields to read, and the drop is ignored.
    if (!editeur_.outilsExiste())
        return;
    const ChampsItem champs = editeur_.outils().champsItem();
    const double W = largeurExterieure();
    const Couleur c = couleurCourante();
    surface_->zoneDessin_DragDrop(Source, X, Y, champs, W, c);
}

bool FenetreDessin::genererFic(const QString &Fich)
{
    nouveauProjet &n = editeur_.nouveau();
    if (!genererFichierDessin(editeur_.systemeFichiers(), editeur_.messages(), editeur_.fichiersProjet(), Fich,
                              surface_->sorte(), n.nom(), surface_->liste().items(),
                              aireEnUnites(surface_->taille())))
        return false;
    // The window that supplied the name is hidden only after a successful write; a refusal leaves
    // it as it was.
    n.hide();
    return true;
}

void FenetreDessin::placer(int W, int H)
{
    // The surface takes its new size before the widget that shows it is placed.
    surface_->redimensionner(QSizeF(W, H));
    placerZone(QRect(0, 0, W, H));
    const QRect ecran = ecranDisponible(this);
    move(ecran.topLeft());
    // The frame is known only once the window manager has drawn it.
    const QSize cadre = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    // Room is left beside it for the toolbox.
    const int l = std::min(twips(W + 200), ecran.width() - editeur_.largeurReserveeOutils()) - cadre.width();
    // resize() sets the inner size, so the frame is subtracted: W = 4000 and H = 3000 ask for 4200
    // x 3500 twips outside.
    const int h = std::min(twips(H + 500), ecran.height()) - cadre.height();
    resize(std::max(l, 0), std::max(h, 0));
}

double FenetreDessin::largeurExterieure() const { return versTwips(frameGeometry().width()); }

dessinTable::dessinTable(EditeurProjet &editeur)
    : FenetreDessin(editeur, CapaciteTable, rgb(128, 255, 128), QSize(4140, 3690), QRect(120, 120, 3855, 3375),
                    SorteDessin::Table)
{
    setWindowTitle(QStringLiteral("DessinTable"));
    decrireZone(QStringLiteral("Aire de jeu à construire"),
                QStringLiteral("C'est l'aire de jeu à construire. Pour l'enrichir, utiliser les item dans la boite à "
                               "outils, et les glisser par drag and drop dans la zone de l'aire de jeu."));
}

void dessinTable::Choisir_Couleur()
{
    // Black when there is no toolbox. The robot window calls this too, so its drops also change
    // the value kept here.
    couleur_dessin = editeur_.outilsExiste() ? couleurNommee(editeur_.outils().selectionCouleur()) : 0;
}

Couleur dessinTable::couleurCourante()
{
    // Read again at each call, so a choice made since the last drop takes effect.
    Choisir_Couleur();
    return couleur_dessin;
}

} // namespace vel
