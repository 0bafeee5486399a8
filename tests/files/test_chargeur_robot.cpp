// The robot files: record grammar, polar conversion, the pole carried from
// file to file, limits, and what a failure leaves behind.

#include "files/chargeur_robot.h"
#include "files/projet_defaut.h"
#include "support/stand_ins.h"

#include <QtTest>

using namespace vel;
using namespace vel::test;

namespace {

QString nomRobot(int n) { return QStringLiteral("Defaut Robot%1.ini").arg(n); }

/// Writes the nine default robot files, then the given replacements.
void ecrireRobots(Banc &b, const QMap<int, QStringList> &remplacements = {})
{
    // Each file is written once, and a replacement takes the place of the whole default content:
    // records it leaves out are absent, not defaulted. Calling this again in the same test gives
    // the robots that are not named their default file back.
    for (int n = 1; n <= RobotsMax; ++n)
        b.ecrire(nomRobot(n), remplacements.value(n, robotParDefaut(QStringLiteral("Defaut"), n)));
}

// Each "R" line holds two points, so 50 lines give 100 points. arg() replaces both occurrences of
// %1, which puts the two ends of a segment on the same x.
QStringList segments(int nombre)
{
    QStringList l;
    for (int i = 0; i < nombre; ++i)
        l << QStringLiteral("R,%1,0,%1,5").arg(i);
    return l;
}

/// The built-in outline, start pose and speeds on all nine robots.
void verifierRobotIntegre(const Simulateur &s)
{
    // Robots and points are numbered from 1. The values differ from those of the default files (8
    // points against 12, rotation speed 1 against 0.9), which is how a reset robot is told from a
    // loaded one.
    for (int i = 1; i <= RobotsMax; ++i) {
        QCOMPARE(s.robots().nb_points_robot[i], Entier(8));
        QCOMPARE(s.robots().dist_point[i][1], 22.4f);
        QCOMPARE(s.robots().angle_point[i][1], -2.68f);
        QCOMPARE(s.robots().dist_point[i][8], 18.0f);
        QCOMPARE(s.robots().angle_point[i][8], 0.59f);
        QCOMPARE(s.robots().x_init[i], 100.0f);
        QCOMPARE(s.robots().y_init[i], 22.0f);
        QCOMPARE(s.robots().angle_init[i], 180.0f);
        QCOMPARE(s.robots().vitesse_lineaire[i], 1.0f);
        QCOMPARE(s.robots().vitesse_rotation[i], 1.0f);
        QCOMPARE(s.robots().axe_a3[i], 10.0f);
    }
}

} // namespace

// Most tests write a full set of nine files into a fresh bench, run LoadRobot, then look at the
// messages and the simulator's arrays. Loading goes through the files in robot order and stops at
// the first failure, after which outlines, start poses and speeds are the built-in ones on all
// nine robots, including those whose files were read correctly. A function ending in _data
// supplies the rows for the test of the same name.
class TestChargeurRobot : public QObject {
    Q_OBJECT

private slots:
    void polaire_data();
    void polaire();
    void robotParDefautDonneDouzePoints();
    void lectureFichier_data();
    void lectureFichier();
    void poleReporteDUnFichierAuSuivant();
    void fichierCasseArreteLeChargement();
    void fichierAbsent();
    void initRobotVideLesListes();
};

void TestChargeurRobot::polaire_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("angle");

    // Around the default centre (10, 14).
    QTest::newRow("arrière gauche") << 0.0 << 0.0 << 17.2047 << 2.5213;
    // Angle 0 points towards growing y and grows towards smaller x. Behind on the right the result
    // goes beyond pi instead of turning negative: pi + atan(10 / 14) = 3.7618.
    QTest::newRow("arrière droit") << 20.0 << 0.0 << 17.2047 << 3.7618;
    QTest::newRow("bout de rail") << 0.0 << 34.0 << 22.3607 << 0.4636;
    QTest::newRow("droit devant") << 10.0 << 28.0 << 14.0 << 0.0;
    // The program's own constants, exactly.
    QTest::newRow("à droite") << 20.0 << 14.0 << 10.0 << -1.5708;
    QTest::newRow("à gauche") << 0.0 << 14.0 << 10.0 << 1.5708;
    // No direction exists at the centre itself, yet the angle is fixed at 1.5708, as for a point
    // on the left at the same height.
    QTest::newRow("sur le centre") << 10.0 << 14.0 << 0.0 << 1.5708;
    QTest::newRow("droit derrière") << 10.0 << 0.0 << 14.0 << 3.14159;
}

void TestChargeurRobot::polaire()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, distance);
    QFETCH(double, angle);
    // No row expects -1, so an output left unwritten makes the test fail.
    float d = -1, a = -1;
    versPolaire(x, y, 10, 14, d, a);
    QVERIFY2(std::fabs(d - distance) < 1e-4, qPrintable(QString::number(d)));
    // QCOMPARE on floats is fuzzy: it would not tell 3.14159 from pi.
    if (angle == 1.5708 || angle == -1.5708 || angle == 3.14159 || angle == 0.0)
        QVERIFY2(a == static_cast<float>(angle), qPrintable(QString::number(a, 'g', 9)));
    else
        QVERIFY2(std::fabs(a - angle) < 1e-4, qPrintable(QString::number(a)));
}

void TestChargeurRobot::robotParDefautDonneDouzePoints()
{
    Banc b;
    ecrireRobots(b);
    b.sim->LoadRobot();
    QVERIFY(b.messages.textes.isEmpty());
    const DonneesRobots &r = b.sim->robots();
    for (int n = 1; n <= RobotsMax; ++n) {
        // Six "R" lines of two points each. Corners shared by several segments are kept as many
        // times as they appear.
        QCOMPARE(r.nb_points_robot[n], Entier(12));
        QCOMPARE(r.vitesse_lineaire[n], 1.0f);
        QCOMPARE(r.vitesse_rotation[n], 0.9f);
        QCOMPARE(r.centre_x_fichier[n], 10.0f);
        QCOMPARE(r.centre_y_fichier[n], 14.0f);
        QCOMPARE(r.axe_a3[n], 10.0f);
        // The centre is held twice, in the robot data and in the simulator state, and loading must
        // fill both.
        QCOMPARE(b.sim->etat().Xm[n], 10.0f);
        QCOMPARE(b.sim->etat().Ym[n], 14.0f);
    }
    // Each pair of points is one "R" line, in file order.
    const float attendus[12][2] = {
        {17.2047f, 2.5213f}, {17.2047f, 3.7618f}, {17.2047f, 0.6203f}, {17.2047f, -0.6203f},
        {17.2047f, 2.5213f}, {22.3607f, 0.4636f}, {17.2047f, 3.7618f}, {22.3607f, -0.4636f},
        {17.2047f, 2.5213f}, {14.0f, 0.0f},       {17.2047f, 3.7618f}, {14.0f, 0.0f},
    };
    for (int k = 1; k <= 12; ++k) {
        QVERIFY2(std::fabs(r.dist_point[1][k] - attendus[k - 1][0]) < 1e-4, qPrintable(QString::number(k)));
        QVERIFY2(std::fabs(r.angle_point[1][k] - attendus[k - 1][1]) < 1e-4, qPrintable(QString::number(k)));
    }
}

void TestChargeurRobot::lectureFichier_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<int>("ligneEchec");   // -1: read without failure
    QTest::addColumn<int>("points");

    const QStringList va{QStringLiteral("V,100,90"), QStringLiteral("A,10,14,10")};
    QTest::newRow("sans contour") << va << -1 << 0;
    // Keys may be in lower case, with blanks around the fields and a comment after the record.
    // Only the "r" line brings points, hence 2.
    QTest::newRow("commentaires et lignes vides")
        << QStringList{QStringLiteral("# R,1,2"), QString(), QStringLiteral("  -- é ,"), QStringLiteral("r , 1,2,3,4 # seg"),
                       QStringLiteral("  a ,10, 14 ,10  ")}
        << -1 << 2;
    QTest::newRow("dernier I gagne") << QStringList{QStringLiteral("I,1,2,3"), QStringLiteral("I,4,5,6")} << -1 << 0;
    // The largest outline accepted: 50 segments fill the 100 points.
    QTest::newRow("50 segments") << segments(50) << -1 << 100;

    QTest::newRow("V incomplet") << QStringList{QStringLiteral("# x"), QStringLiteral("V,100")} << 2 << 0;
    // "M" is refused here even with its four numbers: an unknown key is a failure, not a line to
    // skip.
    QTest::newRow("clé de table") << QStringList{QStringLiteral("A,10,14,10"), QStringLiteral("M,1,2,3,4")} << 2 << 0;
    QTest::newRow("sans virgule") << QStringList{QStringLiteral("R 1 2 3 4")} << 1 << 0;
    QTest::newRow("champ en trop") << QStringList{QStringLiteral("R,1,2,3,4,5")} << 1 << 0;
    QTest::newRow("champ vide") << QStringList{QStringLiteral("R,1,,3,4")} << 1 << 0;
    QTest::newRow("non numérique") << QStringList{QStringLiteral("E,1,2,x")} << 1 << 0;
    // 32768 is one more than the largest signed 16-bit value, 32767.
    QTest::newRow("hors 16 bits") << QStringList{QStringLiteral("A,32768,0,1")} << 1 << 0;
    QTest::newRow("lettre accentuée seule") << QStringList{QStringLiteral("É,1")} << 1 << 0;
    // 51 segments are read, then the conversion fails: the line is the
    // number of lines of the file.
    QTest::newRow("51 segments") << (segments(51) << QStringLiteral("# fin")) << 52 << 0;
    // Here the failure comes while reading, on the 101st record, and not at the file's last line,
    // 102. The inner parentheses append the comment to the list; without them it would become the
    // next column of the row.
    QTest::newRow("101 R") << (segments(101) << QStringLiteral("# fin")) << 101 << 0;
}

void TestChargeurRobot::lectureFichier()
{
    QFETCH(QStringList, lignes);
    QFETCH(int, ligneEchec);
    QFETCH(int, points);

    Banc b;
    ecrireRobots(b, {{1, lignes}});
    b.sim->LoadRobot();
    if (ligneEchec < 0) {
        QCOMPARE(b.messages.textes, QStringList());
        QCOMPARE(int(b.sim->robots().nb_points_robot[1]), points);
        // Robot 2 has its default file, so its 12 points show that loading went on after robot 1.
        QCOMPARE(b.sim->robots().nb_points_robot[2], Entier(12));
    } else {
        QCOMPARE(b.messages.textes,
                 QStringList{b.sim->messageLecture(b.configuration(nomRobot(1)), ligneEchec)});
        // Only file 1 is broken, yet the built-in values are expected on all nine robots.
        verifierRobotIntegre(*b.sim);
    }
}

void TestChargeurRobot::poleReporteDUnFichierAuSuivant()
{
    Banc b;
    // Robot 2 has no "A": it is converted around robot 1's centre and keeps
    // its own centre values. Robot 1 has none either on the second loading:
    // robot 9's centre from the first loading must not leak into it.
    ecrireRobots(b, {{1, {QStringLiteral("A,10,14,10"), QStringLiteral("R,10,28,20,14")}},
                     {2, {QStringLiteral("R,10,28,10,0")}},
                     {9, {QStringLiteral("A,50,50,1")}}});
    b.sim->LoadRobot();
    QVERIFY(b.messages.textes.isEmpty());
    // A reference, not a copy: it shows the new values after the second LoadRobot below.
    const DonneesRobots &r = b.sim->robots();
    QCOMPARE(r.nb_points_robot[2], Entier(2));
    // Around (10, 14), the point (10, 28) is 14 straight ahead, and (10, 0) is 14 straight behind,
    // at 3.14159.
    QCOMPARE(r.dist_point[2][1], 14.0f);
    QCOMPARE(r.angle_point[2][1], 0.0f);
    QCOMPARE(r.angle_point[2][2], 3.14159f);
    QCOMPARE(r.centre_x_fichier[2], 0.0f);

    ecrireRobots(b, {{1, {QStringLiteral("R,0,5,3,0")}}, {9, {QStringLiteral("A,50,50,1")}}});
    b.sim->LoadRobot();
    QVERIFY(b.messages.textes.isEmpty());
    // With the pole back at (0, 0), the point (0, 5) is at distance 5 and angle 0. Around robot
    // 9's (50, 50) the distance would be about 67.3.
    QCOMPARE(r.dist_point[1][1], 5.0f);
    QCOMPARE(r.angle_point[1][1], 0.0f);
    QCOMPARE(r.angle_point[1][2], -1.5708f);
}

void TestChargeurRobot::fichierCasseArreteLeChargement()
{
    Banc b;
    // The numbers differ from field to field and from robot to robot, so a value found later tells
    // which record it came from. File 4 breaks on its second line, where "R" has three numbers
    // instead of four.
    ecrireRobots(b, {{3, {QStringLiteral("A,3,4,5"), QStringLiteral("E,6,7,8")}},
                     {4, {QStringLiteral("A,41,42,43"), QStringLiteral("R,1,2,3"), QStringLiteral("E,1,1,1")}},
                     {5, {QStringLiteral("A,51,52,53"), QStringLiteral("I,1,2,3")}}});
    b.sim->LoadRobot();
    QCOMPARE(b.messages.textes, QStringList{b.sim->messageLecture(b.configuration(nomRobot(4)), 2)});
    // The third number of "A" does not survive, unlike the centre: robot 3 gave 5 and axe_a3 is
    // back to 10.
    verifierRobotIntegre(*b.sim);
    const DonneesRobots &r = b.sim->robots();
    // Centres and tips read before the failure stay; the later files were
    // not read.
    QCOMPARE(r.centre_x_fichier[3], 3.0f);
    QCOMPARE(r.extr_e3[3], 8.0f);
    QCOMPARE(b.sim->etat().Xextr[3], 6.0f);
    QCOMPARE(r.centre_x_fichier[4], 41.0f);
    // The "E" record of file 4 comes after the broken line, so it was not reached and the tip
    // stays at 0.
    QCOMPARE(r.extr_e3[4], 0.0f);
    QCOMPARE(r.centre_x_fichier[5], 0.0f);
    QCOMPARE(b.sim->etat().Xm[5], 0.0f);
}

void TestChargeurRobot::fichierAbsent()
{
    Banc b;
    ecrireRobots(b);
    // Checked, because a removal that failed would leave nine good files and nothing to test.
    QVERIFY(QFile::remove(b.configuration(nomRobot(7))));
    b.sim->LoadRobot();
    QCOMPARE(b.messages.textes, QStringList{QStringLiteral("Erreur lors de la lecture du fichier ")
                                            + b.configuration(nomRobot(7)) + QStringLiteral(" Ligne 0")});
    verifierRobotIntegre(*b.sim);
}

void TestChargeurRobot::initRobotVideLesListes()
{
    Banc b;
    ecrireRobots(b);
    for (int i = 1; i <= RobotsMax; ++i)
        b.ecrire(QStringLiteral("Defaut Trajet%1.ini").arg(i), QStringList(7, QStringLiteral("Avance,80")));
    // Fills the lists first, seven actions for each robot; otherwise the single action found after
    // Init_Robot would prove nothing.
    b.sim->LoadTrajet();
    QCOMPARE(b.sim->listes().nb_actions[RobotsMax], Entier(7));
    QCOMPARE(b.sim->listes().action_code[1][1], codes::Avance);
    b.sim->Init_Robot();
    for (int i = 1; i <= RobotsMax; ++i) {
        // An emptied list is not of length 0: it keeps one action, Fin, with its parameter at 0.
        QCOMPARE(b.sim->listes().nb_actions[i], Entier(1));
        QCOMPARE(b.sim->listes().action_code[i][1], codes::Fin);
        QCOMPARE(b.sim->listes().action_p1[i][1], Entier(0));
    }
    // This test does not call LoadRobot itself, yet the default outline is there once Init_Robot
    // has run.
    QCOMPARE(b.sim->robots().nb_points_robot[1], Entier(12));
}

// Needs no graphical session: nothing here draws, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestChargeurRobot)
#include "test_chargeur_robot.moc"
