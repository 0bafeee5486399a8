// The table drawn to scale, checked on the pixels of the rendered image.

#include "support/stand_ins.h"

#include <QtTest>
#include <cmath>

using namespace vel;
using namespace vel::test;

namespace {

// Colours without their alpha byte, as pixel() & 0xFFFFFF gives them.
constexpr QRgb rvb(int r, int g, int b) { return qRgb(r, g, b) & 0xFFFFFF; }
constexpr QRgb Sol = rvb(0, 128, 0);
constexpr QRgb Blanc = rvb(255, 255, 255);
constexpr QRgb Rouge = rvb(255, 0, 0);
constexpr QRgb Noir = rvb(0, 0, 0);
constexpr QRgb Bleu = rvb(0, 0, 255);
constexpr QRgb Cyan = rvb(0, 255, 255);

/// The default table (200 x 320, 13 white strips) laid out at echelle 32.
/// Elements are added to a copy of its model, which the table drawing draws
/// onto the simulator's surface as Dessine_Table would.
struct Table {
    Banc b;
    ModeleTable modele;
    Entier echelle = 0;
    Table()
    {
        b.demarrer();
        modele = b.sim->modele();
        echelle = b.sim->miseEnPage().echelle;
    }
    Simulateur &s() { return *b.sim; }
    ModeleTable &m() { return modele; }
    void dessiner() { dessiner(s().redessin()); }
    void dessiner(const RectangleRedessin &r) { s().imageTable().dessiner(modele, echelle, r, s().surface()); }
    QPoint px(double x, double y)
    {
        QPointF p = s().surface().versPixels(x, y);
        return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
    }
    QRgb pixel(double x, double y) { return s().surface().imageAffichee().pixel(px(x, y)) & 0xFFFFFF; }
    QRgb pixelPx(QPoint p) { return s().surface().imageAffichee().pixel(p) & 0xFFFFFF; }
    void disque(const char *type, Entier x, Entier y, Entier r)
    {
        int i = ++m().nb_disques;
        m().disque[i] = {x, y, r, QString::fromLatin1(type)};
    }
    void rectangle(char type, Entier x1, Entier y1, Entier x2, Entier y2)
    {
        int i = ++m().nb_rectangles;
        m().rect[i] = {{x1, y1, x2, y2}, QChar(type)};
    }
    void zone(Entier x1, Entier y1, Entier x2, Entier y2)
    {
        int i = ++m().nb_zones;
        m().zone[i] = {{x1, y1, x2, y2}};
    }
    void ellipse(Entier x1, Entier y1, Entier x2, Entier y2)
    {
        int i = ++m().nb_ellipses;
        m().ellipse[i] = {{x1, y1, x2, y2}};
    }
    /// Colours met walking pixel by pixel from (x, y) to the right, with
    /// repeats merged.
    QList<QRgb> versLaDroite(double x, double y, int pixels)
    {
        QList<QRgb> suite;
        QPoint p = px(x, y);
        for (int k = 0; k < pixels; ++k) {
            QRgb c = pixelPx(p + QPoint(k, 0));
            if (suite.isEmpty() || suite.last() != c)
                suite << c;
        }
        return suite;
    }
};

} // namespace

class TestDessinTable : public QObject {
    Q_OBJECT
private slots:
    void tableParDefaut_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QRgb>("couleur");
        QTest::newRow("sol") << 40.0 << 40.0 << Sol;
        QTest::newRow("bande en travers") << 100.0 << 20.0 << Blanc;
        QTest::newRow("bande en long") << 20.0 << 100.0 << Blanc;
        QTest::newRow("derniere bande") << 180.0 << 300.0 << Blanc;
        QTest::newRow("bord bas") << 100.0 << -2.5 << Rouge;
        QTest::newRow("bord haut") << 100.0 << 322.5 << Rouge;
        QTest::newRow("bord gauche") << -2.5 << 100.0 << Rouge;
        QTest::newRow("bord droit") << 202.5 << 100.0 << Rouge;
        QTest::newRow("coin") << -4.0 << -4.0 << Rouge;
    }

    void tableParDefaut()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QRgb, couleur);
        Table t;
        t.dessiner();
        QCOMPARE(t.pixel(x, y), couleur);
    }

    void boiteJusquAuxCoins()
    {
        // The strip y 19 to 21 covers every pixel row from the one of y 21
        // to the one of y 19, both included.
        Table t;
        t.dessiner();
        const QPoint haut = t.px(80, 21);
        auto arrondi = [&](double y) { return int(std::floor(t.s().surface().versPixels(80, y).y() + 0.5)); };
        QList<QRgb> colonne;
        for (int y = arrondi(21) - 1; y <= arrondi(19) + 1; ++y)
            colonne << t.pixelPx(QPoint(haut.x(), y));
        QList<QRgb> attendu{Sol};
        for (int y = arrondi(21); y <= arrondi(19); ++y)
            attendu << Blanc;
        attendu << Sol;
        QCOMPARE(colonne, attendu);
    }

    void couleursDesRectangles_data()
    {
        QTest::addColumn<char>("type");
        QTest::addColumn<QRgb>("couleur");
        QTest::newRow("L") << 'L' << Blanc;
        QTest::newRow("U") << 'U' << Blanc;
        QTest::newRow("O") << 'O' << Rouge;
        QTest::newRow("V") << 'V' << Noir;
        QTest::newRow("W") << 'W' << Noir;
        // T paints floor over the strip under it.
        QTest::newRow("T") << 'T' << Sol;
    }

    void couleursDesRectangles()
    {
        QFETCH(char, type);
        QFETCH(QRgb, couleur);
        Table t;
        t.rectangle(type, 90, 10, 110, 30);   // over the strip y 19 to 21
        t.dessiner();
        QCOMPARE(t.pixel(100, 20), couleur);
        QCOMPARE(t.pixel(100, 12), couleur);
    }

    void disques_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("rayon");
        QTest::addColumn<QRgb>("remplissage");
        QTest::newRow("PB") << "PB" << 10 << Blanc;
        QTest::newRow("PN") << "PN" << 10 << Noir;
        QTest::newRow("BJ") << "BJ" << 10 << rvb(255, 255, 0);
        QTest::newRow("BB") << "BB" << 10 << Bleu;
        QTest::newRow("X") << "X" << 10 << rvb(176, 255, 254);
        QTest::newRow("Y") << "Y" << 10 << rvb(255, 192, 128);
        QTest::newRow("rayon negatif") << "BB" << -10 << Bleu;
    }

    void disques()
    {
        QFETCH(QString, type);
        QFETCH(int, rayon);
        QFETCH(QRgb, remplissage);
        Table t;
        t.disque(type.toLatin1().constData(), 100, 160, Entier(rayon));
        t.dessiner();
        // From the centre outwards: the fill, a red outline, then the floor.
        QCOMPARE(t.versLaDroite(100, 160, 30), (QList<QRgb>{remplissage, Rouge, Sol}));
        // The state the robot drawing starts from.
        SurfaceDessin &s = t.s().surface();
        QCOMPARE(s.couleurTrait(), couleurs::Rouge);
        QCOMPARE(s.epaisseur(), 1);
        QCOMPARE(s.styleTrait(), SurfaceDessin::StyleTrait::Plein);
        QCOMPARE(s.styleRemplissage(), SurfaceDessin::StyleRemplissage::Plein);
        QCOMPARE(versQColor(s.couleurRemplissage()).rgb() & 0xFFFFFF, remplissage);
    }

    void zonesEnPointilles()
    {
        Table t;
        t.zone(42, 62, 78, 98);   // clear of the white strips
        t.zone(150, 250, -12, -1);   // circular, negative radius
        t.dessiner();
        // The top edge alternates black dots and floor.
        const QPoint gauche = t.px(63, 98), droite = t.px(77, 98);
        // The edge's row: the one of the rounded pixel position.
        const int ligne = int(std::floor(t.s().surface().versPixels(63, 98).y() + 0.5));
        int noirs = 0, total = 0;
        for (int x = gauche.x(); x <= droite.x(); ++x, ++total) {
            QRgb c = t.pixelPx(QPoint(x, ligne));
            QVERIFY(c == Noir || c == Sol);
            noirs += c == Noir;
        }
        QVERIFY2(noirs > total / 4 && noirs < total * 3 / 4, qPrintable(QStringLiteral("%1 / %2").arg(noirs).arg(total)));
        QCOMPARE(t.pixel(50, 80), Sol);   // not filled
        // The circle is drawn with the radius's absolute value.
        QList<QRgb> rayon = t.versLaDroite(150, 250, 40);
        QVERIFY(rayon.contains(Noir));
        QCOMPARE(t.pixel(150, 250), Sol);
        QCOMPARE(t.pixel(156, 250), Sol);
    }

    void lignesEtEllipses()
    {
        Table t;
        int i = ++t.m().nb_lignes;
        t.m().ligne[i] = {30, 60, 30, 90};
        t.ellipse(50, 105, 150, 195);   // rx 50, ry 45, centre (100, 150)
        t.ellipse(10, 240, 190, 240);   // flat: a line
        t.ellipse(60, 250, 60, 280);    // no width: a line
        t.dessiner();
        QCOMPARE(t.versLaDroite(29, 75, 6), (QList<QRgb>{Sol, Noir, Sol}));
        // With echelle 32 the ellipse is nearest(32 / 6) = 5 pixels wide.
        const QPoint gauche = t.px(50, 150);
        int blancs = 0;
        for (int dx = -8; dx <= 8; ++dx)
            blancs += t.pixelPx(gauche + QPoint(dx, 0)) == Blanc;
        QCOMPARE(blancs, 5);
        QCOMPARE(t.pixel(80, 150), Sol);   // an open arc, not filled
        QCOMPARE(t.pixel(100, 240), Blanc);
        QCOMPARE(t.pixel(60, 265), Blanc);
    }

    void epaisseurMinimale()
    {
        Table t;
        t.ellipse(50, 105, 150, 195);
        t.echelle = 2;   // nearest(2 / 6) is 0
        t.dessiner();
        QCOMPARE(t.versLaDroite(48, 150, 8), (QList<QRgb>{Sol, Blanc, Sol}));
    }

    void rectangleDeRedessin()
    {
        Table t;
        t.rectangle('O', 150, 250, 170, 270);
        t.disque("BB", 160, 100, 5);
        t.dessiner();
        QCOMPARE(t.pixel(160, 260), Rouge);
        // Cover everything, then repaint only the bottom-left corner.
        t.s().surface().rectanglePlein(-5, -5, 205, 325, couleurs::Cyan);
        t.dessiner(RectangleRedessin{0, 50, 0, 50});
        QCOMPARE(t.pixel(10, 10), Sol);      // floor inside the rectangle
        QCOMPARE(t.pixel(20, 40), Blanc);    // a strip reaching into it
        QCOMPARE(t.pixel(160, 260), Cyan);   // a rectangle outside: untouched
        QCOMPARE(t.pixel(100, 160), Cyan);   // floor outside: untouched
        QCOMPARE(t.pixel(100, 322.5), Rouge);   // the border is always redrawn
        QCOMPARE(t.pixel(160, 100), Bleu);      // and so are the discs
    }
};

QTEST_MAIN(TestDessinTable)
#include "test_dessin_table.moc"
