#pragma once
// Layout of the main window around the table: from the screen size, the
// window's frame and the heights of the two status labels (all in twips)
// it finds the scale (twips per table unit) at which the whole table fits
// on the screen, and where the window, its controls and the logo go.

#include "model/num16.h"
#include "simulation/ports.h"

#include <QSize>

namespace vel {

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
