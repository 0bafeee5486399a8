#include "play_area/orientation_table.h"

#include <utility>

namespace vel {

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

void tournerHorizontal(ModeleTable &m, DonneesRobots &robots, EtatRobots &etat)
{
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

void tournerVertical(ModeleTable &m, DonneesRobots &robots, EtatRobots &etat)
{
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
