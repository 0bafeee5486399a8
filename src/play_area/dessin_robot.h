#pragma once
// The robots on the table: where each point of a robot's outline lies at a
// pose, and the cyan outlines drawn from those points. The warnings place
// the outlines with the same points, so that a warning comes with the
// picture that shows it.

#include "model/robots.h"
#include "play_area/dessin_table.h"

#include <array>
#include <cmath>
#include <optional>

namespace vel {

class SurfaceDessin;

struct PointContour {
    float x, y;
};

/// Where point k (1 to PointsMax) of robot i's outline lies from the
/// robot's reference point at heading `cap` radians.
struct EcartContour {
    double dx, dy;
};
inline EcartContour ecartContour(const DonneesRobots &robots, int i, int k, float cap)
{
    const float b = cap + robots.angle_point[i][k];
    const double d = robots.dist_point[i][k];
    return {d * std::cos(static_cast<double>(b)), d * std::sin(static_cast<double>(b))};
}

/// The point at that offset from the reference point (x, y): with
/// ecartContour, the float arithmetic of the robot drawing.
inline PointContour placerPoint(EcartContour e, float x, float y)
{
    return {static_cast<float>(x + e.dx), static_cast<float>(y + e.dy)};
}

inline PointContour pointContour(const DonneesRobots &robots, int i, int k, float x, float y, float cap)
{
    return placerPoint(ecartContour(robots, i, k, cap), x, y);
}

/// Robot i's outline turned to a heading: per point, its offset from the
/// reference point as pointContour works it out, so that placing it at a
/// pose gives pointContour's points exactly. Turning again to the same
/// heading and outline costs no sine or cosine.
class ContourTourne {
public:
    /// Points 1 to n (at most PointsMax) of robot i at heading `cap`
    /// radians, unless they are what this holds already.
    void tourner(const DonneesRobots &robots, int i, float cap, int n);
    /// Point k (1 to the n turned) for the reference point at (x, y).
    PointContour point(int k, float x, float y) const { return placerPoint(ecarts_[k], x, y); }

private:
    bool valide_ = false;
    float cap_ = 0;
    int n_ = 0;
    std::array<float, PointsMax + 1> distance_{}, angle_{};
    std::array<EcartContour, PointsMax + 1> ecarts_{};
};

/// Draws robots 1 to nbRobots at their poses onto t, each pair of outline
/// points a line in cyan, and grows r from just outside the largeur x
/// longueur table over every point drawn. Returns the robot whose drawing
/// failed (a point not a number or out of 16 bits, or past the outline's
/// last slot), 0 when it failed before any robot; r then holds the bounds
/// grown so far.
std::optional<int> dessinerRobots(SurfaceDessin &t, const DonneesRobots &robots, const EtatRobots &etat, int nbRobots,
                                  Entier largeur, Entier longueur, RectangleRedessin &r);

} // namespace vel
