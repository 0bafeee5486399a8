#include "simulation/simulateur.h"

#include "files/chargeur_table.h"
#include "model/texte.h"
#include "play_area/disposition_table.h"
#include "ui/twips.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Table operations of the simulator: loading the table file, laying the
// window out around the table, drawing it, and the quarter turn.

namespace vel {

namespace {

Couleur couleurRectangle(QChar type, Couleur precedente)
{
    switch (type.unicode()) {
    case 'L':
    case 'U':
        return couleurs::Blanc;
    case 'O':
        return couleurs::Rouge;
    case 'V':
    case 'W':
        return couleurs::Noir;
    case 'T':
        return couleurs::Sol;
    default:
        return precedente;
    }
}

Couleur couleurDisque(const QString &type, Couleur precedente)
{
    if (type == QLatin1String("PB"))
        return couleurs::Blanc;
    if (type == QLatin1String("PN"))
        return couleurs::Noir;
    if (type == QLatin1String("BJ"))
        return couleurs::Jaune;
    if (type == QLatin1String("BB"))
        return couleurs::Bleu;
    if (type == QLatin1String("X"))
        return couleurs::CyanClair;
    if (type == QLatin1String("Y"))
        return couleurs::OrangeClair;
    return precedente;
}

} // namespace

void Simulateur::LoadTable()
{
    ModeleTable &m = modele;
    m.nb_rectangles = 0;
    m.nb_disques = 0;
    m.nb_lignes = 0;
    m.nb_zones = 0;
    m.nb_ellipses = 0;
    m.largeur = 0;
    m.longueur = 0;
    m.titre.clear();

    const QString chemin = fichiers_.table(Nom_Projet);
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
    modele.largeur = 200;
    modele.longueur = 320;
    modele.nb_rectangles = 0;
}

void Simulateur::Init_Table()
{
    const MesuresFenetre m = vue_ ? vue_->mesures() : mesuresSansFenetre();
    const ResultatDisposition r = calculerDisposition(m, modele.largeur, modele.longueur);
    echelle = r.echelle;

    const Disposition &d = r.disposition;
    table_.redimensionner(QSize(twipsVersPixels(d.largeurTable, m.dpi), twipsVersPixels(d.hauteurTable, m.dpi)));
    table_.fixerEchelle(-5.0, modele.longueur + 5.0, modele.largeur + 5.0, -5.0);
    // The window places the logo and the title through the surface's
    // coordinates, so the surface is laid out first.
    if (vue_)
        vue_->appliquerDisposition(d);

    redessin_xmin = 0;
    redessin_xmax = modele.largeur;
    redessin_ymin = 0;
    redessin_ymax = modele.longueur;
}

void Simulateur::Dessine_Table()
{
    const ModeleTable &m = modele;
    DrawingSurface &t = table_;

    t.rectanglePlein(redessin_xmin, redessin_ymin, redessin_xmax, redessin_ymax, couleurs::Sol);

    for (int i = 1; i <= m.nb_rectangles; ++i) {
        // The letter sets the colour even when the rectangle is not redrawn:
        // the colour it leaves is what the next drawing starts from.
        t.fixerCouleurTrait(couleurRectangle(m.rect_type[i], t.couleurTrait()));
        if (m.rect_x2[i] >= redessin_xmin && m.rect_x1[i] <= redessin_xmax && m.rect_y2[i] >= redessin_ymin
            && m.rect_y1[i] <= redessin_ymax)
            t.rectanglePlein(m.rect_x1[i], m.rect_y1[i], m.rect_x2[i], m.rect_y2[i]);
    }

    const double l = m.largeur, h = m.longueur;
    t.fixerCouleurTrait(couleurs::Rouge);
    t.rectanglePlein(-5, -5, l + 5, 0);
    t.rectanglePlein(-5, h, l + 5, h + 5);
    t.rectanglePlein(-5, -5, 0, h + 5);
    t.rectanglePlein(l, -5, l + 5, h + 5);

    t.fixerStyleTrait(DrawingSurface::StyleTrait::Pointille);
    t.fixerStyleRemplissage(DrawingSurface::StyleRemplissage::Transparent);
    for (int i = 1; i <= m.nb_zones; ++i) {
        if (m.zone_y2[i] == -1)
            t.cercle(m.zone_x1[i], m.zone_y1[i], std::abs(static_cast<int>(m.zone_x2[i])), couleurs::Noir);
        else
            t.cadre(m.zone_x1[i], m.zone_y1[i], m.zone_x2[i], m.zone_y2[i], couleurs::Noir);
    }
    t.fixerStyleRemplissage(DrawingSurface::StyleRemplissage::Plein);
    t.fixerStyleTrait(DrawingSurface::StyleTrait::Plein);

    for (int i = 1; i <= m.nb_lignes; ++i)
        t.ligne(m.ligne_x1[i], m.ligne_y1[i], m.ligne_x2[i], m.ligne_y2[i], couleurs::Noir);

    // A small scale would round the width to 0: draw those 1 pixel wide.
    t.fixerEpaisseur(std::max<int>(1, cint16(echelle / 6.0)));
    for (int i = 1; i <= m.nb_ellipses; ++i) {
        const double x1 = m.ellipse_x1[i], x2 = m.ellipse_x2[i];
        const double y1 = m.ellipse_y1[i], y2 = m.ellipse_y2[i];
        const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
        const double rx = std::fabs(x1 - x2) / 2.0, ry = std::fabs(y1 - y2) / 2.0;
        if (rx == 0 || ry == 0) {
            // A flat ellipse has no aspect ratio: it is the line it shrank to.
            t.ligne(x1, y1, x2, y2, couleurs::Blanc);
            continue;
        }
        t.cercle(cx, cy, ry > rx ? ry : rx, couleurs::Blanc, 0.0, 6.28, ry / rx);
    }
    t.fixerEpaisseur(1);

    for (int i = 1; i <= m.nb_disques; ++i) {
        t.fixerCouleurRemplissage(couleurDisque(m.disque_type[i], t.couleurRemplissage()));
        t.cercle(m.disque_x[i], m.disque_y[i], std::abs(static_cast<int>(m.disque_r[i])));
    }
    if (observateur_)
        observateur_->apresTable();
    t.terminer();
}

namespace {

// Applies a quarter turn to every element list and to the robots' start
// and current poses; the two directions differ only in their point rules.
template <typename Coins, typename Point, typename Pose>
void tournerModele(ModeleTable &m, DonneesRobots &robots, EtatRobots &etat, Coins coins, Point point, Pose pose)
{
    for (int i = 1; i <= m.nb_rectangles; ++i)
        coins(m.rect_x1[i], m.rect_y1[i], m.rect_x2[i], m.rect_y2[i]);
    for (int i = 1; i <= m.nb_zones; ++i) {
        if (m.zone_y2[i] == -1)
            point(m.zone_x1[i], m.zone_y1[i]);
        else
            coins(m.zone_x1[i], m.zone_y1[i], m.zone_x2[i], m.zone_y2[i]);
    }
    for (int i = 1; i <= m.nb_ellipses; ++i)
        coins(m.ellipse_x1[i], m.ellipse_y1[i], m.ellipse_x2[i], m.ellipse_y2[i]);
    for (int i = 1; i <= m.nb_lignes; ++i) {
        point(m.ligne_x1[i], m.ligne_y1[i]);
        point(m.ligne_x2[i], m.ligne_y2[i]);
    }
    for (int i = 1; i <= m.nb_disques; ++i)
        point(m.disque_x[i], m.disque_y[i]);
    for (int i = 1; i <= RobotsMax; ++i) {
        pose(robots.x_init[i], robots.y_init[i], robots.angle_init[i]);
        pose(etat.X_Robot[i], etat.Y_Robot[i], etat.A_Robot[i]);
    }
}

} // namespace

void Simulateur::horizontal()
{
    ModeleTable &m = modele;
    const Entier W = m.largeur;
    std::swap(m.largeur, m.longueur);
    tournerModele(
        m, robots, etat,
        [W](Entier &x1, Entier &y1, Entier &x2, Entier &y2) {
            const Entier ax1 = x1, ay1 = y1, ax2 = x2, ay2 = y2;
            x1 = ay1;
            x2 = ay2;
            y1 = sub16(W, ax2);
            y2 = sub16(W, ax1);
        },
        [W](Entier &x, Entier &y) {
            const Entier ax = x;
            x = y;
            y = sub16(W, ax);
        },
        [W](float &x, float &y, float &a) {
            const float ax = x;
            x = y;
            y = static_cast<float>(sub16(W, cint16(ax)));
            a = a - 90.0f;
        });
}

void Simulateur::vertical()
{
    ModeleTable &m = modele;
    std::swap(m.largeur, m.longueur);
    const Entier W = m.largeur;
    tournerModele(
        m, robots, etat,
        [W](Entier &x1, Entier &y1, Entier &x2, Entier &y2) {
            const Entier ax1 = x1, ay1 = y1, ax2 = x2, ay2 = y2;
            x1 = sub16(W, ay2);
            x2 = sub16(W, ay1);
            y1 = ax1;
            y2 = ax2;
        },
        [W](Entier &x, Entier &y) {
            const Entier ax = x;
            x = sub16(W, y);
            y = ax;
        },
        [W](float &x, float &y, float &a) {
            const float ax = x;
            x = static_cast<float>(W) - y;
            y = static_cast<float>(cint16(ax));
            a = a + 90.0f;
        });
}

} // namespace vel
