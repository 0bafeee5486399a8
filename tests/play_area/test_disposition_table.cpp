// The window laid out around the table: the scale, the sizes, the logo,
// the table's coordinate system, and screens too wide for 16 bits.

#include "play_area/disposition_table.h"
#include "support/stand_ins.h"

#include <QtTest>

using namespace vel;
using namespace vel::test;

namespace {

MesuresFenetre ecran(double largeurTwips, double hauteurTwips)
{
    MesuresFenetre m = VueEnregistree().m;   // frame 120 x 405, labels 255
    m.largeurEcran = largeurTwips;
    m.hauteurEcran = hauteurTwips;
    return m;
}

} // namespace

class TestDispositionTable : public QObject {
    Q_OBJECT
private slots:
    void echelle_data()
    {
        QTest::addColumn<double>("ecranW");
        QTest::addColumn<double>("ecranH");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("longueur");
        QTest::addColumn<int>("echelle");

        // dispoW 15240, dispoH 10155: min(76, 32).
        QTest::newRow("exemple 1024x768") << 15360.0 << 11520.0 << 200 << 320 << 32;
        QTest::newRow("1920x1080") << 28800.0 << 16200.0 << 200 << 320 << 46;
        // dispoW 38280 is beyond 16 bits; the scale itself fits.
        QTest::newRow("2560x1440") << 38400.0 << 21600.0 << 200 << 320 << 63;
        QTest::newRow("3840x2160") << 57600.0 << 32400.0 << 200 << 320 << 97;
        // Nominal 155 would make the table 49600 twips wide: the largest
        // scale whose window width (120 + 320 x e) fits 16 bits is 102.
        QTest::newRow("3840x2160 horizontale") << 57600.0 << 32400.0 << 320 << 200 << 102;
        QTest::newRow("2560x1440 horizontale") << 38400.0 << 21600.0 << 320 << 200 << 101;
        // 15240 / 80 = 190.5 goes to the even neighbour.
        QTest::newRow("demi vers le pair") << 15360.0 << 11520.0 << 80 << 10 << 190;
        // No room left at all: the table is still drawn, at 1 twip a unit.
        QTest::newRow("ecran minuscule") << 1000.0 << 1000.0 << 200 << 320 << 1;
    }

    void echelle()
    {
        QFETCH(double, ecranW);
        QFETCH(double, ecranH);
        QFETCH(int, largeur);
        QFETCH(int, longueur);
        QFETCH(int, echelle);
        const ResultatDisposition r = calculerDisposition(ecran(ecranW, ecranH), Entier(largeur), Entier(longueur));
        QCOMPARE(int(r.echelle), echelle);
        const Disposition &d = r.disposition;
        QCOMPARE(d.largeurTable, largeur * echelle);
        QCOMPARE(d.hauteurTable, longueur * echelle);
        QVERIFY(d.largeurFenetre <= 32767);
        QVERIFY(d.hauteurFenetre <= 32767);
        // On any real screen the whole window fits.
        if (ecranW > 1000) {
            QVERIFY(d.largeurFenetre <= ecranW);
            QVERIFY(d.hauteurFenetre <= ecranH);
        }
    }

    void exempleComplet()
    {
        const ResultatDisposition r = calculerDisposition(ecran(15360, 11520), 200, 320);
        const Disposition &d = r.disposition;
        QCOMPARE(d.largeurTable, 6400);
        QCOMPARE(d.hauteurTable, 10240);
        QCOMPARE(d.largeurFenetre, 120 + 6400);
        QCOMPARE(d.hauteurFenetre, 405 + 10240 + 255 + 255);
        QCOMPARE(d.hauteurMess, 255);
        QCOMPARE(d.hauteurInfo, 255);
        // The logo (960 twips) measures 960 x 210 / 6400 = 31.5 units across
        // and 960 x 330 / 10240 = 30.9375 units up.
        QCOMPARE(d.xLogo, (200 - 31.5) / 2);
        QCOMPARE(d.yLogo, (320 + 30.9375) / 2);
    }

    void initTable()
    {
        Banc b;
        b.demarrer();
        Simulateur &s = *b.sim;
        QCOMPARE(int(s.miseEnPage().echelle), 32);
        QCOMPARE(b.vue.derniere.largeurTable, 6400);
        QCOMPARE(b.vue.derniere.hauteurTable, 10240);
        // 6400 and 10240 twips at 96 DPI.
        QCOMPARE(s.surface().taille(), QSize(427, 683));
        QCOMPARE(s.surface().versPixels(-5, 325), QPointF(0, 0));
        QCOMPARE(s.surface().versPixels(205, -5), QPointF(427, 683));
        QCOMPARE((QList<int>{s.miseEnPage().redessin_xmin, s.miseEnPage().redessin_xmax, s.miseEnPage().redessin_ymin, s.miseEnPage().redessin_ymax}),
                 (QList<int>{0, 200, 0, 320}));
    }

    void sansFenetre()
    {
        Banc b;
        b.sim->brancherVue(nullptr);
        b.demarrer();
        QCOMPARE(int(b.sim->miseEnPage().echelle), 46);
        QCOMPARE(b.sim->surface().taille(), QSize(200 * 46 / 15, qRound(320 * 46 / 15.0)));
    }
};

QTEST_GUILESS_MAIN(TestDispositionTable)
#include "test_disposition_table.moc"
