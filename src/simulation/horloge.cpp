#include "simulation/horloge.h"

#include "simulation/ligne_etat.h"

#include <limits>

namespace vel {

namespace {

const QString MessageErreurHorloge =
    QStringLiteral("Erreur majeure d'exécution :   Vérifier le fichier de configuration Trajet.ini");

} // namespace

void HorlogeCourse::Timer_Timer()
{
    if (sortie.programmeTermine())
        return;
    try {
        const qint64 temps = qint64(course.Temps_Ecoule) + reglages.Coeff;
        if (temps > std::numeric_limits<qint32>::max() || temps < std::numeric_limits<qint32>::min())
            throw ErreurDepassement();
        course.Temps_Ecoule = static_cast<qint32>(temps);

        sortie.executerActions();
        if (sortie.programmeTermine())
            return;
        sortie.apresPas();
        if (reglages.affichageCourse)
            sortie.dessinerPas();
        if (sortie.programmeTermine())
            return;

        const bool fin = course.Temps_Ecoule > DureeMatch;
        if (!reglages.affichageCourse && !fin && minuterie.intervalle() != 0)
            return;
        // The unit is that of the move under way before the end of the
        // match turns robot 1's move into "FIN".
        const QString unite = uniteAvancement(etat);
        if (fin) {
            sortie.finDuMatch();
            if (sortie.programmeTermine())
                return;
        }
        // Written once more after the end, showing robot 1 at "FIN".
        sortie.ecrireMess(texteLigneEtat(course.Temps_Ecoule, etat, listes, course.AngleEnCours,
                                         course.nombreCarreauxComptes, unite));
    } catch (const std::exception &) {
        sortie.finFatale(MessageErreurHorloge);
    }
}

} // namespace vel
