#pragma once
// Layout of the main window around the table: from the screen size, the
// window's frame and the heights of the two status labels (all in twips)
// it finds the scale (twips per table unit) at which the whole table fits
// on the screen, and where the window, its controls and the logo go.

#include "model/num16.h"

#include <QSize>

namespace vel {

/// Window and control measures that the table layout starts from, in twips.
struct MesuresFenetre {
    double largeurFenetre = 0, hauteurFenetre = 0;   // outer size
    double largeurInterieure = 0, hauteurInterieure = 0;
    double hauteurMess = 0, hauteurInfo = 0;
    double largeurEcran = 0, hauteurEcran = 0;
    double largeurLogo = 0, hauteurLogo = 0;
    double dpi = 96;   // logical dots per inch of the screen
};

/// Where the layout puts the window and its controls (twips), and the
/// logo's top-left corner in table units.
struct Disposition {
    int largeurFenetre = 0, hauteurFenetre = 0;
    int largeurTable = 0, hauteurTable = 0;
    int hauteurMess = 0, hauteurInfo = 0;
    double xLogo = 0, yLogo = 0;
};

struct ResultatDisposition {
    Entier echelle = 0;
    Disposition disposition;
};

/// The scale and the layout for a table of largeur x longueur units.
/// Intermediate values are computed in wide integers: on screens of more
/// than 32767 twips the room left is larger than 16 bits can hold. The
/// scale is then lowered, if needed, to the largest one whose table and
/// window sizes still fit 16 bits, and is never below 1.
ResultatDisposition calculerDisposition(const MesuresFenetre &m, Entier largeur, Entier longueur);

/// The window's measures on a screen of `ecran` pixels at 96 DPI (15
/// twips a pixel), drawn at `dpi`: an inside of `interieur` twips in the
/// usual frame (120 x 405 twips), labels 255 twips high and a logo of 960
/// twips. The one fake screen of the program, its tools and its tests.
MesuresFenetre mesuresSurEcran(QSize ecran, double largeurInterieure, double hauteurInterieure, double dpi = 96);

/// Measures used when no window is plugged in: a 1920 x 1080 screen with
/// the inside of a 6400 x 10240 twips table and its two labels.
MesuresFenetre mesuresSansFenetre();

} // namespace vel
