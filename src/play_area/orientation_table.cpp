/*
 * Turns the table model and the robots' poses by a quarter turn, in place. Both directions swap
 * the table's two dimensions, then hand one shared walk their own rules for corner pairs, single
 * points and poses. Each rule subtracts from the vertical table's width, so a turn one way undoes
 * the other for the integer elements.
 */
#include "play_area/orientation_table.h"

#include <utility>

namespace vel {

namespace {

// Applies a quarter turn to every element list and to the robots' start
// and current poses; the two directions differ only in their point rules.
template <typename Coins, typename Point, typename Pose>
void tournerModele(ModeleTable &m, DonneesRobots &robots, EtatRobots &etat, Coins coins, Point point, Pose pose)
{
    for (RectangleTable &r : entrees(m.rect, m.nb_rectangles))
        coins(r);
    for (ZoneTable &z : entrees(m.zone, m.nb_zones)) {
        // A circular zone has only its x1, y1 point turned; its other fields stay as they are.
        if (z.estCirculaire())
            point(z.x1, z.y1);
        else
            coins(z);
    }
    for (EllipseTable &e : entrees(m.ellipse, m.nb_ellipses))
        coins(e);
    for (LigneTable &l : entrees(m.ligne, m.nb_lignes)) {
        point(l.x1, l.y1);
        point(l.x2, l.y2);
    }
    for (DisqueTable &d : entrees(m.disque, m.nb_disques))
        point(d.x, d.y);
    for (int i = 1; i <= RobotsMax; ++i) {
        pose(robots.x_init[i], robots.y_init[i], robots.angle_init[i]);
        pose(etat.X_Robot[i], etat.Y_Robot[i], etat.A_Robot[i]);
    }
}

void poseVerticaleSur(Entier W, float &x, float &y, float &a)
{
    // The old x is kept because the next line overwrites it before y needs it.
    const float ax = x;
    x = static_cast<float>(W) - y;
    y = static_cast<float>(cint16(ax));
    a = a + 90.0f;
}

} // namespace

void tournerHorizontal(ModeleTable &m, DonneesRobots &robots, EtatRobots &etat)
{
    // Must be read before the swap, while largeur is still the vertical width.
    const Entier W = m.largeur;
    std::swap(m.largeur, m.longueur);
    tournerModele(
        m, robots, etat,
        [W](CoinsTable &c) {
            const CoinsTable a = c;
            c.x1 = a.y1;
            c.x2 = a.y2;
            // The corners trade places so that their order survives the subtraction: with W = 200,
            // x1 = 10 and x2 = 30 give y1 = 170 and y2 = 190.
            c.y1 = sub16(W, a.x2);
            c.y2 = sub16(W, a.x1);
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

void tournerVertical(ModeleTable &m, DonneesRobots &robots, EtatRobots &etat)
{
    std::swap(m.largeur, m.longueur);
    // Read after the swap, so this is the horizontal table's length.
    const Entier W = m.largeur;
    tournerModele(
        m, robots, etat,
        [W](CoinsTable &c) {
            const CoinsTable a = c;
            c.x1 = sub16(W, a.y2);
            c.x2 = sub16(W, a.y1);
            c.y1 = a.x1;
            c.y2 = a.x2;
        },
        [W](Entier &x, Entier &y) {
            const Entier ax = x;
            x = sub16(W, y);
            y = ax;
        },
        [W](float &x, float &y, float &a) { poseVerticaleSur(W, x, y, a); });
}

void poseVerticale(const ModeleTable &tournee, float &x, float &y, float &a)
{
    // The vertical table's width is the horizontal one's length.
    poseVerticaleSur(tournee.longueur, x, y, a);
}

} // namespace vel
