#include "simulation/simulateur.h"

#include "model/texte.h"

#include <cmath>

// Beacon alignment: the robot turns on the spot in small steps until its
// tip points at the beacon, that is until the centre, the tip and the
// beacon lie on one line.

namespace vel {

namespace {

/// The largest turn of one alignment step.
constexpr float PasBalise = static_cast<float>(5 * 3.14159 / 180);

} // namespace

void Simulateur::Balise(std::uint8_t cote, int i)
{
    etat.Avancement[i] = 0;

    {
        const double theta = radians(AngleEnCours);
        const double c = std::cos(theta), sn = std::sin(theta);
        const Entier n = Nb_Robot;
        for (int j = 1; j <= n; ++j) {
            verifierIndiceRobot(j);
            recalculerExtremite(j, c, sn);
        }
    }

    const float g = cote == 1 ? -PasBalise : PasBalise;
    etat.Act_Encours[i] = cote == 1 ? codes::BD : codes::BG;
    fixerIncidence(g, i);
    const float vr = robots.vitesse_rotation[i];
    float s = g > 0 ? checkedFloat(double(Coeff) * vr) : -checkedFloat(double(vr) * Coeff);
    etat.Avancement[i] = checkedFloat(double(etat.Avancement[i]) + s);
    if (std::fabs(g) <= std::fabs(etat.Avancement[i]))
        s = checkedFloat(double(float(g - etat.Avancement[i])) + s);
    etat.A_Robot[i] = checkedFloat(double(etat.A_Robot[i]) + s);

    const float bx = cote == 1 ? modele.X_BaliseDroite : modele.X_BaliseGauche;
    const float by = cote == 1 ? modele.y_BaliseDroite : modele.y_BaliseGauche;
    const auto carre = [](double v) { return v * v; };
    const float d = checkedFloat(std::sqrt(carre(double(by) - etat.Yextr[i]) + carre(double(etat.Xextr[i]) - bx)));
    const float dmin = checkedFloat(std::sqrt(carre(double(by) - etat.Ym[i]) + carre(double(etat.Xm[i]) - bx)));
    const float d2 = checkedFloat(double(d) + robots.extr_e3[i]);

    if (affichageCourse)
        fixerInfo(lignePosition() + QStringLiteral("d=") + formatZeroZero(d) + QStringLiteral(" dmin=")
                  + formatZeroZero(dmin) + QStringLiteral(" d2=") + formatZeroZero(d2));

    if (arrondiDeuxDecimales(dmin) == arrondiDeuxDecimales(d2))
        etat.Act_Encours[i] = codes::Aucun;
}

} // namespace vel
