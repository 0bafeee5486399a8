#pragma once
// Reader of one robot file: the outline segments, turned into polar form
// around the rotation centre, the start pose, the speeds, the rotation
// centre and the tip. The simulator reads the nine files of a project in
// turn with it and carries the pole of the conversion from file to file.

#include "model/robots.h"

#include <QString>

namespace vel {

/// Centre of the last "A" record read during one loading of the robots:
/// the files that have none are converted around it.
struct PoleRobot {
    float cx = 0;
    float cy = 0;
};

/// Outcome of reading one file: on failure, the line to report (0 when the
/// file could not be opened, the number of lines for a conversion fault).
struct LectureFichier {
    bool echec = false;
    int ligneEchec = 0;
};

/// The polar form of (x, y) around (cx, cy): the distance, and the angle
/// in radians from the robot's forward direction (+y), positive toward -x.
void versPolaire(double x, double y, double cx, double cy, float &distance, float &angle);

/// Reads robot file n (1 to 9) into the robot data; the centre and the tip
/// also go into the working sensor frame. Values read before a failure stay.
LectureFichier lireFichierRobot(const QString &chemin, int n, DonneesRobots &robots, EtatRobots &etat,
                                PoleRobot &pole);

} // namespace vel
