#pragma once
// Reader of one robot file: the outline segments, turned into polar form
// around the rotation centre, the start pose, the speeds, the rotation
// centre and the tip. The simulator reads the nine files of a project in
// turn with it and carries the pole of the conversion from file to file.

#include "files/ligne_config.h"
#include "model/robots.h"

#include <QString>

namespace vel {

/// Centre of the last "A" record read during one loading of the robots:
/// the files that have none are converted around it.
struct PoleRobot {
    float cx = 0;
    float cy = 0;
};

/// The polar form of (x, y) around (cx, cy): the distance, and the angle
/// in radians from the robot's forward direction (+y), positive toward -x.
void versPolaire(double x, double y, double cx, double cy, float &distance, float &angle);

/// Reads robot file n (1 to 9) into the robot data; the centre and the tip
/// also go into the working sensor frame. Values read before a failure stay.
/// A conversion fault is reported at the number of lines of the file.
LectureFichier lireFichierRobot(SystemeFichiers &systeme, const QString &chemin, int n, DonneesRobots &robots, EtatRobots &etat,
                                PoleRobot &pole);

} // namespace vel
