// Writes that fail midway, through a file system failing on demand (tests
// run as root, so file permissions would not stop them): the file that was
// there stays byte for byte, no half-written or work file is left, and the
// user learns of it: from the control panel when the settings could not be
// saved, from the loader that finds a default file missing.

#include "files/parametres.h"
#include "files/projet_defaut.h"
#include "files/systeme_fichiers_en_panne.h"
#include "files/systeme_fichiers_reel.h"
#include "panel/foption_window.h"
#include "panel/sim1_window.h"
#include "support/controles_fenetre.h"
#include "support/programme_fenetres.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace vel;
using namespace vel::test;
using Etape = SystemeFichiersEnPanne::Etape;

Q_DECLARE_METATYPE(Etape)

namespace {

QStringList fichiers(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

/// Makes every atomic write of `nom` fail at `etape`.
void fairePanne(SystemeFichiersEnPanne &fs, const QString &nom, Etape etape)
{
    fs.etape = etape;
    fs.panne = [nom](const QString &chemin) { return QFileInfo(chemin).fileName() == nom; };
}

} // namespace

class TestPannesEcriture : public QObject {
    Q_OBJECT

private slots:
    void sauvegardeParametres_data();
    void sauvegardeParametres();
    void installationProjet_data();
    void installationProjet();
    void sauvegardeSurUnLien_data();
    void sauvegardeSurUnLien();
};

void TestPannesEcriture::sauvegardeParametres_data()
{
    QTest::addColumn<Etape>("etape");
    QTest::addColumn<bool>("parQuitter");
    QTest::newRow("ouverture") << Etape::Ouverture << false;
    QTest::newRow("dernier octet") << Etape::DernierOctet << false;
    QTest::newRow("vidage") << Etape::Vidage << false;
    QTest::newRow("renommage") << Etape::Renommage << false;
    QTest::newRow("bouton Quitter, dernier octet") << Etape::DernierOctet << true;
}

// The control panel writes the settings file on "Quitter" once an option
// changed; a failing write keeps the user's file as it was, even one that
// the program would not have written that way (LF ends, extra comments),
// and says so.
void TestPannesEcriture::sauvegardeParametres()
{
    QFETCH(Etape, etape);
    QFETCH(bool, parQuitter);

    SystemeFichiersEnPanne fs(systemeFichiersReel());
    ProgrammeFenetres programme(fs);
    QVERIFY(programme.dossier.isValid());
    QVERIFY(QDir().mkpath(programme.configuration()));
    const QString chemin = programme.configuration(QStringLiteral("Velmora.ini"));
    const QByteArray avant = "# r\xE9glages \xE0 garder\nD\xE9" "faut , Defaut\nRapide,1\nAllege,0\n"
                             "NbRobot,1\nHorizontale,0\n";
    {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(avant);
    }

    MessagesEnregistres &messages = programme.messages;
    Sim1 &fenetre = *programme.fenetre;
    fenetre.Form_Load();
    FOption &panneau = fenetre.panneau();
    QVERIFY(!panneau.optionsModifiees());
    controle<QCheckBox>(panneau, "Check2")->setChecked(true);   // "Traitement allégé": the settings changed
    QVERIFY(panneau.optionsModifiees());

    const int messagesAvant = messages.textes.size();
    const QStringList avantListe = fichiers(programme.configuration());
    fairePanne(fs, QStringLiteral("Velmora.ini"), etape);
    if (parQuitter)
        panneau.quitter();
    else
        panneau.SaveGeneral(fenetre.sim().reglages().Nom_Projet);

    QCOMPARE(fs.pannes, 1);
    QCOMPARE(octetsFichier(chemin), avant);
    QCOMPARE(fichiers(programme.configuration()), avantListe);   // no work file left behind
    // The failing disk plays a full one, and the message says so.
    const QString natif = QDir::toNativeSeparators(chemin);
    QCOMPARE(messages.textes.mid(messagesAvant),
             QStringList{QStringLiteral("Impossible d'enregistrer le fichier ") + natif + QStringLiteral(" : le disque qui contient « ")
                         + natif + QStringLiteral(" » est plein ; le fichier précédent est conservé.")});

    // Without the fault the same call does write: the check above was not vacuous.
    fs.panne = {};
    panneau.SaveGeneral(fenetre.sim().reglages().Nom_Projet);
    QCOMPARE(octetsFichier(chemin), octetsLignes(parametresSauves(QStringLiteral("Defaut"), 1, 1, QStringLiteral("1"), 0)));
    QCOMPARE(messages.textes.size(), messagesAvant + 1);
}

void TestPannesEcriture::installationProjet_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<Etape>("etape");
    QTest::addColumn<QStringList>("entier");

    QTest::newRow("réglages, dernier octet") << QStringLiteral("Velmora.ini") << Etape::DernierOctet << parametresParDefaut();
    QTest::newRow("table, vidage") << QStringLiteral("Defaut Table.ini") << Etape::Vidage << tableParDefaut();
    QTest::newRow("robot 8, dernier octet") << QStringLiteral("Defaut Robot8.ini") << Etape::DernierOctet
                                            << robotParDefaut(QStringLiteral("Defaut"), 8);
    QTest::newRow("trajet 5, ouverture") << QStringLiteral("Defaut Trajet5.ini") << Etape::Ouverture
                                         << trajetParDefaut(QStringLiteral("Defaut"), 5);
    QTest::newRow("trajet 9, renommage") << QStringLiteral("Defaut Trajet9.ini") << Etape::Renommage
                                         << trajetParDefaut(QStringLiteral("Defaut"), 9);
}

// The first start writes the default project; a file whose write fails is
// simply missing (never empty nor half written), the others are complete,
// the loader that looks for the missing file names it, and the next start
// writes it whole.
void TestPannesEcriture::installationProjet()
{
    QFETCH(QString, nom);
    QFETCH(Etape, etape);
    QFETCH(QStringList, entier);

    SystemeFichiersEnPanne fs(systemeFichiersReel());
    Banc banc(fs);
    const QString configuration = banc.programme() + QStringLiteral("/Configuration");
    fairePanne(fs, nom, etape);
    banc.demarrer();

    QCOMPARE(fs.pannes, 1);
    const QStringList presents = fichiers(configuration);
    QCOMPARE(presents.size(), 19);   // every file but the failed one, and no work file
    QVERIFY(!presents.contains(nom));
    QCOMPARE(banc.messages.textes,
             QStringList{banc.sim->messageLecture(banc.configuration(nom), 0)});

    // The files written around the failure are whole.
    const FichiersProjet &f = banc.sim->fichiers();
    QCOMPARE(octetsFichier(f.robot(QStringLiteral("Defaut"), 3)),
             octetsLignes(robotParDefaut(QStringLiteral("Defaut"), 3)));

    fs.panne = {};
    banc.sim->Installe();
    QCOMPARE(fichiers(configuration).size(), 20);
    QCOMPARE(octetsFichier(configuration + u'/' + nom), octetsLignes(entier));
}

void TestPannesEcriture::sauvegardeSurUnLien_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("lien vers un fichier absent hors de Configuration") << false;
    QTest::newRow("FIFO") << true;
}

// A settings file that is a link or a FIFO is never written through nor
// replaced: the save fails, says so, and nothing appears outside.
void TestPannesEcriture::sauvegardeSurUnLien()
{
    QFETCH(bool, fifo);
    ProgrammeFenetres programme;
    QTemporaryDir ailleurs;
    QVERIFY(QDir().mkpath(programme.configuration()));
    const QString chemin = programme.configuration(QStringLiteral("Velmora.ini"));
    const QString cible = ailleurs.filePath(QStringLiteral("dehors.ini"));
    if (fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(chemin).constData(), 0644), 0);
    else
        QVERIFY(QFile::link(cible, chemin));

    MessagesEnregistres &messages = programme.messages;
    Sim1 &fenetre = *programme.fenetre;
    fenetre.Form_Load();
    const int messagesAvant = messages.textes.size();
    controle<QCheckBox>(fenetre.panneau(), "Check2")->setChecked(true);
    fenetre.panneau().quitter();

    // Each entry has its own reason, with its path.
    const QString natif = QDir::toNativeSeparators(chemin);
    const QString raison = fifo ? QStringLiteral(" n'est pas un fichier ordinaire (tube, périphérique ou socket)")
                                : QStringLiteral(" est un lien symbolique, et aucun fichier n'est écrit à travers un lien");
    QCOMPARE(messages.textes.mid(messagesAvant),
             QStringList{QStringLiteral("Impossible d'enregistrer le fichier ") + natif + QStringLiteral(" : « ") + natif
                         + QStringLiteral(" »") + raison + QStringLiteral(" ; le fichier précédent est conservé.")});
    QVERIFY(!QFileInfo::exists(cible));
    const QFileInfo apres(chemin);
    QCOMPARE(apres.isSymLink(), !fifo);
    QCOMPARE(QFileInfo(chemin).isFile(), false);
    QCOMPARE(fichiers(programme.configuration()).filter(QStringLiteral("velmora")), QStringList{});
}

QTEST_MAIN(TestPannesEcriture)
#include "test_pannes_ecriture.moc"
