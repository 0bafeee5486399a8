#pragma once
// What the additions that follow a run (warnings, traces) read of the
// simulator, and where they draw: the simulator is one, a test can be
// another.

#include "model/modele_table.h"
#include "model/robots.h"
#include "play_area/image_table.h"
#include "simulation/etat_simulateur.h"
#include "simulation/observateur_course.h"
#include "ui/surface_dessin.h"

namespace vel {

class SourceCourse {
public:
    virtual const ReglagesSimulation &reglages() const = 0;
    virtual const ModeleTable &modele() const = 0;
    virtual const DonneesRobots &robots() const = 0;
    virtual const ListesActions &listes() const = 0;
    virtual const EtatRobots &etat() const = 0;
    virtual const EtatCourse &course() const = 0;
    /// The surface the table is drawn on, and its image kept between ticks.
    virtual SurfaceDessin &surface() = 0;
    virtual ImageTable &imageTable() = 0;
    /// Plugs in the observer of its runs, or none.
    virtual void brancherObservateur(ObservateurCourse *o) = 0;

protected:
    ~SourceCourse() = default;
};

} // namespace vel
