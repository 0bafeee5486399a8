// Warnings of a run: an outline leaving the table by each side, robots
// touching head-on and at a corner, outlines with circles, and an episode
// reported once however long it lasts.

#include "piste.h"
#include "simulation/suivi_course.h"

#include <cmath>
#include <random>

Q_DECLARE_METATYPE(vel::ContourRobot)

using namespace vel;
using namespace vel::test;

namespace {

/// Gives robot i a square outline of side 20 centred on its reference point.
void carre(Simulateur &s, int i)
{
    const float coins[4][2] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    DonneesRobots r = s.robots();
    int k = 0;
    for (int c = 0; c < 4; ++c) {
        for (int bout = 0; bout < 2; ++bout) {
            const float *p = coins[(c + bout) % 4];
            ++k;
            // Polar form about the reference point: angle from the robot's
            // forward direction (+y), positive toward -x.
            r.dist_point[i][k] = std::hypot(p[0], p[1]);
            r.angle_point[i][k] = std::atan2(-p[0], p[1]);
        }
    }
    r.nb_points_robot[i] = static_cast<Entier>(k);
    s.poserRobots(r);
}

ContourRobot contour(std::initializer_list<SegmentContour> segments, std::initializer_list<CercleContour> cercles = {})
{
    ContourRobot c;
    c.segments = segments;
    c.cercles = cercles;
    c.calculerBoite();
    return c;
}

/// The outline of a square of side 2h centred on (x, y).
ContourRobot carreEn(double x, double y, double h)
{
    return contour({{x - h, y - h, x + h, y - h},
                    {x + h, y - h, x + h, y + h},
                    {x + h, y + h, x - h, y + h},
                    {x - h, y + h, x - h, y - h}});
}

struct Match {
    Piste p;
    SuiviCourse suivi;
    QStringList textes;
    explicit Match(int nbRobots) : p(nbRobots), suivi(p.s)
    {
        suivi.activerAvertissements(true);
        suivi.surAvertissement([this](const Avertissement &a) { textes << a.texte(u','); });
    }
};

} // namespace

class TestAvertissements : public QObject {
    Q_OBJECT

private slots:
    void sortieParChaqueBord_data();
    void sortieParChaqueBord();
    void contactEntreRobots_data();
    void contactEntreRobots();
    void unEpisodeUneFois();
    void geometrie_data();
    void geometrie();
    void debutDeCourse();
    void memesAvertissementsQueLesContoursDuDessin();
};

void TestAvertissements::sortieParChaqueBord_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("cap");
    QTest::addColumn<QString>("texte");
    // The table is 200 x 320; the square reaches 10 beyond its reference
    // point, which moves 1 a tick once the move is taken (after a pause of
    // one tick and the tick that takes the move).
    QTest::newRow("droite") << 100.f << 100.f << 0.f
                            << QStringLiteral("0,94 s : robot 2 sort de la table (action 2 AVANCE)");
    QTest::newRow("gauche") << 100.f << 100.f << 180.f
                            << QStringLiteral("0,94 s : robot 2 sort de la table (action 2 AVANCE)");
    QTest::newRow("haut") << 100.f << 300.f << 90.f
                          << QStringLiteral("0,14 s : robot 2 sort de la table (action 2 AVANCE)");
    QTest::newRow("bas") << 100.f << 20.f << 270.f
                         << QStringLiteral("0,14 s : robot 2 sort de la table (action 2 AVANCE)");
}

void TestAvertissements::sortieParChaqueBord()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(float, cap);
    QFETCH(QString, texte);
    Match m(2);
    carre(m.p.s, 2);
    m.p.robot(2, x, y, cap);
    m.p.liste(2, {{"PAUSE", 0}, {"AVANCE", 150}});
    m.p.s.Run_Jeu();
    m.p.jouer(400);
    QCOMPARE(m.textes, QStringList{texte});
    QCOMPARE(m.suivi.avertissements().nombre(), 1);
}

void TestAvertissements::contactEntreRobots_data()
{
    QTest::addColumn<float>("x2");
    QTest::addColumn<float>("y2");
    QTest::addColumn<float>("cap2");
    QTest::addColumn<QString>("mouvement2");
    QTest::addColumn<QString>("texte");
    // Robot 1 drives from (50, 100) toward +x. Head-on, robot 2 comes the
    // other way: the fronts at 60 + t - 1 and 140.5 - t + 1 cross at t = 42.
    QTest::newRow("de face") << 150.5f << 100.f << 180.f << QStringLiteral("AVANCE")
                             << QStringLiteral("0,42 s : robots 1 et 2 se touchent");
    // At a corner: robot 2 stands with its lower left corner at (90.5,
    // 109.5), just inside robot 1's path along y 90 to 110.
    QTest::newRow("au coin") << 100.5f << 119.5f << 0.f << QStringLiteral("FIN")
                             << QStringLiteral("0,32 s : robots 1 et 2 se touchent");
    // Passing 0.5 beside it: never.
    QTest::newRow("à côté") << 100.f << 120.5f << 0.f << QStringLiteral("FIN") << QString();
}

void TestAvertissements::contactEntreRobots()
{
    QFETCH(float, x2);
    QFETCH(float, y2);
    QFETCH(float, cap2);
    QFETCH(QString, mouvement2);
    QFETCH(QString, texte);
    Match m(2);
    carre(m.p.s, 1);
    carre(m.p.s, 2);
    m.p.robot(1, 50, 100, 0);
    m.p.robot(2, x2, y2, cap2);
    m.p.liste(1, {{"AVANCE", 60}});
    const QByteArray code = mouvement2.toLatin1();
    m.p.listeALaMain(2, {{code.constData(), 60}});
    m.p.s.Run_Jeu();
    m.p.jouer(300);
    QCOMPARE(m.textes, texte.isEmpty() ? QStringList() : QStringList{texte});
}

// Out, staying out, back in, out again: two episodes, two warnings, each
// naming the move that took the robot out.
void TestAvertissements::unEpisodeUneFois()
{
    Match m(1);
    carre(m.p.s, 1);
    m.p.robot(1, 150, 100, 0);
    m.p.liste(1, {{"AVANCE", 60}, {"PAUSE", 50}, {"RECULE", 60}, {"AVANCE", 60}});
    m.p.s.Run_Jeu();
    m.p.jouer(500);
    QCOMPARE(m.textes, (QStringList{QStringLiteral("0,42 s : robot 1 sort de la table (action 1 AVANCE)"),
                                    QStringLiteral("2,16 s : robot 1 sort de la table (action 4 AVANCE)")}));
    // Nothing more while it stands outside until the end of the match.
    m.p.jouerMatch();
    QCOMPARE(m.suivi.avertissements().nombre(), 2);
}

void TestAvertissements::geometrie_data()
{
    QTest::addColumn<ContourRobot>("a");
    QTest::addColumn<ContourRobot>("b");
    QTest::addColumn<bool>("touche");
    QTest::addColumn<bool>("aDehors");

    QTest::newRow("carrés séparés") << carreEn(50, 50, 10) << carreEn(70.5, 50, 10) << false << false;
    QTest::newRow("carrés bord contre bord") << carreEn(50, 50, 10) << carreEn(70, 55, 10) << true << false;
    QTest::newRow("carrés coin contre coin") << carreEn(50, 50, 10) << carreEn(70, 70, 10) << true << false;
    QTest::newRow("carrés qui se croisent") << carreEn(50, 50, 10) << carreEn(58, 58, 10) << true << false;
    QTest::newRow("petit carré dans un grand") << carreEn(50, 50, 20) << carreEn(52, 48, 3) << true << false;
    QTest::newRow("cercle coupant un segment")
        << contour({}, {{10, 50, 8}}) << contour({{15, 0, 15, 100}}) << true << false;
    QTest::newRow("cercle près d'un segment")
        << contour({}, {{10, 50, 4}}) << contour({{15, 0, 15, 100}}) << false << false;
    QTest::newRow("cercles tangents") << contour({}, {{20, 50, 5}}) << contour({}, {{30, 50, 5}}) << true << false;
    QTest::newRow("cercles séparés") << contour({}, {{20, 50, 5}}) << contour({}, {{31, 50, 5}}) << false << false;
    QTest::newRow("cercle dans un cercle") << contour({}, {{50, 50, 20}}) << contour({}, {{52, 50, 5}}) << true
                                           << false;
    QTest::newRow("carré dans un cercle") << contour({}, {{50, 50, 20}}) << carreEn(50, 50, 5) << true << false;
    QTest::newRow("segments et cercle dépassant à gauche")
        << contour({{10, 10, 20, 10}}, {{5, 30, 6}}) << carreEn(150, 150, 5) << false << true;
    QTest::newRow("carré posé sur le bord") << carreEn(10, 10, 10) << carreEn(150, 150, 5) << false << false;
    QTest::newRow("contour vide") << ContourRobot{} << carreEn(50, 50, 10) << false << false;
}

void TestAvertissements::geometrie()
{
    QFETCH(ContourRobot, a);
    QFETCH(ContourRobot, b);
    QFETCH(bool, touche);
    QFETCH(bool, aDehors);
    QCOMPARE(contoursSeTouchent(a, b), touche);
    QCOMPARE(contoursSeTouchent(b, a), touche);
    QCOMPARE(horsTable(a, 200, 320), aDehors);
}

// Robots that stand touching and outside when a run starts are reported at
// its first tick; a new run reports them again, and its own count starts
// from nothing.
void TestAvertissements::debutDeCourse()
{
    Match m(3);
    for (int i = 1; i <= 3; ++i)
        carre(m.p.s, i);
    m.p.robot(1, 5, 100, 0);
    m.p.robot(2, 100, 100, 0);
    m.p.robot(3, 110, 110, 0);
    m.p.s.Run_Jeu();
    m.p.jouer(10);
    const QStringList attendus{QStringLiteral("0,01 s : robot 1 sort de la table (action 1 FIN)"),
                               QStringLiteral("0,01 s : robots 2 et 3 se touchent")};
    QCOMPARE(m.textes, attendus);
    m.textes.clear();
    m.p.s.Run_Jeu();
    m.p.jouer(1);
    QCOMPARE(m.textes, attendus);
    QCOMPARE(m.suivi.avertissements().nombre(), 2);
}

// Over random walks of robots that keep meeting each other and the border,
// some of them lying exactly on it, the warnings from the poses are those
// of the outlines the drawing places, tick by tick.
void TestAvertissements::memesAvertissementsQueLesContoursDuDessin()
{
    DonneesRobots robots;
    ListesActions listes;
    for (int i = 1; i <= RobotsMax; ++i) {
        // Odd robots a 50-segment circle, even ones a thin cross at the
        // reference point; one odd last point left out.
        const int segments = i % 2 ? 50 : 2;
        for (int k = 1; k <= 2 * segments; ++k) {
            robots.dist_point[i][k] = i % 2 ? 12.5f : (k % 2 ? 9.0f : 0.0f);
            robots.angle_point[i][k] = i % 2 ? float(2 * M_PI * (k / 2) / segments) : float(M_PI / 2 * (k / 2));
        }
        robots.nb_points_robot[i] = Entier(2 * segments + (i == 3));
    }
    std::mt19937 alea(7);
    std::uniform_real_distribution<float> pas(-3, 3), tour(-20, 20);
    EtatRobots etat;
    for (int i = 1; i <= RobotsMax; ++i) {
        etat.X_Robot[i] = 20.0f + 20 * i;
        etat.Y_Robot[i] = i % 3 ? 12.5f : 160.0f;   // on the bottom border
        etat.A_Robot[i] = 15.0f * i;
    }
    Avertissements parPoses, parContours;
    std::array<ContourRobot, IndicesRobots> contours;
    ParRobot<Entier> actions{};
    ParRobot<CodeAction> codes{};
    for (qint32 t = 1; t <= 3000; ++t) {
        for (int i = 1; i <= RobotsMax; ++i) {
            // Robots 1 and 2 stand still, a third of the others each tick.
            if (i > 2 && alea() % 3) {
                etat.X_Robot[i] = std::clamp(etat.X_Robot[i] + pas(alea), -10.0f, 210.0f);
                etat.Y_Robot[i] = std::clamp(etat.Y_Robot[i] + pas(alea), -10.0f, 330.0f);
                etat.A_Robot[i] += tour(alea);
            }
        }
        // Now and then two crosses a few millionths from the margin of the
        // bottom border and from touching tip to tip.
        if (t % 2 == 0) {
            auto ecart = [&alea](float unite) { return float(int(alea() % 9) - 4) * unite; };
            etat.X_Robot[4] = 100;
            etat.Y_Robot[4] = 8.99f + ecart(1e-6f);
            etat.A_Robot[4] = 90.0f * float(alea() % 8) + ecart(1e-5f);
            etat.X_Robot[6] = 118 + ecart(2e-6f);
            etat.Y_Robot[6] = etat.Y_Robot[4] + ecart(1e-6f);
            etat.A_Robot[6] = 90.0f * float(alea() % 8) + ecart(1e-5f);
        }
        for (int i = 1; i <= RobotsMax; ++i)
            placerContour(robots, i, etat.X_Robot[i], etat.Y_Robot[i], etat.A_Robot[i], contours[i]);
        parPoses.examiner(t, RobotsMax, 200, 320, robots, etat, listes);
        parContours.examiner(t, RobotsMax, 200, 320, contours, actions, codes);
        QCOMPARE(parPoses.nombre(), parContours.nombre());
    }
    QStringList a, b;
    for (const Avertissement &w : parPoses.liste())
        a << w.texte(u',');
    for (const Avertissement &w : parContours.liste())
        b << w.texte(u',');
    QVERIFY(a.size() > 100);
    QCOMPARE(a, b);
}

QTEST_GUILESS_MAIN(TestAvertissements)
#include "test_avertissements.moc"
