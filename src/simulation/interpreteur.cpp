/*
 * Plays one tick for robots 1 to Nb_Robot: a robot without a move takes one from its list, a robot
 * with a move gets one step of ReglesPas, and a robot at codes::Fin is left alone. A step that
 * completes its move puts codes::Aucun back in Act_Encours, which the following pass reads as the
 * request for the next action.
 */
#include "simulation/interpreteur.h"

#include "model/texte.h"

namespace vel {

namespace {

const QString MessageErreurInterpreteur =
    QStringLiteral("Erreur majeure d'exécution : Vérifier le fichier de configuration Trajet.ini.");

} // namespace

void Interpreteur::Executer_Actions()
{
    try {
        const Entier n = reglages.Nb_Robot;
        // The order matters: the steps change AngleEnCours and the Xm, Ym of all robots, so robot
        // 2 works with what robot 1 has just changed in the same tick.
        for (int i = 1; i <= n; ++i) {
            executerRobot(i);
            // A fatal error of a drawing called at the end of the run ends everything.
            if (sortie.programmeTermine())
                return;
        }
    } catch (const std::exception &) {
        sortie.finFatale(MessageErreurInterpreteur);
    }
}

void Interpreteur::executerRobot(int i)
{
    verifierIndiceRobot(i);
    const CodeAction &code = etat.Act_Encours[i];
    const Entier p = etat.Par_Encours[i];

    if (code == codes::Fin)
        return;
    if (code == codes::Aucun) {
        // Taking a move uses up the robot's tick; its first step comes with the next pass.
        prendreActionSuivante(i);
        return;
    }
    const GenreAction g = genreAction(code);
    ReglesPas regles(etat, robots, modele, reglages.Coeff, reglages.Nb_Robot, AngleEnCours, sortie);
    switch (g.regle) {
    case RegleAction::Pause:
        regles.Attendre(p, i);
        return;
    case RegleAction::Droit:
        // The direction comes from the code: with a negative sens, a parameter of 50 reaches
        // Avancer as -50.
        regles.Avancer(g.sens < 0 ? neg16(p) : p, i);
        return;
    case RegleAction::Rotation:
        regles.Tourner(g.sens < 0 ? neg16(p) : p, i);
        return;
    case RegleAction::Virage:
        regles.Virage(g.sens < 0 ? neg16(p) : p, etat.Par2_Encours[i], g.decalage, i);
        return;
    case RegleAction::Balise:
        regles.Balise(g.cote, i);
        return;
    case RegleAction::Aucune:
        break;
    }
    sortie.actionInconnue(QStringLiteral("Erreur : L'action ") + QString::number(etat.Num_Action[i]) + u' '
                          + code.texte() + QStringLiteral(" du robot ") + QString::number(i)
                          + QStringLiteral(" est inconnue !"));
}

void Interpreteur::prendreActionSuivante(int i)
{
    if (i == reglages.Mode_Tele) {
        sortie.attendreTelecommande();
    } else {
        etat.Num_Action[i] = add16(etat.Num_Action[i], 1);
        // After the last of 3 actions the number goes to 4, is brought back to 3 and the robot is
        // finished. An empty list finishes at once, at action 0.
        if (etat.Num_Action[i] > listes.nb_actions[i]) {
            etat.Num_Action[i] = listes.nb_actions[i];
            etat.Act_Encours[i] = codes::Fin;
        } else {
            const int k = etat.Num_Action[i];
            if (k < 0 || k > ActionsMax)
                throw ErreurExecution("Indice d'action hors des listes");
            const CodeAction &code = listes.action_code[i][k];
            etat.Act_Encours[i] = code;
            etat.Par_Encours[i] = listes.action_p1[i][k];
            etat.Par2_Encours[i] = listes.action_p2[i][k];
            if (genreAction(code).deplacement())
                sortie.carreauxAuDepart(i);
        }
    }
    // The progress keeps the overshoot of the finished move, which would otherwise shorten the
    // next one.
    etat.Avancement[i] = 0;
}

} // namespace vel
