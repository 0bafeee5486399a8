// The robots' outlines without a simulator: the points of an outline at a
// pose, the cyan lines and redraw rectangle the drawing makes of them, its
// failures, and the warnings' outline built from the very same points.

#include "play_area/dessin_robot.h"
#include "play_area/image_table.h"
#include "simulation/avertissements.h"
#include "ui/surface_dessin.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace vel;

namespace {

using Rectangle = QList<int>;   // xmin, xmax, ymin, ymax

Rectangle liste(const RectangleRedessin &r) { return {r.xmin, r.xmax, r.ymin, r.ymax}; }

/// Robot i with the (distance, angle) points given, at pose (x, y, cap).
void robot(DonneesRobots &d, EtatRobots &e, int i, const QList<float> &points, float x, float y, float cap)
{
    d.nb_points_robot[i] = Entier(points.size() / 2);
    for (int k = 1; 2 * k <= points.size(); ++k) {
        d.dist_point[i][k] = points[2 * k - 2];
        d.angle_point[i][k] = points[2 * k - 1];
    }
    e.X_Robot[i] = x;
    e.Y_Robot[i] = y;
    e.A_Robot[i] = cap;
}

/// A 200 x 320 table, one pixel per unit, y up.
struct Surface {
    SurfaceDessin t;
    Surface()
    {
        t.redimensionner(QSize(200, 320));
        t.fixerEchelle(0, 320, 200, 0);
    }
    QRgb pixel(double x, double y)
    {
        const QPointF p = t.versPixels(x, y);
        return t.imageAffichee().pixel(int(std::floor(p.x())), int(std::floor(p.y()))) & 0xFFFFFF;
    }
};

constexpr QRgb Cyan = qRgb(0, 255, 255) & 0xFFFFFF;
constexpr QRgb Blanc = qRgb(255, 255, 255) & 0xFFFFFF;
const float Nan = std::numeric_limits<float>::quiet_NaN();

} // namespace

class TestContourRobot : public QObject {
    Q_OBJECT

private slots:
    void pointSelonLeCap_data();
    void pointSelonLeCap();
    void lignesEtRectangle();
    void echecs_data();
    void echecs();
    void avertissementsSurLesMemesPoints();
    void robotsImmobilesRienAEcrire();
};

void TestContourRobot::pointSelonLeCap_data()
{
    QTest::addColumn<float>("distance");
    QTest::addColumn<float>("angle");   // radians from the heading
    QTest::addColumn<float>("cap");     // degrees
    QTest::addColumn<QPointF>("attendu");
    QTest::newRow("droit devant, cap 0") << 10.0f << 0.0f << 0.0f << QPointF(110, 30);
    QTest::newRow("droit devant, cap 90") << 10.0f << 0.0f << 90.0f << QPointF(100, 40);
    QTest::newRow("à gauche, cap 0") << 10.0f << float(M_PI / 2) << 0.0f << QPointF(100, 40);
    QTest::newRow("derrière, cap 540") << 4.0f << 0.0f << 540.0f << QPointF(96, 30);
    QTest::newRow("distance négative") << -10.0f << 0.0f << 0.0f << QPointF(90, 30);
}

void TestContourRobot::pointSelonLeCap()
{
    QFETCH(float, distance);
    QFETCH(float, angle);
    QFETCH(float, cap);
    QFETCH(QPointF, attendu);
    DonneesRobots d;
    EtatRobots e;
    robot(d, e, 3, {distance, angle}, 100, 30, cap);
    const PointContour p = pointContour(d, 3, 1, 100, 30, radians(cap));
    QVERIFY2(std::fabs(p.x - attendu.x()) < 1e-4 && std::fabs(p.y - attendu.y()) < 1e-4,
             qPrintable(QStringLiteral("(%1, %2)").arg(p.x).arg(p.y)));
}

void TestContourRobot::lignesEtRectangle()
{
    // A bar across the heading and a point left alone: its line goes to the
    // slot after it (distance 0: the reference point).
    DonneesRobots d;
    EtatRobots e;
    robot(d, e, 1, {10, float(M_PI / 2), 10, float(-M_PI / 2), 8, 0}, 100, 30, 0);
    robot(d, e, 2, {10, 0, 10, float(M_PI)}, 50, 200, 90);
    Surface s;
    RectangleRedessin r{1, 2, 3, 4};
    QCOMPARE(dessinerRobots(s.t, d, e, 1, 200, 320, r), std::optional<int>());
    QCOMPARE(liste(r), (Rectangle{99, 109, 19, 41}));
    QCOMPARE(s.t.couleurTrait(), couleurs::Cyan);
    QCOMPARE(s.pixel(100, 35), Cyan);
    QCOMPARE(s.pixel(104, 30), Cyan);
    QCOMPARE(s.pixel(50, 200), Blanc);   // robot 2 is not in play

    QCOMPARE(dessinerRobots(s.t, d, e, 2, 200, 320, r), std::optional<int>());
    QCOMPARE(liste(r), (Rectangle{49, 109, 19, 211}));
    QCOMPARE(s.pixel(50, 205), Cyan);

    // Without any point the rectangle stays just outside the table.
    d.nb_points_robot[1] = d.nb_points_robot[2] = 0;
    QCOMPARE(dessinerRobots(s.t, d, e, 2, 200, 320, r), std::optional<int>());
    QCOMPARE(liste(r), (Rectangle{205, -5, 325, -5}));
}

void TestContourRobot::echecs_data()
{
    QTest::addColumn<float>("x2");        // robot 2's x
    QTest::addColumn<int>("points2");     // robot 2's number of points
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("robot");       // the one the failure names
    QTest::newRow("hors des 16 bits") << 40000.0f << 2 << 200 << 2;
    QTest::newRow("pas un nombre") << Nan << 2 << 200 << 2;
    QTest::newRow("au-delà du dernier point") << 50.0f << PointsMax + 1 << 200 << 2;
    QTest::newRow("table trop large, avant tout robot") << 50.0f << 2 << 32767 << 0;
}

void TestContourRobot::echecs()
{
    QFETCH(float, x2);
    QFETCH(int, points2);
    QFETCH(int, largeur);
    QFETCH(int, robot);
    DonneesRobots d;
    EtatRobots e;
    ::robot(d, e, 1, {10, 0, 10, float(M_PI)}, 100, 30, 0);
    ::robot(d, e, 2, {10, 0, 10, float(M_PI)}, x2, 200, 0);
    d.nb_points_robot[2] = Entier(points2);
    Surface s;
    RectangleRedessin r;
    QCOMPARE(dessinerRobots(s.t, d, e, 2, Entier(largeur), 320, r), std::optional<int>(robot));
    // What was drawn before the failure stays drawn.
    if (robot == 2)
        QCOMPARE(s.pixel(100, 30), Cyan);
}

void TestContourRobot::avertissementsSurLesMemesPoints()
{
    // The warnings' segments are the drawing's lines, to the last bit, at a
    // pose whose sines and cosines round; an odd last point is no segment
    // of the warnings, and a segment that is not a number is left out.
    DonneesRobots d;
    EtatRobots e;
    robot(d, e, 4, {22.4f, -2.68f, 22.4f, -0.46f, 18.0f, 2.55f, Nan, 0.59f, 7.0f, 1.0f}, 123.456f, 78.9f, 37.3f);
    ContourRobot c;
    placerContour(d, 4, e.X_Robot[4], e.Y_Robot[4], e.A_Robot[4], c);
    QCOMPARE(c.segments.size(), size_t(1));
    const float cap = radians(37.3f);
    const PointContour p = pointContour(d, 4, 1, 123.456f, 78.9f, cap), q = pointContour(d, 4, 2, 123.456f, 78.9f, cap);
    QCOMPARE(c.segments[0].x1, double(p.x));
    QCOMPARE(c.segments[0].y1, double(p.y));
    QCOMPARE(c.segments[0].x2, double(q.x));
    QCOMPARE(c.segments[0].y2, double(q.y));
    QCOMPARE(c.xmin, double(std::min(p.x, q.x)));
    QCOMPARE(c.ymax, double(std::max(p.y, q.y)));
}

void TestContourRobot::robotsImmobilesRienAEcrire()
{
    // Ticks over the kept table: the same poses again write nothing and
    // show nothing new; a line drawn in between over the floor repainted,
    // or a robot moved, gives the picture of a first drawing again.
    ModeleTable m;
    m.largeur = 200;
    m.longueur = 320;
    DonneesRobots d;
    EtatRobots e;
    robot(d, e, 1, {10, 0, 10, float(M_PI), 10, float(M_PI / 2), 10, float(-M_PI / 2)}, 100, 30, 20);
    robot(d, e, 2, {15, 0.3f, 15, 2.5f}, 60, 200, 0);
    auto dessin = [&](SurfaceDessin &t, ImageTable &image, RectangleRedessin &r) {
        image.dessiner(m, 32, r, t);
        QCOMPARE(dessinerRobots(t, d, e, 2, 200, 320, r), std::optional<int>());
        t.terminer();
    };
    auto premier = [&] {
        Surface s;
        ImageTable image;
        RectangleRedessin r = rectangleTableEntiere(m);
        dessin(s.t, image, r);
        dessin(s.t, image, r);
        return s.t.imageAffichee().copy();
    };
    Surface s;
    ImageTable image;
    RectangleRedessin r = rectangleTableEntiere(m);
    dessin(s.t, image, r);
    dessin(s.t, image, r);
    s.t.zoneAMontrer();
    const QImage attendue = premier();
    QCOMPARE(s.t.imageAffichee(), attendue);

    dessin(s.t, image, r);
    QVERIFY(s.t.zoneAMontrer().empty());
    QCOMPARE(s.t.imageAffichee(), attendue);

    s.t.ligne(95, 25, 105, 35, couleurs::Noir);   // within the floor painted again
    dessin(s.t, image, r);
    QCOMPARE(s.t.imageAffichee(), attendue);
    dessin(s.t, image, r);
    QCOMPARE(s.t.imageAffichee(), attendue);

    e.X_Robot[2] = 61;
    dessin(s.t, image, r);
    QVERIFY(!s.t.zoneAMontrer().empty());
    QCOMPARE(s.t.imageAffichee(), premier());
}

QTEST_MAIN(TestContourRobot)
#include "test_contour_robot.moc"
