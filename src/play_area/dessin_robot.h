#pragma once
// The robots on the table: where each point of a robot's outline lies at a
// pose, and the cyan outlines drawn from those points. The warnings place
// the outlines with the same points, so that a warning comes with the
// picture that shows it.

#include "model/robots.h"
#include "play_area/dessin_table.h"

#include <cmath>
#include <optional>

namespace vel {

class SurfaceDessin;

struct PointContour {
    float x, y;
};

/// Point k (1 to PointsMax) of robot i's outline for the robot at (x, y)
/// heading `cap` radians: the float arithmetic of the robot drawing.
inline PointContour pointContour(const DonneesRobots &robots, int i, int k, float x, float y, float cap)
{
    const float b = cap + robots.angle_point[i][k];
    const double d = robots.dist_point[i][k];
    return {static_cast<float>(x + d * std::cos(static_cast<double>(b))),
            static_cast<float>(y + d * std::sin(static_cast<double>(b)))};
}

/// Draws robots 1 to nbRobots at their poses onto t, each pair of outline
/// points a line in cyan, and grows r from just outside the largeur x
/// longueur table over every point drawn. Returns the robot whose drawing
/// failed (a point not a number or out of 16 bits, or past the outline's
/// last slot), 0 when it failed before any robot; r then holds the bounds
/// grown so far.
std::optional<int> dessinerRobots(SurfaceDessin &t, const DonneesRobots &robots, const EtatRobots &etat, int nbRobots,
                                  Entier largeur, Entier longueur, RectangleRedessin &r);

} // namespace vel
