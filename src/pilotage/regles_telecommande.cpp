/*
 * Decides whether a robot's start pose or a driven move can be accepted, and appends a move to the
 * robot's list. Both refusal functions return an empty text for yes and a message for no, and both
 * rest on poseTenable, which treats the robot as a circle so that its heading does not matter.
 * ajouterMouvement does the writing and checks just its indices, so refusMouvement has to be asked
 * before it.
 */
#include "pilotage/regles_telecommande.h"

#include "model/texte.h"

#include <algorithm>
#include <cmath>

namespace vel {

namespace {

// How far the robot's reference point may go from where a move starts:
// along a straight move its length, along a curve the circle's diameter.
double etendueMouvement(const CodeAction &c, Entier Par, Entier Par2)
{
    switch (genreAction(c).regle) {
    case RegleAction::Droit:
        // Widened to double before the absolute value, so that -32768 gives 32768, which 16 bits
        // cannot hold.
        return std::abs(double(Par));
    case RegleAction::Virage:
        return 2 * std::abs(double(Par2));
    default:
        return 0;
    }
}

} // namespace

double porteeContour(const DonneesRobots &robots, int I)
{
    double portee = 0;
    // Outline points are numbered from 1; the second test keeps k inside the array when the count
    // is larger than PointsMax.
    for (int k = 1; k <= robots.nb_points_robot[I] && k <= PointsMax; ++k)
        portee = std::max(portee, std::fabs(double(robots.dist_point[I][k])));
    return portee;
}

bool poseTenable(const DonneesRobots &robots, const ModeleTable &modele, int I, double x, double y, double rayon)
{
    // The index is tested before porteeContour reads the arrays with it.
    if (I < 1 || I >= IndicesRobots || !std::isfinite(x) || !std::isfinite(y))
        return false;
    // The drawing widens its rectangle by one unit each side of a point,
    // plus one for rounding; a quarter turn writes W - x, so x may go no
    // lower than W - 32767 for either extent W.
    const double r = rayon + porteeContour(robots, I) + 2;
    // For a 200 x 320 table this is 320 - 32767 = -32447. A robot reaching 20 units, with rayon 0,
    // has r = 22, so x and y may each go from -32425 to 32745.
    const double bas = std::max<double>(modele.largeur, modele.longueur) - 32767;
    return x - r >= bas && y - r >= bas && x + r <= 32767 && y + r <= 32767;
}

QString refusPose(const DonneesRobots &robots, const ModeleTable &modele, bool horizontale, int I, Entier X, Entier Y,
                  Entier A)
{
    verifierIndiceRobot(I);
    double x = X, y = Y;
    if (horizontale) {
        // Computed in long so that an overflow shows instead of wrapping: with longueur 320, X =
        // -32768 gives 33088 and is refused. The turned heading is tested here because poseTenable
        // takes no angle.
        const long ty = long(modele.longueur) - X, ta = long(A) - 90;
        if (ty < -32768 || ty > 32767 || ta < -32768 || ta > 32767)
            return QStringLiteral("La position initiale ne peut pas être tournée avec la table : "
                                  "les valeurs de X et de A doivent rester de -32768 à 32767 après la rotation.");
        // The quarter turn swaps the axes: with longueur 320, the typed point (100, 50) is tested
        // at (50, 220).
        x = Y;
        y = double(ty);
    }
    if (!poseTenable(robots, modele, I, x, y, 0))
        return QStringLiteral("Position initiale X = ") + QString::number(X) + QStringLiteral(", Y = ")
            + QString::number(Y) + QStringLiteral(" : le robot ") + QString::number(I)
            + QStringLiteral(" sortirait des coordonnées possibles (-32768 à 32767).");
    return QString();
}

QString refusMouvement(const EtatEnregistrement &enregistrement, const DonneesRobots &robots,
                       const ModeleTable &modele, int I, const DepartMouvement &depart, const QString &Act,
                       Entier Par, Entier Par2, const SaisiesEnregistrement &saisies,
                       const std::function<Entier()> &carreauxPrevus)
{
    const int numero = depart.numero;
    const CodeAction code = CodeAction::depuis(majuscules(Act));
    const QString robot = QStringLiteral("Le trajet du robot ") + QString::number(I) + QStringLiteral(" compte déjà ");
    // The refusals run from the list's room to the generation table, the values, the reach and
    // last the tile count; the first that applies gives the message.
    if (numero >= ActionsMax)
        return robot + QString::number(ActionsMax) + QStringLiteral(" mouvements : ce mouvement n'est pas enregistré.");
    // The saved file ends with "FIN": the last place is kept for it, so that
    // the file stays within what the loader reads.
    if (numero >= ActionsMax - 1 && code != codes::Fin)
        return robot + QString::number(ActionsMax - 1)
            + QStringLiteral(" mouvements : seul « Fin » peut encore être enregistré.");
    // Filling the table exactly is accepted; one line more is refused.
    if (enregistrement.nbre_a_generer + lignesPourAction(Act, saisies.utiliDamier) > LignesGeneration)
        return QStringLiteral("Le tableau à générer est plein (") + QString::number(LignesGeneration)
            + QStringLiteral(" lignes) : ce mouvement n'est pas enregistré.");
    QString refus = refusValeursGeneration(Act, saisies);
    if (!refus.isEmpty())
        return refus;
    // The move's extent serves as the radius around its start, so the whole path is covered
    // whatever the robot's heading. A curve with Par2 = 100 asks for 200 units of room on every
    // side.
    if (!poseTenable(robots, modele, I, depart.x, depart.y, etendueMouvement(code, Par, Par2)))
        return QStringLiteral("Ce mouvement mènerait le robot ") + QString::number(I)
            + QStringLiteral(" hors des coordonnées possibles (-32768 à 32767) : il n'est pas joué.");
    // An action that takes two lines is one that records its tile count. The callback runs last,
    // once nothing else refuses the move.
    if (lignesPourAction(Act, saisies.utiliDamier) == 2) {
        const Entier n = carreauxPrevus();
        if (n < 0 || n > 255)
            return QStringLiteral("Le nombre de carreaux comptés serait ") + QString::number(n)
                + QStringLiteral(" : pour être enregistré, il doit aller de 0 à 255. Ce mouvement n'est pas joué.");
    }
    return QString();
}

void ajouterMouvement(EtatRobots &etat, ListesActions &listes, int I, const CodeAction &code, Entier Par,
                      Entier Par2)
{
    verifierIndiceRobot(I);
    etat.Act_Encours[I] = code;
    etat.Par_Encours[I] = Par;
    etat.Par2_Encours[I] = Par2;
    etat.Avancement[I] = 0;
    // The lists are filled from index 1, so k is both the new move's place and the new length:
    // after move 3, the move goes to place 4. The test below guards the three array writes.
    const Entier k = add16(etat.Num_Action[I], 1);
    if (k < 1 || k > ActionsMax)
        throw ErreurExecution("Indice d'action hors des listes");
    etat.Num_Action[I] = k;
    listes.action_code[I][k] = code;
    listes.action_p1[I][k] = Par;
    listes.action_p2[I][k] = Par2;
    // Cuts the list at this move: entries left beyond k by a longer list no longer count.
    listes.nb_actions[I] = k;
}

} // namespace vel
