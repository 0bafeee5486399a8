#pragma once
// The per-tick rows of a run for a spreadsheet or a plot: one row per tick
// and robot with the simulated time, the pose and the move under way, as
// comma-separated values with a point as decimal separator (whatever the
// user's locale), so that any tool reads them alike.

#include "model/robots.h"

#include <QStringList>
#include <QtGlobal>

namespace vel {

/// The header row.
QString enteteTrace();

/// Appends the rows of robots 1 to nbRobots at simulated time temps (in
/// hundredths of a second).
void ajouterLignesTrace(QStringList &lignes, qint32 temps, int nbRobots, const EtatRobots &etat);

} // namespace vel
