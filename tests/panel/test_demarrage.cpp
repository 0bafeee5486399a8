// The start-up of the simulator window and its control panel, the run
// control from the panel, and "Quitter", all on the offscreen platform.

#include "files/fichier_texte.h"
#include "files/parametres.h"
#include "panel/foption_window.h"
#include "panel/sim1_window.h"
#include "support/controles_fenetre.h"
#include "support/programme_fenetres.h"
#include "support/stand_ins.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vel;
using namespace vel::test;

namespace {

// parametres() has to be called before Form_Load(), which reads the saved options; a test that
// does not call it starts without any.
struct Programme : ProgrammeFenetres {
    void parametres(const QStringList &lignes) { ecrire(QStringLiteral("Velmora.ini"), lignes); }
};

// Builds the lines of a saved options file for the project Defaut. The number of robots is passed
// on as text and not checked here, so a test can save a value the panel would not allow, such as 0
// or 12.
QStringList avecOptions(int rapide, int allege, int nbRobot, int horizontale)
{
    return parametresSauves(QStringLiteral("Defaut"), rapide, allege, QString::number(nbRobot), horizontale);
}

} // namespace

// Each test makes a Programme, writes the files it needs, calls Form_Load() and then reads the
// simulator, the panel and the recorded messages. Messages and program ends are recorded in
// p.messages instead of being shown or carried out, which lets a test go on after "Quitter". A
// slot ending in _data gives the rows for the test of the same name, which runs once for each row.
class TestDemarrage : public QObject {
    Q_OBJECT
private slots:
    void premierDemarrage()
    {
        Programme p;
        p.fenetre->Form_Load();
        // The test has written nothing, so these 20 files are the ones the start-up makes by
        // itself.
        QCOMPARE(QDir(p.dossier.path() + "/Configuration").entryList(QDir::Files).size(), 20);
        // Missing files are no error: they are made without a message.
        QCOMPARE(p.messages.textes, QStringList());
        QCOMPARE(p.fenetre->windowTitle(), QStringLiteral("Simulateur Velmora"));
        QCOMPARE(controle<QLabel>(*p.fenetre, "Mess")->text(), QStringLiteral("Stop     0 mn 00 s     "));
        QCOMPARE(controle<QLabel>(*p.fenetre, "Info")->text(), QString());
        QCOMPARE(controle<QLabel>(*p.fenetre, "Info")->toolTip(), QStringLiteral("Donne les coordonnées du robot en mouvement"));
        QVERIFY(p.fenetre->isVisible());
        QVERIFY(p.panneau().isVisible());
        QCOMPARE(p.panneau().windowTitle(), QStringLiteral("Option"));
        QCOMPARE(p.sim().reglages().Nom_Projet, QStringLiteral("Defaut"));
        QCOMPARE(int(p.sim().reglages().Nb_Robot), 1);
        QCOMPARE(int(p.sim().reglages().Coeff), 1);
        QCOMPARE(p.sim().reglages().Option_AutoRedraw, false);
        QCOMPARE(p.sim().reglages().Option_Horizontal, false);
        // Setting the controls from the options must not count as a change by the user, or
        // "Quitter" would rewrite the options file each time.
        QCOMPARE(p.panneau().optionsModifiees(), false);
        // An interval of 0 means that the clock is stopped: the windows are up, but nothing runs
        // before "Démarrer".
        QCOMPARE(p.sim().Timer().intervalle(), 0);
    }

    void controlesDuPanneau()
    {
        Programme p;
        p.fenetre->Form_Load();
        FOption &o = p.panneau();
        struct Attendu {
            QWidget *w;
            const char *legende;
            const char *bulle;
        };
        const QString robots = QStringLiteral("Donner le nombre du robots sur l'aire de jeu");
        QCOMPARE(controle<QCheckBox>(o, "Check1")->text(), QStringLiteral("Affichage rapide"));
        QCOMPARE(controle<QCheckBox>(o, "Check1")->toolTip(), QStringLiteral("Affiche le parcours de la trajectoire rapidement"));
        // Check1 is the reverse of Option_AutoRedraw: checked here, while the first start leaves
        // that option false.
        QVERIFY(controle<QCheckBox>(o, "Check1")->isChecked());
        QCOMPARE(controle<QCheckBox>(o, "Check2")->text(), QStringLiteral("Traitement allégé"));
        QCOMPARE(controle<QCheckBox>(o, "Check2")->toolTip(), QStringLiteral("Décocher cette case pour les PC peu rapides"));
        QVERIFY(!controle<QCheckBox>(o, "Check2")->isChecked());
        QCOMPARE(controle<CaptionLabel>(o, "NbRO")->text(), QStringLiteral("1"));
        QCOMPARE(controle<CaptionLabel>(o, "NbRO")->toolTip(), robots);
        QCOMPARE(controle<QScrollBar>(o, "VScroll1")->minimum(), 1);
        QCOMPARE(controle<QScrollBar>(o, "VScroll1")->maximum(), 9);
        QCOMPARE(controle<QScrollBar>(o, "VScroll1")->value(), 1);
        QCOMPARE(controle<QCheckBox>(o, "Check4")->text(), QStringLiteral("Nbr de Robot"));
        QCOMPARE(controle<QCheckBox>(o, "Check4")->toolTip(), robots);
        QCOMPARE(controle<QCheckBox>(o, "Check3")->text(), QStringLiteral("Table horizontale"));
        QCOMPARE(controle<QCheckBox>(o, "Check3")->toolTip(), QStringLiteral("Cocher pour changer l'orientation de l'aire de jeu"));
        QVERIFY(!controle<QCheckBox>(o, "Check3")->isChecked());
        QCOMPARE(controle<QCheckBox>(o, "utiliDamier")->text(), QStringLiteral("Util. du damier"));
        QVERIFY(controle<QCheckBox>(o, "utiliDamier")->toolTip().startsWith(QStringLiteral("Cocher pour utiliser le damier. Dans le cas où")));
        QVERIFY(!controle<QCheckBox>(o, "utiliDamier")->isChecked());
        QCOMPARE(controle<QLabel>(o, "lb_utilcarreaux")->text(), QStringLiteral("Nbre Carreaux"));
        QCOMPARE(controle<QLineEdit>(o, "nbre_carreaux")->text(), QStringLiteral("0"));
        QVERIFY(controle<QLabel>(o, "lb_utilcarreaux")->isVisible() && controle<QLineEdit>(o, "nbre_carreaux")->isVisible());
        QCOMPARE(controle<QPushButton>(o, "Command1")->text(), QStringLiteral("Démarrer"));
        QCOMPARE(controle<QPushButton>(o, "Command1")->toolTip(), QStringLiteral("Démarre une trajectoire. "));
        QCOMPARE(controle<QPushButton>(o, "Command2")->text(), QStringLiteral("Charger"));
        QCOMPARE(controle<QPushButton>(o, "Command5")->text(), QStringLiteral("Télécommande"));
        QCOMPARE(controle<QPushButton>(o, "dessinAire")->text(), QStringLiteral("Créer un projet..."));
        // simplified() turns line breaks and repeated spaces in the caption into single spaces, so
        // the check does not depend on how it is wrapped.
        QCOMPARE(controle<QPushButton>(o, "generer")->text().simplified(), QStringLiteral("Générer code PICBASIC"));
        QCOMPARE(controle<QPushButton>(o, "Aide")->text(), QStringLiteral("Aide"));
        QCOMPARE(controle<QPushButton>(o, "Command4")->text(), QStringLiteral("Quitter"));
        QCOMPARE(controle<QPushButton>(o, "Command4")->toolTip(), QStringLiteral("Quitte le logiciel"));
        // Top to bottom, in the panel's order.
        QList<QWidget *> ordre{controle<QCheckBox>(o, "Check1"), controle<QCheckBox>(o, "Check2"), controle<QScrollBar>(o, "VScroll1"), controle<QCheckBox>(o, "Check3"), controle<QCheckBox>(o, "utiliDamier"), controle<QLabel>(o, "lb_utilcarreaux"),
                               controle<QLineEdit>(o, "nbre_carreaux"), controle<QPushButton>(o, "Command1"), controle<QPushButton>(o, "Command2"), controle<QPushButton>(o, "Command5"), controle<QPushButton>(o, "dessinAire"),
                               controle<QPushButton>(o, "generer"), controle<QPushButton>(o, "Aide"), controle<QPushButton>(o, "Command4")};
        // Each control must start strictly lower than the one before it. The index is printed on
        // failure, to tell which pair is out of order.
        for (int i = 1; i < ordre.size(); ++i)
            QVERIFY2(ordre[i]->geometry().top() > ordre[i - 1]->geometry().top(), qPrintable(QString::number(i)));
        // The number, its scroll bar and Check4 are checked from left to right instead; in the
        // list above the scroll bar alone stands for them.
        QVERIFY(controle<CaptionLabel>(o, "NbRO")->geometry().left() < controle<QScrollBar>(o, "VScroll1")->geometry().left());
        QVERIFY(controle<QScrollBar>(o, "VScroll1")->geometry().left() < controle<QCheckBox>(o, "Check4")->geometry().left());
    }

    // The first columns after the saved lines follow from them: "rapide" at 1 gives autoRedraw
    // false, and "allege" at 1 gives a Coeff of 5 instead of 1. The last two columns are the
    // number of robots in the simulator and the text shown on the panel, which must agree.
    void optionsSauveesAppliquees_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<bool>("autoRedraw");
        QTest::addColumn<int>("coeff");
        QTest::addColumn<int>("nbRobot");
        QTest::addColumn<QString>("nbRO");
        QTest::newRow("valeurs du panneau") << avecOptions(1, 0, 1, 0) << false << 1 << 1 << "1";
        // Rapide 0 gives autoRedraw true, allege 1 gives a Coeff of 5, and 3 robots are within the
        // scroll bar's range of 1 to 9, so they stay 3.
        QTest::newRow("lent, allege, trois") << avecOptions(0, 1, 3, 0) << true << 5 << 3 << "3";
        QTest::newRow("neuf robots") << avecOptions(1, 0, 9, 0) << false << 1 << 9 << "9";
        // Values the scroll bar cannot show go to the nearest bound.
        QTest::newRow("zero robot") << avecOptions(1, 0, 0, 0) << false << 1 << 1 << "1";
        QTest::newRow("douze robots") << avecOptions(1, 0, 12, 0) << false << 1 << 9 << "9";
        // A file without option lines is not the same as no file: autoRedraw is true here, while a
        // first start without a file leaves it false.
        QTest::newRow("options absentes") << QStringList{"Défaut , Defaut"} << true << 1 << 1 << "1";
    }
    void optionsSauveesAppliquees()
    {
        QFETCH(QStringList, lignes);
        QFETCH(bool, autoRedraw);
        QFETCH(int, coeff);
        QFETCH(int, nbRobot);
        QFETCH(QString, nbRO);
        Programme p;
        p.parametres(lignes);
        p.fenetre->Form_Load();
        QCOMPARE(p.sim().reglages().Option_AutoRedraw, autoRedraw);
        QCOMPARE(int(p.sim().reglages().Coeff), coeff);
        QCOMPARE(int(p.sim().reglages().Nb_Robot), nbRobot);
        QCOMPARE(controle<CaptionLabel>(p.panneau(), "NbRO")->text(), nbRO);
        // This holds for the saved 0 and 12 too: bringing them to 1 and 9 does not count as a
        // change.
        QCOMPARE(p.panneau().optionsModifiees(), false);
        QCOMPARE(p.messages.textes, QStringList());
    }

    void quitterSansChangementNeTouchePasLeFichier()
    {
        Programme p;
        // A comment line, uneven spaces and missing options: if the program wrote the file again
        // in its own form, the bytes would differ.
        p.parametres({"# a moi", "Défaut,Defaut", "NbRobot,  4", "rapide,1"});
        const QByteArray avant = p.octets("Velmora.ini");
        p.fenetre->Form_Load();
        p.panneau().quitter();
        QCOMPARE(p.octets("Velmora.ini"), avant);
        QCOMPARE(p.messages.fins, 1);
    }

    void quitterApresChangementEcritLesOptions()
    {
        Programme p;
        p.fenetre->Form_Load();
        controle<QCheckBox>(p.panneau(), "Check2")->setChecked(true);
        controle<QScrollBar>(p.panneau(), "VScroll1")->setValue(4);
        // The changes reach the simulator at once, before anything is saved: Coeff goes from 1 to
        // 5 and the robots from 1 to 4.
        QCOMPARE(int(p.sim().reglages().Coeff), 5);
        QCOMPARE(int(p.sim().reglages().Nb_Robot), 4);
        p.fenetre->close();   // closing the window is "Quitter"
        QCOMPARE(p.messages.fins, 1);
        QByteArray attendu;
        // The two options left alone keep their starting values, Rapide 1 and Horizontale 0. The
        // file is expected in Windows-1252 with CRLF line ends, hence the conversion line by line.
        for (const QString &l : parametresSauves("Defaut", 1, 1, "4", 0))
            attendu += versWindows1252(l) + "\r\n";
        QCOMPARE(p.octets("Velmora.ini"), attendu);
        // Spells out the option lines, so the test does not rest on parametresSauves() alone. The
        // literal is cut after \xE9 because a hex escape takes in every hex digit that follows,
        // and the f and a of "faut" are hex digits.
        QVERIFY(attendu.contains("\r\nD\xE9" "faut , Defaut\r\nRapide,1\r\nAllege,1\r\nNbRobot,4\r\nHorizontale,0\r\n\r\n"));
    }

    void demarrerEtArreter_data()
    {
        QTest::addColumn<bool>("allege");
        QTest::addColumn<int>("intervalle");
        // In these two rows the interval grows with Coeff: 10 for a Coeff of 1, 50 for a Coeff of
        // 5.
        QTest::newRow("normal") << false << 10;
        QTest::newRow("allege") << true << 50;
    }
    void demarrerEtArreter()
    {
        QFETCH(bool, allege);
        QFETCH(int, intervalle);
        Programme p;
        p.fenetre->Form_Load();
        FOption &o = p.panneau();
        controle<QCheckBox>(o, "Check2")->setChecked(allege);
        // Robot 3 driven by the remote control, its run stopped.
        const Simulateur::PoseTexte pose = p.sim().tele_get_xya(3);
        // The robot is put back at the pose just read, so it does not move; the call is there to
        // switch to the remote control.
        p.sim().tele_set_xya(3, Entier(pose.x.toInt()), Entier(pose.y.toInt()), Entier(pose.a.toInt()));
        p.sim().arreterCourse();
        // Stopping the run does not leave the remote control: the robot's number stays in
        // Mode_Tele until the next start sets it to 0, as checked below.
        QCOMPARE(int(p.sim().reglages().Mode_Tele), 3);
        controle<QPushButton>(o, "Command1")->click();
        QCOMPARE(p.sim().Timer().intervalle(), intervalle);
        QCOMPARE(int(p.sim().reglages().Mode_Tele), 0);
        QCOMPARE(controle<QPushButton>(o, "Command1")->text(), QStringLiteral("Arrêter"));
        // The options that a run depends on are locked while it lasts.
        for (QWidget *w : std::initializer_list<QWidget *>{controle<QCheckBox>(o, "Check1"), controle<QCheckBox>(o, "Check2"), controle<CaptionLabel>(o, "NbRO"), controle<QScrollBar>(o, "VScroll1"), controle<QCheckBox>(o, "Check4")})
            QVERIFY(!w->isEnabled());
        // Command1 stays enabled since it is now the stop button, and so does "Quitter".
        for (QWidget *w : std::initializer_list<QWidget *>{controle<QCheckBox>(o, "Check3"), controle<QCheckBox>(o, "utiliDamier"), controle<QPushButton>(o, "Command1"), controle<QPushButton>(o, "Command4")})
            QVERIFY(w->isEnabled());
        QVERIFY(controle<ClickableLabel>(*p.fenetre, "logo")->isHidden());
        QVERIFY(controle<QLabel>(*p.fenetre, "LNom")->isHidden());

        controle<QPushButton>(o, "Command1")->click();
        QCOMPARE(p.sim().Timer().intervalle(), 0);
        QCOMPARE(controle<QPushButton>(o, "Command1")->text(), QStringLiteral("Démarrer"));
        for (QWidget *w : std::initializer_list<QWidget *>{controle<QCheckBox>(o, "Check1"), controle<QCheckBox>(o, "Check2"), controle<CaptionLabel>(o, "NbRO"), controle<QScrollBar>(o, "VScroll1"), controle<QCheckBox>(o, "Check4")})
            QVERIFY(w->isEnabled());
        // isHidden() tells whether the label itself was hidden, whatever the state of its window,
        // which isVisible() would bring in.
        QVERIFY(!controle<ClickableLabel>(*p.fenetre, "logo")->isHidden());
        // Stopping by hand also ends robot 1's current action, instead of leaving it half done for
        // the next start.
        QCOMPARE(p.sim().etat().Act_Encours[1], codes::Fin);
    }

    void ordreDuDemarrage()
    {
        // Every loader reports in start-up order, and the saved options are
        // applied to what the loaders read: the named project's table is the
        // one turned by "Horizontale".
        Programme p;
        p.parametres({"Défaut , Essai", "Horizontale, 1", "NbRobot, 2", "Rapide, x"});
        // The directory must exist before the files are written, since the start-up that would
        // make it has not run yet.
        QDir().mkpath(p.dossier.path() + "/Configuration");
        ecrireLignes(p.configuration("Essai Table.ini"), {"M,Essai", "L, 0, 0, 150, 250", "Q, 1"});
        ecrireLignes(p.configuration("Essai Robot2.ini"), {"Z,1"});
        ecrireLignes(p.configuration("Essai Trajet1.ini"), {"Init,10,20,0", "Tourne,90"});
        p.fenetre->Form_Load();
        const QString debut = QStringLiteral("Erreur lors de la lecture du fichier ");
        // The order of the list matters as much as its content: options, table, robots, then
        // paths. One bad file does not stop the next from being read.
        QCOMPARE(p.messages.textes,
                 (QStringList{debut + p.configuration("Velmora.ini") + " Ligne 4",
                              debut + p.configuration("Essai Table.ini") + " Ligne 3",
                              debut + p.configuration("Essai Robot2.ini") + " Ligne 1",
                              debut + p.configuration("Essai Trajet1.ini") + " Ligne 2"}));
        QCOMPARE(p.sim().reglages().Nom_Projet, QStringLiteral("Essai"));
        QCOMPARE(p.sim().LNom(), QStringLiteral("\r\nEssai"));
        // The table fell back to 200 x 320, then the option turned it.
        QVERIFY(p.sim().reglages().Option_Horizontal);
        QCOMPARE(int(p.sim().modele().largeur), 320);
        QCOMPARE(int(p.sim().modele().longueur), 200);
        QCOMPARE(int(p.sim().reglages().Nb_Robot), 2);
        QCOMPARE(p.panneau().optionsModifiees(), false);
        // The files the test did not write are made for the named project, even though others of
        // the same project had errors.
        QVERIFY(QFile::exists(p.configuration("Essai Trajet9.ini")));
    }

    void erreurSansGestionnaireTermineLeProgramme()
    {
        // Turning a disc at x = -32768 overflows 16 bits: the start-up has no
        // handler of its own, so the program ends with a message instead of
        // crashing.
        Programme p;
        p.parametres({"Défaut , Defaut", "Horizontale, 1"});
        QDir().mkpath(p.dossier.path() + "/Configuration");
        // -32768 is the lowest 16-bit value, so the line can be read without an error. The single
        // message expected below therefore comes from the turn and not from the loader.
        ecrireLignes(p.configuration("Defaut Table.ini"), {"L, 0, 0, 200, 320", "PB, -32768, 10, 5"});
        p.fenetre->Form_Load();
        QCOMPARE(p.messages.textes, QStringList{QStringLiteral("Erreur d'exécution : Dépassement de capacité")});
        // The program ends once, and termine() tells the same from the simulator's side.
        QCOMPARE(p.messages.fins, 1);
        QVERIFY(p.sim().termine());
    }

    void clicSurLaTableMontreLePanneau()
    {
        Programme p;
        p.fenetre->Form_Load();
        // Hidden first, so that seeing the panel afterwards proves that the click showed it. The
        // clicks are emitted as signals, without going through the mouse.
        p.panneau().hide();
        emit controle<ClickableLabel>(*p.fenetre, "logo")->clicked();
        QVERIFY(p.panneau().isVisible());
        p.panneau().close();   // closing the panel only hides it
        QVERIFY(!p.panneau().isVisible());
        // Closing the main window ends the program, closing the panel does not: no end has been
        // recorded.
        QCOMPARE(p.messages.fins, 0);
        emit controle<PictureBox>(*p.fenetre, "Table")->clicked();
        QVERIFY(p.panneau().isVisible());
    }
};

QTEST_MAIN(TestDemarrage)
#include "test_demarrage.moc"
