#include "play_area/dessin_robot.h"

#include "model/couleur.h"
#include "ui/surface_dessin.h"

#include <algorithm>
#include <cstring>

namespace vel {

void ContourTourne::tourner(const DonneesRobots &robots, int i, float cap, int n)
{
    n = std::clamp(n, 0, PointsMax);
    const auto &distance = robots.dist_point[i];
    const auto &angle = robots.angle_point[i];
    // Compared bit for bit: a heading or point that is not a number is the
    // same input again when its bits are.
    auto memes = [n](const auto &a, const auto &b) {
        return std::memcmp(&a[1], &b[1], sizeof(float) * size_t(n)) == 0;
    };
    if (valide_ && n <= n_ && std::memcmp(&cap, &cap_, sizeof cap) == 0 && memes(distance, distance_)
        && memes(angle, angle_))
        return;
    for (int k = 1; k <= n; ++k)
        ecarts_[k] = ecartContour(robots, i, k, cap);
    std::copy(distance.begin() + 1, distance.begin() + 1 + n, distance_.begin() + 1);
    std::copy(angle.begin() + 1, angle.begin() + 1 + n, angle_.begin() + 1);
    cap_ = cap;
    n_ = n;
    valide_ = true;
}

namespace {

// Each bound compares with the current one, in this order, so that the
// rectangle is the same whatever the outline.
void grandir(RectangleRedessin &r, float x1, float y1, float x2, float y2)
{
    auto borne = [](Entier &b, bool depasse, float v) {
        if (depasse)
            b = cint16(v);
    };
    borne(r.xmin, r.xmin >= x1, x1 - 1);
    borne(r.xmin, r.xmin >= x2, x2 - 1);
    borne(r.ymin, r.ymin >= y1, y1 - 1);
    borne(r.ymin, r.ymin >= y2, y2 - 1);
    borne(r.xmax, r.xmax <= x1, x1 + 1);
    borne(r.xmax, r.xmax <= x2, x2 + 1);
    borne(r.ymax, r.ymax <= y1, y1 + 1);
    borne(r.ymax, r.ymax <= y2, y2 + 1);
}

/// Robot i's lines, the rectangle grown over them.
void placerRobot(const DonneesRobots &robots, const EtatRobots &etat, int i, RectangleRedessin &r,
                 std::vector<SurfaceDessin::LigneRobot> &lignes)
{
    // The outlines as last turned, by robot: a robot that did not turn
    // needs no sine or cosine. Kept by thread, whichever surface and
    // robots come next: they are compared with what was turned.
    thread_local std::array<ContourTourne, IndicesRobots> tournes;
    ContourTourne &contour = tournes[static_cast<size_t>(i)];
    const int n = robots.nb_points_robot[i];
    contour.tourner(robots, i, radians(etat.A_Robot[i]), n + n % 2);
    const float xr = etat.X_Robot[i], yr = etat.Y_Robot[i];
    auto point = [&](int k) {
        const PointContour p = contour.point(k, xr, yr);
        // A point that is not a number would pass every comparison of the
        // bounds unnoticed and reach the painter.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            throw ErreurDepassement();
        return p;
    };
    for (int k = 1; k <= n; k += 2) {
        if (k + 1 > PointsMax)
            throw ErreurExecution("point hors du contour");
        const PointContour p1 = point(k), p2 = point(k + 1);
        grandir(r, p1.x, p1.y, p2.x, p2.y);
        lignes.push_back({p1.x, p1.y, p2.x, p2.y});
    }
}

} // namespace

std::optional<int> dessinerRobots(SurfaceDessin &t, const DonneesRobots &robots, const EtatRobots &etat, int nbRobots,
                                  Entier largeur, Entier longueur, RectangleRedessin &r)
{
    std::optional<int> echec;
    int robot = 0;
    // Kept by thread so that a tick allocates nothing for them.
    thread_local std::vector<SurfaceDessin::LigneRobot> lignes;
    lignes.clear();
    try {
        t.fixerCouleurTrait(couleurs::Cyan);
        r.xmin = add16(largeur, 5);
        r.xmax = -5;
        r.ymin = add16(longueur, 5);
        r.ymax = -5;
        for (int i = 1; i <= nbRobots; ++i) {
            verifierIndiceRobot(i);
            robot = i;
            placerRobot(robots, etat, i, r, lignes);
        }
    } catch (const ErreurExecution &) {
        echec = robot;
    }
    // The same lines as last time on a picture that still shows them:
    // nothing to write back or draw.
    if (!echec && t.memesLignes(lignes)) {
        t.terminer();
        return echec;
    }
    for (const SurfaceDessin::LigneRobot &l : lignes)
        t.ligne(l.x1, l.y1, l.x2, l.y2);
    if (echec)
        t.terminer();
    else
        t.finLignes(lignes);
    return echec;
}

} // namespace vel
