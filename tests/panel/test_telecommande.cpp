// The remote-control window on the offscreen platform: its states, the
// robot selector kept by the panel, the values each button sends, the
// boxes read and refused, the poses and moves that would leave 16 bits,
// the keyboard, the boxes after a load, and how it is shown, hidden and
// saved from on quitting.

#include "files/auteurs.h"
#include "model/texte.h"
#include "panel/foption_window.h"
#include "panel/ouvrir_window.h"
#include "panel/telecommande_window.h"
#include "panel/sim1_window.h"
#include "support/controles_fenetre.h"
#include "support/programme_fenetres.h"
#include "support/stand_ins.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace vel;
using namespace vel::test;

namespace {

// Here the main window is loaded by the constructor, so each test starts with the default project
// open and the remote-control window at rest.
struct Programme : ProgrammeFenetres {
    Programme() { fenetre->Form_Load(); }
    Telecommande &tele() { return fenetre->telecommande(); }
    // Finds a keypad button by the caption the user reads, so the tests do not depend on the order
    // of the twelve buttons. It returns null when no caption matches.
    QPushButton *bouton(const char *legende)
    {
        for (QPushButton *b : rangee<QPushButton>(tele(), "Command4", 12))
            if (b->text() == QString::fromUtf8(legende))
                return b;
        return nullptr;
    }
    /// Ticks until the timer stops, as the clock would.
    int jouer()
    {
        // The timer is called by hand, so a move plays at full speed and gives the same result on
        // any machine. The limit of 100000 ticks keeps a run that never stops from hanging the
        // test.
        int n = 0;
        while (sim().Timer().intervalle() != 0 && n < 100000) {
            sim().Timer_Timer();
            ++n;
        }
        return n;
    }
};

// Repos is outside a recording, Attente is a recording ready for a move, and MouvementEnCours has
// the keypad closed, either because a move is playing or because "Fin" has ended the list.
enum Etat { Repos, Attente, MouvementEnCours };

/// Which controls are enabled in each state of the window.
void verifierEtat(Telecommande &t, Etat etat, const QString &legende)
{
    // The start pose and the robot number can change only at rest, and the keypad works only while
    // a move is awaited. In the third state both groups are disabled.
    const bool selecteur = etat == Repos;
    const bool pave = etat == Attente;
    QCOMPARE(controle<QPushButton>(t, "Command9")->text(), legende);
    for (QWidget *w : std::initializer_list<QWidget *>{controle<CaptionLabel>(t, "NbRO"), controle<QScrollBar>(t, "VScroll1"), controle<QLineEdit>(t, "TextX"), controle<QLineEdit>(t, "TextY"), controle<QLineEdit>(t, "TextA")})
        QCOMPARE(w->isEnabled(), selecteur);
    // Labels 0 to 7 follow the selector and pose boxes, and 8 to 10 follow the keypad's boxes, so
    // a caption is never greyed beside a live box.
    for (int i = 0; i <= 7; ++i)
        QCOMPARE(controle<QLabel>(t, "Label1", i)->isEnabled(), selecteur);
    for (QWidget *w : std::initializer_list<QWidget *>{controle<QLineEdit>(t, "Text1"), controle<QLineEdit>(t, "Text4"), controle<QLabel>(t, "Label1", 8), controle<QLabel>(t, "Label1", 9), controle<QLabel>(t, "Label1", 10)})
        QCOMPARE(w->isEnabled(), pave);
    for (QPushButton *b : rangee<QPushButton>(t, "Command4", 12))
        QCOMPARE(b->isEnabled(), pave);
    // These two stay usable in all three states: a recording can be ended, or the window left,
    // even in the middle of a move.
    QVERIFY(controle<QPushButton>(t, "Command9")->isEnabled());
    QVERIFY(controle<QPushButton>(t, "Command2")->isEnabled());
}

} // namespace

// Each slot works on its own Programme. The order of the slots does not matter, since no recording
// or message is kept from one to the next.
class TestTelecommande : public QObject {
    Q_OBJECT

private slots:
    void etats();
    void finPendantMouvement();
    void selecteurDeRobot();
    void valeursEnvoyees_data();
    void valeursEnvoyees();
    void casesRefusees_data();
    void casesRefusees();
    void casesLues();
    void poseHorsDeLaTableTournee();
    void horsDesValeurs_data();
    void horsDesValeurs();
    void clavier();
    void apresCharger();
    void fenetresEtQuitter();
    void finFatale();
};

void TestTelecommande::etats()
{
    Programme p;
    Telecommande &t = p.tele();
    QCOMPARE(t.windowTitle(), QStringLiteral("Télécommande"));
    // The whole window has to fit on a screen of 1366 by 768.
    QVERIFY(t.width() <= 1366 && t.height() <= 768);
    verifierEtat(t, Repos, QStringLiteral("Début Enr."));
    // Robot 1's start pose from its trajectory file.
    QCOMPARE(controle<QLineEdit>(t, "TextX")->text(), QStringLiteral("100"));
    QCOMPARE(controle<QLineEdit>(t, "TextY")->text(), QStringLiteral("30"));
    QCOMPARE(controle<QLineEdit>(t, "TextA")->text(), QStringLiteral("0"));

    controle<QLineEdit>(t, "TextX")->setText(QStringLiteral("60"));
    controle<QPushButton>(t, "Command9")->click();
    verifierEtat(t, Attente, QStringLiteral("Fin Enr."));
    // The typed 60 replaces the 100 read from the file as soon as the recording starts; the boxes
    // are read at that moment.
    QCOMPARE(p.sim().robots().x_init[1], 60.f);
    QCOMPARE(p.sim().reglages().Mode_Tele, Entier(1));
    QVERIFY(p.sim().enregistrement().sauv_robot[1]);
    QVERIFY(p.sim().Timer().intervalle() != 0);
    // Starting a recording also starts the timer. It is run until it stops, so that the move
    // pressed next begins from a standstill.
    p.jouer();
    verifierEtat(t, Attente, QStringLiteral("Fin Enr."));

    controle<QLineEdit>(t, "Text1")->setText(QStringLiteral("20"));
    p.bouton("Avance")->click();
    verifierEtat(t, MouvementEnCours, QStringLiteral("Fin Enr."));
    // More than one tick shows that the move is played in steps, not done in a jump.
    QVERIFY(p.jouer() > 1);
    verifierEtat(t, Attente, QStringLiteral("Fin Enr."));
    // From the typed start of 60 with heading 0, an advance of 20 ends at x = 80.
    QCOMPARE(p.sim().etat().X_Robot[1], 80.f);

    // After "Fin" nothing more can be pressed in this recording.
    p.bouton("Fin")->click();
    QCOMPARE(p.messages.textes, QStringList{QStringLiteral("PB remplissage tableau à générer")});
    // A single tick is used rather than jouer(), because the state just after "Fin" is what is
    // being checked: the keypad must not open again.
    p.sim().Timer_Timer();
    verifierEtat(t, MouvementEnCours, QStringLiteral("Fin Enr."));
    controle<QPushButton>(t, "Command9")->click();
    verifierEtat(t, Repos, QStringLiteral("Début Enr."));
    // Two actions were recorded: the advance at index 1 and the end mark at index 2. The list
    // counts from 1.
    QCOMPARE(p.sim().listes().nb_actions[1], Entier(2));
    QCOMPARE(p.sim().listes().action_code[1][2], codes::Fin);
}

void TestTelecommande::finPendantMouvement()
{
    Programme p;
    Telecommande &t = p.tele();
    controle<QPushButton>(t, "Command9")->click();
    p.jouer();
    p.bouton("Gauche")->click();
    // Ending the recording does not stop the turn. The window shows the resting state at once,
    // while the timer still has ticks to play.
    controle<QPushButton>(t, "Command9")->click();   // "Fin Enr." while the turn is under way
    verifierEtat(t, Repos, QStringLiteral("Début Enr."));
    p.jouer();
    // The end of the move enables the keypad although the recording ended,
    // and a move pressed then is still played and recorded.
    for (QPushButton *b : rangee<QPushButton>(t, "Command4", 12))
        QVERIFY(b->isEnabled());
    p.bouton("Droite")->click();
    // "Gauche" and "Droite" are both in the list, each with its row for the generated program,
    // although the second was pressed after "Fin Enr.".
    QCOMPARE(p.sim().listes().nb_actions[1], Entier(2));
    QCOMPARE(p.sim().enregistrement().nbre_a_generer, Entier(2));
}

void TestTelecommande::selecteurDeRobot()
{
    Programme p;
    Telecommande &t = p.tele();
    // One robot is on the table at first, so the selector has nowhere to go until the panel's
    // counter is raised.
    QCOMPARE(controle<QScrollBar>(t, "VScroll1")->maximum(), 1);
    controle<QScrollBar>(p.panneau(), "VScroll1")->setValue(3);
    QCOMPARE(controle<QScrollBar>(t, "VScroll1")->maximum(), 3);
    controle<QScrollBar>(t, "VScroll1")->setValue(3);
    QCOMPARE(controle<CaptionLabel>(t, "NbRO")->text(), QStringLiteral("3"));
    QCOMPARE(t.robotChoisi(), Entier(3));
    // Choosing a robot refills the three boxes with its own start pose. The default robots stand
    // 30 apart in y: 30, 60 and 90 for robots 1 to 3.
    QCOMPARE((QStringList{controle<QLineEdit>(t, "TextX")->text(), controle<QLineEdit>(t, "TextY")->text(), controle<QLineEdit>(t, "TextA")->text()}), (QStringList{"100", "90", "0"}));
    // Fewer robots on the table: the selector comes down with them.
    controle<QScrollBar>(p.panneau(), "VScroll1")->setValue(2);
    QCOMPARE(t.robotChoisi(), Entier(2));
    // The boxes must follow when the selection is lowered for the user. Left at 90, robot 3's pose
    // would be recorded as robot 2's.
    QCOMPARE(controle<QLineEdit>(t, "TextY")->text(), QStringLiteral("60"));
}

void TestTelecommande::valeursEnvoyees_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("p1");
    QTest::addColumn<int>("p2");
    // For a curve the two lists use opposite orders: the action holds degrees then centimetres, 30
    // and 40, while the generation row holds its code, then 40, then 30. Swapping them in either
    // place would still run, but with the wrong path.
    QTest::addColumn<QList<int>>("ligne");   // generation row: code, column 1, column 2
    QTest::newRow("avance") << "Avance" << "AVANCE    " << 40 << 0 << QList<int>{1, 40, 0};
    QTest::newRow("recul") << "Recule" << "RECULE    " << 40 << 0 << QList<int>{2, 40, 0};
    QTest::newRow("virage à gauche") << "Gauche" << "GAUCHE    " << 30 << 0 << QList<int>{3, 30, 0};
    QTest::newRow("virage à droite") << "Droite" << "DROITE    " << 30 << 0 << QList<int>{4, 30, 0};
    QTest::newRow("pause") << "Pause" << "PAUSE     " << 40 << 0 << QList<int>{9, 40, 0};
    QTest::newRow("courbe avant gauche") << "VirAvGa" << "VIRAVGA   " << 30 << 40 << QList<int>{5, 40, 30};
    QTest::newRow("courbe avant droite") << "VirAvDr" << "VIRAVDR   " << 30 << 40 << QList<int>{6, 40, 30};
    QTest::newRow("courbe arrière gauche") << "VirArGa" << "VIRARGA   " << 30 << 40 << QList<int>{7, 40, 30};
    QTest::newRow("courbe arrière droite") << "VirArDr" << "VIRARDR   " << 30 << 40 << QList<int>{8, 40, 30};
    // Action codes are ten characters long. "PAUSE" is padded with spaces, and "BALISE DROITE" is
    // cut to "BALISE DRO".
    QTest::newRow("balise droite") << "Balise Droite" << "BALISE DRO" << 0 << 0 << QList<int>{10, 0, 0};
    QTest::newRow("balise gauche") << "Balise Gauche" << "BALISE GAU" << 0 << 0 << QList<int>{11, 0, 0};
}

void TestTelecommande::valeursEnvoyees()
{
    QFETCH(QString, bouton);
    QFETCH(QString, code);
    QFETCH(int, p1);
    QFETCH(int, p2);
    QFETCH(QList<int>, ligne);
    Programme p;
    Telecommande &t = p.tele();
    controle<QPushButton>(t, "Command9")->click();
    p.jouer();
    // "Text4" is the box for degrees and "Text1" the one for centimetres. Two different values are
    // used so that an exchange between them shows.
    controle<QLineEdit>(t, "Text4")->setText(QStringLiteral("30"));
    controle<QLineEdit>(t, "Text1")->setText(QStringLiteral("40"));
    p.bouton(bouton.toUtf8().constData())->click();
    const Simulateur &s = p.sim();
    QCOMPARE(s.listes().action_code[1][1].texte(), code);
    QCOMPARE(int(s.listes().action_p1[1][1]), p1);
    QCOMPARE(int(s.listes().action_p2[1][1]), p2);
    QCOMPARE(s.etat().Act_Encours[1].texte(), code);
    // The generation table counts from 0 while the robot's actions count from 1, so the same first
    // move is found at [0] here and at [1][1] above.
    const LigneGeneration &r = s.enregistrement().tableau_a_generer[0];
    QCOMPARE((QList<int>{r[0], r[1], r[2]}), ligne);

    // With the tile grid in use, a tile row follows (a pause has none).
    controle<QCheckBox>(p.panneau(), "utiliDamier")->setChecked(true);
    // The first move is played to its end so that the keypad is enabled again for the second
    // click.
    p.jouer();
    // The count before the click is also the index of the next free row: the move goes to `avant`
    // and its tile row to `avant + 1`.
    const Entier avant = s.enregistrement().nbre_a_generer;
    p.bouton(bouton.toUtf8().constData())->click();
    const int attendu = bouton == QStringLiteral("Pause") ? 1 : 2;
    QCOMPARE(s.enregistrement().nbre_a_generer - avant, attendu);
    if (attendu == 2) {
        QCOMPARE(int(s.enregistrement().tableau_a_generer[avant + 1][0]), 12);
        // The number of tiles must be the same in the generated row, in the simulation and in the
        // panel's box.
        QCOMPARE(int(s.enregistrement().tableau_a_generer[avant + 1][1]), int(s.course().nombreCarreauxComptes));
        QCOMPARE(controle<QLineEdit>(p.panneau(), "nbre_carreaux")->text(), QString::number(s.course().nombreCarreauxComptes));
    }
}

// Each row spoils one box: text without a number, a value above 32767, an empty box, a number that
// does not come first, and a value one below -32768.
void TestTelecommande::casesRefusees_data()
{
    QTest::addColumn<int>("boite");   // 0 TextX, 1 TextY, 2 TextA, 3 Text1, 4 Text4
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("nom");
    QTest::newRow("X pas un nombre") << 0 << "abc" << "X";
    QTest::newRow("Y hors 16 bits") << 1 << "40000" << "Y";
    QTest::newRow("A vide") << 2 << "" << "A";
    QTest::newRow("cm sans nombre en tête") << 3 << "cm 12" << "cm";
    QTest::newRow("degrés hors 16 bits") << 4 << "-32769" << "degré";
}

void TestTelecommande::casesRefusees()
{
    QFETCH(int, boite);
    QFETCH(QString, texte);
    QFETCH(QString, nom);
    Programme p;
    Telecommande &t = p.tele();
    // The order matches the numbers in the `boite` column, so adding a box means changing both.
    QLineEdit *boites[] = {controle<QLineEdit>(t, "TextX"), controle<QLineEdit>(t, "TextY"), controle<QLineEdit>(t, "TextA"), controle<QLineEdit>(t, "Text1"), controle<QLineEdit>(t, "Text4")};
    // The first three boxes are read by "Début Enr.", the other two by the keypad. For those, a
    // recording must already be open and idle before the bad text is typed.
    const bool pose = boite < 3;
    if (!pose) {
        controle<QPushButton>(t, "Command9")->click();
        p.jouer();
    }
    boites[boite]->setText(texte);
    p.messages.textes.clear();
    // Taken before the click, to show that a refused move adds no action.
    const Entier mouvements = p.sim().listes().nb_actions[1];
    if (pose)
        controle<QPushButton>(t, "Command9")->click();
    else
        p.bouton("Avance")->click();
    // The message names the box and quotes what was typed. The degree box is refused on "Avance"
    // too, although an advance only uses centimetres, so both boxes are checked whatever the
    // button.
    QCOMPARE(p.messages.textes, QStringList{QStringLiteral("La case « ") + nom + QStringLiteral(" » contient « ")
                                            + texte
                                            + QStringLiteral(" » : il faut un nombre de -32768 à 32767. Rien n'a été fait.")});
    QCOMPARE(p.sim().Timer().intervalle(), 0);
    // A refusal leaves the window in the state it was in: at rest for a bad pose, with nothing
    // marked for saving, or still waiting for a move with the recording open.
    if (pose) {
        verifierEtat(t, Repos, QStringLiteral("Début Enr."));
        QVERIFY(!p.sim().enregistrement().sauv_robot[1]);
        QCOMPARE(p.sim().reglages().Mode_Tele, Entier(0));
    } else {
        verifierEtat(t, Attente, QStringLiteral("Fin Enr."));
        QCOMPARE(p.sim().listes().nb_actions[1], mouvements);
        QCOMPARE(p.sim().enregistrement().nbre_a_generer, Entier(0));
    }
}

void TestTelecommande::casesLues()
{
    // A box is read as its leading number, with the user's decimal mark.
    Programme p;
    Telecommande &t = p.tele();
    // The mark comes from the user's settings, so the test passes on systems that write 60,5 as
    // well as on those that write 60.5.
    const QChar sep = separateurDecimal();
    controle<QLineEdit>(t, "TextX")->setText(QStringLiteral("60") + sep + QStringLiteral("5 cm"));   // half to even: 60
    // Gives 40 under either mark: with a point, 40.5 is rounded to the even number, and with a
    // comma the reading stops after 40.
    controle<QLineEdit>(t, "TextY")->setText(QStringLiteral("40.5"));
    controle<QLineEdit>(t, "TextA")->setText(QString::fromUtf8("90°"));
    controle<QPushButton>(t, "Command9")->click();
    QCOMPARE(p.messages.textes, QStringList());
    const Simulateur &s = p.sim();
    QCOMPARE((QList<float>{s.robots().x_init[1], s.robots().y_init[1], s.robots().angle_init[1]}),
             (QList<float>{60, 40, 90}));
    p.jouer();
    controle<QLineEdit>(t, "Text1")->setText(QStringLiteral("12 cm"));
    // 29.6 is rounded to 30, not cut to 29, and the degree sign after it is ignored.
    controle<QLineEdit>(t, "Text4")->setText(QStringLiteral("29") + sep + QStringLiteral("6°"));
    p.bouton("VirAvGa")->click();
    QCOMPARE(p.messages.textes, QStringList());
    // The rounded values are the ones stored, degrees first in the action and centimetres first in
    // the generation row below.
    QCOMPARE((QList<int>{s.listes().action_p1[1][1], s.listes().action_p2[1][1]}), (QList<int>{30, 12}));
    const LigneGeneration &r = s.enregistrement().tableau_a_generer[0];
    QCOMPARE((QList<int>{r[0], r[1], r[2]}), (QList<int>{5, 12, 30}));
}

void TestTelecommande::poseHorsDeLaTableTournee()
{
    Programme p;
    controle<QCheckBox>(p.panneau(), "Check3")->setChecked(true);
    // The table is turned before the pose is typed, since only a turned table makes the start pose
    // be converted.
    Telecommande &t = p.tele();
    controle<QLineEdit>(t, "TextX")->setText(QStringLiteral("-32768"));   // its turn, 200 + 32768, leaves 16 bits
    p.messages.textes.clear();
    controle<QPushButton>(t, "Command9")->click();
    QCOMPARE(p.messages.textes.size(), 1);
    QVERIFY(p.messages.textes[0].startsWith(QStringLiteral("La position initiale ne peut pas être tournée")));
    verifierEtat(t, Repos, QStringLiteral("Début Enr."));
    // The overflow is caught while the pose is being converted. The user gets a message and can
    // type again, and the program goes on.
    QVERIFY(!p.sim().termine());
    QCOMPARE(p.sim().Timer().intervalle(), 0);
}

void TestTelecommande::horsDesValeurs_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("bouton");   // empty: only the start pose
    QTest::addColumn<QString>("cm");
    QTest::addColumn<bool>("refuse");
    // The centre alone fits in both of these rows, but the robot's outline around it does not. At
    // 32700 there is room for the outline, so that start is accepted.
    QTest::newRow("départ en haut des 16 bits") << 32767 << "" << "" << true;
    QTest::newRow("départ au bas des 16 bits") << -32768 << "" << "" << true;
    QTest::newRow("départ dont le contour tient") << 32700 << "" << "" << false;
    // 32700 + 100 is 32800, past the limit of 32767. The next row ends at 32710, where the outline
    // still fits.
    QTest::newRow("avance hors 16 bits") << 32700 << "Avance" << "100" << true;
    QTest::newRow("avance qui reste dedans") << 32700 << "Avance" << "10" << false;
    QTest::newRow("recul hors 16 bits") << -32400 << "Recule" << "250" << true;
    QTest::newRow("courbe hors 16 bits") << 32600 << "VirAvDr" << "100" << true;
    // A turn on the spot moves the centre nowhere, so the 100 in the centimetre box must play no
    // part in the decision.
    QTest::newRow("un quart de tour ne sort aucun point") << 32700 << "Gauche" << "100" << false;
}

void TestTelecommande::horsDesValeurs()
{
    // A pose or a move that would take the robot's drawing out of 16 bits
    // is refused before anything is played, so nothing typed can end the
    // program or be saved.
    QFETCH(int, x);
    QFETCH(QString, bouton);
    QFETCH(QString, cm);
    QFETCH(bool, refuse);
    Programme p;
    Telecommande &t = p.tele();
    controle<QLineEdit>(t, "TextX")->setText(QString::number(x));
    controle<QLineEdit>(t, "TextA")->setText(QStringLiteral("180"));   // backward moves go to +x
    if (bouton == QLatin1String("Avance"))
        controle<QLineEdit>(t, "TextA")->setText(QStringLiteral("0"));
    p.messages.textes.clear();
    controle<QPushButton>(t, "Command9")->click();
    // Without a button the row tests the start pose alone: refused, it gives one message and
    // recording mode stays 0; accepted, it gives none and the mode is 1.
    if (bouton.isEmpty()) {
        QCOMPARE(p.messages.textes.size(), refuse ? 1 : 0);
        QCOMPARE(p.sim().reglages().Mode_Tele, Entier(refuse ? 0 : 1));
        QCOMPARE(controle<QPushButton>(t, "Command9")->text(), refuse ? QStringLiteral("Début Enr.") : QStringLiteral("Fin Enr."));
        if (refuse)
            QVERIFY(p.messages.textes[0].startsWith(QStringLiteral("Position initiale X = ") + QString::number(x)));
    } else {
        // In the rows with a button the start pose itself must be accepted silently, so that a
        // later message can only come from the move.
        QCOMPARE(p.messages.textes, QStringList());
        p.jouer();
        controle<QLineEdit>(t, "Text1")->setText(cm);
        // Used by the turn and the curve, as a quarter turn. A straight move ignores the value,
        // but the box must still hold a valid number.
        controle<QLineEdit>(t, "Text4")->setText(QStringLiteral("90"));
        p.bouton(bouton.toUtf8().constData())->click();
        QCOMPARE(p.messages.textes.size(), refuse ? 1 : 0);
        // A refused move leaves neither an action nor a generation row. One without the other
        // would make the saved trajectory and the generated program disagree.
        QCOMPARE(p.sim().listes().nb_actions[1], Entier(refuse ? 0 : 1));
        QCOMPARE(p.sim().enregistrement().nbre_a_generer, Entier(refuse ? 0 : 1));
        if (refuse) {
            QVERIFY(p.messages.textes[0].startsWith(QStringLiteral("Ce mouvement mènerait le robot 1 hors")));
            verifierEtat(t, Attente, QStringLiteral("Fin Enr."));
        }
        // An accepted move is played to the end before the last checks, since a value out of range
        // could also show up during the motion.
        p.jouer();
    }
    QVERIFY(!p.sim().termine());
    QCOMPARE(p.messages.fins, 0);
}

void TestTelecommande::clavier()
{
    Programme p;
    Telecommande &t = p.tele();
    // Three robots give the selector room to go up twice from 1.
    controle<QScrollBar>(p.panneau(), "VScroll1")->setValue(3);
    t.show();
    t.activateWindow();
    // Keyboard focus belongs to the active window only, so the focus checks below would be
    // unreliable before the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&t));

    // The robot number is reached with Tab, and Up adds one.
    QCOMPARE(controle<QScrollBar>(t, "VScroll1")->accessibleName(), QStringLiteral("Numéro du robot"));
    QVERIFY(controle<QScrollBar>(t, "VScroll1")->focusPolicy() & Qt::TabFocus);
    controle<QScrollBar>(t, "VScroll1")->setFocus();
    QTest::keyClick(controle<QScrollBar>(t, "VScroll1"), Qt::Key_Up);
    QCOMPARE(t.robotChoisi(), Entier(2));
    QTest::keyClick(controle<QScrollBar>(t, "VScroll1"), Qt::Key_Up);
    QCOMPARE(controle<CaptionLabel>(t, "NbRO")->text(), QStringLiteral("3"));
    QTest::keyClick(controle<QScrollBar>(t, "VScroll1"), Qt::Key_Down);
    QCOMPARE(t.robotChoisi(), Entier(2));
    QTest::keyClick(controle<QScrollBar>(t, "VScroll1"), Qt::Key_Tab);
    // Tab leads from the robot number to the first pose box, the order in which a recording is
    // prepared.
    QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(t, "TextX"));

    // A move pressed with Space keeps the focus off "Fin Enr." while it
    // plays, and gives it back to its button afterwards.
    controle<QPushButton>(t, "Command9")->setFocus();
    QTest::keyClick(controle<QPushButton>(t, "Command9"), Qt::Key_Space);
    QCOMPARE(controle<QPushButton>(t, "Command9")->text(), QStringLiteral("Fin Enr."));
    p.jouer();
    QPushButton *avance = p.bouton("Avance");
    avance->setFocus();
    QTest::keyClick(avance, Qt::Key_Space);
    // The index is 2 because Up, Up and Down left robot 2 selected.
    QCOMPARE(p.sim().listes().nb_actions[2], Entier(1));
    QVERIFY(QApplication::focusWidget() != controle<QPushButton>(t, "Command9"));
    // While the move plays, the pressed button is disabled and the focus has to go elsewhere. A
    // second Space must not land on "Fin Enr." and end the recording by accident.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(controle<QPushButton>(t, "Command9")->text(), QStringLiteral("Fin Enr."));
    p.jouer();
    // With the focus back on its button, the same move can be repeated by pressing Space again, as
    // the next step does.
    QCOMPARE(QApplication::focusWidget(), avance);
    QTest::keyClick(avance, Qt::Key_Space);
    QCOMPARE(p.sim().listes().nb_actions[2], Entier(2));
}

void TestTelecommande::apresCharger()
{
    // After "Charger" the boxes show the loaded robot's start pose, so that
    // a recording saved afterwards keeps the file's heading.
    Programme p;
    QVERIFY(p.ecrire("Essai Table.ini", {"M,Essai", "L, 0, 0, 150, 250"}));
    // Heading 90 differs from the default project's 0, so boxes that were not refilled after the
    // load would be noticed.
    QVERIFY(p.ecrire("Essai Trajet1.ini", {"Init,100,30,90", "FIN"}));
    Telecommande &t = p.tele();
    QCOMPARE(controle<QLineEdit>(t, "TextA")->text(), QStringLiteral("0"));
    controle<QPushButton>(t, "Command9")->click();   // a recording left open on the project left
    // Answers no to the question about saving the open recording, so the load goes on without
    // writing it.
    p.messages.reponses = {false};
    bool vu = false;
    // Queued before the click because the opening window is modal: the click returns only once
    // this lambda has chosen a project and closed it.
    QTimer::singleShot(0, [&] {
        if (auto *o = qobject_cast<Ouvrir *>(QApplication::activeModalWidget())) {
            vu = true;
            controle<QComboBox>(*o, "Combo1")->setCurrentIndex(controle<QComboBox>(*o, "Combo1")->findText("Essai"));
            QTest::keyClick(controle<QComboBox>(*o, "Combo1"), Qt::Key_Return);
        }
    });
    controle<QPushButton>(p.panneau(), "Command2")->click();
    QVERIFY(vu);
    QCOMPARE(p.sim().reglages().Nom_Projet, QStringLiteral("Essai"));
    // Loading closes the recording left open. Moves pressed afterwards cannot be added to the old
    // project's list.
    verifierEtat(t, Repos, QStringLiteral("Début Enr."));
    QCOMPARE((QStringList{controle<QLineEdit>(t, "TextX")->text(), controle<QLineEdit>(t, "TextY")->text(), controle<QLineEdit>(t, "TextA")->text()}), (QStringList{"100", "30", "90"}));

    controle<QPushButton>(t, "Command9")->click();
    p.jouer();
    // This time the answer is yes, so quitting writes the trajectory, although no move was
    // recorded.
    p.messages.reponses = {true};
    controle<QPushButton>(p.panneau(), "Command4")->click();   // "Quitter"
    // The first eight lines are skipped and the rest compared as bytes. Splitting at "\n" leaves
    // the "\r" of each line, and the empty last item shows that the file ends with a line break.
    QCOMPARE(p.octets("Essai Trajet1.ini").split('\n').mid(8), (QList<QByteArray>{"Init,100,30,90\r", "FIN\r", ""}));
}

void TestTelecommande::fenetresEtQuitter()
{
    Programme p;
    FOption &o = p.panneau();
    Telecommande &t = p.tele();
    QVERIFY(o.isVisible());
    QVERIFY(!t.isVisible());
    QVERIFY(controle<QPushButton>(o, "Command5")->isEnabled());
    // The panel and the remote control take turns: showing one hides the other, and both ways back
    // are tried below.
    controle<QPushButton>(o, "Command5")->click();
    QVERIFY(t.isVisible());
    QVERIFY(!o.isVisible());
    controle<QPushButton>(t, "Command2")->click();
    QVERIFY(!t.isVisible());
    QVERIFY(o.isVisible());
    controle<QPushButton>(o, "Command5")->click();
    // A click on the table picture closes the remote control just as its own button does. The
    // signal is emitted directly, so no mouse position is needed.
    emit controle<PictureBox>(*p.fenetre, "Table")->clicked();
    QVERIFY(!t.isVisible());
    QVERIFY(o.isVisible());

    // The window is hidden by now, but click() still acts on an enabled button, so a recording can
    // be made without showing it.
    controle<QPushButton>(t, "Command9")->click();
    p.jouer();
    p.bouton("Avance")->click();
    p.jouer();
    p.messages.textes.clear();
    // Set before "Quitter" is clicked, because the question about saving is put during that click.
    p.messages.reponses = {true};
    controle<QPushButton>(o, "Command4")->click();   // "Quitter"
    QCOMPARE(p.messages.fins, 1);
    QCOMPARE(p.messages.textes.size(), 2);
    QVERIFY(p.messages.textes[0].startsWith(QStringLiteral("Vous avez modifié le trajet du robot 1\r\n")));
    // The centimetre box was not touched, so the advance is saved with its initial 100, between
    // the start pose and the end line.
    QCOMPARE(octetsFichier(p.configuration(QStringLiteral("Defaut Trajet1.ini"))).split('\n').mid(8),
             (QList<QByteArray>{"Init,100,30,0\r", "AVANCE    ,100\r", "FIN\r", ""}));
    // The same move is also written to the file for the generated program, after the line with
    // "#", in that file's own form.
    QVERIFY(octetsFichier(p.configuration(QStringLiteral("Defaut PourGenerer10.ini"))).endsWith("#\r\nAVANCE:100\r\n"));
}

void TestTelecommande::finFatale()
{
    Programme p;
    // An open recording is enough for the question to be asked; no move has to be made first.
    controle<QPushButton>(p.tele(), "Command9")->click();
    p.messages.textes.clear();
    // Control comes back here after the fatal error, because the test's message object counts the
    // end of the program in `fins` instead of leaving the process.
    p.sim().erreurFatale(QStringLiteral("Erreur majeure d'exécution : essai"));
    // The recording is offered for saving before the program ends.
    QCOMPARE(p.messages.textes.size(), 2);
    // The question is the second message: the error is reported first, and the user's work is
    // offered for saving before the end.
    QVERIFY(p.messages.textes[1].startsWith(QStringLiteral("Vous avez modifié le trajet du robot 1\r\n")));
    QCOMPARE(p.messages.fins, 1);
}

// The slots declared in the class are run by this entry point, after it has created the
// application object that the windows need.
QTEST_MAIN(TestTelecommande)
#include "test_telecommande.moc"
