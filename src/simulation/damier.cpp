#include "simulation/damier.h"

#include <algorithm>
#include <cmath>

// The checkerboard under the table and the tile count predicted along the
// path of the tip at the start of each move.

namespace vel {

namespace {

constexpr int ColonnesDamier = DamierCarreaux::Colonnes;
constexpr int RangeesDamier = DamierCarreaux::Rangees;
/// The walker's step counter is 16-bit: a walk that never meets its end
/// point (an incidence leading away from it) stops at this step instead of
/// overflowing.
constexpr Entier PasMaximum = 32767;

} // namespace

void DamierCarreaux::initDamier()
{
    for (int c = 0; c < ColonnesDamier; ++c)
        Lignes_X[c] = static_cast<Entier>(CoteCarreau * c);
    for (int r = 0; r < RangeesDamier; ++r)
        Lignes_Y[r] = static_cast<Entier>(CoteCarreau * r);
    for (int c = 0; c < ColonnesDamier; ++c)
        for (int r = 0; r < RangeesDamier; ++r)
            Damier[c][r] = (c + r) % 2 == 0;
}

void DamierCarreaux::detecterCouleur(std::uint8_t I, std::uint8_t j, bool &nouvelle, bool &Couleur) const
{
    if (I >= Damier.size() || j >= Damier[0].size())
        throw ErreurExecution("Case du damier hors du tableau");
    if (Damier[I][j] != Couleur) {
        nouvelle = true;
        Couleur = Damier[I][j];
    } else {
        nouvelle = false;
    }
}

int DamierCarreaux::colonne(float x) const
{
    for (int c = 0; c < ColonnesDamier - 1; ++c)
        if (Lignes_X[c] < x && x < Lignes_X[c] + CoteCarreau)
            return c;
    return ColonnesDamier - 1;
}

int DamierCarreaux::rangee(float y) const
{
    for (int r = 0; r < RangeesDamier - 1; ++r)
        if (Lignes_Y[r] < y && y < Lignes_Y[r] + CoteCarreau)
            return r;
    return RangeesDamier - 1;
}

namespace {

/// The walker's coordinate v(k) = float(v0 + k * pas) only ever meets the
/// tile search and the stop condition through strict comparisons with a
/// few thresholds. Returns the largest step K >= k up to which v stays on
/// the same side of all of them as at step k (where it is `courant`), so
/// that the steps up to K can change neither the tile nor the condition.
/// The margin keeps the float rounding on the safe side; the steps near a
/// threshold are walked one by one.
int sautSansChangement(double v0, double pas, float courant, const float *seuils, int nbSeuils, int k)
{
    if (pas == 0.0)
        return PasMaximum;
    if (!std::isfinite(courant))
        return k;
    bool trouve = false;
    float borne = 0;
    for (int n = 0; n < nbSeuils; ++n) {
        const float t = seuils[n];
        if (t == courant)
            return k;
        const bool devant = pas > 0 ? t > courant : t < courant;
        if (devant && (!trouve || (pas > 0 ? t < borne : t > borne))) {
            borne = t;
            trouve = true;
        }
    }
    if (!trouve || !std::isfinite(borne))
        return PasMaximum;
    const double marge = 4.0 * (std::nextafter(std::fabs(borne), INFINITY) - std::fabs(borne)) + 1e-6;
    const double kLimite = pas > 0 ? (borne - marge - v0) / pas : (v0 - borne - marge) / -pas;
    if (!(kLimite > k + 2.0))
        return k;
    if (kLimite > PasMaximum + 2.0)
        return PasMaximum;
    return std::max(k, static_cast<int>(std::floor(kLimite)) - 1);
}

} // namespace

void DamierCarreaux::compter(float X_depart, float Y_depart, float X_arrivee, float Y_arrivee, float incidence,
                             Entier &nombre, bool &nouvelle) const
{
    // Everything the column and row searches and the stop condition compare with.
    std::array<float, 2 * (ColonnesDamier - 1) + 1> seuilsX{};
    std::array<float, 2 * (RangeesDamier - 1) + 1> seuilsY{};
    for (int c = 0; c < ColonnesDamier - 1; ++c) {
        seuilsX[2 * c] = Lignes_X[c];
        seuilsX[2 * c + 1] = float(Lignes_X[c] + CoteCarreau);
    }
    seuilsX.back() = X_arrivee;
    for (int r = 0; r < RangeesDamier - 1; ++r) {
        seuilsY[2 * r] = Lignes_Y[r];
        seuilsY[2 * r + 1] = float(Lignes_Y[r] + CoteCarreau);
    }
    seuilsY.back() = Y_arrivee;

    nouvelle = false;
    Entier k = 0;
    float x = X_depart, y = Y_depart;
    bool Couleur = Damier[colonne(x)][rangee(y)];

    // The walker follows the incidence, whatever the direction of the end point.
    const double theta = radians(incidence);
    const double c = std::cos(theta), s = std::sin(theta);
    while (x < X_arrivee || y < Y_arrivee) {
        detecterCouleur(static_cast<std::uint8_t>(colonne(x)), static_cast<std::uint8_t>(rangee(y)), nouvelle,
                        Couleur);
        if (nouvelle) {
            nouvelle = false;
            nombre = add16(nombre, 1);
        }
        if (k == PasMaximum)
            break;
        // Steps that stay inside the same tile, with the condition unchanged,
        // would count nothing: go straight to the last of them.
        const int saut = std::min(sautSansChangement(X_depart, c, x, seuilsX.data(), int(seuilsX.size()), k),
                                  sautSansChangement(Y_depart, s, y, seuilsY.data(), int(seuilsY.size()), k));
        k = saut > k ? static_cast<Entier>(saut) : static_cast<Entier>(k + 1);
        x = static_cast<float>(X_depart + k * c);
        y = static_cast<float>(Y_depart + k * s);
    }
}

void predireCarreaux(const DamierCarreaux &damier, const EtatRobots &etat, int i, EtatCourse &course)
{
    const float x0 = etat.Xextr[1], y0 = etat.Yextr[1];
    const CodeAction &code = etat.Act_Encours[i];
    const Entier p = etat.Par_Encours[i];
    float xa, ya;
    const GenreAction g = genreAction(code);
    if (g.regle == RegleAction::Virage) {
        const float e = g.decalage;
        const Entier R = etat.Par2_Encours[i];
        const double a0 = radians(verifieFloat(double(etat.A_Robot[i]) + e));
        const double a1 = radians(verifieFloat(double(p) + etat.A_Robot[i] + e));
        xa = verifieFloat(x0 - R * std::cos(a0) + R * std::cos(a1));
        ya = verifieFloat(y0 - R * std::sin(a0) + R * std::sin(a1));
    } else {
        const double theta = radians(course.AngleEnCours);
        xa = verifieFloat(x0 + p * std::cos(theta));
        ya = verifieFloat(y0 + p * std::sin(theta));
    }
    damier.compter(x0, y0, xa, ya, course.AngleEnCours, course.nombreCarreauxComptes, course.nouvelleCouleurDetectee);
}

Entier carreauxPrevus(const DamierCarreaux &damier, EtatRobots etat, EtatCourse course, const DonneesRobots &robots,
                      Entier nbRobots, bool depart, int I, const CodeAction &code, Entier Par, Entier Par2)
{
    if (depart) {
        course.nombreCarreauxComptes = 0;
        if (nbRobots >= 1) {
            course.AngleEnCours = 0;
            etat.Xextr[1] = robots.extr_x_fichier[1];
            etat.Yextr[1] = robots.extr_y_fichier[1];
        }
        if (I <= nbRobots)
            etat.A_Robot[I] = robots.angle_init[I];
    }
    if (genreAction(code).deplacement()) {
        etat.Act_Encours[I] = code;
        etat.Par_Encours[I] = Par;
        etat.Par2_Encours[I] = Par2;
        predireCarreaux(damier, etat, I, course);
    }
    return course.nombreCarreauxComptes;
}

} // namespace vel
