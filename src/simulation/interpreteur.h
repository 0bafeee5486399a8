#pragma once
// The move interpreter: once per tick, for robots 1 to Nb_Robot in turn,
// either the taking of the robot's next move from its list or one step of
// the move under way by the step rules of ReglesPas. It works over the
// robots' state and lists and reaches the rest (the remote control, the
// tile prediction, the end of the run or of the program) through
// SortieInterpreteur, so that it can be played without a simulator.

#include "model/modele_table.h"
#include "model/robots.h"
#include "simulation/etat_simulateur.h"
#include "simulation/fin_programme.h"
#include "simulation/regles_pas.h"

#include <QString>

namespace vel {

/// What the interpreter asks of its owner, besides the steps' diagnostic
/// lines.
class SortieInterpreteur : public SortiePas, public FinProgramme {
public:
    /// The driven robot's move is over: no more ticks until the remote
    /// control gives the next one, whose buttons become usable again.
    virtual void attendreTelecommande() = 0;
    /// Robot i has just taken a move that goes somewhere: the tiles it will
    /// cross are predicted.
    virtual void carreauxAuDepart(int i) = 0;
    /// Robot i's move under way is unknown: the message is shown and the
    /// run ends.
    virtual void actionInconnue(const QString &message) = 0;
};

class Interpreteur {
public:
    Interpreteur(EtatRobots &etat, const DonneesRobots &robots, const ModeleTable &modele,
                 const ListesActions &listes, const ReglagesSimulation &reglages, float &AngleEnCours,
                 SortieInterpreteur &sortie)
        : etat(etat), robots(robots), modele(modele), listes(listes), reglages(reglages),
          AngleEnCours(AngleEnCours), sortie(sortie)
    {
    }

    /// One pass over every robot. A run-time error of a step or of the tile
    /// prediction ends the program with the interpreter's message.
    void Executer_Actions();

private:
    /// One step of robot i's move under way, or the taking of its next one.
    void executerRobot(int i);
    void prendreActionSuivante(int i);

    EtatRobots &etat;
    const DonneesRobots &robots;
    const ModeleTable &modele;
    const ListesActions &listes;
    const ReglagesSimulation &reglages;
    float &AngleEnCours;
    SortieInterpreteur &sortie;
};

} // namespace vel
