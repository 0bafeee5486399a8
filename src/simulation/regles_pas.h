#pragma once
// The step rules of the moves under way: one step of a robot's pause,
// straight move, turn on the spot, curve or beacon alignment, over the
// robots' state and data. Straight moves, turns and beacon steps move every
// robot's sensor frame along the one shared incidence. The interpreter
// hands the unit what a step needs; the unit knows no window.

#include "model/modele_table.h"
#include "model/robots.h"

#include <cstdint>

namespace vel {

/// Where the diagnostic lines of the steps go.
class SortiePas {
public:
    virtual ~SortiePas() = default;
    /// Robot 1's sensor frame and tip changed.
    virtual void positionChangee() = 0;
    /// A beacon step measured its distances.
    virtual void mesureBalise(float d, float dmin, float d2) = 0;
};

class ReglesPas {
public:
    ReglesPas(EtatRobots &etat, const DonneesRobots &robots, const ModeleTable &modele, Entier Coeff,
              Entier Nb_Robot, float &AngleEnCours, SortiePas &sortie)
        : etat(etat), robots(robots), modele(modele), Coeff(Coeff), Nb_Robot(Nb_Robot), AngleEnCours(AngleEnCours),
          sortie(sortie)
    {
    }

    void Attendre(Entier duree, int i);
    void Avancer(Entier dist, int i);
    void Tourner(Entier angle, int i);
    void Virage(Entier angle, Entier rayon, Entier decalage, int i);
    /// cote: 1 right beacon, 2 left.
    void Balise(std::uint8_t cote, int i);

private:
    /// Places the tip of robot j along the incidence whose cosine and sine
    /// are given.
    void recalculerExtremite(int j, double cosIncidence, double sinIncidence);
    /// The tips of robots 1 to Nb_Robot along the incidence.
    void recalculerExtremites();
    /// Sets the incidence from robot i's heading before a turning step.
    void fixerIncidence(float angle, int i);
    /// End-of-move rule, after the step has been added to the progress;
    /// returns the step actually applied to the pose.
    float finDeMouvement(float pas, float cible, int i);

    EtatRobots &etat;
    const DonneesRobots &robots;
    const ModeleTable &modele;
    const Entier Coeff;
    const Entier Nb_Robot;
    float &AngleEnCours;
    SortiePas &sortie;
};

} // namespace vel
