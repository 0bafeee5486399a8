#include "simulation/simulateur.h"

#include "files/chargeur_table.h"
#include "model/texte.h"
#include "play_area/disposition_table.h"
#include "play_area/orientation_table.h"
#include "ui/twips.h"

// Table operations of the simulator: loading the table file, then short
// calls into the layout, the drawing and the quarter turn of play_area.

namespace vel {

void Simulateur::LoadTable()
{
    ModeleTable &m = modele_;
    m.nb_rectangles = 0;
    m.nb_disques = 0;
    m.nb_lignes = 0;
    m.nb_zones = 0;
    m.nb_ellipses = 0;
    m.largeur = 0;
    m.longueur = 0;
    m.titre.clear();

    const QString chemin = fichiers_.tableTrouvee(systeme_, reglages_.Nom_Projet);
    const LectureFichier lu = lireTable(systeme_, chemin, m);
    titreAffiche_ = texteAffichable(m.titre);
    if (lu.echec) {
        messages_.information(messageLecture(chemin, lu.ligneEchec));
        Init_Table_Old();
    }
    if (vue_)
        vue_->legendesChangees();
}

void Simulateur::Init_Table_Old()
{
    modele_.largeur = 200;
    modele_.longueur = 320;
    modele_.nb_rectangles = 0;
}

void Simulateur::Init_Table()
{
    const MesuresFenetre m = vue_ ? vue_->mesures() : mesuresSansFenetre();
    const ResultatDisposition r = calculerDisposition(m, modele_.largeur, modele_.longueur);
    miseEnPage_.echelle = r.echelle;

    const Disposition &d = r.disposition;
    table_.redimensionner(QSize(twipsVersPixels(d.largeurTable, m.dpi), twipsVersPixels(d.hauteurTable, m.dpi)));
    table_.fixerEchelle(-5.0, modele_.longueur + 5.0, modele_.largeur + 5.0, -5.0);
    // The window places the logo and the title through the surface's
    // coordinates, so the surface is laid out first.
    if (vue_)
        vue_->appliquerDisposition(d);

    fixerRedessin(rectangleTableEntiere(modele_));
}

void Simulateur::Dessine_Table()
{
    // From the image of the table kept between ticks: the same picture as
    // drawing every element again.
    if (observateur_)
        observateur_->avantTable();
    imageTable_.dessiner(modele_, miseEnPage_.echelle, redessin(), table_);
}

RectangleRedessin Simulateur::redessin() const
{
    return {miseEnPage_.redessin_xmin, miseEnPage_.redessin_xmax, miseEnPage_.redessin_ymin, miseEnPage_.redessin_ymax};
}

void Simulateur::fixerRedessin(const RectangleRedessin &r)
{
    miseEnPage_.redessin_xmin = r.xmin;
    miseEnPage_.redessin_xmax = r.xmax;
    miseEnPage_.redessin_ymin = r.ymin;
    miseEnPage_.redessin_ymax = r.ymax;
}

void Simulateur::horizontal() { tournerHorizontal(modele_, robots_, etat_); }

void Simulateur::vertical() { tournerVertical(modele_, robots_, etat_); }

} // namespace vel
