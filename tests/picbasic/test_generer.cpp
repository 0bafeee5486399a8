// One press of "Générer" on real files: the checks and their messages, the
// target byte for byte, the start program rewritten or left alone, and
// every refusal leaving every file as it was.

#include "files/systeme_fichiers.h"
#include "files/systeme_fichiers_en_panne.h"
#include "files/systeme_fichiers_memoire.h"
#include "files/systeme_fichiers_reel.h"
#include "picbasic/atelier_picbasic.h"
#include "picbasic/generer_picbasic.h"
#include "support/stand_ins.h"

#include <QtTest>

using namespace vel;
using namespace vel::test;

namespace {

// Runs genererPicbasic on prepared inputs and compares the resulting files byte for byte, together
// with the outcome and the messages. An Atelier holds a temporary directory with a start program
// and a generation file, plus the request d, which a test alters before calling generer(). Answers
// are queued in messages.reponses beforehand. The successful cases check the target and the start
// program; the refused ones check that the inputs and any older target are unchanged. The size
// limits are tested on a file system in memory, and failing writes on one that wraps the real one.
const QStringList Depart{QStringLiteral("' Programme du robot"), QStringLiteral("Main:"),
                         QStringLiteral("\tGosub TRAJECTOIRE"), QStringLiteral("\tEnd")};
// The label is in mixed case while the requested name is TRAJECTOIRE: the search for an older
// subroutine ignores case.
const QStringList AncienSous{QStringLiteral("Trajectoire:"), QStringLiteral("\tDelay 1"), QStringLiteral("\tReturn")};
const QStringList Mouvements{QStringLiteral("AVANCE:100"), QStringLiteral("GAUCHE:90"), QStringLiteral("DELAY :50")};
// What Mouvements becomes: AVANCE:100 gives a value line and a Gosub, GAUCHE:90 likewise, and
// DELAY :50 a single Delay line, so three movements make five lines.
const QStringList Corps{QStringLiteral("\tVal_Action=100"), QStringLiteral("\tGosub Action_Avance"),
                        QStringLiteral("\tVal_Action=90"), QStringLiteral("\tGosub Action_Gauche"),
                        QStringLiteral("\tDelay 50")};

/// A directory with a start program, a generation file and a target name.
struct Atelier {
    QTemporaryDir dossier;
    MessagesEnregistres messages;
    DemandeGeneration d;

    // The target is named but not created, so a test that expects a refusal can count two files in
    // the directory.
    Atelier(const QStringList &depart = Depart, const QStringList &mouvements = Mouvements)
    {
        d.fichierDepart = chemin(QStringLiteral("depart.bas"));
        d.fichierGeneration = chemin(QStringLiteral("Defaut PourGenerer10.ini"));
        d.fichierCible = chemin(QStringLiteral("robot.bas"));
        d.nomFonction = QStringLiteral("TRAJECTOIRE");
        d.repCourant = dossier.path();
        ecrireOctets(d.fichierDepart, octetsLignes(depart));
        ecrireOctets(d.fichierGeneration, octetsLignes(fichierGeneration(mouvements)));
    }
    QString chemin(const QString &nom) const { return dossier.path() + u'/' + nom; }
    // The real file system is the default; a test passes another one to make writes fail. The
    // bilan may be null when the menu entry number is of no interest.
    IssueGeneration generer(SystemeFichiers &fs = systemeFichiersReel(), BilanGeneration *bilan = nullptr)
    {
        return genererPicbasic(fs, messages, d, bilan);
    }
    QStringList fichiers() const
    {
        // Hidden and system entries are listed too, so a work file left behind under a dotted name
        // would be noticed.
        return QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

} // namespace

// Slots ending in _data supply the rows of the slot with the same name, and each row builds its
// own Atelier, so no row sees files left by another.
class TestGenerer : public QObject {
    Q_OBJECT

private slots:
    void exempleOctetPourOctet();
    void controles_data();
    void controles();
    void cibleQuiEstUneEntree_data();
    void cibleQuiEstUneEntree();
    void retraitOuiEtNon();
    void menuEtRetrait();
    void regenererAvecMenu();
    void nomsRefuses_data();
    void nomsRefuses();
    void departTropGrand();
    void departSansFinDeLigne();
    void fautesDeLecture_data();
    void fautesDeLecture();
    void pannesEcriture_data();
    void pannesEcriture();
};

void TestGenerer::exempleOctetPourOctet()
{
    Atelier a;
    QCOMPARE(a.generer(), IssueGeneration::Ecrite);
    QVERIFY(a.messages.textes.isEmpty());
    // The target is the whole start program followed by the new subroutine, and the start program
    // itself stays as it was.
    QCOMPARE(octetsFichier(a.d.fichierCible), octetsLignes(Depart + sousProgrammeAttendu("TRAJECTOIRE", Corps)));
    QCOMPARE(octetsFichier(a.d.fichierDepart), octetsLignes(Depart));
    QCOMPARE(a.fichiers().size(), 3);   // no work file left

    // An older target is replaced whole.
    a.d.nomFonction = QStringLiteral("Autre");
    // The second name differs from the first, so a trace of the earlier target would show in the
    // comparison.
    QCOMPARE(a.generer(), IssueGeneration::Ecrite);
    QCOMPARE(octetsFichier(a.d.fichierCible), octetsLignes(Depart + sousProgrammeAttendu("Autre", Corps)));
}

void TestGenerer::controles_data()
{
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QString>("message");   // %1: the atelier's directory
    QTest::newRow("pas de fichier de génération") << "generation" << ""
                                              << "Sélectionner une ligne dans la liste des fichier du projet";
    QTest::newRow("pas de fichier de départ") << "depart" << ""
                                          << "Sélectionner une ligne dans la liste des Fichiers PICBASIC";
    QTest::newRow("cible vide") << "cible" << "" << "Sélectionner Fichier à générer.";
    QTest::newRow("cible en espaces") << "cible" << "   " << "Sélectionner Fichier à générer.";
    QTest::newRow("cible .txt") << "cible" << "%1/robot.txt" << "Nom de fichier incorrect%1";
    // The dot stands in a directory name, so the extension has to be looked for in the file name
    // alone and not in the whole path.
    QTest::newRow("cible sans point") << "cible" << "%1/.robots/robot"
                                      << "Nom de fichier incorrect : %1/.robots/robot n'a pas d'extension (un nom en "
                                         ".bas est attendu).";
}

void TestGenerer::controles()
{
    QFETCH(QString, champ);
    QFETCH(QString, valeur);
    QFETCH(QString, message);
    Atelier a;
    // arg() is called when there is a placeholder to fill, since Qt prints a warning when none is
    // found.
    const QString v = valeur.contains(u'%') ? valeur.arg(a.dossier.path()) : valeur;
    // The path is kept aside because one of the rows empties d.fichierDepart, and the file must
    // still be checked afterwards.
    const QString depart = a.d.fichierDepart;
    // The start program holds an older subroutine, the menu is ticked and a Yes is queued. If a
    // check came after the question, the question would appear among the messages and the file
    // could change.
    ecrireOctets(depart, octetsLignes(Depart + AncienSous));
    (champ == u"generation" ? a.d.fichierGeneration : champ == u"depart" ? a.d.fichierDepart : a.d.fichierCible) = v;
    a.d.menu = true;
    a.messages.reponses = {true};

    QCOMPARE(a.generer(), IssueGeneration::Refusee);
    QCOMPARE(a.messages.textes, QStringList{message.contains(u'%') ? message.arg(a.dossier.path()) : message});
    QCOMPARE(octetsFichier(depart), octetsLignes(Depart + AncienSous));
    // The two inputs and nothing else: no target was created.
    QCOMPARE(a.fichiers().size(), 2);
}

void TestGenerer::cibleQuiEstUneEntree_data()
{
    QTest::addColumn<QString>("cible");
    QTest::addColumn<QString>("debut");
    QTest::newRow("le départ") << "depart.bas" << "Le fichier à générer ne peut pas être le fichier PICBASIC de départ";
    // The path differs as text but leads to the same file, so comparing the strings would not be
    // enough.
    QTest::newRow("le départ, autre chemin") << "sous/../depart.bas"
                                             << "Le fichier à générer ne peut pas être le fichier PICBASIC de départ";
    QTest::newRow("le départ par un lien") << "lien.bas"
                                           << "Le fichier à générer ne peut pas être le fichier PICBASIC de départ";
    // The generation file is given a .bas name here, because a target with another extension would
    // be refused for that reason first.
    QTest::newRow("la génération renommée .bas") << "gen.bas"
                                                 << "Le fichier à générer ne peut pas être le fichier trajectoire";
    // Entries that are not files each say what they are.
    QTest::newRow("un répertoire") << "rep.bas" << "Le fichier à générer ne peut pas être écrit : « %1/rep.bas » est un répertoire";
    // A link whose destination is missing must be refused as a link, and not taken for a free
    // name.
    QTest::newRow("un lien vers rien") << "vide.bas"
                                       << "Le fichier à générer ne peut pas être écrit : « %1/vide.bas » est un lien symbolique";
    QTest::newRow("dans un répertoire absent") << "non/x.bas"
                                               << "Le fichier à générer ne peut pas être écrit : le répertoire « %1/non » n'existe pas";
}

// The target is emptied before the start program is copied into it: one
// of the inputs as target would lose the user's program.
void TestGenerer::cibleQuiEstUneEntree()
{
    QFETCH(QString, cible);
    QFETCH(QString, debut);
    Atelier a;
    // Links and directories are created for every row, whichever of them the row uses as its
    // target.
    QDir(a.dossier.path()).mkdir(QStringLiteral("sous"));
    QFile::link(a.d.fichierDepart, a.chemin(QStringLiteral("lien.bas")));
    QDir(a.dossier.path()).mkdir(QStringLiteral("rep.bas"));
    QFile::link(a.chemin(QStringLiteral("absent.bas")), a.chemin(QStringLiteral("vide.bas")));
    if (debut.contains(QStringLiteral("%1")))
        debut = debut.arg(a.dossier.path());
    QFile::rename(a.d.fichierGeneration, a.chemin(QStringLiteral("gen.bas")));
    a.d.fichierGeneration = a.chemin(QStringLiteral("gen.bas"));
    // The bytes are read before the press, to show afterwards that the input was not emptied.
    const QByteArray generation = octetsFichier(a.d.fichierGeneration);
    a.d.fichierCible = a.chemin(cible);
    // With the menu ticked, a run that was not refused would also rewrite the start program.
    a.d.menu = true;

    QCOMPARE(a.generer(), IssueGeneration::Refusee);
    QCOMPARE(a.messages.textes.size(), 1);
    // The start of the message is compared, as it may go on after the part given in the row.
    QVERIFY2(a.messages.textes[0].startsWith(debut), qPrintable(a.messages.textes[0]));
    QCOMPARE(octetsFichier(a.d.fichierDepart), octetsLignes(Depart));
    QCOMPARE(octetsFichier(a.d.fichierGeneration), generation);
}

void TestGenerer::retraitOuiEtNon()
{
    // The "Fin:" line after the old subroutine shows that the removal stops at its Return and
    // keeps what follows.
    const QStringList depart = Depart + AncienSous + QStringList{QStringLiteral("Fin:")};
    // The question quotes the label as written in the start program, colon included, and not the
    // name that was asked for.
    const QString question = QStringLiteral("Trajectoire: : Cette fonction existe déjà dans le fichier. Voulez-vous l'écraser?");
    {
        Atelier a(depart);
        a.messages.reponses = {true};
        QCOMPARE(a.generer(), IssueGeneration::Ecrite);
        QCOMPARE(a.messages.textes, QStringList{question});
        const QStringList sans = Depart + QStringList{QStringLiteral("Fin:")};
        // After a Yes the subroutine is taken out of the start program as well as left out of the
        // target.
        QCOMPARE(octetsFichier(a.d.fichierDepart), octetsLignes(sans));
        QCOMPARE(octetsFichier(a.d.fichierCible), octetsLignes(sans + sousProgrammeAttendu("TRAJECTOIRE", Corps)));
    }
    {
        Atelier a(depart);
        a.messages.reponses = {false};
        QCOMPARE(a.generer(), IssueGeneration::Ecrite);
        QCOMPARE(a.messages.textes, QStringList{question});
        QCOMPARE(octetsFichier(a.d.fichierDepart), octetsLignes(depart));
        // After a No the target holds both subroutines, the old one in the copied program and the
        // new one at the end.
        QCOMPARE(octetsFichier(a.d.fichierCible), octetsLignes(depart + sousProgrammeAttendu("TRAJECTOIRE", Corps)));
    }
}

// The menu runs when no older subroutine was removed: after a No, and not
// after a Yes (the entry is already there).
void TestGenerer::menuEtRetrait()
{
    for (bool oui : {false, true}) {
        Atelier a(programmeAvecMenu() + AncienSous);
        a.d.menu = true;
        a.messages.reponses = {oui};
        QCOMPARE(a.generer(), IssueGeneration::Ecrite);
        // The start program is read again after the generation, because the target is built from
        // its rewritten form, new menu entry included.
        const QStringList depart = systemeFichiersReel().lireLignes(a.d.fichierDepart).value();
        QCOMPARE(depart.contains(QStringLiteral("Const NUM_MENU_MAX = 4")), !oui);
        QCOMPARE(depart.contains(QStringLiteral("Trajectoire:")), !oui);
        QCOMPARE(octetsFichier(a.d.fichierCible), octetsLignes(depart + sousProgrammeAttendu("TRAJECTOIRE", Corps)));
    }
}

// Regenerating under the same name with the menu ticked, as a team does
// after every new recording: the second press leaves the menu as it is;
// another name gets the next entry number. The closing message names it.
void TestGenerer::regenererAvecMenu()
{
    Atelier a(programmeAvecMenu());
    a.d.menu = true;
    BilanGeneration bilan;
    QCOMPARE(a.generer(systemeFichiersReel(), &bilan), IssueGeneration::Ecrite);
    QCOMPARE(bilan.entreeMenu, std::optional<Entier>(4));
    QCOMPARE(messageEntreeMenu(a.d, 4),
             QStringLiteral("Le menu du fichier de départ a reçu l'entrée 4 (i_menu = 4, TRAJECTOIRE) :\n%1")
                 .arg(a.d.fichierDepart));
    // These bytes are the reference for the next two presses, which must leave the start program
    // exactly like this.
    const QByteArray apresPremiere = octetsFichier(a.d.fichierDepart);
    QVERIFY(apresPremiere.contains("Const NUM_MENU_MAX = 4\r\n"));

    // The second spelling checks that the search for an existing menu entry ignores case, while
    // the generated label keeps the name as typed.
    for (const char *nom : {"TRAJECTOIRE", "trajectoire"}) {
        a.d.nomFonction = QString::fromLatin1(nom);
        // A new object is used because bilan still holds 4 from the first press, which would hide
        // a missing entry number.
        BilanGeneration encore;
        QCOMPARE(a.generer(systemeFichiersReel(), &encore), IssueGeneration::Ecrite);
        QCOMPARE(encore.entreeMenu, std::nullopt);
        QCOMPARE(octetsFichier(a.d.fichierDepart), apresPremiere);
        QCOMPARE(octetsFichier(a.d.fichierCible), apresPremiere + octetsLignes(sousProgrammeAttendu(nom, Corps)));
    }
    // No overwrite question either: the generated subroutine goes into the target, so the start
    // program never gains a TRAJECTOIRE label.
    QVERIFY(a.messages.textes.isEmpty());

    a.d.nomFonction = QStringLiteral("MATCH");
    QCOMPARE(a.generer(systemeFichiersReel(), &bilan), IssueGeneration::Ecrite);
    QCOMPARE(bilan.entreeMenu, std::optional<Entier>(5));
    QVERIFY(octetsFichier(a.d.fichierDepart).contains("Const NUM_MENU_MAX = 5\r\n"));
}

void TestGenerer::nomsRefuses_data()
{
    QTest::addColumn<QString>("nom");
    QTest::newRow("vide") << "";
    QTest::newRow("japonais") << "日本";
    // Written as it is, this name would break the label over two lines and put a Return in the
    // program.
    QTest::newRow("saut de ligne") << "TRAJ\r\nReturn";
    QTest::newRow("deux-points") << "A:B";
}

// The name becomes a label, a GOSUB and a text of the menu: one that is
// not a PICBASIC label is refused before any question, and nothing changes.
void TestGenerer::nomsRefuses()
{
    QFETCH(QString, nom);
    // The program has both a menu and an older subroutine, so a name let through would lead to a
    // question or a rewritten file.
    Atelier a(programmeAvecMenu() + AncienSous);
    a.d.menu = true;
    a.d.nomFonction = nom;
    QCOMPARE(a.generer(), IssueGeneration::Refusee);
    QCOMPARE(a.messages.textes.size(), 1);
    QVERIFY2(a.messages.textes[0].startsWith(QStringLiteral("Nom de fonction incorrect : « ")), qPrintable(a.messages.textes[0]));
    QVERIFY(a.messages.textes[0].contains(QStringLiteral("une lettre (A à Z, sans accent), suivie de lettres, de chiffres ou de « _ »")));
    QCOMPARE(octetsFichier(a.d.fichierDepart), octetsLignes(programmeAvecMenu() + AncienSous));
    QCOMPARE(a.fichiers().size(), 2);
}

// Past the reader's bounds the refusal says which bound, for the real
// 64 MiB one as for others.
void TestGenerer::departTropGrand()
{
    struct Cas {
        BornesLecture bornes;
        QByteArray octets;
        QString raison;
    };
    // Each line is 1000 bytes long, its line end included, which makes the total below easy to
    // work out.
    const QByteArray ligne = QByteArray(999, 'x') + '\n';
    // First case: 64 * 1049 + 1 is 67137 lines, so 67,137,000 bytes against the 67,108,864 of 64
    // MiB. Second case: the third line has 101 bytes, one more than the 100 allowed.
    const QList<Cas> cas{
        {BornesLecture{}, ligne.repeated(64 * 1049 + 1), "le fichier dépasse 64 Mio, la plus grande taille de fichier qui soit lue"},
        {BornesLecture{100, 1000}, "a\r\nb\r\n" + QByteArray(101, 'c') + "\r\n", "la ligne 3 dépasse 100 octets, la plus longue ligne qui soit lue"},
    };
    for (const Cas &c : cas) {
        // The bounds are given to the file system in memory, so a small file can go past a limit
        // and the large one never reaches the disk.
        SystemeFichiersMemoire fs(c.bornes);
        fs.poserFichier(QStringLiteral("/p/depart.bas"), c.octets);
        fs.poserFichier(QStringLiteral("/p/gen.ini"), octetsLignes(fichierGeneration(Mouvements)));
        MessagesEnregistres messages;
        DemandeGeneration d;
        d.fichierDepart = QStringLiteral("/p/depart.bas");
        d.fichierGeneration = QStringLiteral("/p/gen.ini");
        d.fichierCible = QStringLiteral("/p/robot.bas");
        d.nomFonction = QStringLiteral("TRAJECTOIRE");
        QCOMPARE(genererPicbasic(fs, messages, d), IssueGeneration::Refusee);
        QCOMPARE(messages.textes, QStringList{"Erreur lors de la lecture du fichier /p/depart.bas : " + c.raison});
        QVERIFY(!fs.existe(d.fichierCible));
    }
}

// The star line never joins the user's last line.
void TestGenerer::departSansFinDeLigne()
{
    Atelier a;
    QByteArray octets = octetsLignes(Depart);
    // Takes off the \r\n of the last line. The target gets a line end there, before the generated
    // part, while the start program keeps its missing one.
    octets.chop(2);
    ecrireOctets(a.d.fichierDepart, octets);
    QCOMPARE(a.generer(), IssueGeneration::Ecrite);
    QCOMPARE(octetsFichier(a.d.fichierCible), octetsLignes(Depart + sousProgrammeAttendu("TRAJECTOIRE", Corps)));
    QCOMPARE(octetsFichier(a.d.fichierDepart), octets);
}

void TestGenerer::fautesDeLecture_data()
{
    QTest::addColumn<QString>("quoi");
    QTest::addColumn<QString>("message");   // %1: directory
    QTest::newRow("départ absent") << "depart" << "Erreur lors de la lecture du fichier %1/depart.bas";
    QTest::newRow("génération absente") << "generation"
                                        << "Erreur lors de la lecture du fichier %1/Defaut PourGenerer10.ini";
    QTest::newRow("mouvement sans nombre")
        << "mouvement"
        << "Erreur lors de la lecture du fichier %1/Defaut PourGenerer10.ini Ligne 8 : nombre absent ou hors "
           "limites après « GAUCHE: »";
    QTest::newRow("NUM_MENU_MAX sans =")
        << "menu" << "Erreur lors de la lecture du fichier %1/depart.bas Ligne 1 : la ligne « Const NUM_MENU_MAX » n'a pas de signe =";
}

// Each fault is told, nothing is asked after it, and no file changes: not
// even the removal the user already agreed to.
void TestGenerer::fautesDeLecture()
{
    QFETCH(QString, quoi);
    QFETCH(QString, message);
    // The Const line without its = sign is there in every row, but it matters in the one that
    // ticks the menu.
    Atelier a(QStringList{QStringLiteral("Const NUM_MENU_MAX")} + AncienSous,
              {QStringLiteral("AVANCE:1"), quoi == u"mouvement" ? QStringLiteral("GAUCHE:") : QStringLiteral("GAUCHE:2")});
    a.d.menu = quoi == u"menu";
    // A No keeps the old subroutine, and the menu step runs in that case; after a Yes it would be
    // skipped and the line without = never reached.
    a.messages.reponses = {false};
    if (quoi == u"depart")
        QFile::remove(a.d.fichierDepart);
    if (quoi == u"generation")
        QFile::remove(a.d.fichierGeneration);
    // Read after the removals above, so for a deleted input both readings give the same marker
    // text and the comparison also shows that the file was not created again.
    const QByteArray depart = octetsFichier(a.d.fichierDepart);
    const QByteArray generation = octetsFichier(a.d.fichierGeneration);

    QCOMPARE(a.generer(), IssueGeneration::Refusee);
    // The last message is compared because the overwrite question may come before it.
    QCOMPARE(a.messages.textes.last(), message.arg(a.dossier.path()));
    QCOMPARE(octetsFichier(a.d.fichierDepart), depart);
    QCOMPARE(octetsFichier(a.d.fichierGeneration), generation);
    QCOMPARE(octetsFichier(a.d.fichierCible), QByteArray("<absent>"));
}

void TestGenerer::pannesEcriture_data()
{
    using Etape = SystemeFichiersEnPanne::Etape;
    // Each row names the file whose write fails, the step at which it fails and the line ends of
    // the start program.
    QTest::addColumn<QString>("enPanne");   // file name whose write fails
    QTest::addColumn<Etape>("etape");       // where the write fails
    QTest::addColumn<QByteArray>("fin");    // the start program's line ends
    QTest::newRow("cible refusée") << "robot.bas" << Etape::Ouverture << QByteArray("\r\n");
    QTest::newRow("cible, au dernier octet") << "robot.bas" << Etape::DernierOctet << QByteArray("\r\n");
    QTest::newRow("départ refusé") << "depart.bas" << Etape::Ouverture << QByteArray("\r\n");
    QTest::newRow("départ, au renommage") << "depart.bas" << Etape::Renommage << QByteArray("\r\n");
    // The start program is put in place before the target: it goes back
    // byte for byte, its own line ends included.
    for (Etape e : {Etape::Ouverture, Etape::DernierOctet, Etape::Vidage, Etape::Renommage})
        QTest::addRow("cible, étape %d, départ en LF", int(e)) << "robot.bas" << e << QByteArray("\n");
    // With a bare CR the start program has no LF at all, so a restored copy that had been split
    // into lines and joined again would differ.
    QTest::newRow("départ, au vidage, en CR") << "depart.bas" << Etape::Vidage << QByteArray("\r");
}

// A failing disk while the start program and then the target are written:
// the old target and the start program stay as they were, nothing is left
// beside them, and the user is told.
void TestGenerer::pannesEcriture()
{
    QFETCH(QString, enPanne);
    QFETCH(SystemeFichiersEnPanne::Etape, etape);
    QFETCH(QByteArray, fin);
    Atelier a;
    // The program is written with the row's line ends; for \r\n the replacement changes nothing.
    ecrireOctets(a.d.fichierDepart, octetsLignes(programmeAvecMenu()).replace("\r\n", fin));
    // The ticked menu gives the start program a change to be written. Without one, the rows where
    // depart.bas fails would have no write to fail.
    a.d.menu = true;
    ecrireOctets(a.d.fichierCible, "ancienne cible\r\n");
    const QByteArray depart = octetsFichier(a.d.fichierDepart);
    const QStringList avant = a.fichiers();

    SystemeFichiersEnPanne fs(systemeFichiersReel());
    fs.etape = etape;
    // The file is recognised by its name without the directory, so a row can name it without
    // knowing the temporary path.
    fs.panne = [&](const QString &c) { return QFileInfo(c).fileName() == enPanne; };
    const IssueGeneration issue = a.generer(fs);

    QCOMPARE(issue, IssueGeneration::Refusee);
    // The same text is expected at whichever step the write fails, and both %1 receive the path of
    // the failing file.
    QCOMPARE(a.messages.textes,
             QStringList{QStringLiteral("Erreur lors de l'écriture du fichier %1 : le disque qui contient « %1 » est "
                                        "plein ; aucun fichier n'a été modifié.")
                             .arg(a.chemin(enPanne))});
    // When the target fails, the start program has already been replaced, so this equality shows
    // that it was put back.
    QCOMPARE(octetsFichier(a.d.fichierDepart), depart);
    QCOMPARE(octetsFichier(a.d.fichierCible), QByteArray("ancienne cible\r\n"));
    // The same names as before the press: no work file or saved copy stays in the directory.
    QCOMPARE(a.fichiers(), avant);
}

// No window is created here, so the tests run without a graphical application object.
QTEST_GUILESS_MAIN(TestGenerer)
#include "test_generer.moc"
