// The status line written by the clock tick, at chosen ticks of a match.

#include "piste.h"

using namespace vel;
using namespace vel::test;

class TestHorloge : public QObject {
    Q_OBJECT

private slots:
    void ligneEtat_data();
    void ligneEtat();
    void uniteDeLaFinDuMatch_data();
    void uniteDeLaFinDuMatch();
};

void TestHorloge::uniteDeLaFinDuMatch_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("fin");
    QTest::newRow("pause") << "PAUSE" << "FIN         0/0 ms Incidence:";
    QTest::newRow("avance") << "AVANCE" << "FIN         0/0 cm Incidence:";
    QTest::newRow("gauche") << "GAUCHE" << "FIN         0/0 ° Incidence:";
}

// The match ends in the middle of robot 1's move: the last line shows the
// "FIN" that ends the run, with the unit of the move it interrupted.
void TestHorloge::uniteDeLaFinDuMatch()
{
    QFETCH(QString, code);
    QFETCH(QString, fin);
    Piste p;
    p.capteur(1, 15, 15, 0);
    const QByteArray c = code.toLatin1();
    p.liste(1, {{c.constData(), 30000}, {"FIN"}});
    p.s.Run_Jeu();
    QCOMPARE(p.jouer(9001), 9001);
    QVERIFY2(p.s.legendes().Mess.startsWith(QStringLiteral("     Durée : 1 mn 30 s     Action 1/2 en cours : ") + fin),
             qPrintable(p.s.legendes().Mess));
    QVERIFY(!p.enCourse());
}

void TestHorloge::ligneEtat_data()
{
    QTest::addColumn<bool>("enArriere");   // RECULE, DROITE, VIRAVDR instead of AVANCE, GAUCHE, VIRAVGA
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("attendu");
    const QString debut = QStringLiteral("     Durée : ");

    // The first tick has already taken move 1.
    QTest::newRow("premier tic") << false << 1
                                << debut + "0 mn 00 s     Action 1/5 en cours : PAUSE       0/1206 ms Incidence:0 "
                                           "Nbre carreaux:0";
    QTest::newRow("pause") << false << 2
                           << debut + "0 mn 00 s     Action 1/5 en cours : PAUSE       1/1206 ms Incidence:0 "
                                      "Nbre carreaux:0";
    // From the tip (15, 15) to (65, 15): two tile edges.
    QTest::newRow("à mi-chemin d'AVANCE 50 à 12,34 s")
        << false << 1234
        << debut + "0 mn 12 s     Action 2/5 en cours : AVANCE      25/50 cm Incidence:0 Nbre carreaux:2";
    QTest::newRow("en tournant à gauche") << false << 1300
                                  << debut + "0 mn 13 s     Action 3/5 en cours : GAUCHE      40/90 ° Incidence:39 "
                                             "Nbre carreaux:5";
    // A curve has no unit after the space.
    QTest::newRow("courbe") << false << 1361
                           << debut + "0 mn 13 s     Action 4/5 en cours : VIRAVGA     16/90  Incidence:89 "
                                      "Nbre carreaux:6";
    QTest::newRow("fini") << false << 6500
                              << debut + "1 mn 05 s     Action 5/5 en cours : FIN         0/0  Incidence:89 "
                                         "Nbre carreaux:6";
    QTest::newRow("fin du match") << false << 9001
                                      << debut + "1 mn 30 s     Action 5/5 en cours : FIN         0/0  "
                                                 "Incidence:89 Nbre carreaux:6";
    // Backward and clockwise progress shows without its sign.
    QTest::newRow("à mi-chemin de RECULE 50")
        << true << 1234
        << debut + "0 mn 12 s     Action 2/5 en cours : RECULE      25/50 cm Incidence:0 Nbre carreaux:2";
    QTest::newRow("en tournant à droite") << true << 1300
                                   << debut + "0 mn 13 s     Action 3/5 en cours : DROITE      40/90 ° "
                                              "Incidence:-39 Nbre carreaux:3";
    // The walk of this curve leads away from its end point and is capped.
    QTest::newRow("courbe en arrière") << true << 1361
                                    << debut + "0 mn 13 s     Action 4/5 en cours : VIRAVDR     16/90  "
                                               "Incidence:-89 Nbre carreaux:10";
}

void TestHorloge::ligneEtat()
{
    QFETCH(bool, enArriere);
    QFETCH(int, ticks);
    QFETCH(QString, attendu);
    Piste p;
    p.capteur(1, 15, 15, 0);
    if (enArriere)
        p.liste(1, {{"PAUSE", 1206}, {"RECULE", 50}, {"DROITE", 90}, {"VIRAVDR", 90, 30}, {"FIN"}});
    else
        p.liste(1, {{"PAUSE", 1206}, {"AVANCE", 50}, {"GAUCHE", 90}, {"VIRAVGA", 90, 30}, {"FIN"}});
    p.s.Run_Jeu();
    QCOMPARE(p.jouer(ticks), ticks);
    QCOMPARE(p.s.legendes().Mess, attendu);
    QCOMPARE(p.banc.panneau.nbreCarreaux, QString::number(p.s.course().nombreCarreauxComptes));
    QCOMPARE(p.enCourse(), ticks <= 9000);
    QVERIFY(p.banc.messages.textes.isEmpty());
}

QTEST_GUILESS_MAIN(TestHorloge)
#include "test_horloge.moc"
