// Traced paths: the line behind a robot survives the partial repaints of
// the ticks, ends in the persistent image, and is cleared by a new run;
// with tracing off nothing is drawn.

#include "piste.h"
#include "simulation/suivi_course.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace vel;
using namespace vel::test;

namespace {

QRgb pixel(SurfaceDessin &t, const QImage &image, double x, double y)
{
    const QPointF p = t.versPixels(x, y);
    return image.pixel(static_cast<int>(p.x() + 0.5), static_cast<int>(p.y() + 0.5));
}

const QRgb Trace = versQColor(couleurs::Cyan).rgb();

} // namespace

class TestTracesTrajets : public QObject {
    Q_OBJECT

private slots:
    void traceSousLeRobot_data();
    void traceSousLeRobot();
    void quartDeTour();
    void arretEnCourse_data();
    void arretEnCourse();
    void couleurParRobot();
};

void TestTracesTrajets::traceSousLeRobot_data()
{
    QTest::addColumn<bool>("affichageRapide");
    QTest::addColumn<bool>("tracer");
    QTest::newRow("affichage rapide") << true << true;
    QTest::newRow("affichage lent") << false << true;
    QTest::newRow("sans trace") << true << false;
}

void TestTracesTrajets::traceSousLeRobot()
{
    QFETCH(bool, affichageRapide);
    QFETCH(bool, tracer);
    Piste p(1);
    Simulateur &s = p.s;
    // A square of side 20 about the reference point, which drives along
    // y = 110 from x = 50 to x = 110.
    const float coins[4][2] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    DonneesRobots r = s.robots();
    for (int k = 0; k < 8; ++k) {
        const float *c = coins[((k / 2) + (k % 2)) % 4];
        r.dist_point[1][k + 1] = std::hypot(c[0], c[1]);
        r.angle_point[1][k + 1] = std::atan2(-c[0], c[1]);
    }
    r.nb_points_robot[1] = 8;
    s.poserRobots(r);
    p.robot(1, 50, 110, 0);
    p.liste(1, {{"AVANCE", 60}});
    s.fixerAffichageRapide(affichageRapide);
    SuiviCourse suivi(s);
    suivi.activerTraces(tracer);

    s.Run_Jeu();
    p.jouer(1);
    const QRgb sol = pixel(s.surface(), s.surface().imageAffichee(), 85, 110);
    QVERIFY(sol != Trace);
    p.jouer(40);   // the robot stands at x = 90: x = 85 is under its body
    QCOMPARE(s.etat().X_Robot[1], 90.f);
    QCOMPARE(pixel(s.surface(), s.surface().imageAffichee(), 85, 110), tracer ? Trace : sol);
    QCOMPARE(pixel(s.surface(), s.surface().imageAffichee(), 55, 110), tracer ? Trace : sol);
    // Ahead of the robot nothing yet.
    QCOMPARE(pixel(s.surface(), s.surface().imageAffichee(), 95, 110), sol);

    s.Fin_Jeu();
    QCOMPARE(pixel(s.surface(), s.surface().imagePersistante(), 85, 110), tracer ? Trace : sol);
    s.surface().rafraichir();
    QCOMPARE(pixel(s.surface(), s.surface().imageAffichee(), 85, 110), tracer ? Trace : sol);

    // Démarrer again: the floor is clean from the first tick.
    s.Run_Jeu();
    p.jouer(1);
    QCOMPARE(pixel(s.surface(), s.surface().imageAffichee(), 85, 110), sol);
    QVERIFY(suivi.traces().vide());
}

// The lines stay after the run, but a quarter turn of the table (or
// another project) drops them instead of drawing them on the new layout.
void TestTracesTrajets::quartDeTour()
{
    Piste p(1);
    Simulateur &s = p.s;
    p.robot(1, 50, 110, 0);
    p.liste(1, {{"AVANCE", 60}});
    SuiviCourse suivi(s);
    suivi.activerTraces(true);
    s.Run_Jeu();
    p.jouer(30);
    s.Fin_Jeu();
    QVERIFY(!suivi.traces().vide());
    s.Dessine_Table();
    QVERIFY(!suivi.traces().vide());
    s.tournerTable(true);
    s.Dessine_Table();
    QVERIFY(suivi.traces().vide());
}

// Tracing stopped during a run (switched off, or its follower gone): the
// next repaints clear the lines inside the redraw rectangle as they clear
// anything else drawn there.
void TestTracesTrajets::arretEnCourse_data()
{
    QTest::addColumn<bool>("detruire");
    QTest::newRow("désactivé") << false;
    QTest::newRow("suivi détruit") << true;
}

void TestTracesTrajets::arretEnCourse()
{
    QFETCH(bool, detruire);
    Piste p(1);
    Simulateur &s = p.s;
    p.robot(1, 50, 110, 0);
    p.liste(1, {{"AVANCE", 60}});
    auto suivi = std::make_unique<SuiviCourse>(s);
    suivi->activerTraces(true);
    s.Run_Jeu();
    p.jouer(1);
    const QRgb sol = pixel(s.surface(), s.surface().imageAffichee(), 70, 110);
    p.jouer(30);   // the robot stands at x = 80
    QCOMPARE(pixel(s.surface(), s.surface().imageAffichee(), 70, 110), Trace);
    if (detruire)
        suivi.reset();
    else
        suivi->activerTraces(false);
    p.jouer(1);
    QCOMPARE(pixel(s.surface(), s.surface().imageAffichee(), 70, 110), sol);
}

// Each robot's path in its own colour, the nine told apart from each other
// and from the table's floor, white lines and red border.
void TestTracesTrajets::couleurParRobot()
{
    const QColor table[] = {versQColor(couleurs::Sol), versQColor(couleurs::Blanc), versQColor(couleurs::Rouge)};
    auto ecart = [](const QColor &a, const QColor &b) {
        return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
    };
    for (int i = 1; i <= RobotsMax; ++i) {
        const QColor c = versQColor(couleurTrace(i));
        for (const QColor &fond : table)
            QVERIFY2(ecart(c, fond) >= 100, qPrintable(QStringLiteral("robot %1").arg(i)));
        for (int j = 1; j < i; ++j)
            QVERIFY2(ecart(c, versQColor(couleurTrace(j))) >= 100, qPrintable(QStringLiteral("robots %1 et %2").arg(j).arg(i)));
    }

    // Three robots on three rows: each line takes its robot's colour.
    Piste p(3);
    Simulateur &s = p.s;
    for (int i = 1; i <= 3; ++i) {
        p.robot(i, 50, 60 + 40 * i, 0);
        p.liste(i, {{"AVANCE", 60}});
    }
    SuiviCourse suivi(s);
    suivi.activerTraces(true);
    s.Run_Jeu();
    p.jouer(30);
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(pixel(s.surface(), s.surface().imageAffichee(), 60, 60 + 40 * i), versQColor(couleurTrace(i)).rgb());
}

QTEST_GUILESS_MAIN(TestTracesTrajets)
#include "test_traces_trajets.moc"
