// The trajectory files: their own grammar (whole line upper-cased, keyword
// not trimmed), the two working values, INIT, the move limit, and what a
// failure leaves behind.

#include "files/projet_defaut.h"
#include "support/stand_ins.h"

#include <QtTest>

using namespace vel;
using namespace vel::test;

namespace {

// Writes one trajectory file per robot, loads them all with LoadTrajet, and compares the stored
// moves, the start poses and the messages. Most tests go through ecrireTrajets, because a single
// missing file makes the whole load fail. The files are read in number order and share a working
// value that passes from line to line and from file to file. One bad file stops the load and
// leaves every robot with a lone FIN, but start poses already set by INIT stay.
QString nomTrajet(int n) { return QStringLiteral("Defaut Trajet%1.ini").arg(n); }

/// Writes nine trajectory files holding only "FIN", then the replacements.
void ecrireTrajets(Banc &b, const QMap<int, QStringList> &remplacements = {})
{
    // Robots are numbered from 1. A number without a replacement gets the one-line file, so a
    // second call in the same test also overwrites what an earlier call wrote.
    for (int n = 1; n <= RobotsMax; ++n)
        b.ecrire(nomTrajet(n), remplacements.value(n, {QStringLiteral("Fin")}));
}

/// The stored moves of robot n, as "CODE|p1|p2" texts.
QStringList mouvements(const Simulateur &s, int n)
{
    // Codes have a fixed width of ten characters, so expected texts need the padding, as in "FIN"
    // with seven spaces, or the cut, as in "BALISE GAU" for BALISE GAUCHE.
    QStringList l;
    for (int k = 1; k <= s.listes().nb_actions[n]; ++k)
        l << s.listes().action_code[n][k].texte() + u'|' + QString::number(s.listes().action_p1[n][k]) + u'|'
                + QString::number(s.listes().action_p2[n][k]);
    return l;
}

// Checks the state left by a failed load, for all robots and not just the one at fault. A failing
// QCOMPARE returns from this helper only, so the calling test runs on, already marked as failed.
void verifierSeulementFin(const Simulateur &s)
{
    for (int n = 1; n <= RobotsMax; ++n)
        QCOMPARE(mouvements(s, n), QStringList{QStringLiteral("FIN       |0|0")});
}

} // namespace

class TestChargeurTrajet : public QObject {
    Q_OBJECT

private slots:
    void lecture_data();
    void lecture();
    void trajetParDefaut();
    void initDonneLaPoseDeDepart();
    void premiereValeurReporteeDeFichierEnFichier();
    void milleMouvements();
    void fichierCasseArreteLeChargement();
    void fichierAbsent();
};

void TestChargeurTrajet::lecture_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QStringList>("attendus");   // moves of robot 1
    QTest::addColumn<int>("ligneEchec");          // -1: no failure

    auto ok = [](const char *nom, QStringList lignes, QStringList attendus) {
        QTest::newRow(nom) << lignes << attendus << -1;
    };
    // The expected moves stay empty because lecture does not look at them on a failure; it checks
    // the lone FIN of every robot instead.
    auto ko = [](const char *nom, QStringList lignes, int ligne) {
        QTest::newRow(nom) << lignes << QStringList() << ligne;
    };

    // A turn stores two values, a straight move only one: the 30 of the turn does not leak into
    // the second value of AVANCE.
    ok("virage puis avance", {"VirAvDr,360,30", "Avance,80"}, {"VIRAVDR   |360|30", "AVANCE    |80|0"});
    ok("tous les virages", {"viravga,1,2", "VIRARDR,3,4", "VirArGa, -5 , 6 "},
       {"VIRAVGA   |1|2", "VIRARDR   |3|4", "VIRARGA   |-5|6"});
    ok("espaces autour du nombre", {"Pause, 4000 "}, {"PAUSE     |4000|0"});
    // Spaces after the keyword are harmless, as they match the padding of the code, but a space
    // before it makes the keyword unknown, as a failing row below shows.
    ok("mot-clé complété d'espaces", {"AVANCE  ,80", "recule,7", "Droite,90", "gauche,45"},
       {"AVANCE    |80|0", "RECULE    |7|0", "DROITE    |90|0", "GAUCHE    |45|0"});
    ok("commentaire coupé", {"# Avance,1", "", "  ---", "avance,80 # 90", "Fin # fin"},
       {"AVANCE    |80|0", "FIN       |0|0"});
    ok("FIN sans virgule, champs ignorés", {"FIN", "Fin,5"}, {"FIN       |0|0", "FIN       |0|0"});
    ok("balise reprend la première valeur", {"Avance,80", "Balise Gauche"},
       {"AVANCE    |80|0", "BALISE GAU|80|0"});
    // The field after the comma is ignored: the beacon takes 90, the first value of the turn, and
    // its second value is 0, not 20.
    ok("balise après un virage", {"VirAvGa,90,20", "BALISE DROITE, 1"},
       {"VIRAVGA   |90|20", "BALISE DRO|90|0"});
    ok("FIN remet la première valeur à 0", {"Avance,80", "Fin", "Balise Droite"},
       {"AVANCE    |80|0", "FIN       |0|0", "BALISE DRO|0|0"});
    // INIT is not stored as a move and leaves the working value at 30, so the 1 it carries does
    // not reach the beacon.
    ok("INIT ne la change pas", {"Pause,30", "Init,1,2,3", "Balise Droite"}, {"PAUSE     |30|0", "BALISE DRO|30|0"});
    // FIN does not end the reading, so a bad line after it would still make the file fail.
    ok("lignes après FIN gardées", {"Fin", "Avance,10"}, {"FIN       |0|0", "AVANCE    |10|0"});
    ok("arrondi au pair", {"Avance,2.5", "Avance,3.5"}, {"AVANCE    |2|0", "AVANCE    |4|0"});
    // The accented letter is the eleventh character, past the ten that are kept, so the keyword is
    // still recognised.
    ok("mot-clé accentué mis en majuscules", {"Avance,1", "balise gaué"}, {"AVANCE    |1|0", "BALISE GAU|1|0"});

    ko("AVANCE sans virgule", {"AVANCE"}, 1);
    ko("mot-clé inconnu", {"# essai", "", "Tourne,90"}, 3);
    ko("espace en tête", {" Avance,80"}, 1);
    ko("virage sans rayon", {"VirAvDr,360"}, 1);
    ko("virage avec champ en trop", {"VirAvDr,360,30,5"}, 1);
    ko("avance avec champ en trop", {"Pause,1", "Avance,80,5"}, 2);
    ko("hors 16 bits", {"Avance,32768"}, 1);
    ko("non numérique", {"Pause,x"}, 1);
    ko("paramètre vide", {"Gauche,"}, 1);
    ko("INIT incomplet", {"Init,1,2"}, 1);
    ko("INIT sans virgule", {"Init"}, 1);
    ko("nom de table", {"M,1,2,3,4"}, 1);
}

void TestChargeurTrajet::lecture()
{
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, attendus);
    QFETCH(int, ligneEchec);

    Banc b;
    ecrireTrajets(b, {{1, lignes}});
    b.sim->LoadTrajet();
    if (ligneEchec < 0) {
        QCOMPARE(b.messages.textes, QStringList());
        QCOMPARE(mouvements(*b.sim, 1), attendus);
    } else {
        // Comparing the complete list shows that one failure gives exactly one message, naming the
        // file of robot 1.
        QCOMPARE(b.messages.textes,
                 QStringList{b.sim->messageLecture(b.configuration(nomTrajet(1)), ligneEchec)});
        verifierSeulementFin(*b.sim);
    }
}

void TestChargeurTrajet::trajetParDefaut()
{
    Banc b;
    b.sim->Installe();
    b.sim->Init_Robot();
    b.sim->Init_Jeu();
    QCOMPARE(b.messages.textes, QStringList());
    const QStringList m = mouvements(*b.sim, 1);
    QCOMPARE(m.size(), 33);
    QCOMPARE(m.first(), QStringLiteral("PAUSE     |0|0"));
    QCOMPARE(m.last(), QStringLiteral("FIN       |0|0"));
    QVERIFY(m.contains(QStringLiteral("VIRAVDR   |360|30")));
    QCOMPARE(b.sim->robots().x_init[1], 100.0f);
    QCOMPARE(b.sim->robots().y_init[1], 30.0f);
    QCOMPARE(b.sim->robots().angle_init[1], 0.0f);
    // Init_Jeu puts the robots at their start pose.
    QCOMPARE(b.sim->etat().Y_Robot[2], 60.0f);
}

void TestChargeurTrajet::initDonneLaPoseDeDepart()
{
    Banc b;
    // Of two INIT lines the last wins, so x ends at 50 and not 100. Neither of them appears among
    // the moves, and spaces around the values do no harm.
    ecrireTrajets(b, {{3, {"Init,100,30,0", "Avance,5", "init , 50 , 60 , 90 "}}});
    // Robot 4's file starts it at x = 7.
    for (int n = 1; n <= RobotsMax; ++n) {
        QStringList robot = robotParDefaut(QStringLiteral("Defaut"), n);
        if (n == 4)
            robot << QStringLiteral("I,7,22,180");
        b.ecrire(QStringLiteral("Defaut Robot%1.ini").arg(n), robot);
    }
    // The robot files go first, as they give the start poses that INIT then replaces. Robot 4 has
    // no INIT, so its 7 must come through both loads.
    b.sim->LoadRobot();
    QCOMPARE(b.sim->robots().x_init[4], 7.0f);
    b.sim->LoadTrajet();
    QCOMPARE(b.messages.textes, QStringList());
    QCOMPARE(mouvements(*b.sim, 3), QStringList{QStringLiteral("AVANCE    |5|0")});
    QCOMPARE(b.sim->robots().x_init[3], 50.0f);
    QCOMPARE(b.sim->robots().y_init[3], 60.0f);
    QCOMPARE(b.sim->robots().angle_init[3], 90.0f);
    // A file without INIT keeps the robot file's start pose.
    QCOMPARE(b.sim->robots().x_init[4], 7.0f);
}

void TestChargeurTrajet::premiereValeurReporteeDeFichierEnFichier()
{
    Banc b;
    // File 1 leaves 80 behind, which the beacon in file 2 picks up. File 9 ends on 70, the value
    // that the second load must not start from.
    ecrireTrajets(b, {{1, {"Avance,80"}}, {2, {"Balise Droite"}}, {9, {"Pause,70"}}});
    b.sim->LoadTrajet();
    QCOMPARE(mouvements(*b.sim, 2), QStringList{QStringLiteral("BALISE DRO|80|0")});

    // A new loading starts from 0, whatever the last file left.
    ecrireTrajets(b, {{1, {"Balise Gauche"}}, {9, {"Pause,70"}}});
    b.sim->LoadTrajet();
    QCOMPARE(mouvements(*b.sim, 1), QStringList{QStringLiteral("BALISE GAU|0|0")});
    QCOMPARE(b.messages.textes, QStringList());
}

void TestChargeurTrajet::milleMouvements()
{
    QStringList lignes;
    // Each move carries its own number, so finding 1000 at index 1000 proves that the last place
    // is filled and that none was skipped.
    for (int k = 1; k <= 1000; ++k)
        lignes << QStringLiteral("Avance,%1").arg(k);
    Banc b;
    ecrireTrajets(b, {{1, lignes}});
    b.sim->LoadTrajet();
    QCOMPARE(b.messages.textes, QStringList());
    QCOMPARE(b.sim->listes().nb_actions[1], Entier(1000));
    QCOMPARE(b.sim->listes().action_p1[1][1000], Entier(1000));

    // FIN counts as a move like the others and gets no reserved place: as number 1001 it fails the
    // file, and the thousand moves before it are dropped too.
    lignes << QStringLiteral("Fin");
    ecrireTrajets(b, {{1, lignes}});
    b.sim->LoadTrajet();
    QCOMPARE(b.messages.textes, QStringList{b.sim->messageLecture(b.configuration(nomTrajet(1)), 1001)});
    verifierSeulementFin(*b.sim);
}

void TestChargeurTrajet::fichierCasseArreteLeChargement()
{
    Banc b;
    // The bad line in file 3 stands between two INIT lines, so x shows where the reading stopped:
    // 21 if it stopped there, 99 if it went on.
    ecrireTrajets(b, {{2, {"Init,11,12,13", "Avance,3"}},
                      {3, {"Init,21,22,23", "Avance,3", "Tourne,90", "Init,99,99,99"}},
                      {4, {"Init,31,32,33"}}});
    b.sim->LoadTrajet();
    QCOMPARE(b.messages.textes, QStringList{b.sim->messageLecture(b.configuration(nomTrajet(3)), 3)});
    // Robot 2 had a valid file, read in full before the failure, yet its AVANCE is gone as well.
    verifierSeulementFin(*b.sim);
    // Start poses set before the failure stay; file 4 was not read.
    QCOMPARE(b.sim->robots().x_init[2], 11.0f);
    QCOMPARE(b.sim->robots().x_init[3], 21.0f);
    QCOMPARE(b.sim->robots().x_init[4], 0.0f);
}

void TestChargeurTrajet::fichierAbsent()
{
    Banc b;
    ecrireTrajets(b);
    // The files before number 5 are present and valid, so the failure comes in the middle of the
    // load. The message is spelled out here, which fixes its wording as well.
    QVERIFY(QFile::remove(b.configuration(nomTrajet(5))));
    b.sim->LoadTrajet();
    QCOMPARE(b.messages.textes, QStringList{QStringLiteral("Erreur lors de la lecture du fichier ")
                                            + b.configuration(nomTrajet(5)) + QStringLiteral(" Ligne 0")});
    verifierSeulementFin(*b.sim);
}

QTEST_GUILESS_MAIN(TestChargeurTrajet)
#include "test_chargeur_trajet.moc"
