#include "simulation/simulateur.h"

#include "model/texte.h"
#include "simulation/ligne_etat.h"

#include <cmath>
#include <limits>

// The clock tick: simulated time, one interpreter pass, the partial repaint,
// the end of the match and the status line of robot 1.

namespace vel {

namespace {

const QString MessageErreurHorloge =
    QStringLiteral("Erreur majeure d'exécution :   Vérifier le fichier de configuration Trajet.ini");

/// Hundredths of a second of a match; the tick that passes it ends the run.
constexpr qint32 DureeMatch = 9000;

} // namespace

const QString &Simulateur::uniteEtat() const { return uniteAvancement(etat); }

QString Simulateur::ligneEtat(const QString &unite) const
{
    return texteLigneEtat(course.Temps_Ecoule, etat, listes, course.AngleEnCours, course.nombreCarreauxComptes, unite);
}

void Simulateur::Timer_Timer()
{
    if (termine_)
        return;
    try {
        const qint64 temps = qint64(course.Temps_Ecoule) + reglages.Coeff;
        if (temps > std::numeric_limits<qint32>::max() || temps < std::numeric_limits<qint32>::min())
            throw ErreurDepassement();
        course.Temps_Ecoule = static_cast<qint32>(temps);

        Executer_Actions();
        if (termine_)
            return;
        if (observateur_)
            observateur_->apresPas();
        if (reglages.affichageCourse) {
            Dessine_Table();
            Dessine_Robot();
        }
        if (termine_)
            return;

        const bool finDuMatch = course.Temps_Ecoule > DureeMatch;
        if (!reglages.affichageCourse && !finDuMatch && minuterie_.intervalle() != 0)
            return;
        // The unit is that of the move under way before the end of the
        // match turns robot 1's move into "FIN".
        const QString unite = uniteEtat();
        if (finDuMatch) {
            Fin_Jeu();
            if (termine_)
                return;
        }
        // Written once more after the end, showing robot 1 at "FIN".
        fixerMess(ligneEtat(unite));
    } catch (const std::exception &) {
        erreurFatale(MessageErreurHorloge);
    }
}

} // namespace vel
