/*
 * Reads one robot file into slot n of the robot arrays, in two passes. The first stores the
 * records as they come and keeps the outline segments in file coordinates; the second converts
 * their ends to polar form around the pole. The split is needed because an "A" record may follow
 * the "R" records it applies to. The pole belongs to the caller and outlives the call, so the
 * order in which files are read matters.
 */
#include "files/chargeur_robot.h"

#include "files/champs_entiers.h"
#include "files/ligne_config.h"

#include <array>
#include <cmath>

namespace vel {

namespace {

// Up to 100 segments may be listed, but only 50 fit the 100 outline points.
constexpr int SegmentsLusMax = 100;
constexpr int SegmentsConvertisMax = PointsMax / 2;

// The program's own constants, not the exact pi and pi / 2.
constexpr double Demi_Tour = 3.14159;
constexpr double Quart_Tour = 1.5708;

struct Segment {
    Entier x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

} // namespace

void versPolaire(double x, double y, double cx, double cy, float &distance, float &angle)
{
    const double dx = x - cx;
    const double dy = y - cy;
    distance = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    double a;
    if (y != cy) {
        // Around (0, 0), the point (-10, 10) gives atan(1), about 0.785. atan covers only half a
        // turn, so points below the centre get the other half: (-10, -10) gives -0.785 + 3.14159,
        // about 2.356.
        a = std::atan((cx - x) / (y - cy));
        if (y < cy)
            a += Demi_Tour;
    } else {
        // Level with the centre the division would be by zero. The centre itself also lands here,
        // with distance 0 and angle Quart_Tour.
        a = x > cx ? -Quart_Tour : Quart_Tour;
    }
    angle = static_cast<float>(a);
}

LectureFichier lireFichierRobot(SystemeFichiers &systeme, const QString &chemin, int n, DonneesRobots &robots, EtatRobots &etat,
                                PoleRobot &pole)
{
    LectureFichier r;
    // Refused before any array is indexed with n.
    if (n < 1 || n >= IndicesRobots) {
        r.echec = true;
        return r;
    }
    // Cleared first, so a file that fails to load leaves this robot with no outline instead of the
    // previous one.
    robots.nb_points_robot[n] = 0;

    // Segments are numbered from 1; the extra slot makes room for index 100.
    std::array<Segment, SegmentsLusMax + 1> segments{};
    int nbSegments = 0;
    r = lireFichierConfig(systeme, chemin, [&](const LigneConfig &l) {
        if (l.cle == QLatin1String("R")) {
            auto v = champsEntiers<4>(l.reste);
            if (!v || nbSegments >= SegmentsLusMax)
                return false;
            ++nbSegments;
            segments[nbSegments] = {(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
        } else if (l.cle == QLatin1String("I")) {
            auto v = champsEntiers<3>(l.reste);
            if (!v)
                return false;
            robots.x_init[n] = (*v)[0];
            robots.y_init[n] = (*v)[1];
            robots.angle_init[n] = (*v)[2];
            robots.ligne_init[n] = l.numero;
            robots.init_du_trajet[n] = false;
        } else if (l.cle == QLatin1String("V")) {
            auto v = champsEntiers<2>(l.reste);
            if (!v)
                return false;
            // Speeds are stored in the file as hundredths: 250 becomes 2.5.
            robots.vitesse_lineaire[n] = static_cast<float>((*v)[0] / 100.0);
            robots.vitesse_rotation[n] = static_cast<float>((*v)[1] / 100.0);
        } else if (l.cle == QLatin1String("A")) {
            auto v = champsEntiers<3>(l.reste);
            if (!v)
                return false;
            robots.centre_x_fichier[n] = (*v)[0];
            robots.centre_y_fichier[n] = (*v)[1];
            etat.Xm[n] = (*v)[0];
            etat.Ym[n] = (*v)[1];
            robots.axe_a3[n] = (*v)[2];
            // A later "A" record replaces the pole, so the last one read serves every segment of
            // the file, including those listed before it.
            pole.cx = (*v)[0];
            pole.cy = (*v)[1];
        } else if (l.cle == QLatin1String("E")) {
            auto v = champsEntiers<3>(l.reste);
            if (!v)
                return false;
            robots.extr_x_fichier[n] = (*v)[0];
            robots.extr_y_fichier[n] = (*v)[1];
            etat.Xextr[n] = (*v)[0];
            etat.Yextr[n] = (*v)[1];
            robots.extr_e3[n] = (*v)[2];
        } else {
            return false;
        }
        return true;
    });
    if (r.echec)
        return r;
    auto echec = [&r] {
        r.echec = true;
        r.ligneEchec = r.nbLignes;
        return r;
    };

    // The points are written as they are converted; the count is only set
    // once every segment fits, so it never exceeds the points stored.
    for (int k = 1; k <= nbSegments; ++k) {
        // With 100 points, segment 51 would need points 101 and 102: the load fails there and the
        // count stays 0.
        if (2 * k > PointsMax)
            return echec();
        const Segment &s = segments[k];
        // Segment k fills points 2k - 1 and 2k, so segment 3 gives points 5 and 6.
        versPolaire(s.x1, s.y1, pole.cx, pole.cy, robots.dist_point[n][2 * k - 1], robots.angle_point[n][2 * k - 1]);
        versPolaire(s.x2, s.y2, pole.cx, pole.cy, robots.dist_point[n][2 * k], robots.angle_point[n][2 * k]);
    }
    // Stops the build if PointsMax becomes odd, since points are stored in pairs.
    static_assert(2 * SegmentsConvertisMax == PointsMax);
    robots.nb_points_robot[n] = static_cast<Entier>(2 * nbSegments);
    return r;
}

} // namespace vel
