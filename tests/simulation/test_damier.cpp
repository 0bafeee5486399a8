// The checkerboard, the tile walk and the prediction made when a move
// starts.

#include "piste.h"

#include <QRandomGenerator>
#include <cmath>

using namespace vel;
using namespace vel::test;

namespace {

/// The walk done the plain way, one step at a time, as a reference for the
/// simulator's walk, which jumps over the steps that cannot count.
int compterPasAPas(const DamierCarreaux &damier, float incidence, float x0, float y0, float x1, float y1)
{
    auto colonne = [&](float x) {
        for (int c = 0; c <= 5; ++c)
            if (damier.Lignes_X[c] < x && x < damier.Lignes_X[c] + 30)
                return c;
        return 6;
    };
    auto rangee = [&](float y) {
        for (int r = 0; r <= 8; ++r)
            if (damier.Lignes_Y[r] < y && y < damier.Lignes_Y[r] + 30)
                return r;
        return 9;
    };
    const double theta = radians(incidence);
    const double c = std::cos(theta), sn = std::sin(theta);
    bool couleur = damier.Damier[colonne(x0)][rangee(y0)];
    int n = 0;
    float x = x0, y = y0;
    for (int k = 0; x < x1 || y < y1; ++k) {
        const bool d = damier.Damier[colonne(x)][rangee(y)];
        if (d != couleur) {
            couleur = d;
            ++n;
        }
        if (k == 32767)
            break;
        x = float(x0 + (k + 1) * c);
        y = float(y0 + (k + 1) * sn);
    }
    return n;
}

/// The board as a loaded project has it.
DamierCarreaux damierInitialise()
{
    DamierCarreaux d;
    d.initDamier();
    return d;
}

} // namespace

class TestDamier : public QObject {
    Q_OBJECT

private slots:
    void damier();
    void marche_data();
    void marche();
    void marcheCommeLePasAPas();
    void prediction_data();
    void prediction();
};

void TestDamier::damier()
{
    DamierCarreaux d;
    d.Damier[7][3] = true;   // outside the board: rebuilding leaves it alone
    d.initDamier();
    QCOMPARE(d.Damier[7][3], true);
    QCOMPARE(d.Lignes_X[1], Entier(30));
    QCOMPARE(d.Lignes_X[6], Entier(180));
    QCOMPARE(d.Lignes_Y[9], Entier(270));
    QCOMPARE(d.Damier[0][0], true);
    QCOMPARE(d.Damier[1][0], false);
    QCOMPARE(d.Damier[6][9], false);
    QCOMPARE(d.Damier[6][8], true);
    QCOMPARE(d.Damier[0][10], false);

    bool couleur = true, nouvelle = true;
    d.detecterCouleur(0, 0, nouvelle, couleur);
    QVERIFY(!nouvelle && couleur);
    d.detecterCouleur(1, 0, nouvelle, couleur);
    QVERIFY(nouvelle && !couleur);
    QVERIFY_THROWS_EXCEPTION(ErreurExecution, d.detecterCouleur(8, 0, nouvelle, couleur));

    // The simulator's board after a start-up is that one, and it answers the same.
    Piste p;
    d.Damier[7][3] = false;
    QVERIFY(d.Lignes_X == p.s.damier().Lignes_X && d.Lignes_Y == p.s.damier().Lignes_Y
            && d.Damier == p.s.damier().Damier);
    QVERIFY_THROWS_EXCEPTION(ErreurExecution, p.s.detecterCouleur(8, 0, nouvelle, couleur));
}

void TestDamier::marche_data()
{
    QTest::addColumn<float>("incidence");
    QTest::addColumn<float>("x0");
    QTest::addColumn<float>("y0");
    QTest::addColumn<float>("x1");
    QTest::addColumn<float>("y1");
    QTest::addColumn<int>("attendu");
    QTest::newRow("incidence 0 sur deux bords") << 0.f << 15.f << 15.f << 75.f << 15.f << 2;
    QTest::newRow("fin derrière le départ") << 225.f << 100.f << 100.f << 50.f << 50.f << 0;
    QTest::newRow("longueur nulle") << 0.f << 15.f << 15.f << 15.f << 15.f << 0;
    // Off the columns (x > 180) the rows still count.
    QTest::newRow("dernière colonne, rangées vraies") << 90.f << 185.f << 15.5f << 185.f << 75.f << 2;
    // x = 30 falls in column 6, the colour of column 0, not that of column 1.
    QTest::newRow("point sur x = 30") << 0.f << 29.f << 15.f << 31.f << 15.f << 0;
    // Never meets its end point: stops after 32767 steps with what it counted.
    QTest::newRow("borné, fin jamais atteinte") << 359.99f << 15.5f << 15.f << 15.5f << 15.001f << 6;
    // Walks off the board to the left; column 6 has row 3's odd colour.
    QTest::newRow("borné, en s'éloignant") << 180.f << 100.5f << 100.5f << 101.f << 101.f << 3;
}

void TestDamier::marche()
{
    QFETCH(float, incidence);
    QFETCH(float, x0);
    QFETCH(float, y0);
    QFETCH(float, x1);
    QFETCH(float, y1);
    QFETCH(int, attendu);
    const DamierCarreaux d = damierInitialise();
    Entier nombre = 7;
    bool nouvelle = false;
    d.compter(x0, y0, x1, y1, incidence, nombre, nouvelle);
    QCOMPARE(nombre, Entier(7 + attendu));
    QCOMPARE(nouvelle, false);
    QCOMPARE(compterPasAPas(d, incidence, x0, y0, x1, y1), attendu);
}

// Starts on and off the grid lines, incidences along the axes and just off
// them, ends ahead and behind, walks that end and walks that are capped.
void TestDamier::marcheCommeLePasAPas()
{
    const DamierCarreaux d = damierInitialise();
    QRandomGenerator alea(20240607);
    const float incidences[] = {0, 90, 180, 270, 45, 30, 359.99f, 0.01f, 89.99f, 1, -45, 400};
    auto coordonnee = [&](int etendue) {
        switch (alea.bounded(3)) {
        case 0: return float(alea.bounded(-20, etendue));                    // often on a line
        case 1: return float(alea.bounded(-40, 2 * etendue)) / 2;            // halves
        default: return float(alea.generateDouble() * (etendue + 40) - 20);
        }
    };
    for (int n = 0; n < 600; ++n) {
        const float incidence =
            n % 3 == 0 ? float(alea.generateDouble() * 360) : incidences[n % std::size(incidences)];
        const float x0 = coordonnee(230), y0 = coordonnee(320);
        const float x1 = alea.bounded(4) == 0 ? x0 : coordonnee(230);
        const float y1 = alea.bounded(4) == 0 ? y0 : coordonnee(320);
        Entier nombre = 0;
        bool nouvelle = false;
        d.compter(x0, y0, x1, y1, incidence, nombre, nouvelle);
        const int attendu = compterPasAPas(d, incidence, x0, y0, x1, y1);
        if (nombre != attendu)
            QFAIL(qPrintable(QStringLiteral("incidence %1 from (%2, %3) to (%4, %5): %6 instead of %7")
                                 .arg(incidence)
                                 .arg(x0)
                                 .arg(y0)
                                 .arg(x1)
                                 .arg(y1)
                                 .arg(nombre)
                                 .arg(attendu)));
    }
}

void TestDamier::prediction_data()
{
    QTest::addColumn<int>("robot");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("p1");
    QTest::addColumn<int>("p2");
    QTest::addColumn<float>("incidence");
    QTest::addColumn<float>("xTip1");
    QTest::addColumn<float>("yTip1");
    QTest::addColumn<int>("attendu");
    // Robot 2's tip at (100, 100) would cross nothing.
    QTest::newRow("robot 2 depuis la pointe du robot 1") << 2 << "AVANCE" << 10 << 0 << 0.f << 25.5f << 15.f << 1;
    QTest::newRow("DROITE 90, tout droit selon l'incidence") << 1 << "DROITE" << 90 << 0 << 0.f << 15.5f << 15.f << 3;
    QTest::newRow("RECULE, valeur non inversée") << 1 << "RECULE" << 60 << 0 << 0.f << 15.5f << 15.f << 2;
    // End of the curve (46.5, 46.2), walked along the incidence 30.
    QTest::newRow("VIRAVGA jusqu'au bout de la courbe") << 1 << "VIRAVGA" << 90 << 31 << 30.f << 15.5f << 15.2f << 3;
    // The centre on the other side puts the end behind the start.
    QTest::newRow("VIRAVDR, fin derrière") << 1 << "VIRAVDR" << 90 << 31 << 30.f << 15.5f << 15.2f << 0;
}

void TestDamier::prediction()
{
    QFETCH(int, robot);
    QFETCH(QString, code);
    QFETCH(int, p1);
    QFETCH(int, p2);
    QFETCH(float, incidence);
    QFETCH(float, xTip1);
    QFETCH(float, yTip1);
    QFETCH(int, attendu);
    // Tips between whole numbers and a move under way set by hand: the
    // prediction itself, on its groups (the panel's count is the
    // simulator's, checked by the clock's tests).
    Piste p(2);
    EtatRobots etat = p.s.etat();
    EtatCourse course = p.s.course();
    etat.Xextr[1] = xTip1;
    etat.Yextr[1] = yTip1;
    etat.Xextr[2] = 100;
    etat.Yextr[2] = 100;
    etat.A_Robot[robot] = 0;
    course.AngleEnCours = incidence;
    etat.Act_Encours[robot] = CodeAction::depuis(code);
    etat.Par_Encours[robot] = Entier(p1);
    etat.Par2_Encours[robot] = Entier(p2);
    course.nombreCarreauxComptes = 4;
    predireCarreaux(p.s.damier(), etat, robot, course);
    QCOMPARE(course.nombreCarreauxComptes, Entier(4 + attendu));

    // A count at the end of its 16 bits: the tile crossed overflows it, an
    // error the interpreter turns into its fatal message.
    if (attendu > 0) {
        course.nombreCarreauxComptes = 32767;
        QVERIFY_THROWS_EXCEPTION(ErreurExecution, predireCarreaux(p.s.damier(), etat, robot, course));
    }
}

QTEST_GUILESS_MAIN(TestDamier)
#include "test_damier.moc"
