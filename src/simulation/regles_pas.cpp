/*
 * Computes one tick of a wait, a straight line, a turn, a curve or a beacon alignment for robot i.
 * A step adds its increment to Avancement, then compares it with the target and sets codes::Aucun
 * once the move is over. The pose belongs to robot i alone, but the incidence AngleEnCours is
 * shared, and straight lines and curves shift the Xm, Ym of all robots.
 */
#include "simulation/regles_pas.h"

#include "model/texte.h"

#include <cmath>

namespace vel {

namespace {

/// The largest turn of one beacon alignment step.
constexpr float PasBalise = static_cast<float>(5 * 3.14159 / 180);

} // namespace

// The comparison is strict, so a wait of 100 ends on the 101st tick with Coeff 1, and on the 21st
// with Coeff 5.
void ReglesPas::Attendre(Entier duree, int i)
{
    etat.Avancement[i] = verifieFloat(double(etat.Avancement[i]) + Coeff);
    if (etat.Avancement[i] > duree)
        etat.Act_Encours[i] = codes::Aucun;
}

// Must be called after pas has been added to Avancement. For a target of 10 in steps of 3, the
// fourth step brings the progress to 12 and returns 10 - 12 + 3 = 1, so the robot has moved 9 + 1
// = 10. Negative targets work alike, and a target of 0 returns 0, ending the move without any
// displacement.
float ReglesPas::finDeMouvement(float pas, float cible, int i)
{
    if (std::fabs(etat.Avancement[i]) >= std::fabs(cible)) {
        etat.Act_Encours[i] = codes::Aucun;
        // Land exactly on the target; the progress keeps its overshoot.
        return verifieFloat(double(float(cible - etat.Avancement[i])) + pas);
    }
    return pas;
}

// Places the end point at distance extr_e3 from (Xm, Ym) in the direction of the incidence.
void ReglesPas::recalculerExtremite(int j, double cosIncidence, double sinIncidence)
{
    etat.Xextr[j] = verifieFloat(etat.Xm[j] + robots.extr_e3[j] * cosIncidence);
    etat.Yextr[j] = verifieFloat(etat.Ym[j] + robots.extr_e3[j] * sinIncidence);
}

void ReglesPas::recalculerExtremites()
{
    const double theta = radians(AngleEnCours);
    const double c = std::cos(theta), sn = std::sin(theta);
    const Entier n = Nb_Robot;
    for (int j = 1; j <= n; ++j) {
        verifierIndiceRobot(j);
        recalculerExtremite(j, c, sn);
    }
}

void ReglesPas::Avancer(Entier dist, int i)
{
    const float v = verifieFloat(double(Coeff) * robots.vitesse_lineaire[i]);
    float s = dist > 0 ? v : -v;

    const double theta = radians(AngleEnCours);
    const double c = std::cos(theta), sn = std::sin(theta);
    const Entier n = Nb_Robot;
    // These points move along the shared incidence by the full step; the shortening by
    // finDeMouvement comes later and applies to the pose, which follows the robot's own heading.
    for (int j = 1; j <= n; ++j) {
        verifierIndiceRobot(j);
        etat.Xm[j] = verifieFloat(etat.Xm[j] + s * c);
        etat.Ym[j] = verifieFloat(etat.Ym[j] + s * sn);
        recalculerExtremite(j, c, sn);
    }
    sortie.positionChangee();

    etat.Avancement[i] = verifieFloat(double(etat.Avancement[i]) + s);
    s = finDeMouvement(s, dist, i);

    const double a = radians(etat.A_Robot[i]);
    etat.X_Robot[i] = verifieFloat(etat.X_Robot[i] + s * std::cos(a));
    etat.Y_Robot[i] = verifieFloat(etat.Y_Robot[i] + s * std::sin(a));
}

// Otherwise than in the two equality cases, the incidence is the robot's heading corrected by at
// most one turn: for a positive angle -90 becomes 270, for the others 450 becomes 90, and 360
// becomes 0 in both.
void ReglesPas::fixerIncidence(float angle, int i)
{
    const float cap = etat.A_Robot[i];
    const float avancement = etat.Avancement[i];
    if (angle > 0) {
        if (angle == cap) {
            AngleEnCours = verifieFloat(double(avancement) + 1);
        } else {
            float a = cap;
            if (a < 0)
                a = verifieFloat(double(a) + 360);
            if (a == 360)
                a = 0;
            AngleEnCours = a;
        }
    } else {
        if (angle == avancement) {
            AngleEnCours = verifieFloat(double(avancement) + 1);
        } else {
            float a = cap;
            if (a > 360)
                a = verifieFloat(double(a) - 360);
            if (a == 360)
                a = 0;
            AngleEnCours = a;
        }
    }
}

void ReglesPas::Tourner(Entier angle, int i)
{
    // Reads the heading and progress as they were before this step, and has to precede
    // recalculerExtremites, which uses the new incidence.
    fixerIncidence(angle, i);
    const float vr = robots.vitesse_rotation[i];
    float s = angle > 0 ? verifieFloat(double(Coeff) * vr) : -verifieFloat(double(vr) * Coeff);

    recalculerExtremites();
    sortie.positionChangee();

    etat.Avancement[i] = verifieFloat(double(etat.Avancement[i]) + s);
    s = finDeMouvement(s, angle, i);
    etat.A_Robot[i] = verifieFloat(double(etat.A_Robot[i]) + s);
}

void ReglesPas::Virage(Entier angle, Entier rayon, Entier decalage, int i)
{
    // The outer wheel, half a track beyond the radius, runs at the linear speed.
    const float demiVoie = verifieFloat(double(robots.axe_a3[i]) / 2 + rayon);
    // Reached with no track and no radius, or with a negative radius that cancels half the track,
    // such as 20 / 2 - 10.
    if (demiVoie == 0)
        throw ErreurExecution("Division par zéro");
    // With a track of 20, a radius of 30 and 2 units travelled per tick, this is 2 / 40 = 0.05
    // radian, or about 2.86 degrees in d.
    float w = verifieFloat(double(float(Coeff * robots.vitesse_lineaire[i])) / demiVoie);
    if (angle <= 0)
        w = -w;
    float d = verifieFloat(double(w) * 180 / 3.14159);

    etat.Avancement[i] = verifieFloat(double(etat.Avancement[i]) + d);
    d = finDeMouvement(d, angle, i);

    const float cap = etat.A_Robot[i];
    // The robot lies on a circle at angle cap + decalage, and its displacement is the difference
    // between two points of it. For a radius of 10, a heading of 0, a decalage of -90 and a d of
    // 90, the angles are -90 and 0, giving dx = 10 and dy = 10.
    const double a0 = radians(verifieFloat(double(decalage) + cap));
    const double a1 = radians(verifieFloat(double(d) + cap + decalage));
    const double dx = -rayon * std::cos(a0) + rayon * std::cos(a1);
    const double dy = -rayon * std::sin(a0) + rayon * std::sin(a1);
    etat.X_Robot[i] = verifieFloat(etat.X_Robot[i] + dx);
    etat.Y_Robot[i] = verifieFloat(etat.Y_Robot[i] + dy);
    etat.A_Robot[i] = verifieFloat(double(cap) + d);

    const Entier n = Nb_Robot;
    for (int j = 1; j <= n; ++j) {
        verifierIndiceRobot(j);
        etat.Xm[j] = verifieFloat(etat.Xm[j] + dx);
        etat.Ym[j] = verifieFloat(etat.Ym[j] + dy);
    }
}

void ReglesPas::Balise(std::uint8_t cote, int i)
{
    // The progress restarts at each step because the alignment has no target angle: it goes on
    // until the distances below agree.
    etat.Avancement[i] = 0;

    recalculerExtremites();

    const float g = cote == 1 ? -PasBalise : PasBalise;
    etat.Act_Encours[i] = cote == 1 ? codes::BD : codes::BG;
    fixerIncidence(g, i);
    const float vr = robots.vitesse_rotation[i];
    float s = g > 0 ? verifieFloat(double(Coeff) * vr) : -verifieFloat(double(vr) * Coeff);
    etat.Avancement[i] = verifieFloat(double(etat.Avancement[i]) + s);
    // Limits the turn to PasBalise, about 0.087: a step of 1 becomes 0.087 - 1 + 1.
    if (std::fabs(g) <= std::fabs(etat.Avancement[i]))
        s = verifieFloat(double(float(g - etat.Avancement[i])) + s);
    etat.A_Robot[i] = verifieFloat(double(etat.A_Robot[i]) + s);

    const BaliseTable &balise = cote == 1 ? modele.BaliseDroite : modele.BaliseGauche;
    const float bx = balise.x, by = balise.y;
    const auto carre = [](double v) { return v * v; };
    const float d = verifieFloat(std::sqrt(carre(double(by) - etat.Yextr[i]) + carre(double(etat.Xextr[i]) - bx)));
    const float dmin = verifieFloat(std::sqrt(carre(double(by) - etat.Ym[i]) + carre(double(etat.Xm[i]) - bx)));
    const float d2 = verifieFloat(double(d) + robots.extr_e3[i]);

    sortie.mesureBalise(d, dmin, d2);

    // The distance to the beacon through the end point equals the direct one only when that point
    // lies on the line to the beacon: 40 + 10 against 50. Both are rounded, as exact equality of
    // floats would hardly ever occur.
    if (arrondiDeuxDecimales(dmin) == arrondiDeuxDecimales(d2))
        etat.Act_Encours[i] = codes::Aucun;
}

} // namespace vel
