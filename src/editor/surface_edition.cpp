/*
 * Turns drops into shapes on an image and elements in a list, and keeps the two in step with the
 * surface's size. A drop is computed, checked, drawn, then recorded; formes_ remembers each drawn
 * shape because a resize starts from a blank image and replays them. The image and its scale both
 * come from preparer, which reads taille_, so the size must be stored before it is called.
 */
#include "editor/surface_edition.h"

#include "editor/fichier_dessin.h"

#include <cmath>

namespace vel {

SurfaceEdition::SurfaceEdition(int capacite, Couleur fond, QSizeF taille, double twipsParPixel,
                               ServiceMessages &messages, SorteDessin sorte)
    : liste_(capacite), sorte_(sorte), fond_(fond), taille_(taille), twipsParPixel_(twipsParPixel), messages_(messages)
{
    preparer();
}

void SurfaceEdition::preparer()
{
    // Rounded to the nearest pixel, and never below one: 1210 twips at 15 per pixel is 80.67, so
    // 81 pixels, and the scale then spans 1215 twips.
    const int l = std::max(1, static_cast<int>(std::lround(taille_.width() / twipsParPixel_)));
    const int h = std::max(1, static_cast<int>(std::lround(taille_.height() / twipsParPixel_)));
    // The background covers every pixel: filled once, by the resize.
    surface_.redimensionner(QSize(l, h), versQColor(fond_));
    // One pixel is exactly twipsParPixel_ twips, whatever the rounding of
    // the size.
    surface_.fixerEchelle(0, 0, l * twipsParPixel_, h * twipsParPixel_);
    surface_.fixerStyleRemplissage(SurfaceDessin::StyleRemplissage::Transparent);
}

void SurfaceEdition::tracer(const FormeDessin &f)
{
    using G = FormeDessin::Genre;
    switch (f.genre) {
    case G::Ligne:
        surface_.ligne(f.x1, f.y1, f.x2, f.y2, f.couleur);
        break;
    case G::Cadre:
        surface_.cadre(f.x1, f.y1, f.x2, f.y2, f.couleur);
        break;
    case G::Cercle:
        surface_.cercle(f.x1, f.y1, f.rayon, f.couleur);
        break;
    }
}

bool SurfaceEdition::zoneDessin_DragDrop(const QString &nomItem, double X, double Y, const ChampsItem &champs,
                                         double largeurFenetre, Couleur couleur)
{
    const Depot d = calculerDepot(nomItem, X, Y, champs, largeurFenetre, couleur);
    // The check against the file's rules needs an element and runs only if the drop was not
    // already refused; it sees the list as it is before this element joins it.
    const QString refus =
        d.refus.isEmpty() && d.element ? refusDepotFichier(sorte_, liste_.items(), *d.element, aireEnUnites(taille_))
                                       : d.refus;
    if (!refus.isEmpty()) {
        messages_.information(refus);
        return false;
    }
    // The shape is drawn first: it shows even when the list is full.
    if (d.forme) {
        formes_.push_back(*d.forme);
        tracer(*d.forme);
        surface_.terminer();
    }
    // A drop that gives a shape but no element returns false without a message.
    return d.element && ajouterItem(*d.element);
}

bool SurfaceEdition::ajouterItem(const ElementDessin &e)
{
    if (!liste_.ajouter(e)) {
        messages_.information(MessageCapacite);
        return false;
    }
    return true;
}

void SurfaceEdition::redimensionner(QSizeF taille)
{
    taille_ = taille;
    preparer();
    // Replayed in drop order, so later shapes still cover earlier ones.
    for (const FormeDessin &f : formes_)
        tracer(f);
    surface_.terminer();
}

void SurfaceEdition::recommencer(QSizeF taille)
{
    liste_.vider();
    // Shapes left here would come back at the next redimensionner.
    formes_.clear();
    taille_ = taille;
    preparer();
}

} // namespace vel
