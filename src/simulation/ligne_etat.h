#pragma once
// The status line of a run: robot 1's move under way, its progress, the
// incidence and the tiles counted, after the elapsed time.

#include "model/robots.h"

#include <QString>

namespace vel {

/// The unit of robot 1's progress, chosen on its code with the spaces
/// around it removed.
const QString &uniteAvancement(const EtatRobots &etat);

QString texteLigneEtat(qint32 Temps_Ecoule, const EtatRobots &etat, const ListesActions &listes, float AngleEnCours,
                       Entier nombreCarreauxComptes, const QString &unite);

} // namespace vel
