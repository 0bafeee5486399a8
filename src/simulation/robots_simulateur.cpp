#include "simulation/simulateur.h"

#include "files/chargeur_robot.h"
#include "files/chargeur_trajet.h"
#include "play_area/dessin_robot.h"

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
        const QString chemin = fichiers_.robotTrouve(systeme_, reglages.Nom_Projet, n);
        robots.ligne_init[n] = 0;
        LectureFichier lu = lireFichierRobot(systeme_, chemin, n, robots, etat, pole);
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
        listes.nb_actions[i] = 1;
        listes.action_code[i][1] = codes::Fin;
        listes.action_p1[i][1] = 0;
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
            robots.dist_point[i][k] = Contour[k - 1].distance;
            robots.angle_point[i][k] = Contour[k - 1].angle;
        }
        robots.nb_points_robot[i] = 8;
        robots.angle_init[i] = 180;
        robots.x_init[i] = 100;
        robots.y_init[i] = 22;
        robots.ligne_init[i] = 0;
        robots.vitesse_rotation[i] = static_cast<float>(100 / 100.0);
        robots.vitesse_lineaire[i] = static_cast<float>(100 / 100.0);
        robots.axe_a3[i] = 10.0f;
    }
}

void Simulateur::LoadTrajet()
{
    // The first working value runs on from one file to the next.
    Entier premiereValeur = 0;
    for (int n = 1; n <= RobotsMax; ++n) {
        const QString chemin = fichiers_.trajetTrouve(systeme_, reglages.Nom_Projet, n);
        LectureFichier lu = lireFichierTrajet(systeme_, chemin, n, listes, robots, premiereValeur);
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
    RectangleRedessin r = redessin();
    const std::optional<int> echec = 
        dessinerRobots(table_, robots, etat, reglages.Nb_Robot, modele.largeur, modele.longueur, r);
    fixerRedessin(r);
    if (echec)
        erreurFatale(messageDessinHorsValeurs(*echec));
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
    const double r = rayon + porteeContour(robots, I) + 2;
    const double bas = std::max<double>(modele.largeur, modele.longueur) - 32767;
    return x - r >= bas && y - r >= bas && x + r <= 32767 && y + r <= 32767;
}

QString Simulateur::messageDessinHorsValeurs(int i) const
{
    const QString debut = QStringLiteral("Erreur majeure d'exécution : ");
    // When the outline fits anywhere on the table, the pose took it out:
    // from the start pose a file gave, when one gave it.
    if (i < 1 || i > RobotsMax || robots.ligne_init[i] <= 0
        || porteeContour(robots, i) + 2 > 32767 - std::max(modele.largeur, modele.longueur))
        return debut + QStringLiteral("Vérifier les fichiers de configuration Robot.ini");
    const QString fichier = robots.init_du_trajet[i] ? fichiers_.trajet(reglages.Nom_Projet, i)
                                                     : fichiers_.robot(reglages.Nom_Projet, i);
    return debut + QStringLiteral("Vérifier le fichier de configuration") + CRLF + fichier + QStringLiteral(" Ligne ")
        + QString::number(robots.ligne_init[i]) + CRLF + QStringLiteral("Parti de cette position de départ, le robot ")
        + QString::number(i) + QStringLiteral(" sort des coordonnées possibles (de -32768 à 32767).");
}

} // namespace vel
