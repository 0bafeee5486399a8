#include "simulation/simulateur.h"

#include "files/chargeur_robot.h"
#include "files/chargeur_trajet.h"

#include <algorithm>
#include <cmath>

// Robot and trajectory operations of the simulator: loading the nine robot
// and trajectory files, the built-in robot, and the drawing of the robots.

namespace vel {

void Simulateur::LoadRobot()
{
    // Files without an "A" record are converted around the last centre read
    // by this loading, or around (0, 0) before any.
    PoleRobot pole;
    for (int n = 1; n <= RobotsMax; ++n) {
        const QString chemin = fichiers_.robotTrouve(systeme_, reglages_.Nom_Projet, n);
        robots_.ligne_init[n] = 0;
        LectureFichier lu = lireFichierRobot(systeme_, chemin, n, robots_, etat_, pole);
        if (lu.echec) {
            messages_.information(messageLecture(chemin, lu.ligneEchec));
            Init_Robot_Old();
            return;
        }
    }
}

void Simulateur::Init_Robot()
{
    LoadRobot();
    for (int i = 1; i <= RobotsMax; ++i) {
        listes_.nb_actions[i] = 1;
        listes_.action_code[i][1] = codes::Fin;
        listes_.action_p1[i][1] = 0;
    }
}

void Simulateur::Init_Robot_Old()
{
    // Two sides along the heading joined by two cross bars; the sensor
    // frame values are left as the files set them.
    struct Point {
        float distance;
        float angle;
    };
    static constexpr Point Contour[8] = {
        {22.4f, -2.68f}, {22.4f, -0.46f}, {22.4f, 2.68f}, {22.4f, 0.46f},
        {18.0f, -2.55f}, {18.0f, 2.55f},  {18.0f, -0.59f}, {18.0f, 0.59f},
    };
    for (int i = 1; i <= RobotsMax; ++i) {
        for (int k = 1; k <= 8; ++k) {
            robots_.dist_point[i][k] = Contour[k - 1].distance;
            robots_.angle_point[i][k] = Contour[k - 1].angle;
        }
        robots_.nb_points_robot[i] = 8;
        robots_.angle_init[i] = 180;
        robots_.x_init[i] = 100;
        robots_.y_init[i] = 22;
        robots_.ligne_init[i] = 0;
        robots_.vitesse_rotation[i] = static_cast<float>(100 / 100.0);
        robots_.vitesse_lineaire[i] = static_cast<float>(100 / 100.0);
        robots_.axe_a3[i] = 10.0f;
    }
}

void Simulateur::LoadTrajet()
{
    // The first working value runs on from one file to the next.
    Entier premiereValeur = 0;
    for (int n = 1; n <= RobotsMax; ++n) {
        const QString chemin = fichiers_.trajetTrouve(systeme_, reglages_.Nom_Projet, n);
        LectureFichier lu = lireFichierTrajet(systeme_, chemin, n, listes_, robots_, premiereValeur);
        if (lu.echec) {
            messages_.information(messageLecture(chemin, lu.ligneEchec));
            Init_Jeu_Old();
            return;
        }
    }
}

void Simulateur::Dessine_Robot()
{
    if (termine_)
        return;
    bool echec = false;
    int robot = 0;
    try {
        table_.fixerCouleurTrait(couleurs::Cyan);
        miseEnPage_.redessin_xmin = add16(modele_.largeur, 5);
        miseEnPage_.redessin_xmax = -5;
        miseEnPage_.redessin_ymin = add16(modele_.longueur, 5);
        miseEnPage_.redessin_ymax = -5;

        const int nbRobots = reglages_.Nb_Robot;
        for (int i = 1; i <= nbRobots; ++i) {
            verifierIndiceRobot(i);
            robot = i;
            const float a = radians(etat_.A_Robot[i]);
            const float xr = etat_.X_Robot[i];
            const float yr = etat_.Y_Robot[i];
            const auto &dist = robots_.dist_point[i];
            const auto &angle = robots_.angle_point[i];
            auto point = [&](int k, float &x, float &y) {
                const float b = a + angle[k];
                x = static_cast<float>(xr + dist[k] * std::cos(static_cast<double>(b)));
                y = static_cast<float>(yr + dist[k] * std::sin(static_cast<double>(b)));
                // A point that is not a number would pass every comparison
                // below unnoticed and reach the painter.
                if (!std::isfinite(x) || !std::isfinite(y))
                    throw ErreurDepassement();
            };
            // Each bound compares with the current one, in this order, so
            // that the rectangle is the same whatever the outline.
            auto grandir = [](Entier &borne, bool depasse, float v) {
                if (depasse)
                    borne = cint16(v);
            };
            for (int k = 1; k <= robots_.nb_points_robot[i]; k += 2) {
                if (k + 1 > PointsMax)
                    throw ErreurExecution("point hors du contour");
                float x1, y1, x2, y2;
                point(k, x1, y1);
                point(k + 1, x2, y2);
                grandir(miseEnPage_.redessin_xmin, miseEnPage_.redessin_xmin >= x1, x1 - 1);
                grandir(miseEnPage_.redessin_xmin, miseEnPage_.redessin_xmin >= x2, x2 - 1);
                grandir(miseEnPage_.redessin_ymin, miseEnPage_.redessin_ymin >= y1, y1 - 1);
                grandir(miseEnPage_.redessin_ymin, miseEnPage_.redessin_ymin >= y2, y2 - 1);
                grandir(miseEnPage_.redessin_xmax, miseEnPage_.redessin_xmax <= x1, x1 + 1);
                grandir(miseEnPage_.redessin_xmax, miseEnPage_.redessin_xmax <= x2, x2 + 1);
                grandir(miseEnPage_.redessin_ymax, miseEnPage_.redessin_ymax <= y1, y1 + 1);
                grandir(miseEnPage_.redessin_ymax, miseEnPage_.redessin_ymax <= y2, y2 + 1);
                table_.ligne(x1, y1, x2, y2);
            }
        }
    } catch (const ErreurExecution &) {
        echec = true;
    }
    table_.terminer();
    if (echec)
        erreurFatale(messageDessinHorsValeurs(robot));
}

namespace {

// Farthest point of robot I's outline from its reference point.
double porteeContour(const DonneesRobots &robots, int I)
{
    double portee = 0;
    for (int k = 1; k <= robots.nb_points_robot[I] && k <= PointsMax; ++k)
        portee = std::max(portee, std::fabs(double(robots.dist_point[I][k])));
    return portee;
}

} // namespace

bool Simulateur::poseTenable(int I, double x, double y, double rayon) const
{
    if (I < 1 || I >= IndicesRobots || !std::isfinite(x) || !std::isfinite(y))
        return false;
    // The drawing widens its rectangle by one unit each side of a point,
    // plus one for rounding; a quarter turn writes W - x, so x may go no
    // lower than W - 32767 for either extent W.
    const double r = rayon + porteeContour(robots_, I) + 2;
    const double bas = std::max<double>(modele_.largeur, modele_.longueur) - 32767;
    return x - r >= bas && y - r >= bas && x + r <= 32767 && y + r <= 32767;
}

QString Simulateur::messageDessinHorsValeurs(int i) const
{
    const QString debut = QStringLiteral("Erreur majeure d'exécution : ");
    // When the outline fits anywhere on the table, the pose took it out:
    // from the start pose a file gave, when one gave it.
    if (i < 1 || i > RobotsMax || robots_.ligne_init[i] <= 0
        || porteeContour(robots_, i) + 2 > 32767 - std::max(modele_.largeur, modele_.longueur))
        return debut + QStringLiteral("Vérifier les fichiers de configuration Robot.ini");
    const QString fichier = robots_.init_du_trajet[i] ? fichiers_.trajet(reglages_.Nom_Projet, i)
                                                     : fichiers_.robot(reglages_.Nom_Projet, i);
    return debut + QStringLiteral("Vérifier le fichier de configuration") + CRLF + fichier + QStringLiteral(" Ligne ")
        + QString::number(robots_.ligne_init[i]) + CRLF + QStringLiteral("Parti de cette position de départ, le robot ")
        + QString::number(i) + QStringLiteral(" sort des coordonnées possibles (de -32768 à 32767).");
}

} // namespace vel
