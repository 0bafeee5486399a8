// The move interpreter: how each step rule ends, the sensor frames shared
// by all robots, beacon alignment, the end of a list, the remote-controlled
// robot's stop, and the errors.

#include "piste.h"

#include <cmath>

using namespace vel;
using namespace vel::test;

namespace {

bool proche(float a, float b, float tolerance = 2e-3f) { return std::fabs(a - b) <= tolerance; }

#define VERIFIER_PROCHE(reel, attendu)                                                                     \
    QVERIFY2(proche(reel, attendu), qPrintable(QStringLiteral(#reel " = %1, expected %2").arg(reel).arg(attendu)))

const QString FataleInterpreteur =
    QStringLiteral("Erreur majeure d'exécution : Vérifier le fichier de configuration Trajet.ini.");

} // namespace

class TestInterpreteur : public QObject {
    Q_OBJECT

private slots:
    void finDesMouvements_data();
    void finDesMouvements();
    void reperesPartages();
    void baliseAtteinte();
    void baliseTourne();
    void baliseTourneLentement();
    void finDeListe();
    void actionInconnue();
    void robotTelecommande();
    void erreursFatales_data();
    void erreursFatales();
};

void TestInterpreteur::finDesMouvements_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("p1");
    QTest::addColumn<int>("p2");
    QTest::addColumn<int>("coeff");
    QTest::addColumn<float>("vitesse");    // linear speed, or turning speed for turns
    QTest::addColumn<float>("cap");        // heading at the start
    QTest::addColumn<int>("ticks");        // up to the tick that ends the move
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("avancement");
    QTest::addColumn<float>("xm");
    QTest::addColumn<float>("ym");
    QTest::addColumn<float>("incidence");
    QTest::addColumn<QString>("info");

    // The pose lands on the distance, the progress and the sensor frame keep
    // the overshoot.
    QTest::newRow("AVANCE 10 par pas de 3") << "AVANCE" << 10 << 0 << 1 << 3.f << 0.f << 5 << 110.f << 100.f << 0.f
                                             << 12.f << 112.f << 100.f << 0.f << "Xm=112 Ym=100 Xextr=112 Yextr=100";
    QTest::newRow("AVANCE 0") << "AVANCE" << 0 << 0 << 1 << 3.f << 0.f << 2 << 100.f << 100.f << 0.f << -3.f << 97.f
                              << 100.f << 0.f << "Xm=97 Ym=100 Xextr=97 Yextr=100";
    QTest::newRow("RECULE 10 par pas de 3") << "RECULE" << 10 << 0 << 1 << 3.f << 0.f << 5 << 90.f << 100.f << 0.f
                                             << -12.f << 88.f << 100.f << 0.f << "Xm=88 Ym=100 Xextr=88 Yextr=100";
    // The pose follows the heading, the sensor frame the incidence.
    QTest::newRow("AVANCE cap 90") << "AVANCE" << 10 << 0 << 1 << 3.f << 90.f << 5 << 100.f << 110.f << 90.f
                                       << 12.f << 112.f << 100.f << 0.f << "Xm=112 Ym=100 Xextr=112 Yextr=100";
    QTest::newRow("AVANCE avec Coeff 5") << "AVANCE" << 10 << 0 << 5 << 1.f << 0.f << 3 << 110.f << 100.f << 0.f
                                         << 10.f << 110.f << 100.f << 0.f << "Xm=110 Ym=100 Xextr=110 Yextr=100";
    QTest::newRow("GAUCHE selon le cap") << "GAUCHE" << 90 << 0 << 1 << 90.f << 90.f << 2 << 100.f << 100.f
                                           << 180.f << 90.f << 100.f << 100.f << 1.f
                                           << "Xm=100 Ym=100 Xextr=100 Yextr=100";
    QTest::newRow("DROITE 0") << "DROITE" << 0 << 0 << 1 << 1.f << 45.f << 2 << 100.f << 100.f << 45.f << -1.f
                              << 100.f << 100.f << 1.f << "Xm=100 Ym=100 Xextr=100 Yextr=100";
    // The incidence lags one step behind the heading.
    QTest::newRow("DROITE 10 par pas de 3") << "DROITE" << 10 << 0 << 1 << 3.f << 0.f << 5 << 100.f << 100.f
                                             << -10.f << -12.f << 100.f << 100.f << -9.f
                                             << "Xm=100 Ym=100 Xextr=100 Yextr=100";
    QTest::newRow("GAUCHE depuis le cap -30") << "GAUCHE" << 10 << 0 << 1 << 5.f << -30.f << 3 << 100.f << 100.f
                                             << -20.f << 10.f << 100.f << 100.f << 335.f
                                             << "Xm=100 Ym=100 Xextr=100 Yextr=100";
    QTest::newRow("GAUCHE depuis le cap 360") << "GAUCHE" << 10 << 0 << 1 << 10.f << 360.f << 2 << 100.f << 100.f
                                             << 370.f << 10.f << 100.f << 100.f << 0.f
                                             << "Xm=100 Ym=100 Xextr=100 Yextr=100";
    QTest::newRow("DROITE depuis le cap 400") << "DROITE" << 10 << 0 << 1 << 10.f << 400.f << 2 << 100.f << 100.f
                                             << 390.f << -10.f << 100.f << 100.f << 40.f
                                             << "Xm=100 Ym=100 Xextr=100 Yextr=100";
    // floor(d / Coeff) + 1 steps.
    QTest::newRow("PAUSE 12, Coeff 5") << "PAUSE" << 12 << 0 << 5 << 1.f << 0.f << 4 << 100.f << 100.f << 0.f << 15.f
                                       << 100.f << 100.f << 0.f << "";
    QTest::newRow("PAUSE 10, Coeff 5") << "PAUSE" << 10 << 0 << 5 << 1.f << 0.f << 4 << 100.f << 100.f << 0.f << 15.f
                                       << 100.f << 100.f << 0.f << "";
    // Radius 25 with a track of 10: 1.909861 degrees per step, 48 steps.
    // Curves move the sensor frames like the pose and leave Info alone.
    QTest::newRow("VIRAVGA, centre à gauche") << "VIRAVGA" << 90 << 25 << 1 << 1.f << 0.f << 49 << 125.f << 125.f
                                                 << 90.f << 91.6733f << 125.f << 125.f << 0.f << "";
    QTest::newRow("VIRAVDR, centre à droite") << "VIRAVDR" << 90 << 25 << 1 << 1.f << 0.f << 49 << 125.f << 75.f
                                                  << -90.f << -91.6733f << 125.f << 75.f << 0.f << "";
    QTest::newRow("VIRARDR, en arrière, centre à gauche") << "VIRARDR" << 90 << 25 << 1 << 1.f << 0.f << 49 << 75.f
                                                           << 125.f << -90.f << -91.6733f << 75.f << 125.f << 0.f
                                                           << "";
    QTest::newRow("VIRARGA, en arrière, centre à droite") << "VIRARGA" << 90 << 25 << 1 << 1.f << 0.f << 49 << 75.f
                                                            << 75.f << 90.f << 91.6733f << 75.f << 75.f << 0.f << "";
}

void TestInterpreteur::finDesMouvements()
{
    QFETCH(QString, code);
    QFETCH(int, p1);
    QFETCH(int, p2);
    QFETCH(int, coeff);
    QFETCH(float, vitesse);
    QFETCH(float, cap);
    QFETCH(int, ticks);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(float, a);
    QFETCH(float, avancement);
    QFETCH(float, xm);
    QFETCH(float, ym);
    QFETCH(float, incidence);
    QFETCH(QString, info);
    Piste p(1, Entier(coeff));
    Piste::FichierRobot r;
    r.angle = int(cap);
    r.lineaire = r.rotation = int(vitesse * 100);
    p.fichierRobot(1, r);
    QCOMPARE(p.s.robots().vitesse_rotation[1], vitesse);
    QCOMPARE(p.s.robots().angle_init[1], cap);
    const bool deuxValeurs = genreAction(CodeAction::depuis(code)).enregistrement == EnregistrementTrajet::DeuxParametres;
    p.fichierTrajet(1, {deuxValeurs ? QStringLiteral("%1,%2,%3").arg(code).arg(p1).arg(p2)
                                    : QStringLiteral("%1,%2").arg(code).arg(p1),
                        QStringLiteral("FIN")});
    QCOMPARE(p.s.listes().nb_actions[1], Entier(2));
    p.s.Run_Jeu();

    QCOMPARE(p.jouerMouvement(1), ticks);
    const EtatRobots &e = p.s.etat();
    QCOMPARE(e.Act_Encours[1], codes::Aucun);
    // Straight moves and turns land exactly; curves within the rounding.
    const float tol = code.startsWith(u"VIR") ? 2e-3f : 1e-5f;
    QVERIFY2(proche(e.X_Robot[1], x, tol), qPrintable(QString::number(e.X_Robot[1])));
    QVERIFY2(proche(e.Y_Robot[1], y, tol), qPrintable(QString::number(e.Y_Robot[1])));
    QVERIFY2(proche(e.A_Robot[1], a, tol), qPrintable(QString::number(e.A_Robot[1])));
    QVERIFY2(proche(e.Avancement[1], avancement, tol), qPrintable(QString::number(e.Avancement[1])));
    QVERIFY2(proche(e.Xm[1], xm, tol), qPrintable(QString::number(e.Xm[1])));
    QVERIFY2(proche(e.Ym[1], ym, tol), qPrintable(QString::number(e.Ym[1])));
    QCOMPARE(p.s.course().AngleEnCours, incidence);
    QCOMPARE(p.s.legendes().Info, info);
    QVERIFY(p.banc.messages.textes.isEmpty());

    // The next tick takes the next move.
    p.jouer(1);
    QCOMPARE(e.Act_Encours[1], codes::Fin);
    QCOMPARE(e.Num_Action[1], Entier(2));
}

// Straight moves and turns of any robot move every robot's sensor frame
// and tip; curves move the frames, not the tips.
void TestInterpreteur::reperesPartages()
{
    {
        Piste p(2);
        p.fichierRobot(1, {.cx = 50, .cy = 50, .e3 = 5});
        p.fichierTrajet(1, {QStringLiteral("AVANCE,10")});
        p.fichierTrajet(2, {QStringLiteral("AVANCE,10")});
        p.s.Run_Jeu();
        p.jouer(2);
        const EtatRobots &e = p.s.etat();
        QCOMPARE(e.Xm[1], 52.f);
        QCOMPARE(e.Xextr[1], 57.f);
        QCOMPARE(e.Xm[2], 102.f);
        QCOMPARE(e.X_Robot[1], 101.f);
        QCOMPARE(e.X_Robot[2], 101.f);
        // Written by robot 2's step, after both shifts, for robot 1.
        QCOMPARE(p.s.legendes().Info, QStringLiteral("Xm=52 Ym=50 Xextr=57 Yextr=50"));
    }
    {
        Piste p(2);
        p.fichierRobot(1, {.cx = 50, .cy = 50, .e3 = 5});
        p.fichierRobot(2, {.angle = 30});
        p.fichierTrajet(1, {QStringLiteral("PAUSE,1000")});
        p.fichierTrajet(2, {QStringLiteral("GAUCHE,1"), QStringLiteral("VIRAVGA,90,25")});
        p.s.Run_Jeu();
        p.jouer(2);
        const EtatRobots &e = p.s.etat();
        QCOMPARE(p.s.course().AngleEnCours, 30.f);
        QVERIFY(proche(e.Xextr[1], 50 + 5 * std::cos(radians(30)), 1e-5f));
        QVERIFY(proche(e.Yextr[1], 52.5f, 1e-5f));
        const float xTip = e.Xextr[1], yTip = e.Yextr[1];

        QCOMPARE(p.jouerMouvement(2), 49);
        QVERIFY(std::hypot(e.X_Robot[2] - 100, e.Y_Robot[2] - 100) > 30);
        QVERIFY(proche(e.Xm[1] - 50, e.X_Robot[2] - 100, 1e-3f));
        QVERIFY(proche(e.Ym[1] - 50, e.Y_Robot[2] - 100, 1e-3f));
        QCOMPARE(e.Xextr[1], xTip);
        QCOMPARE(e.Yextr[1], yTip);
        QCOMPARE(e.X_Robot[1], 100.f);
    }
}

// Robot 2 already points at the right beacon: one turning step, and the
// move ends. The diagnostic line starts with robot 1's frame.
void TestInterpreteur::baliseAtteinte()
{
    Piste p(2);
    p.fichierRobot(1, {.cx = 50, .cy = 50});
    p.fichierRobot(2, {.e3 = 10});
    p.balise('Y', 200, 100);
    p.balise('X', 0, 0);
    p.liste(1, {{"PAUSE", 1000}});
    p.listeALaMain(2, {{"BALISE DROITE"}, {"FIN"}});
    QCOMPARE(p.s.listes().action_code[2][1], codes::BaliseDroite);
    p.s.Run_Jeu();
    p.jouer(2);
    const EtatRobots &e = p.s.etat();
    QCOMPARE(e.Act_Encours[2], codes::Aucun);
    QCOMPARE(e.A_Robot[2], -float(5 * 3.14159 / 180));
    QCOMPARE(e.Avancement[2], -1.f);
    QCOMPARE(p.s.course().AngleEnCours, 0.f);
    QCOMPARE(p.s.legendes().Info, QStringLiteral("Xm=50 Ym=50 Xextr=50 Yextr=50d=90 dmin=100 d2=100"));
    p.jouer(1);
    QCOMPARE(e.Act_Encours[2], codes::Fin);
}

// The tip points away from the left beacon: the robot turns counter-
// clockwise, one step of 0.08726639 degrees per tick, until it points at it.
void TestInterpreteur::baliseTourne()
{
    Piste p;
    p.fichierRobot(1, {.e3 = 10});
    p.balise('X', 100, 200);
    p.balise('Y', 100, 0);
    p.liste(1, {{"BALISE GAUCHE"}, {"FIN"}});
    p.s.Run_Jeu();
    p.jouer(1);
    QCOMPARE(p.s.legendes().Mess, QStringLiteral("     Durée : 0 mn 00 s     Action 1/2 en cours : BALISE GAU  0/0 ° "
                                      "Incidence:0 Nbre carreaux:0"));
    p.jouer(2);
    // At the second step the heading equals the step: the incidence takes
    // the progress plus one, as a turn by the heading does.
    QCOMPARE(p.s.legendes().Mess, QStringLiteral("     Durée : 0 mn 00 s     Action 1/2 en cours : BG          1/0 ° "
                                      "Incidence:1 Nbre carreaux:0"));
    p.jouer(1);
    QCOMPARE(p.s.legendes().Mess, QStringLiteral("     Durée : 0 mn 00 s     Action 1/2 en cours : BG          1/0 ° "
                                      "Incidence:0.1745328 Nbre carreaux:0"));

    int ticks = 4;
    while (p.s.etat().Act_Encours[1] == codes::BG && ticks < 5000)
        ticks += p.jouer(1);
    const EtatRobots &e = p.s.etat();
    QCOMPARE(e.Act_Encours[1], codes::Aucun);
    QVERIFY2(ticks > 1000 && ticks < 1040, qPrintable(QString::number(ticks)));
    const double directionPointe =
        std::atan2(e.Yextr[1] - e.Ym[1], e.Xextr[1] - e.Xm[1]) * 180 / 3.14159;
    QVERIFY2(std::fabs(directionPointe - 90) < 1.8, qPrintable(QString::number(directionPointe)));
    QVERIFY(proche(e.A_Robot[1] - p.s.course().AngleEnCours, 0.08726639f, 1e-4f));
    QVERIFY(p.s.legendes().Info.endsWith(QStringLiteral(" dmin=100 d2=100")));
}

// A turning speed below the step limit turns by the speed.
void TestInterpreteur::baliseTourneLentement()
{
    Piste p;
    Piste::FichierRobot r;
    r.rotation = 1;
    r.e3 = 10;
    p.fichierRobot(1, r);
    QCOMPARE(p.s.robots().vitesse_rotation[1], 0.01f);
    p.balise('Y', 100, -1000);
    p.liste(1, {{"BALISE DROITE"}});
    p.s.Run_Jeu();
    p.jouer(11);
    QCOMPARE(p.s.etat().Act_Encours[1], codes::BD);
    QVERIFY(proche(p.s.etat().A_Robot[1], -0.1f, 1e-5f));
}

// A blank move costs one tick; the end of a list without "FIN" gives
// "FIN" on the last move; a "FIN" move stops the robot for good.
void TestInterpreteur::finDeListe()
{
    Piste p(2);
    p.liste(2, {{"FIN"}, {"AVANCE", 5}});
    p.listeALaMain(1, {{"AVANCE", 2}, {""}, {"AVANCE", 1}});
    p.s.Run_Jeu();
    p.jouer(4);
    QCOMPARE(p.s.etat().Num_Action[1], Entier(2));
    QCOMPARE(p.s.etat().Act_Encours[1], codes::Aucun);
    p.jouer(2);
    QCOMPARE(p.s.etat().Num_Action[1], Entier(3));
    QCOMPARE(p.s.etat().Act_Encours[1], codes::Aucun);
    p.jouer(1);
    QCOMPARE(p.s.etat().Num_Action[1], Entier(3));
    QCOMPARE(p.s.etat().Act_Encours[1], codes::Fin);
    QCOMPARE(p.s.etat().X_Robot[1], 103.f);
    p.jouer(20);
    QCOMPARE(p.s.etat().Num_Action[2], Entier(1));
    QCOMPARE(p.s.etat().X_Robot[2], 100.f);
    QCOMPARE(p.s.legendes().Mess, QStringLiteral("     Durée : 0 mn 00 s     Action 3/3 en cours : FIN         0/1  "
                                      "Incidence:0 Nbre carreaux:0"));
}

// Two robots with unknown codes in one tick: two messages, two ends of
// run, and the tick still writes its status line.
void TestInterpreteur::actionInconnue()
{
    Piste p(2);
    p.listeALaMain(1, {{"SAUTE"}});
    p.listeALaMain(2, {{"VOLE"}});
    p.s.Run_Jeu();
    QCOMPARE(p.jouer(10), 2);
    QCOMPARE(p.banc.messages.textes,
             (QStringList{QStringLiteral("Erreur : L'action 1 SAUTE      du robot 1 est inconnue !"),
                          QStringLiteral("Erreur : L'action 1 VOLE       du robot 2 est inconnue !")}));
    QCOMPARE(p.banc.minuterie.historique, (QList<int>{10, 0, 0}));
    QVERIFY(!p.s.termine());
    QCOMPARE(p.banc.panneau.legendeCommande1, QStringLiteral("Démarrer"));
    QCOMPARE(p.s.legendes().Mess, QStringLiteral("     Durée : 0 mn 00 s     Action 1/1 en cours : FIN         0/0  "
                                      "Incidence:0 Nbre carreaux:0"));
}

// The driven robot's move ends: the clock stops without ending the run and
// the remote control's buttons come back; nothing else moves on.
void TestInterpreteur::robotTelecommande()
{
    Piste p(2);
    TelecommandeEnregistree tele;
    p.s.brancherTelecommande(&tele);
    p.liste(1, {{"AVANCE", 100}});
    // Robot 2 driven from where it stands, its move pressed on the remote
    // control (its list then holds that move alone).
    const Simulateur::PoseTexte pose = p.s.tele_get_xya(2);
    p.s.tele_set_xya(2, Entier(pose.x.toInt()), Entier(pose.y.toInt()), Entier(pose.a.toInt()));
    QVERIFY(p.s.tele_action(2, QStringLiteral("AVANCE"), 3, 0, {QStringLiteral("3"), QStringLiteral("0"), false}));
    QCOMPARE(p.s.reglages().Mode_Tele, Entier(2));
    p.banc.minuterie.historique.clear();
    const Entier numero = p.s.etat().Num_Action[2];
    QCOMPARE(p.jouer(10), 4);
    QCOMPARE(tele.appels, QList<bool>{true});
    QCOMPARE(p.banc.minuterie.historique, (QList<int>{0}));
    const EtatRobots &e = p.s.etat();
    // No move of its list is taken (the interpreter's own test checks it
    // from a move set by hand).
    QCOMPARE(e.Num_Action[2], numero);
    QCOMPARE(e.Act_Encours[2], codes::Aucun);
    QCOMPARE(e.X_Robot[2], 103.f);
    QCOMPARE(e.X_Robot[1], 103.f);
    QCOMPARE(e.Act_Encours[1], codes::Avance);
    QCOMPARE(p.banc.vue.logo, false);
    QCOMPARE(p.banc.panneau.legendeCommande1, QStringLiteral("Arrêter"));
}

void TestInterpreteur::erreursFatales_data()
{
    QTest::addColumn<int>("cas");
    QTest::addColumn<QString>("message");
    QTest::newRow("RECULE -32768 déborde") << 0 << FataleInterpreteur;
    QTest::newRow("courbe par le centre de la voie") << 1 << FataleInterpreteur;
    // A tile count or a clock at the end of its range is no state a run
    // reaches: the prediction's overflow is test_damier's, the clock's
    // test_horloge_seule's ("temps hors 32 bits").
    QTest::newRow("nombre de robots hors des tableaux") << 3 << FataleInterpreteur;
}

void TestInterpreteur::erreursFatales()
{
    QFETCH(int, cas);
    QFETCH(QString, message);
    Piste p;
    switch (cas) {
    case 0:
        p.liste(1, {{"RECULE", -32768}});
        break;
    case 1:
        p.liste(1, {{"VIRAVGA", 90, -5}});   // half the track of 10, minus 5
        break;
    }
    p.s.Run_Jeu();
    if (cas == 3)
        p.s.fixerNombreRobots(11);
    p.jouer(1);
    if (cas <= 1)
        p.jouer(1);
    const QString mess = p.s.legendes().Mess;
    const qint32 temps = p.s.course().Temps_Ecoule;

    QCOMPARE(p.banc.messages.textes, QStringList{message});
    QVERIFY(p.s.termine());
    QCOMPARE(p.banc.messages.fins, 1);
    QCOMPARE(p.banc.minuterie.valeur, 0);
    // Nothing more runs once the program has been ended.
    p.s.Timer_Timer();
    QCOMPARE(p.s.course().Temps_Ecoule, temps);
    QCOMPARE(p.s.legendes().Mess, mess);
    QCOMPARE(p.banc.messages.textes.size(), 1);
}

QTEST_GUILESS_MAIN(TestInterpreteur)
#include "test_interpreteur.moc"
