#pragma once
// The main window's own state beside the table, robots and lists of moves,
// grouped by what it is for. Plain structs: the simulator owns one of each,
// and a unit that needs a group (the clock, the interpreter) takes it by
// reference, so that it can be tested with a group of its own.

#include "model/num16.h"
#include "model/robots.h"

#include <QString>

namespace vel {

/// The project and how a run is played: set at start-up, by the control
/// panel and by the remote control.
struct ReglagesSimulation {
    QString Nom_Projet = QStringLiteral("Defaut");
    Entier Nb_Robot = 1;
    /// The robot driven by the remote control, 0 for none.
    Entier Mode_Tele = 0;
    /// Hundredths of a second per tick: 1, or 5 with the light processing.
    Entier Coeff = 1;
    bool Option_AutoRedraw = false;
    bool Option_Horizontal = false;
    /// False: a run shows nothing while it goes (a match played for its
    /// numbers only): the ticks draw neither the table nor the robots, the
    /// position line is not written, and the status line is written only by
    /// the tick after which the timer has stopped.
    bool affichageCourse = true;
};

/// What a run changes besides the robots: the clock, the shared incidence
/// and the tiles counted under robot 1's tip.
struct EtatCourse {
    qint32 Temps_Ecoule = 0;
    float AngleEnCours = 0;
    Entier nombreCarreauxComptes = 0;
    bool nouvelleCouleurDetectee = false;
};

/// The table on the window: its scale, and the rectangle (table units) that
/// the next repaint covers, where the robots were drawn last.
struct MiseEnPageTable {
    Entier echelle = 0;
    Entier redessin_xmin = 0, redessin_xmax = 0, redessin_ymin = 0, redessin_ymax = 0;
};

/// Captions of the main window's labels, and whether the logo and the
/// title show (they do while no run is under way).
struct LegendesSimulateur {
    QString Mess = QStringLiteral("Stop     0 mn 00 s     ");
    QString Info;
    bool logoAffiche = true;
};

} // namespace vel
