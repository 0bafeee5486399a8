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
#include "support/stand_ins.h"

#include <QApplication>
#include <QtTest>

using namespace vel;
using namespace vel::test;

namespace {

const QStringList Depart{QStringLiteral("Main:"), QStringLiteral("\tGosub TRAJECTOIRE"), QStringLiteral("\tEnd"),
                         QStringLiteral("Trajectoire:"), QStringLiteral("\tDelay 1"), QStringLiteral("\tReturn")};
const QStringList Mouvements{QStringLiteral("AVANCE:100"), QStringLiteral("GAUCHE:90"), QStringLiteral("DELAY :50")};

/// A program directory with its Configuration files, the generation
/// window on it, and plain widgets standing for the other windows.
struct BancGeneration {
    QTemporaryDir dossier;
    MessagesEnregistres messages;
    QWidget simulateur, panneau, telecommande, ouvrir;
    std::unique_ptr<Dialog> dialog;

    BancGeneration()
    {
        QDir().mkpath(configuration());
        ecrireOctets(fichier(QStringLiteral("depart.bas")), octetsLignes(programmeAvecMenu() + Depart));
        ecrireOctets(fichier(QStringLiteral("Autre.BAS")), "Autre:\r\n");
        ecrireOctets(fichier(QStringLiteral("Defaut PourGenerer10.ini")), octetsLignes(fichierGeneration(Mouvements)));
        ecrireOctets(fichier(QStringLiteral("Defaut Table.ini")), "");
        for (QWidget *w : {&simulateur, &panneau, &telecommande, &ouvrir})
            w->show();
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
    QString configuration() const { return dossier.path() + QStringLiteral("/Configuration"); }
    QString fichier(const QString &nom) const { return configuration() + u'/' + nom; }
    static QStringList elements(const QListWidget *l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }
    void choisirEntrees()
    {
        QVERIFY(dialog->File1->selectionner(QStringLiteral("depart.bas")));
        QVERIFY(dialog->File->selectionner(QStringLiteral("Defaut PourGenerer10.ini")));
    }
};

} // namespace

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
    BancGeneration b;
    Dialog &d = *b.dialog;
    QCOMPARE(d.windowTitle(), QStringLiteral("Ouvrir"));
    QCOMPARE(d.Dir1->path(), b.configuration());
    QCOMPARE(d.Dir->path(), b.configuration());
    QCOMPARE(d.rep_courant, b.configuration());
    QCOMPARE(BancGeneration::elements(d.File1), (QStringList{"Autre.BAS", "depart.bas"}));
    QCOMPARE(BancGeneration::elements(d.File), (QStringList{"Defaut PourGenerer10.ini", "Defaut Table.ini"}));
    QVERIFY(d.fichier_a_generer->toPlainText().isEmpty());
    QCOMPARE(d.Txt_NomFctGen->text(), QStringLiteral("TRAJECTOIRE"));

    // A pattern typed in a combo box applies at once.
    d.Combo1->setEditText(QStringLiteral("*.ini"));
    QCOMPARE(BancGeneration::elements(d.File1), (QStringList{"Defaut PourGenerer10.ini", "Defaut Table.ini"}));
    d.Combo->setEditText(QStringLiteral("*Table*"));
    QCOMPARE(BancGeneration::elements(d.File), QStringList{"Defaut Table.ini"});

    // "Répertoire du projet" names the project's DefautGENERE.BAS.
    d.rep_defaut->setChecked(true);
    QCOMPARE(d.fichier_a_generer->toPlainText(), b.fichier(QStringLiteral("DefautGENERE.BAS")));
    d.rep_defaut->setChecked(false);
    QVERIFY(d.fichier_a_generer->toPlainText().isEmpty());

    QVERIFY(d.width() <= 1366 && d.height() <= 768);
}

void TestFenetresGeneration::lecteurVersSaRacine()
{
    BancGeneration b;
    Dialog &d = *b.dialog;
    for (auto [lecteur, liste] : {std::pair{d.Drive1, d.Dir1}, std::pair{d.Drive, d.Dir}}) {
        lecteur->setCurrentIndex(0);
        emit lecteur->changed();
        QCOMPARE(liste->path(), QDir::rootPath());
        QCOMPARE(d.rep_courant, QDir::rootPath());
    }
}

// "Générer" hides the control panel and the remote control whatever comes
// of it, a refused press included; the generation window stays.
void TestFenetresGeneration::genererMasqueLePanneauMemeRefuse()
{
    BancGeneration b;
    b.dialog->generer->click();
    QCOMPARE(b.messages.textes, QStringList{"Sélectionner une ligne dans la liste des fichier du projet"});
    QVERIFY(!b.panneau.isVisible());
    QVERIFY(!b.telecommande.isVisible());
    QVERIFY(b.simulateur.isVisible());
    QVERIFY(b.dialog->isVisible());
    QVERIFY(!b.dialog->visualiser());
}

void TestFenetresGeneration::nomDeFonctionRefuse()
{
    BancGeneration b;
    b.choisirEntrees();
    b.dialog->fichier_a_generer->setPlainText(b.fichier(QStringLiteral("robot.bas")));
    b.dialog->Txt_NomFctGen->setText(QStringLiteral("TRAJ:"));
    b.dialog->generer->click();
    QCOMPARE(b.messages.textes.size(), 1);
    QVERIFY2(b.messages.textes[0].startsWith(QStringLiteral("Nom de fonction incorrect : « TRAJ: »")),
             qPrintable(b.messages.textes[0]));
    QVERIFY(!QFile::exists(b.fichier(QStringLiteral("robot.bas"))));
}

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
    BancGeneration b;
    QTemporaryDir copie;
    for (const QString &nom : {QStringLiteral("depart.bas"), QStringLiteral("Defaut PourGenerer10.ini")})
        QVERIFY(QFile::copy(b.fichier(nom), copie.path() + u'/' + nom));

    b.choisirEntrees();
    b.dialog->fichier_a_generer->setPlainText(b.fichier(QStringLiteral("robot.bas")));
    b.dialog->menu->setChecked(menu);
    b.messages.reponses = {ecraser, false};   // the subroutine, then "voir le fichier"
    b.dialog->generer->click();
    QCOMPARE(b.messages.textes.size(), 2);
    // The closing question names the menu entry when one was added.
    const QString entree = QStringLiteral("Le menu du fichier de départ a reçu l'entrée 4 (i_menu = 4, TRAJECTOIRE) :%1");
    const bool entreeAjoutee = menu && !ecraser;
    QCOMPARE(b.messages.textes.last(), (entreeAjoutee ? entree.arg(u'\n' + b.fichier("depart.bas")) + u'\n' : QString())
                                           + QStringLiteral("Voulez-vous voir le fichier généré?"));

    QStringList arguments{"--start", copie.path() + QStringLiteral("/depart.bas"), "--generation",
                          copie.path() + QStringLiteral("/Defaut PourGenerer10.ini"), "--target",
                          copie.path() + QStringLiteral("/robot.bas"), "--name", "TRAJECTOIRE", "--overwrite",
                          ecraser ? "yes" : "no"};
    if (menu)
        arguments << QStringLiteral("--menu");
    const SortieOutil s = lancerGenerer(arguments);
    QCOMPARE(s.code, 0);
    QCOMPARE(s.lignes.first(), QStringLiteral("question: ") + b.messages.textes.first());
    QCOMPARE(s.lignes.contains(QStringLiteral("message: ") + entree.arg(u' ' + copie.path() + QStringLiteral("/depart.bas"))),
             entreeAjoutee);

    const QByteArray cible = octetsFichier(b.fichier(QStringLiteral("robot.bas")));
    QVERIFY(cible.endsWith("\tDelay 50\r\n\tReturn\r\n"));
    QCOMPARE(octetsFichier(copie.path() + QStringLiteral("/robot.bas")), cible);
    QCOMPARE(octetsFichier(copie.path() + QStringLiteral("/depart.bas")), octetsFichier(b.fichier(QStringLiteral("depart.bas"))));
    // The new target is listed, and the selections are kept.
    QVERIFY(BancGeneration::elements(b.dialog->File1).contains(QStringLiteral("robot.bas")));
    QCOMPARE(b.dialog->File1->fileName(), QStringLiteral("depart.bas"));
}

void TestFenetresGeneration::visualiserApresGeneration()
{
    BancGeneration b;
    b.choisirEntrees();
    b.dialog->fichier_a_generer->setPlainText(b.fichier(QStringLiteral("robot.bas")));
    b.messages.reponses = {false, true};
    b.dialog->generer->click();
    Visualiser *v = b.dialog->visualiser();
    QVERIFY(v);
    QVERIFY(v->isVisible());
    QVERIFY(v->Visu->isVisible());
    QCOMPARE(BancGeneration::elements(v->LFonc), (QStringList{"ACTION_SELECTIONNEE:", "AFFICHAGE_MENU:", "MAIN:", "TRAJECTOIRE:",
                                                    "TRAJECTOIRE:"}));
    v->LFonc->setCurrentRow(4);
    const QString code = v->Visu->toPlainText();
    QVERIFY2(code.startsWith(QStringLiteral("\nTRAJECTOIRE:\n\t'*** # Projet")), qPrintable(code));
    QVERIFY(code.endsWith(QStringLiteral("\tDelay 50\n\tReturn")));
    QVERIFY(v->width() <= 1366 && v->height() <= 768);

    b.panneau.show();
    QPointer<Visualiser> garde(v);
    v->Fermer->click();
    QVERIFY(!b.panneau.isVisible());
    QTRY_VERIFY(!garde);   // discarded
}

void TestFenetresGeneration::visualiserFichierIllisible()
{
    BancGeneration b;
    b.dialog->fichier_a_generer->setPlainText(b.fichier(QStringLiteral("absent.bas")));
    b.dialog->visu_gene->click();
    Visualiser *v = b.dialog->visualiser();
    QVERIFY(v && v->isVisible());
    QCOMPARE(b.messages.textes, QStringList{"Erreur lors de la lecture du fichier " + b.fichier("absent.bas")});
    QVERIFY(!v->Visu->isVisible());
    QCOMPARE(v->LFonc->count(), 0);
}

void TestFenetresGeneration::choixDuFichierGenere()
{
    QCOMPARE(joindreNomGenere(QStringLiteral("/"), QStringLiteral("generation.bas")), QStringLiteral("/generation.bas"));
    QCOMPARE(joindreNomGenere(QStringLiteral("/tmp"), QStringLiteral("generation.bas")),
             QStringLiteral("/tmp/generation.bas"));

    BancGeneration b;
    b.dialog->Choisir->click();
    OuvGeneration &o = b.dialog->ouvGeneration();
    QVERIFY(o.isVisible());
    QCOMPARE(o.windowTitle(), QStringLiteral("Boîte de dialogue"));
    QCOMPARE(o.Rep_Gen->path(), b.dossier.path());
    QCOMPARE(o.NomFicGenere->text(), QStringLiteral("generation.bas"));
    b.dialog->hide();
    o.Nouveau->click();
    QCOMPARE(o.NomFichierGenere, b.dossier.path() + QStringLiteral("/generation.bas"));
    QCOMPARE(b.dialog->fichier_a_generer->toPlainText(), o.NomFichierGenere);
    QVERIFY(!o.isVisible());
    QVERIFY(!b.telecommande.isVisible());
    QVERIFY(!b.ouvrir.isVisible());
    QVERIFY(b.simulateur.isVisible() && b.panneau.isVisible() && b.dialog->isVisible());

    // Kept between uses; an empty name gives the directory and a separator.
    b.dialog->Choisir->click();
    QCOMPARE(&b.dialog->ouvGeneration(), &o);
    o.NomFicGenere->clear();
    o.Nouveau->click();
    QCOMPARE(o.NomFichierGenere, b.dossier.path() + u'/');
}

void TestFenetresGeneration::fermer()
{
    BancGeneration b;
    b.panneau.hide();
    b.dialog->Fermer->click();
    QVERIFY(!b.dialog->isVisible());
    QVERIFY(b.panneau.isVisible());
}

// The control panel's button opens one generation window per simulator,
// kept between presses with what was typed in it.
void TestFenetresGeneration::boutonDuPanneau()
{
    QTemporaryDir dossier;
    MessagesEnregistres messages;
    Sim1 fenetre(dossier.path(), messages);
    fenetre.Form_Load();
    FOption &panneau = fenetre.panneau();
    panneau.show();
    auto dialogues = [] {
        QList<Dialog *> r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<Dialog *>(w))
                r << d;
        return r;
    };
    QVERIFY(dialogues().isEmpty());
    panneau.generer->click();
    QCOMPARE(dialogues().size(), 1);
    Dialog *d = dialogues().first();
    QVERIFY(d->isVisible());
    QVERIFY(!panneau.isVisible());
    QCOMPARE(d->Dir1->path(), dossier.path() + QStringLiteral("/Configuration"));
    d->Txt_NomFctGen->setText(QStringLiteral("MATCH"));
    d->rep_defaut->setChecked(true);
    QCOMPARE(d->fichier_a_generer->toPlainText(), dossier.path() + QStringLiteral("/Configuration/DefautGENERE.BAS"));

    d->Fermer->click();
    QVERIFY(panneau.isVisible());
    panneau.generer->click();
    QCOMPARE(dialogues(), QList<Dialog *>{d});
    QCOMPARE(d->Txt_NomFctGen->text(), QStringLiteral("MATCH"));
    QVERIFY(messages.textes.isEmpty());

    // "Générer" hides the simulator's remote control once it was opened.
    fenetre.telecommande().show();
    panneau.show();
    d->generer->click();
    QCOMPARE(messages.textes, QStringList{"Sélectionner une ligne dans la liste des fichier du projet"});
    QVERIFY(!fenetre.telecommande().isVisible());
    QVERIFY(!panneau.isVisible());
}

QTEST_MAIN(TestFenetresGeneration)
#include "test_fenetres_generation.moc"
