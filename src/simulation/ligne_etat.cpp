/*
 * Composes the status text of robot 1 from the run's state, without changing any of it. The unit
 * is passed in by the caller rather than read here, so it can be chosen before the end of the
 * match replaces the move's code.
 */
#include "simulation/ligne_etat.h"

#include "model/texte.h"

#include <cmath>

namespace vel {

const QString &uniteAvancement(const EtatRobots &etat)
{
    // Chosen on the code with its leading and trailing spaces removed.
    return texteUnite(genreAction(CodeAction::depuis(etat.Act_Encours[1].sansEspaces())).unite);
}

QString texteLigneEtat(qint32 Temps_Ecoule, const EtatRobots &etat, const ListesActions &listes, float AngleEnCours,
                       Entier nombreCarreauxComptes, const QString &unite)
{
    // Whole seconds, in 16 bits like every counter of the program.
    const Entier t = verifie16(Temps_Ecoule / 100);
    // A time of 7534 hundredths gives 75 whole seconds, shown as 1 mn 15 s.
    const int mn = t / 60;
    const int s = t % 60;
    const CodeAction &code = etat.Act_Encours[1];

    QString ligne;
    ligne.reserve(160);
    ligne += QStringLiteral("     Durée : ");
    ligne += QString::number(mn);
    ligne += QStringLiteral(" mn ");
    ligne += formatZeroZero(s);
    ligne += QStringLiteral(" s     Action ");
    ligne += QString::number(etat.Num_Action[1]);
    ligne += u'/';
    ligne += QString::number(listes.nb_actions[1]);
    ligne += QStringLiteral(" en cours : ");
    ligne += code.texte();
    ligne += QStringLiteral("  ");
    // The progress counts down from zero in a move with a negative target, so its magnitude is
    // shown; the parameter beside it keeps the sign it has in the list.
    ligne += formatZero(std::fabs(etat.Avancement[1]));
    ligne += u'/';
    ligne += QString::number(etat.Par_Encours[1]);
    ligne += u' ';
    ligne += unite;
    ligne += QStringLiteral(" Incidence:");
    ligne += texteFloat(AngleEnCours);
    ligne += QStringLiteral(" Nbre carreaux:");
    ligne += QString::number(nombreCarreauxComptes);
    return ligne;
}

} // namespace vel
