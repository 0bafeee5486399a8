// The generation window, the chooser and the viewer, on the offscreen
// platform: what the lists show, the handlers of the Part, the windows
// hidden and shown, and the same files from the window and from
// velmora-generer.

#include "picbasic/atelier_picbasic.h"
#include "picbasic/dialog_window.h"
#include "picbasic/ouvgeneration_window.h"
#include "picbasic/outil_generer.h"
#include "picbasic/visualiser_window.h"
#include "panel/foption_window.h"
#include "panel/telecommande_window.h"
#include "panel/sim1_window.h"
#include "support/controles_fenetre.h"
#include "support/stand_ins.h"

#include <QApplication>
#include <QtTest>

using namespace vel;
using namespace vel::test;

namespace {

// Presses the buttons of the generation window, the file chooser and the viewer, then checks the
// lists, messages, visible windows and written files. Most tests start from GenerationSurDossier,
// which writes the input files into a temporary Configuration directory, shows four plain widgets
// in place of the other windows and opens a Dialog wired to them. ControlesGeneration then finds
// the dialog's controls by name. Answers are queued in messages.reponses before the press that
// asks for them, and what the user was told is read back from messages.textes. The last test goes
// through a real Sim1 instead, to cover the wiring of the panel's button.
const QStringList Depart{QStringLiteral("Main:"), QStringLiteral("\tGosub TRAJECTOIRE"), QStringLiteral("\tEnd"),
                         QStringLiteral("Trajectoire:"), QStringLiteral("\tDelay 1"), QStringLiteral("\tReturn")};
// The last movement, DELAY :50, becomes the "Delay 50" line that the tests look for just before
// the closing Return of the generated subroutine.
const QStringList Mouvements{QStringLiteral("AVANCE:100"), QStringLiteral("GAUCHE:90"), QStringLiteral("DELAY :50")};

/// The generation window's controls.
struct ControlesGeneration {
    // The controls are found by the name strings given here, so renaming one in the window means
    // changing it here too. The pointers are borrowed from the dialog and must not be used after
    // it is destroyed.
    explicit ControlesGeneration(Dialog &d)
        : Drive1(controle<DriveList>(d, "Drive1")), Dir1(controle<DirList>(d, "Dir1")),
          File1(controle<FileList>(d, "File1")), Combo1(controle<QComboBox>(d, "Combo1")),
          Drive(controle<DriveList>(d, "Drive")), Dir(controle<DirList>(d, "Dir")),
          File(controle<FileList>(d, "File")), Combo(controle<QComboBox>(d, "Combo")),
          rep_defaut(controle<QCheckBox>(d, "rep_defaut")),
          fichier_a_generer(controle<QPlainTextEdit>(d, "fichier_a_generer")),
          menu(controle<QCheckBox>(d, "menu")), Txt_NomFctGen(controle<QLineEdit>(d, "Txt_NomFctGen")),
          generer(controle<QPushButton>(d, "generer")), Choisir(controle<QPushButton>(d, "Choisir")),
          visu_gene(controle<QPushButton>(d, "visu_gene")), Fermer(controle<QPushButton>(d, "Fermer"))
    {
    }
    DriveList *Drive1;
    DirList *Dir1;
    FileList *File1;
    QComboBox *Combo1;
    DriveList *Drive;
    DirList *Dir;
    FileList *File;
    QComboBox *Combo;
    QCheckBox *rep_defaut;
    QPlainTextEdit *fichier_a_generer;
    QCheckBox *menu;
    QLineEdit *Txt_NomFctGen;
    QPushButton *generer, *Choisir, *visu_gene, *Fermer;
};

/// A program directory with its Configuration files, the generation
/// window on it, and plain widgets standing for the other windows.
struct GenerationSurDossier {
    // Members are destroyed in reverse order: the dialog goes first, while the widgets, the
    // messages and the directory it was given still exist. Keep dialog declared last.
    QTemporaryDir dossier;
    MessagesEnregistres messages;
    QWidget simulateur, panneau, telecommande, ouvrir;
    std::unique_ptr<Dialog> dialog;

    // The input files are written before the dialog is built and shown, so its lists hold them
    // from the first opening.
    GenerationSurDossier()
    {
        QDir().mkpath(configuration());
        // Depart brings its own "Trajectoire:" subroutine, so generating under the name
        // TRAJECTOIRE leads to the overwrite question.
        ecrireOctets(fichier(QStringLiteral("depart.bas")), octetsLignes(programmeAvecMenu() + Depart));
        // The upper-case extension checks that the program list accepts .BAS as well as .bas.
        ecrireOctets(fichier(QStringLiteral("Autre.BAS")), "Autre:\r\n");
        ecrireOctets(fichier(QStringLiteral("Defaut PourGenerer10.ini")), octetsLignes(fichierGeneration(Mouvements)));
        ecrireOctets(fichier(QStringLiteral("Defaut Table.ini")), "");
        // All four start visible, so a later isVisible() that is false shows that the code under
        // test hid the widget.
        for (QWidget *w : {&simulateur, &panneau, &telecommande, &ouvrir})
            w->show();
        // The lambdas capture this, so the fixture has to stay at the same address for as long as
        // the dialog lives.
        ContexteGeneration c;
        c.repertoireProgramme = dossier.path();
        c.nomProjet = [] { return QStringLiteral("Defaut"); };
        c.messages = &messages;
        c.simulateur = [this] { return &simulateur; };
        c.panneau = [this] { return &panneau; };
        c.telecommande = [this] { return &telecommande; };
        c.ouvrir = [this] { return &ouvrir; };
        dialog = std::make_unique<Dialog>(c);
        dialog->show();
    }
    ControlesGeneration controles() const { return ControlesGeneration(*dialog); }
    QString configuration() const { return dossier.path() + QStringLiteral("/Configuration"); }
    QString fichier(const QString &nom) const { return configuration() + u'/' + nom; }
    // Returns the texts in the order shown, so comparing with a list checks the sorting as well as
    // the content.
    static QStringList elements(const QListWidget *l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    // A QVERIFY that fails here leaves this helper and not its caller: the test is marked as
    // failed but goes on with nothing selected.
    void choisirEntrees()
    {
        QVERIFY(controles().File1->selectionner(QStringLiteral("depart.bas")));
        QVERIFY(controles().File->selectionner(QStringLiteral("Defaut PourGenerer10.ini")));
    }
};

} // namespace

// Qt Test runs the private slots one after the other and calls a slot ending in _data first, to
// fill the table of rows for the slot of the same name.
class TestFenetresGeneration : public QObject {
    Q_OBJECT

private slots:
    void premiereOuverture();
    void lecteurVersSaRacine();
    void genererMasqueLePanneauMemeRefuse();
    void nomDeFonctionRefuse();
    void fenetreEtOutilDonnentLesMemesFichiers_data();
    void fenetreEtOutilDonnentLesMemesFichiers();
    void visualiserApresGeneration();
    void visualiserFichierIllisible();
    void choixDuFichierGenere();
    void fermer();
    void boutonDuPanneau();
};

void TestFenetresGeneration::premiereOuverture()
{
    GenerationSurDossier g;
    Dialog &d = *g.dialog;
    const ControlesGeneration c(d);
    QCOMPARE(d.windowTitle(), QStringLiteral("Ouvrir"));
    QCOMPARE(c.Dir1->path(), g.configuration());
    QCOMPARE(c.Dir->path(), g.configuration());
    QCOMPARE(d.repCourant(), g.configuration());
    QCOMPARE(GenerationSurDossier::elements(c.File1), (QStringList{"Autre.BAS", "depart.bas"}));
    QCOMPARE(GenerationSurDossier::elements(c.File), (QStringList{"Defaut PourGenerer10.ini", "Defaut Table.ini"}));
    QVERIFY(c.fichier_a_generer->toPlainText().isEmpty());
    // The function name is filled in beforehand, which is why most tests here can generate without
    // typing one.
    QCOMPARE(c.Txt_NomFctGen->text(), QStringLiteral("TRAJECTOIRE"));

    // A pattern typed in a combo box applies at once.
    c.Combo1->setEditText(QStringLiteral("*.ini"));
    QCOMPARE(GenerationSurDossier::elements(c.File1), (QStringList{"Defaut PourGenerer10.ini", "Defaut Table.ini"}));
    c.Combo->setEditText(QStringLiteral("*Table*"));
    QCOMPARE(GenerationSurDossier::elements(c.File), QStringList{"Defaut Table.ini"});

    // "Répertoire du projet" names the project's DefautGENERE.BAS.
    c.rep_defaut->setChecked(true);
    QCOMPARE(c.fichier_a_generer->toPlainText(), g.fichier(QStringLiteral("DefautGENERE.BAS")));
    c.rep_defaut->setChecked(false);
    QVERIFY(c.fichier_a_generer->toPlainText().isEmpty());

    // The window has to fit a screen of 1366 by 768 pixels.
    QVERIFY(d.width() <= 1366 && d.height() <= 768);
}

void TestFenetresGeneration::lecteurVersSaRacine()
{
    GenerationSurDossier g;
    Dialog &d = *g.dialog;
    const ControlesGeneration c(d);
    // The window has two drive and directory pairs, one for the programs and one for the project's
    // files, and both report to the same repCourant().
    for (auto [lecteur, liste] : {std::pair{c.Drive1, c.Dir1}, std::pair{c.Drive, c.Dir}}) {
        lecteur->setCurrentIndex(0);
        // The signal is emitted by hand so that the handler runs even if index 0 was already the
        // current one.
        emit lecteur->changed();
        QCOMPARE(liste->path(), QDir::rootPath());
        QCOMPARE(d.repCourant(), QDir::rootPath());
    }
}

// "Générer" hides the control panel and the remote control whatever comes
// of it, a refused press included; the generation window stays.
void TestFenetresGeneration::genererMasqueLePanneauMemeRefuse()
{
    GenerationSurDossier g;
    // Nothing is selected in either list, so the press is refused at the check of the project's
    // file, before any generation.
    g.controles().generer->click();
    QCOMPARE(g.messages.textes, QStringList{"Sélectionner une ligne dans la liste des fichier du projet"});
    QVERIFY(!g.panneau.isVisible());
    QVERIFY(!g.telecommande.isVisible());
    QVERIFY(g.simulateur.isVisible());
    QVERIFY(g.dialog->isVisible());
    // A refused press creates no viewer.
    QVERIFY(!g.dialog->visualiser());
}

void TestFenetresGeneration::nomDeFonctionRefuse()
{
    GenerationSurDossier g;
    // With both inputs selected and a target typed, the colon in the name is the one fault left to
    // refuse.
    g.choisirEntrees();
    g.controles().fichier_a_generer->setPlainText(g.fichier(QStringLiteral("robot.bas")));
    g.controles().Txt_NomFctGen->setText(QStringLiteral("TRAJ:"));
    g.controles().generer->click();
    // One message in all: the refusal comes without the overwrite question, although the start
    // program holds a Trajectoire subroutine.
    QCOMPARE(g.messages.textes.size(), 1);
    QVERIFY2(g.messages.textes[0].startsWith(QStringLiteral("Nom de fonction incorrect : « TRAJ: »")),
             qPrintable(g.messages.textes[0]));
    QVERIFY(!QFile::exists(g.fichier(QStringLiteral("robot.bas"))));
}

// The rows cover the four combinations of the menu box and the overwrite answer. A menu entry is
// expected in one of them: menu ticked and old subroutine kept.
void TestFenetresGeneration::fenetreEtOutilDonnentLesMemesFichiers_data()
{
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("ecraser");
    QTest::newRow("simple") << false << false;
    QTest::newRow("menu, ancien gardé") << true << false;
    QTest::newRow("ancien retiré") << false << true;
    QTest::newRow("menu, ancien retiré") << true << true;
}

// The window and velmora-generer, on copies of the same inputs, write the
// same start program and the same target, byte for byte, after the same
// questions.
void TestFenetresGeneration::fenetreEtOutilDonnentLesMemesFichiers()
{
    QFETCH(bool, menu);
    QFETCH(bool, ecraser);
    GenerationSurDossier g;
    QTemporaryDir copie;
    // The copies are taken before the press, because the press may rewrite depart.bas and the tool
    // must start from the same bytes.
    for (const QString &nom : {QStringLiteral("depart.bas"), QStringLiteral("Defaut PourGenerer10.ini")})
        QVERIFY(QFile::copy(g.fichier(nom), copie.path() + u'/' + nom));

    g.choisirEntrees();
    g.controles().fichier_a_generer->setPlainText(g.fichier(QStringLiteral("robot.bas")));
    g.controles().menu->setChecked(menu);
    // Answers are used in the order of the questions. The second is a No, so that no viewer opens.
    g.messages.reponses = {ecraser, false};   // the subroutine, then "voir le fichier"
    g.controles().generer->click();
    QCOMPARE(g.messages.textes.size(), 2);
    // The closing question names the menu entry when one was added.
    const QString entree = QStringLiteral("Le menu du fichier de départ a reçu l'entrée 4 (i_menu = 4, TRAJECTOIRE) :%1");
    // Removing the old subroutine means that the menu is left alone, so an entry is expected after
    // a No and not after a Yes.
    const bool entreeAjoutee = menu && !ecraser;
    // The window puts the path on a line of its own, with a line break before and after it; the
    // tool's message, checked below, has a space before the path instead.
    QCOMPARE(g.messages.textes.last(), (entreeAjoutee ? entree.arg(u'\n' + g.fichier("depart.bas")) + u'\n' : QString())
                                           + QStringLiteral("Voulez-vous voir le fichier généré?"));

    // The tool gets as options what the window got from its controls and from the first answer.
    QStringList arguments{"--start", copie.path() + QStringLiteral("/depart.bas"), "--generation",
                          copie.path() + QStringLiteral("/Defaut PourGenerer10.ini"), "--target",
                          copie.path() + QStringLiteral("/robot.bas"), "--name", "TRAJECTOIRE", "--overwrite",
                          ecraser ? "yes" : "no"};
    if (menu)
        arguments << QStringLiteral("--menu");
    const SortieOutil s = lancerGenerer(arguments);
    QCOMPARE(s.code, 0);
    // The tool prints the overwrite question behind a "question: " prefix, so the window's first
    // text can be compared with it directly.
    QCOMPARE(s.lignes.first(), QStringLiteral("question: ") + g.messages.textes.first());
    QCOMPARE(s.lignes.contains(QStringLiteral("message: ") + entree.arg(u' ' + copie.path() + QStringLiteral("/depart.bas"))),
             entreeAjoutee);

    const QByteArray cible = octetsFichier(g.fichier(QStringLiteral("robot.bas")));
    // octetsFichier gives a marker text for a missing file, so two missing targets would compare
    // equal. Checking the content first rules that out.
    QVERIFY(cible.endsWith("\tDelay 50\r\n\tReturn\r\n"));
    QCOMPARE(octetsFichier(copie.path() + QStringLiteral("/robot.bas")), cible);
    QCOMPARE(octetsFichier(copie.path() + QStringLiteral("/depart.bas")), octetsFichier(g.fichier(QStringLiteral("depart.bas"))));
    // The new target is listed, and the selections are kept.
    QVERIFY(GenerationSurDossier::elements(g.controles().File1).contains(QStringLiteral("robot.bas")));
    QCOMPARE(g.controles().File1->fileName(), QStringLiteral("depart.bas"));
}

void TestFenetresGeneration::visualiserApresGeneration()
{
    GenerationSurDossier g;
    g.choisirEntrees();
    g.controles().fichier_a_generer->setPlainText(g.fichier(QStringLiteral("robot.bas")));
    // A No keeps the old subroutine, which leaves two TRAJECTOIRE labels in the target; the Yes
    // then opens the viewer on it.
    g.messages.reponses = {false, true};
    g.controles().generer->click();
    Visualiser *v = g.dialog->visualiser();
    QVERIFY(v);
    QVERIFY(v->isVisible());
    QVERIFY(controle<QPlainTextEdit>(*v, "Visu")->isVisible());
    QCOMPARE(GenerationSurDossier::elements(controle<QListWidget>(*v, "LFonc")), (QStringList{"ACTION_SELECTIONNEE:", "AFFICHAGE_MENU:", "MAIN:", "TRAJECTOIRE:",
                                                    "TRAJECTOIRE:"}));
    // Row 4 is the second TRAJECTOIRE label. For a repeated label the viewer shows the last one in
    // the file, here the generated subroutine.
    controle<QListWidget>(*v, "LFonc")->setCurrentRow(4);
    const QString code = controle<QPlainTextEdit>(*v, "Visu")->toPlainText();
    // The shown code begins with a line break, and toPlainText() gives \n where the file has \r\n.
    // The label in capitals tells the generated subroutine from the older "Trajectoire:".
    QVERIFY2(code.startsWith(QStringLiteral("\nTRAJECTOIRE:\n\t'*** # Projet")), qPrintable(code));
    QVERIFY(code.endsWith(QStringLiteral("\tDelay 50\n\tReturn")));
    QVERIFY(v->width() <= 1366 && v->height() <= 768);

    // "Générer" has hidden the panel. It is shown again so that the viewer's own hiding of it can
    // be seen.
    g.panneau.show();
    QPointer<Visualiser> garde(v);
    controle<QPushButton>(*v, "Fermer")->click();
    QVERIFY(!g.panneau.isVisible());
    // The QPointer turns null once the viewer is deleted, and QTRY_VERIFY keeps the event loop
    // running until that happens.
    QTRY_VERIFY(!garde);   // discarded
}

void TestFenetresGeneration::visualiserFichierIllisible()
{
    GenerationSurDossier g;
    // The viewer button works from the path typed in the field, with no generation before it.
    g.controles().fichier_a_generer->setPlainText(g.fichier(QStringLiteral("absent.bas")));
    g.controles().visu_gene->click();
    Visualiser *v = g.dialog->visualiser();
    // The viewer opens even though the file can't be read, but with its code pane hidden and its
    // label list empty.
    QVERIFY(v && v->isVisible());
    QCOMPARE(g.messages.textes, QStringList{"Erreur lors de la lecture du fichier " + g.fichier("absent.bas")});
    QVERIFY(!controle<QPlainTextEdit>(*v, "Visu")->isVisible());
    QCOMPARE(controle<QListWidget>(*v, "LFonc")->count(), 0);
}

void TestFenetresGeneration::choixDuFichierGenere()
{
    // The root already ends with a slash, so none is added: "/" gives "/generation.bas" and not
    // "//generation.bas", while "/tmp" gets one.
    QCOMPARE(joindreNomGenere(QStringLiteral("/"), QStringLiteral("generation.bas")), QStringLiteral("/generation.bas"));
    QCOMPARE(joindreNomGenere(QStringLiteral("/tmp"), QStringLiteral("generation.bas")),
             QStringLiteral("/tmp/generation.bas"));

    GenerationSurDossier g;
    g.controles().Choisir->click();
    OuvGeneration &o = g.dialog->ouvGeneration();
    QVERIFY(o.isVisible());
    QCOMPARE(o.windowTitle(), QStringLiteral("Boîte de dialogue"));
    QCOMPARE(controle<DirList>(o, "Rep_Gen")->path(), g.dossier.path());
    QCOMPARE(controle<QLineEdit>(o, "NomFicGenere")->text(), QStringLiteral("generation.bas"));
    // The generation window is hidden by hand so that the checks below can tell that "Nouveau"
    // shows it again.
    g.dialog->hide();
    controle<QPushButton>(o, "Nouveau")->click();
    QCOMPARE(o.nomFichierGenere(), g.dossier.path() + QStringLiteral("/generation.bas"));
    QCOMPARE(g.controles().fichier_a_generer->toPlainText(), o.nomFichierGenere());
    QVERIFY(!o.isVisible());
    QVERIFY(!g.telecommande.isVisible());
    QVERIFY(!g.ouvrir.isVisible());
    QVERIFY(g.simulateur.isVisible() && g.panneau.isVisible() && g.dialog->isVisible());

    // Kept between uses; an empty name gives the directory and a separator.
    g.controles().Choisir->click();
    // The same object is returned on the second use, so the reference o taken above is still good.
    QCOMPARE(&g.dialog->ouvGeneration(), &o);
    controle<QLineEdit>(o, "NomFicGenere")->clear();
    controle<QPushButton>(o, "Nouveau")->click();
    QCOMPARE(o.nomFichierGenere(), g.dossier.path() + u'/');
}

void TestFenetresGeneration::fermer()
{
    GenerationSurDossier g;
    // The panel is hidden first, so that its being visible afterwards is the work of "Fermer".
    g.panneau.hide();
    g.controles().Fermer->click();
    QVERIFY(!g.dialog->isVisible());
    QVERIFY(g.panneau.isVisible());
}

// The control panel's button opens one generation window per simulator,
// kept between presses with what was typed in it.
void TestFenetresGeneration::boutonDuPanneau()
{
    QTemporaryDir dossier;
    MessagesEnregistres messages;
    Sim1 fenetre(dossier.path(), messages);
    // The test calls Form_Load itself, before it asks for the panel.
    fenetre.Form_Load();
    FOption &panneau = fenetre.panneau();
    panneau.show();
    // topLevelWidgets() includes hidden windows, so a generation window that was closed but kept
    // is still found and counted.
    auto dialogues = [] {
        QList<Dialog *> r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<Dialog *>(w))
                r << d;
        return r;
    };
    // No generation window exists before the first press: the button creates it.
    QVERIFY(dialogues().isEmpty());
    boutonLegende(panneau, QStringLiteral("Générer code\nPICBASIC"))->click();
    QCOMPARE(dialogues().size(), 1);
    Dialog *d = dialogues().first();
    const ControlesGeneration c(*d);
    QVERIFY(d->isVisible());
    QVERIFY(!panneau.isVisible());
    QCOMPARE(c.Dir1->path(), dossier.path() + QStringLiteral("/Configuration"));
    c.Txt_NomFctGen->setText(QStringLiteral("MATCH"));
    c.rep_defaut->setChecked(true);
    QCOMPARE(c.fichier_a_generer->toPlainText(), dossier.path() + QStringLiteral("/Configuration/DefautGENERE.BAS"));

    c.Fermer->click();
    QVERIFY(panneau.isVisible());
    boutonLegende(panneau, QStringLiteral("Générer code\nPICBASIC"))->click();
    // The same pointer comes back, so the second press shows the existing window again and the
    // typed name MATCH is still there.
    QCOMPARE(dialogues(), QList<Dialog *>{d});
    QCOMPARE(c.Txt_NomFctGen->text(), QStringLiteral("MATCH"));
    QVERIFY(messages.textes.isEmpty());

    // "Générer" hides the simulator's remote control once it was opened.
    fenetre.telecommande().show();
    // The second opening hid the panel, so it is shown again before the refused press that has to
    // hide it.
    panneau.show();
    c.generer->click();
    QCOMPARE(messages.textes, QStringList{"Sélectionner une ligne dans la liste des fichier du projet"});
    QVERIFY(!fenetre.telecommande().isVisible());
    QVERIFY(!panneau.isVisible());
}

// These tests create widgets, so they need the full QApplication that QTEST_MAIN sets up here.
QTEST_MAIN(TestFenetresGeneration)
#include "test_fenetres_generation.moc"
