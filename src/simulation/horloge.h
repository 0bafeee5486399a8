#pragma once
// The clock tick: simulated time, one interpreter pass, the repaint of what
// the robots covered, the end of the match and the status line of robot 1.
// It works over the run state and reaches the interpreter, the drawing and
// the run control through SortieHorloge, so that a match can be clocked
// without a simulator.

#include "model/robots.h"
#include "simulation/etat_simulateur.h"
#include "simulation/fin_programme.h"
#include "ui/services.h"

#include <QString>

namespace vel {

/// Hundredths of a second of a match; the tick that passes it ends the run.
constexpr qint32 DureeMatch = 9000;

/// What a tick asks of its owner.
class SortieHorloge : public FinProgramme {
public:
    /// One step of every robot.
    virtual void executerActions() = 0;
    /// The step is over, before anything is drawn.
    virtual void apresPas() = 0;
    /// Repaint of the redraw rectangle, then the robots at their new poses.
    virtual void dessinerPas() = 0;
    /// The match time is over: the run ends.
    virtual void finDuMatch() = 0;
    virtual void ecrireMess(const QString &texte) = 0;
};

class HorlogeCourse {
public:
    HorlogeCourse(EtatCourse &course, const ReglagesSimulation &reglages, const EtatRobots &etat,
                  const ListesActions &listes, const MinuteriePeriodique &minuterie, SortieHorloge &sortie)
        : course(course), reglages(reglages), etat(etat), listes(listes), minuterie(minuterie), sortie(sortie)
    {
    }

    /// One tick of the timer.
    void Timer_Timer();

private:
    EtatCourse &course;
    const ReglagesSimulation &reglages;
    const EtatRobots &etat;
    const ListesActions &listes;
    const MinuteriePeriodique &minuterie;
    SortieHorloge &sortie;
};

} // namespace vel
