// Whole matches through the tick handler: the default project as installed,
// and the clock's end of match.

#include "piste.h"

using namespace vel;
using namespace vel::test;

class TestMatch : public QObject {
    Q_OBJECT

private slots:
    void projetDefaut_data();
    void projetDefaut();
    void finDuMatch_data();
    void finDuMatch();
};

void TestMatch::projetDefaut_data()
{
    QTest::addColumn<int>("nbRobots");
    QTest::addColumn<int>("coeff");
    QTest::addColumn<int>("ticks");
    QTest::newRow("1 robot") << 1 << 1 << 9001;
    QTest::newRow("9 robots") << 9 << 1 << 9001;
    QTest::newRow("9 robots, traitement allégé") << 9 << 5 << 1801;
}

// The default project plays its 90 seconds without a message, including
// robot 1's first full curve, whose tile walk never meets its end point.
void TestMatch::projetDefaut()
{
    QFETCH(int, nbRobots);
    QFETCH(int, coeff);
    QFETCH(int, ticks);
    Banc banc;
    banc.demarrer();
    Simulateur &s = *banc.sim;
    QVERIFY(banc.messages.textes.isEmpty());
    s.fixerNombreRobots(static_cast<Entier>(nbRobots));
    s.fixerTraitementAllege(coeff != 1);
    QCOMPARE(int(s.reglages().Coeff), coeff);
    s.Run_Jeu();

    int joues = 0;
    bool courbeVue = false;
    while (banc.minuterie.valeur != 0 && joues < 20000) {
        s.Timer_Timer();
        ++joues;
        if (s.etat().Act_Encours[1] == codes::VirAvDr)
            courbeVue = true;
    }
    QCOMPARE(banc.messages.textes, QStringList());
    QVERIFY(!s.termine());
    QCOMPARE(joues, ticks);
    QCOMPARE(s.course().Temps_Ecoule, qint32(9000 + coeff));
    QVERIFY(courbeVue);
    QVERIFY2(s.legendes().Mess.startsWith(QStringLiteral("     Durée : 1 mn 30 s     Action ")), qPrintable(s.legendes().Mess));
    QCOMPARE(banc.panneau.legendeCommande1, QStringLiteral("Démarrer"));
}

void TestMatch::finDuMatch_data()
{
    QTest::addColumn<int>("coeff");
    QTest::addColumn<int>("ticks");
    QTest::newRow("Coeff 1") << 1 << 9001;
    QTest::newRow("Coeff 5") << 5 << 1801;
}

// A run whose robots have all finished keeps counting and stops by itself
// at the first tick past 90 s; that tick still writes the status line.
void TestMatch::finDuMatch()
{
    QFETCH(int, coeff);
    QFETCH(int, ticks);
    Piste p(2, static_cast<Entier>(coeff));
    p.liste(1, {{"AVANCE", 3}});
    p.s.Run_Jeu();
    QCOMPARE(p.jouer(ticks - 1), ticks - 1);
    QVERIFY(p.enCourse());
    QCOMPARE(p.s.course().Temps_Ecoule, qint32(9000));
    QVERIFY(p.s.legendes().Mess.startsWith(QStringLiteral("     Durée : 1 mn 30 s ")));
    QCOMPARE(p.jouerMatch(), 1);
    QCOMPARE(p.s.course().Temps_Ecoule, qint32(9000 + coeff));
    QCOMPARE(p.s.legendes().Mess, QStringLiteral("     Durée : 1 mn 30 s     Action 1/1 en cours : FIN         0/0  "
                                      "Incidence:0 Nbre carreaux:0"));
    QCOMPARE(p.banc.minuterie.historique, (QList<int>{10 * coeff, 0}));
    QVERIFY(p.banc.messages.textes.isEmpty());
}

QTEST_GUILESS_MAIN(TestMatch)
#include "test_match.moc"
