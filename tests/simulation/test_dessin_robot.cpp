// Drawing the robots: the cyan outlines on the table surface, the redraw
// rectangle grown bound by bound, and the fatal error of a robot that does
// not fit the calculations.

#include "files/projet_defaut.h"
#include "support/stand_ins.h"

#include <QtTest>

using namespace vel;
using namespace vel::test;

namespace {

using Rectangle = QList<int>;   // xmin, xmax, ymin, ymax

Rectangle rectangle(const Simulateur &s)
{
    return {s.miseEnPage().redessin_xmin, s.miseEnPage().redessin_xmax, s.miseEnPage().redessin_ymin, s.miseEnPage().redessin_ymax};
}

const QString MessageFatal = QStringLiteral("Erreur majeure d'exécution : Vérifier les fichiers de configuration Robot.ini");

/// A 200 x 320 table drawn one pixel per unit, y up, with the default
/// robot loaded on all nine robots.
struct TableAuPixel : Banc {
    TableAuPixel()
    {
        for (int n = 1; n <= RobotsMax; ++n)
            ecrire(QStringLiteral("Defaut Robot%1.ini").arg(n), robotParDefaut(QStringLiteral("Defaut"), n));
        sim->LoadRobot();
        ModeleTable m = sim->modele();
        m.largeur = 200;
        m.longueur = 320;
        sim->poserTable(m);
        sim->surface().redimensionner(QSize(200, 320));
        sim->surface().fixerEchelle(0, 320, 200, 0);
        sim->fixerNombreRobots(1);
    }
    void placer(int i, float x, float y, float a)
    {
        sim->placerRobot(Entier(i), x, y, a);
    }
    QColor pixel(const QImage &image, double x, double y) const
    {
        QPointF p = sim->surface().versPixels(x, y);
        return image.pixelColor(qFloor(p.x()), qFloor(p.y()));
    }
};

} // namespace

class TestDessinRobot : public QObject {
    Q_OBJECT

private slots:
    void rectangleDeRedessin_data();
    void rectangleDeRedessin();
    void seulsLesRobotsEnJeu();
    void contourCyanSurLaTable();
    void cap540CommeCap180();
    void erreurFatale_data();
    void erreurFatale();
    void erreurFataleNommeLaPositionDeDepart_data();
    void erreurFataleNommeLaPositionDeDepart();
    void rienApresLaFinDuProgramme();
};

void TestDessinRobot::rectangleDeRedessin_data()
{
    QTest::addColumn<bool>("parDefaut");          // keep the loaded default robot
    QTest::addColumn<QList<float>>("contour");    // otherwise: distance, angle pairs
    QTest::addColumn<QList<float>>("pose");
    QTest::addColumn<Rectangle>("attendu");

    // The default robot, file frame x in 0..20, y in 0..34, centre (10, 14):
    // facing +x at heading 0, facing +y at heading 90.
    QTest::newRow("robot par défaut, cap 0") << true << QList<float>() << QList<float>{100, 30, 0} << Rectangle{85, 121, 19, 41};
    QTest::newRow("robot par défaut, cap 90") << true << QList<float>() << QList<float>{100, 30, 90} << Rectangle{89, 111, 15, 51};
    // Points straight ahead at heading 0 fall on exact halves: nearest goes
    // to the even neighbour (9.5 -> 10, 19.5 -> 20, 11.5 -> 12, 21.5 -> 22).
    QTest::newRow("demis au pair") << false << QList<float>{0.5f, 0, 3, 0} << QList<float>{10, 20.5f, 0} << Rectangle{10, 14, 20, 22};
    // The second end is compared with the bound already grown by the first:
    // 10.2 is not below the new xmin 10, so xmin stays 10 (not 9).
    QTest::newRow("bornes comparées dans l'ordre") << false << QList<float>{0.5f, 0, 0.2f, 0} << QList<float>{10, 20, 0}
                                                    << Rectangle{10, 12, 19, 21};
    // A bound equal to the next coordinate still grows: 10 >= 10 gives 9.
    QTest::newRow("borne égale à la coordonnée") << false << QList<float>{1, 0, 0, 0} << QList<float>{10, 20, 0}
                                                  << Rectangle{9, 12, 19, 21};
    QTest::newRow("aucun point") << false << QList<float>() << QList<float>{100, 30, 0} << Rectangle{205, -5, 325, -5};
}

void TestDessinRobot::rectangleDeRedessin()
{
    QFETCH(bool, parDefaut);
    QFETCH(QList<float>, contour);
    QFETCH(QList<float>, pose);
    QFETCH(Rectangle, attendu);

    TableAuPixel b;
    if (!parDefaut) {
        const int points = int(contour.size() / 2);
        DonneesRobots r = b.sim->robots();
        r.nb_points_robot[1] = Entier(points);
        for (int k = 1; k <= points; ++k) {
            r.dist_point[1][k] = contour[2 * k - 2];
            r.angle_point[1][k] = contour[2 * k - 1];
        }
        b.sim->poserRobots(r);
    }
    b.placer(1, pose[0], pose[1], pose[2]);
    b.sim->Dessine_Robot();
    QCOMPARE(rectangle(*b.sim), attendu);
    QCOMPARE(b.messages.textes, QStringList());
}

void TestDessinRobot::seulsLesRobotsEnJeu()
{
    TableAuPixel b;
    b.placer(1, 100, 30, 0);
    b.placer(2, 100, 200, 90);
    b.sim->Dessine_Robot();
    QCOMPARE(rectangle(*b.sim), (Rectangle{85, 121, 19, 41}));
    b.sim->fixerNombreRobots(2);
    b.sim->Dessine_Robot();
    QCOMPARE(rectangle(*b.sim), (Rectangle{85, 121, 19, 221}));
    // A robot without outline leaves the others' rectangle as it is.
    DonneesRobots r = b.sim->robots();
    r.nb_points_robot[2] = 0;
    b.sim->poserRobots(r);
    b.sim->Dessine_Robot();
    QCOMPARE(rectangle(*b.sim), (Rectangle{85, 121, 19, 41}));
}

void TestDessinRobot::contourCyanSurLaTable()
{
    TableAuPixel b;
    int changements = 0;
    b.sim->surface().surChangement([&changements] { ++changements; });
    b.placer(1, 100, 30, 0);
    b.sim->Dessine_Robot();
    QVERIFY(changements > 0);
    QCOMPARE(b.sim->surface().couleurTrait(), couleurs::Cyan);
    // The front bar "R, 0,28,20,28" runs across x = 114 at heading 0.
    const QImage &image = b.sim->surface().imagePersistante();
    QCOMPARE(b.pixel(image, 114, 30), QColor(0, 255, 255));
    QCOMPARE(b.pixel(image, 100, 30), QColor(Qt::white));

    // With persistent drawing off the robot goes to the screen only.
    b.sim->surface().redimensionner(QSize(200, 320));
    b.sim->surface().fixerPersistance(false);
    b.sim->Dessine_Robot();
    QCOMPARE(b.pixel(b.sim->surface().imageAffichee(), 114, 30), QColor(0, 255, 255));
    QCOMPARE(b.pixel(b.sim->surface().imagePersistante(), 114, 30), QColor(Qt::white));
}

void TestDessinRobot::cap540CommeCap180()
{
    TableAuPixel b;
    b.placer(1, 100, 150, 180);
    b.sim->Dessine_Robot();
    const QImage a180 = b.sim->surface().imagePersistante().copy();
    const Rectangle r180 = rectangle(*b.sim);

    b.sim->surface().redimensionner(QSize(200, 320));
    b.placer(1, 100, 150, 540);
    b.sim->Dessine_Robot();
    QCOMPARE(rectangle(*b.sim), r180);
    QCOMPARE(rectangle(*b.sim), (Rectangle{79, 115, 139, 161}));
    QVERIFY(b.sim->surface().imagePersistante() == a180);
}

void TestDessinRobot::erreurFatale_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<int>("largeur");
    QTest::newRow("robot trop loin") << 40000.0f << 200;
    QTest::newRow("robot loin à gauche") << -40000.0f << 200;
    QTest::newRow("position non numérique") << std::numeric_limits<float>::quiet_NaN() << 200;
    QTest::newRow("table trop large") << 100.0f << 32767;
}

void TestDessinRobot::erreurFatale()
{
    QFETCH(float, x);
    QFETCH(int, largeur);
    TableAuPixel b;
    ModeleTable m = b.sim->modele();
    m.largeur = Entier(largeur);
    b.sim->poserTable(m);
    b.placer(1, x, 30, 0);
    b.sim->Dessine_Robot();
    QCOMPARE(b.messages.textes, QStringList{MessageFatal});
    QCOMPARE(b.messages.fins, 1);
    QVERIFY(b.sim->termine());
}

void TestDessinRobot::erreurFataleNommeLaPositionDeDepart_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<int>("ligne");
    QTest::newRow("trajectoire") << "Defaut Trajet1.ini" << QStringList{"# essai", "", "Init,32760,30,0", "FIN"} << 3;
    QTest::newRow("robot") << "Defaut Robot1.ini"
                           << robotParDefaut(QStringLiteral("Defaut"), 1) + QStringList{"I,-32760,30,0"}
                           << int(robotParDefaut(QStringLiteral("Defaut"), 1).size() + 1);
}

void TestDessinRobot::erreurFataleNommeLaPositionDeDepart()
{
    // A start pose read from a file that takes the outline out of 16 bits:
    // the message sends the user to that line, not to every robot file.
    QFETCH(QString, fichier);
    QFETCH(QStringList, lignes);
    QFETCH(int, ligne);
    TableAuPixel b;
    b.ecrire(fichier, lignes);
    b.sim->LoadRobot();
    b.sim->Init_Jeu();   // the other trajectory files are missing
    b.messages.textes.clear();
    b.sim->Dessine_Robot();
    QCOMPARE(b.messages.textes,
             QStringList{QStringLiteral("Erreur majeure d'exécution : Vérifier le fichier de configuration\r\n")
                         + b.configuration(fichier) + QStringLiteral(" Ligne ") + QString::number(ligne)
                         + QStringLiteral("\r\nParti de cette position de départ, le robot 1 sort des coordonnées "
                                          "possibles (de -32768 à 32767).")});
    QCOMPARE(b.messages.fins, 1);
}

void TestDessinRobot::rienApresLaFinDuProgramme()
{
    TableAuPixel b;
    b.placer(1, 40000, 30, 0);
    b.sim->Dessine_Robot();
    b.placer(1, 100, 30, 0);
    const Rectangle avant = rectangle(*b.sim);
    b.sim->Dessine_Robot();
    QCOMPARE(rectangle(*b.sim), avant);
    QCOMPARE(b.messages.textes.size(), 1);
    QCOMPARE(b.pixel(b.sim->surface().imagePersistante(), 114, 30), QColor(Qt::white));
}

QTEST_MAIN(TestDessinRobot)
#include "test_dessin_robot.moc"
