// The step rules on their own, without a simulator: a robot state, its
// data and a recording of the diagnostic lines.

#include "simulation/regles_pas.h"

#include <QtTest>

using namespace vel;

namespace {

struct SortieNotee : SortiePas {
    int positions = 0;
    int balises = 0;
    void positionChangee() override { ++positions; }
    void mesureBalise(float, float, float) override { ++balises; }
};

struct GroupesPas {
    EtatRobots etat{};
    DonneesRobots robots{};
    ModeleTable modele{};
    float incidence = 0;
    SortieNotee sortie;
    GroupesPas()
    {
        robots.vitesse_lineaire[1] = 2;
        robots.vitesse_rotation[1] = 3;
        robots.extr_e3[1] = 10;
        robots.axe_a3[1] = 20;
    }
    ReglesPas regles(Entier coeff = 1) { return ReglesPas(etat, robots, modele, coeff, 1, incidence, sortie); }
};

} // namespace

class TestReglesPas : public QObject {
    Q_OBJECT
private slots:
    // A straight move steps at the linear speed, lands on its target and
    // ends; each step writes the position line and moves the sensor frame.
    void avancerJusquALaCible()
    {
        GroupesPas b;
        b.etat.Act_Encours[1] = codes::Avance;
        int pas = 0;
        while (b.etat.Act_Encours[1] == codes::Avance && pas < 100) {
            b.regles().Avancer(7, 1);
            ++pas;
        }
        QCOMPARE(pas, 4);
        QCOMPARE(b.etat.X_Robot[1], 7.f);
        QCOMPARE(b.etat.Xm[1], 8.f);   // the frame moved by every full step, the overshoot included
        QCOMPARE(b.etat.Xextr[1], 18.f);
        QCOMPARE(b.sortie.positions, 4);
        QVERIFY(b.etat.Act_Encours[1].estVide());
    }

    // A pause counts Coeff hundredths per step; a curve of zero half-track
    // divides by zero, which is a run-time fault.
    void pauseEtVirageImpossible()
    {
        GroupesPas b;
        b.etat.Act_Encours[1] = codes::Pause;
        for (int k = 0; k < 3; ++k)
            b.regles(5).Attendre(14, 1);
        QVERIFY(b.etat.Act_Encours[1].estVide());
        QCOMPARE(b.etat.Avancement[1], 15.f);

        b.robots.axe_a3[1] = -20;
        b.etat.Act_Encours[1] = codes::VirAvDr;
        QVERIFY_THROWS_EXCEPTION(ErreurExecution, b.regles().Virage(90, 10, 90, 1));
    }

    // A beacon step turns the robot and reports its distances.
    void pasDeBalise()
    {
        GroupesPas b;
        b.modele.BaliseDroite.x = 100;
        b.modele.BaliseDroite.y = 100;
        b.regles().Balise(1, 1);
        QCOMPARE(b.etat.Act_Encours[1], codes::BD);
        QVERIFY(b.etat.A_Robot[1] < 0);
        QCOMPARE(b.sortie.balises, 1);
    }
};

QTEST_GUILESS_MAIN(TestReglesPas)
#include "test_regles_pas.moc"
