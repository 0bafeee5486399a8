#include "simulation/simulateur.h"

#include "model/texte.h"

#include <cmath>

// The move interpreter: one step of every robot's move under way per tick,
// or the taking of its next move. Straight moves and turns shift the sensor
// frames of all robots along the one shared incidence.

namespace vel {

namespace {

const QString MessageErreurInterpreteur =
    QStringLiteral("Erreur majeure d'exécution : Vérifier le fichier de configuration Trajet.ini.");

} // namespace

void Simulateur::Executer_Actions()
{
    try {
        const Entier n = Nb_Robot;
        for (int i = 1; i <= n; ++i) {
            executerRobot(i);
            // A fatal error of a drawing called by Fin_Jeu ends everything.
            if (termine_)
                return;
        }
    } catch (const std::exception &) {
        erreurFatale(MessageErreurInterpreteur);
    }
}

void Simulateur::executerRobot(int i)
{
    verifierIndiceRobot(i);
    const CodeAction &code = etat.Act_Encours[i];
    const Entier p = etat.Par_Encours[i];

    if (code == codes::Fin)
        return;
    if (code == codes::Aucun) {
        prendreActionSuivante(i);
        return;
    }
    const GenreAction g = genreAction(code);
    switch (g.regle) {
    case RegleAction::Pause:
        Attendre(p, i);
        return;
    case RegleAction::Droit:
        Avancer(g.sens < 0 ? neg16(p) : p, i);
        return;
    case RegleAction::Rotation:
        Tourner(g.sens < 0 ? neg16(p) : p, i);
        return;
    case RegleAction::Virage:
        Virage(g.sens < 0 ? neg16(p) : p, etat.Par2_Encours[i], g.decalage, i);
        return;
    case RegleAction::Balise:
        Balise(g.cote, i);
        return;
    case RegleAction::Aucune:
        break;
    }
    messages_.information(QStringLiteral("Erreur : L'action ") + QString::number(etat.Num_Action[i]) + u' '
                          + code.texte() + QStringLiteral(" du robot ") + QString::number(i)
                          + QStringLiteral(" est inconnue !"));
    Fin_Jeu();
}

void Simulateur::prendreActionSuivante(int i)
{
    if (i == Mode_Tele) {
        // The driven robot's move is over: wait for the remote control.
        minuterie_.fixerIntervalle(0);
        if (tele_)
            tele_->Active_Desactive(true);
    } else {
        etat.Num_Action[i] = add16(etat.Num_Action[i], 1);
        if (etat.Num_Action[i] > listes.nb_actions[i]) {
            etat.Num_Action[i] = listes.nb_actions[i];
            etat.Act_Encours[i] = codes::Fin;
        } else {
            const int k = etat.Num_Action[i];
            if (k < 0 || k > ActionsMax)
                throw RuntimeError("Indice d'action hors des listes");
            const CodeAction &code = listes.action_code[i][k];
            etat.Act_Encours[i] = code;
            etat.Par_Encours[i] = listes.action_p1[i][k];
            etat.Par2_Encours[i] = listes.action_p2[i][k];
            if (genreAction(code).deplacement())
                predireCarreaux(i);
        }
    }
    etat.Avancement[i] = 0;
}

void Simulateur::Attendre(Entier duree, int i)
{
    etat.Avancement[i] = checkedFloat(double(etat.Avancement[i]) + Coeff);
    if (etat.Avancement[i] > duree)
        etat.Act_Encours[i] = codes::Aucun;
}

float Simulateur::finDeMouvement(float pas, float cible, int i)
{
    if (std::fabs(etat.Avancement[i]) >= std::fabs(cible)) {
        etat.Act_Encours[i] = codes::Aucun;
        // Land exactly on the target; the progress keeps its overshoot.
        return checkedFloat(double(float(cible - etat.Avancement[i])) + pas);
    }
    return pas;
}

void Simulateur::recalculerExtremite(int j, double cosIncidence, double sinIncidence)
{
    etat.Xextr[j] = checkedFloat(etat.Xm[j] + robots.extr_e3[j] * cosIncidence);
    etat.Yextr[j] = checkedFloat(etat.Ym[j] + robots.extr_e3[j] * sinIncidence);
}

QString Simulateur::lignePosition() const
{
    return QStringLiteral("Xm=") + formatZeroZero(etat.Xm[1]) + QStringLiteral(" Ym=") + formatZeroZero(etat.Ym[1])
        + QStringLiteral(" Xextr=") + formatZeroZero(etat.Xextr[1]) + QStringLiteral(" Yextr=")
        + formatZeroZero(etat.Yextr[1]);
}

void Simulateur::ecrireLignePosition()
{
    if (affichageCourse)
        fixerInfo(lignePosition());
}

void Simulateur::Avancer(Entier dist, int i)
{
    const float v = checkedFloat(double(Coeff) * robots.vitesse_lineaire[i]);
    float s = dist > 0 ? v : -v;

    const double theta = radians(AngleEnCours);
    const double c = std::cos(theta), sn = std::sin(theta);
    const Entier n = Nb_Robot;
    for (int j = 1; j <= n; ++j) {
        verifierIndiceRobot(j);
        etat.Xm[j] = checkedFloat(etat.Xm[j] + s * c);
        etat.Ym[j] = checkedFloat(etat.Ym[j] + s * sn);
        recalculerExtremite(j, c, sn);
    }
    ecrireLignePosition();

    etat.Avancement[i] = checkedFloat(double(etat.Avancement[i]) + s);
    s = finDeMouvement(s, dist, i);

    const double a = radians(etat.A_Robot[i]);
    etat.X_Robot[i] = checkedFloat(etat.X_Robot[i] + s * std::cos(a));
    etat.Y_Robot[i] = checkedFloat(etat.Y_Robot[i] + s * std::sin(a));
}

void Simulateur::fixerIncidence(float angle, int i)
{
    const float cap = etat.A_Robot[i];
    const float avancement = etat.Avancement[i];
    if (angle > 0) {
        if (angle == cap) {
            AngleEnCours = checkedFloat(double(avancement) + 1);
        } else {
            float a = cap;
            if (a < 0)
                a = checkedFloat(double(a) + 360);
            if (a == 360)
                a = 0;
            AngleEnCours = a;
        }
    } else {
        if (angle == avancement) {
            AngleEnCours = checkedFloat(double(avancement) + 1);
        } else {
            float a = cap;
            if (a > 360)
                a = checkedFloat(double(a) - 360);
            if (a == 360)
                a = 0;
            AngleEnCours = a;
        }
    }
}

void Simulateur::Tourner(Entier angle, int i)
{
    fixerIncidence(angle, i);
    const float vr = robots.vitesse_rotation[i];
    float s = angle > 0 ? checkedFloat(double(Coeff) * vr) : -checkedFloat(double(vr) * Coeff);

    const double theta = radians(AngleEnCours);
    const double c = std::cos(theta), sn = std::sin(theta);
    const Entier n = Nb_Robot;
    for (int j = 1; j <= n; ++j) {
        verifierIndiceRobot(j);
        recalculerExtremite(j, c, sn);
    }
    ecrireLignePosition();

    etat.Avancement[i] = checkedFloat(double(etat.Avancement[i]) + s);
    s = finDeMouvement(s, angle, i);
    etat.A_Robot[i] = checkedFloat(double(etat.A_Robot[i]) + s);
}

void Simulateur::Virage(Entier angle, Entier rayon, Entier decalage, int i)
{
    // The outer wheel, half a track beyond the radius, runs at the linear speed.
    const float demiVoie = checkedFloat(double(robots.axe_a3[i]) / 2 + rayon);
    if (demiVoie == 0)
        throw RuntimeError("Division par zéro");
    float w = checkedFloat(double(float(Coeff * robots.vitesse_lineaire[i])) / demiVoie);
    if (angle <= 0)
        w = -w;
    float d = checkedFloat(double(w) * 180 / 3.14159);

    etat.Avancement[i] = checkedFloat(double(etat.Avancement[i]) + d);
    d = finDeMouvement(d, angle, i);

    const float cap = etat.A_Robot[i];
    const double a0 = radians(checkedFloat(double(decalage) + cap));
    const double a1 = radians(checkedFloat(double(d) + cap + decalage));
    const double dx = -rayon * std::cos(a0) + rayon * std::cos(a1);
    const double dy = -rayon * std::sin(a0) + rayon * std::sin(a1);
    etat.X_Robot[i] = checkedFloat(etat.X_Robot[i] + dx);
    etat.Y_Robot[i] = checkedFloat(etat.Y_Robot[i] + dy);
    etat.A_Robot[i] = checkedFloat(double(cap) + d);

    const Entier n = Nb_Robot;
    for (int j = 1; j <= n; ++j) {
        verifierIndiceRobot(j);
        etat.Xm[j] = checkedFloat(etat.Xm[j] + dx);
        etat.Ym[j] = checkedFloat(etat.Ym[j] + dy);
    }
}

} // namespace vel
