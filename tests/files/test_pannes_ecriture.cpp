// Writes that fail midway, through the files layer's seam (tests run as
// root, so file permissions would not stop them): the file that was there
// stays byte for byte, no half-written file is left, and these writers
// stay silent about it.

#include "files/fichier_texte.h"
#include "files/parametres.h"
#include "files/projet_defaut.h"
#include "panel/foption_window.h"
#include "simulation/sim1_window.h"
#include "support/stand_ins.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vel;
using namespace vel::test;

namespace {

QByteArray octetsAttendus(const QStringList &lignes)
{
    QByteArray r;
    for (const QString &l : lignes)
        r += versWindows1252(l) + "\r\n";
    return r;
}

QStringList fichiers(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

/// Makes the write of `nom` fail just before its line `ligne`; every other
/// file is written normally. Returns a counter of the failures caused.
std::shared_ptr<int> fairePanne(const QString &nom, int ligne)
{
    auto pannes = std::make_shared<int>(0);
    fixerPanneEcriture([=](const QString &chemin, int i) {
        if (QFileInfo(chemin).fileName() != nom || i != ligne)
            return true;
        ++*pannes;
        return false;
    });
    return pannes;
}

} // namespace

class TestPannesEcriture : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { fixerPanneEcriture({}); }

    void sauvegardeParametres_data();
    void sauvegardeParametres();
    void installationProjet_data();
    void installationProjet();
};

void TestPannesEcriture::sauvegardeParametres_data()
{
    QTest::addColumn<int>("ligne");
    QTest::addColumn<bool>("parQuitter");
    QTest::newRow("première ligne") << 0 << false;
    QTest::newRow("après l'en-tête") << 9 << false;
    QTest::newRow("dernière ligne") << 14 << false;
    QTest::newRow("bouton Quitter") << 11 << true;
}

// The control panel writes the settings file on "Quitter" once an option
// changed; a failing write keeps the user's file as it was, even one that
// the program would not have written that way (LF ends, extra comments).
void TestPannesEcriture::sauvegardeParametres()
{
    QFETCH(int, ligne);
    QFETCH(bool, parQuitter);

    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString configuration = dossier.path() + QStringLiteral("/Configuration");
    QVERIFY(QDir().mkpath(configuration));
    const QString chemin = configuration + QStringLiteral("/Velmora.ini");
    const QByteArray avant = "# r\xE9glages \xE0 garder\nD\xE9" "faut , Defaut\nRapide,1\nAllege,0\n"
                             "NbRobot,1\nHorizontale,0\n";
    {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(avant);
    }

    MessagesEnregistres messages;
    Sim1 fenetre(dossier.path(), messages);
    fenetre.Form_Load();
    FOption &panneau = fenetre.panneau();
    QVERIFY(!panneau.Sauv_option);
    panneau.Check2->setChecked(true);   // "Traitement allégé": the settings changed
    QVERIFY(panneau.Sauv_option);

    const int messagesAvant = messages.textes.size();
    const QStringList avantListe = fichiers(configuration);
    auto pannes = fairePanne(QStringLiteral("Velmora.ini"), ligne);
    if (parQuitter)
        panneau.Command4_Click();
    else
        panneau.SaveGeneral(fenetre.sim().Nom_Projet);

    QCOMPARE(*pannes, 1);
    QCOMPARE(octetsFichier(chemin), avant);
    QCOMPARE(fichiers(configuration), avantListe);   // no temporary file left behind
    QCOMPARE(messages.textes.size(), messagesAvant);  // silent

    // Without the fault the same call does write: the check above was not vacuous.
    fixerPanneEcriture({});
    panneau.SaveGeneral(fenetre.sim().Nom_Projet);
    QCOMPARE(octetsFichier(chemin), octetsAttendus(parametresSauves(QStringLiteral("Defaut"), 1, 1, QStringLiteral("1"), 0)));
}

void TestPannesEcriture::installationProjet_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("ligne");
    QTest::addColumn<QStringList>("entier");

    QTest::newRow("réglages, ligne 1") << QStringLiteral("Velmora.ini") << 0 << parametresParDefaut();
    QTest::newRow("réglages, dernière ligne") << QStringLiteral("Velmora.ini") << 14 << parametresParDefaut();
    QTest::newRow("table, au milieu") << QStringLiteral("Defaut Table.ini") << 12 << tableParDefaut();
    QTest::newRow("table, dernière ligne") << QStringLiteral("Defaut Table.ini") << 23 << tableParDefaut();
    QTest::newRow("robot 1, au milieu") << QStringLiteral("Defaut Robot1.ini") << 10
                                        << robotParDefaut(QStringLiteral("Defaut"), 1);
    QTest::newRow("trajet 5, ligne 1") << QStringLiteral("Defaut Trajet5.ini") << 0
                                       << trajetParDefaut(QStringLiteral("Defaut"), 5);
    QTest::newRow("trajet 9, dernière ligne") << QStringLiteral("Defaut Trajet9.ini") << 41
                                              << trajetParDefaut(QStringLiteral("Defaut"), 9);
}

// The first start writes the default project; a file whose write fails
// midway is simply missing (never half written), the others are complete,
// nothing is said, and the next start writes the missing file whole.
void TestPannesEcriture::installationProjet()
{
    QFETCH(QString, nom);
    QFETCH(int, ligne);
    QFETCH(QStringList, entier);

    Banc banc;
    const QString configuration = banc.programme() + QStringLiteral("/Configuration");
    auto pannes = fairePanne(nom, ligne);
    banc.sim->Installe();

    QCOMPARE(*pannes, 1);
    const QStringList presents = fichiers(configuration);
    QCOMPARE(presents.size(), 19);   // every file but the failed one, and no temporary file
    QVERIFY(!presents.contains(nom));
    QVERIFY(banc.messages.textes.isEmpty());

    // The files written around the failure are whole.
    const FichiersProjet &f = banc.sim->fichiers();
    QCOMPARE(octetsFichier(f.robot(QStringLiteral("Defaut"), 9)),
             octetsAttendus(robotParDefaut(QStringLiteral("Defaut"), 9)));

    fixerPanneEcriture({});
    banc.sim->Installe();
    QCOMPARE(fichiers(configuration).size(), 20);
    QCOMPARE(octetsFichier(configuration + u'/' + nom), octetsAttendus(entier));
    QVERIFY(banc.messages.textes.isEmpty());
}

QTEST_MAIN(TestPannesEcriture)
#include "test_pannes_ecriture.moc"
