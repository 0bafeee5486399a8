#include "simulation/simulateur.h"

#include <cmath>

// The checkerboard under the table and the tile count predicted along the
// path of the tip at the start of each move.

namespace vel {

namespace {

constexpr int ColonnesDamier = 7;
constexpr int RangeesDamier = 10;
constexpr int CoteCarreau = 30;
/// The walker's step counter is 16-bit: a walk that never meets its end
/// point (an incidence leading away from it) stops at this step instead of
/// overflowing.
constexpr Entier PasMaximum = 32767;

} // namespace

void Simulateur::initDamier()
{
    for (int c = 0; c < ColonnesDamier; ++c)
        Lignes_X[c] = static_cast<Entier>(CoteCarreau * c);
    for (int r = 0; r < RangeesDamier; ++r)
        Lignes_Y[r] = static_cast<Entier>(CoteCarreau * r);
    for (int c = 0; c < ColonnesDamier; ++c)
        for (int r = 0; r < RangeesDamier; ++r)
            Damier[c][r] = (c + r) % 2 == 0;
}

void Simulateur::detecterCouleur(std::uint8_t I, std::uint8_t j, bool &nouvelle, bool &Couleur)
{
    if (I >= Damier.size() || j >= Damier[0].size())
        throw RuntimeError("Case du damier hors du tableau");
    if (Damier[I][j] != Couleur) {
        nouvelle = true;
        Couleur = Damier[I][j];
    } else {
        nouvelle = false;
    }
}

// A point on an edge or off the board falls in the last column or row.
int Simulateur::colonneDamier(float x) const
{
    for (int c = 0; c < ColonnesDamier - 1; ++c)
        if (Lignes_X[c] < x && x < Lignes_X[c] + CoteCarreau)
            return c;
    return ColonnesDamier - 1;
}

int Simulateur::rangeeDamier(float y) const
{
    for (int r = 0; r < RangeesDamier - 1; ++r)
        if (Lignes_Y[r] < y && y < Lignes_Y[r] + CoteCarreau)
            return r;
    return RangeesDamier - 1;
}

void Simulateur::calculer_nbre_carreaux(float X_depart, float Y_depart, float X_arrivee, float Y_arrivee)
{
    nouvelleCouleurDetectee = false;
    Entier k = 0;
    float x = X_depart, y = Y_depart;
    bool Couleur = Damier[colonneDamier(x)][rangeeDamier(y)];

    // The walker follows the incidence, whatever the direction of the end point.
    const double theta = radians(AngleEnCours);
    const double c = std::cos(theta), s = std::sin(theta);
    while (x < X_arrivee || y < Y_arrivee) {
        detecterCouleur(static_cast<std::uint8_t>(colonneDamier(x)), static_cast<std::uint8_t>(rangeeDamier(y)),
                        nouvelleCouleurDetectee, Couleur);
        if (nouvelleCouleurDetectee) {
            nouvelleCouleurDetectee = false;
            nombreCarreauxComptes = add16(nombreCarreauxComptes, 1);
        }
        if (k == PasMaximum)
            break;
        ++k;
        x = static_cast<float>(X_depart + k * c);
        y = static_cast<float>(Y_depart + k * s);
    }
}

void Simulateur::predireCarreaux(int i)
{
    // Always from robot 1's tip, whichever robot starts the move.
    const float x0 = etat.Xextr[1], y0 = etat.Yextr[1];
    const CodeAction &code = etat.Act_Encours[i];
    const Entier p = etat.Par_Encours[i];
    float xa, ya;
    if (code == codes::VirAvDr || code == codes::VirAvGa || code == codes::VirArDr || code == codes::VirArGa) {
        const float e = (code == codes::VirArDr || code == codes::VirAvGa) ? -90.0f : 90.0f;
        const Entier R = etat.Par2_Encours[i];
        const double a0 = radians(checkedFloat(double(etat.A_Robot[i]) + e));
        const double a1 = radians(checkedFloat(double(p) + etat.A_Robot[i] + e));
        xa = checkedFloat(x0 - R * std::cos(a0) + R * std::cos(a1));
        ya = checkedFloat(y0 - R * std::sin(a0) + R * std::sin(a1));
    } else {
        const double theta = radians(AngleEnCours);
        xa = checkedFloat(x0 + p * std::cos(theta));
        ya = checkedFloat(y0 + p * std::sin(theta));
    }
    calculer_nbre_carreaux(x0, y0, xa, ya);
    if (panneau_)
        panneau_->fixerNbreCarreaux(QString::number(nombreCarreauxComptes));
}

} // namespace vel
