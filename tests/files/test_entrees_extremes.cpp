// Hostile project files: lines and files beyond the readers' bounds,
// numbers of hundreds of digits, a table too large for its border, a
// title of thousands of lines. Each fails like any bad line, naming the
// file and the line to mend, or is shown cut to what a window can show.

#include "files/chargeur_table.h"
#include "files/projet_defaut.h"
#include "files/systeme_fichiers_memoire.h"
#include "support/stand_ins.h"

#include <QtTest>

using namespace vel;
using namespace vel::test;

namespace {

/// A simulator on the default project, held in memory, by default with
/// small bounds (64 bytes a line, 4 KiB a file) so that the tests stay small.
struct ProjetMemoire {
    SystemeFichiersMemoire fs;
    MessagesEnregistres messages;
    MinuterieEnregistree minuterie;
    VueEnregistree vue;
    Simulateur s{QStringLiteral("/prog"), messages, minuterie, fs};

    explicit ProjetMemoire(BornesLecture bornes = {64, 4096}) : fs(bornes)
    {
        s.brancherVue(&vue);
        installerProjet(fs, s.fichiers(), QStringLiteral("Defaut"));
    }
    QString chemin(const QString &nom) const { return s.fichiers().repertoireConfiguration() + u'/' + nom; }
    void poser(const QString &nom, const QByteArray &octets) { fs.poserFichier(chemin(nom), octets); }
    /// The start-up's loaders, in their order.
    void charger()
    {
        s.LoadGeneral();
        s.LoadTable();
        s.Init_Table();
        s.Init_Robot();
        s.Init_Jeu();
    }
};

const QString NomTable = QStringLiteral("Defaut Table.ini");
const QString NomRobot = QStringLiteral("Defaut Robot4.ini");
const QString NomTrajet = QStringLiteral("Defaut Trajet2.ini");
const QString NomReglages = QStringLiteral("Velmora.ini");

} // namespace

class TestEntreesExtremes : public QObject {
    Q_OBJECT

private slots:
    void horsDesBornes_data();
    void horsDesBornes();
    void nombresImmenses_data();
    void nombresImmenses();
    void etendueDeLaTable_data();
    void etendueDeLaTable();
    void titreImmense();
};

void TestEntreesExtremes::horsDesBornes_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("ligne");

    const QByteArray longue(65, '#');
    QByteArray gros;
    while (gros.size() <= 4096)
        gros += "# commentaire\r\n";
    QTest::newRow("réglages, ligne trop longue") << NomReglages << "Rapide,1\r\n" + longue + "\r\n" << 2;
    QTest::newRow("table, ligne trop longue") << NomTable << "L,0,0,10,10\r\n\r\n" + longue << 3;
    QTest::newRow("robot, ligne trop longue") << NomRobot << longue + "\r\n" << 1;
    QTest::newRow("trajet, ligne trop longue") << NomTrajet << "Avance,1\r\nFIN\r\n" + longue << 3;
    QTest::newRow("table, fichier trop gros") << NomTable << "L,0,0,10,10\r\n" + gros << 4096 / 15 + 1;
    QTest::newRow("trajet, fichier trop gros") << NomTrajet << gros << 4096 / 15 + 1;
}

// A line or a file beyond the bounds stops the reading at that line, with
// the loader's message naming the file and the line, and its fallback.
void TestEntreesExtremes::horsDesBornes()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, octets);
    QFETCH(int, ligne);
    ProjetMemoire p;
    p.poser(nom, octets);
    p.charger();
    QCOMPARE(p.messages.textes, QStringList{p.s.messageLecture(p.chemin(nom), ligne)});
}

void TestEntreesExtremes::nombresImmenses_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("ligne");

    const QByteArray neuf309(309, '9');
    const QByteArray neuf400(400, '9');
    const QByteArray un308 = "1" + QByteArray(307, '0');   // 1E307: always refused
    QTest::newRow("Avance, 309 chiffres") << NomTrajet << "Avance, " + neuf309;
    QTest::newRow("Pause, -400 chiffres") << NomTrajet << "Pause,-" + neuf400;
    QTest::newRow("NbRobot, 400 chiffres") << NomReglages << "NbRobot," + neuf400;
    QTest::newRow("champ R, 309 chiffres") << NomRobot << "R,0,0," + neuf309 + ",0";
    QTest::newRow("table, 309 chiffres et une fraction") << NomTable << "L,0,0," + neuf309 + ".5,1";
    QTest::newRow("1 suivi de 307 zéros") << NomTrajet << "Avance," + un308;
}

// A number too large even for a double fails like any out-of-range value,
// at its line, instead of reading as 0.
void TestEntreesExtremes::nombresImmenses()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, ligne);
    ProjetMemoire p(BornesLecture{});   // the lines are long
    QByteArray contenu = "# nombres\r\n" + ligne + "\r\n";
    if (nom == NomTable)
        contenu = "L,0,0,10,10\r\n" + ligne + "\r\n";
    p.poser(nom, contenu);
    p.charger();
    QCOMPARE(p.messages.textes, QStringList{p.s.messageLecture(p.chemin(nom), 2)});
}

void TestEntreesExtremes::etendueDeLaTable_data()
{
    QTest::addColumn<QByteArray>("enregistrement");
    QTest::addColumn<bool>("accepte");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("longueur");

    QTest::newRow("rectangle, plus grande étendue") << QByteArray("L,0,0,32762,1") << true << 32762 << 320;
    QTest::newRow("rectangle, un de plus") << QByteArray("L,0,0,32763,1") << false << 200 << 320;
    QTest::newRow("rectangle, 32767") << QByteArray("L,0,0,32767,1") << false << 200 << 320;
    QTest::newRow("ligne, y au-delà") << QByteArray("LN,0,32763,1,1") << false << 200 << 320;
    QTest::newRow("zone ronde, x au-delà") << QByteArray("DR,32767,1,5") << false << 200 << 320;
    QTest::newRow("ellipse, à la borne") << QByteArray("LE,0,0,5,32762") << true << 200 << 32762;
}

// A table whose border would overflow fails at the line that holds the
// value, in the table loader's words; the start-up then goes on with the
// fallback table, and drawing the robots raises no fatal error naming a
// file not at fault.
void TestEntreesExtremes::etendueDeLaTable()
{
    QFETCH(QByteArray, enregistrement);
    QFETCH(bool, accepte);
    QFETCH(int, largeur);
    QFETCH(int, longueur);
    ProjetMemoire p;
    p.poser(NomTable, "L,0,0,200,320\r\n# ici\r\n" + enregistrement + "\r\n");
    p.charger();
    p.s.Dessine_Table();
    p.s.Dessine_Robot();
    QVERIFY(!p.s.termine());
    QCOMPARE(p.messages.textes,
             accepte ? QStringList{} : QStringList{p.s.messageLecture(p.chemin(NomTable), 3)});
    QCOMPARE(int(p.s.modele().largeur), largeur);
    QCOMPARE(int(p.s.modele().longueur), longueur);
}

// A title of 300 000 commas is read once, at the loading: the caption
// keeps it whole, the title shown is cut to a few lines.
void TestEntreesExtremes::titreImmense()
{
    ProjetMemoire p(BornesLecture{});
    p.poser(NomTable, "M,Titre" + QByteArray(300000, ',') + "fin\r\nL,0,0,200,320\r\n");
    p.charger();
    QVERIFY(p.messages.textes.isEmpty());
    QCOMPARE(p.s.LNom().size(), 2 + 5 + 300000 * 2 + 3);
    const QString montre = p.s.titreAffiche();
    QVERIFY(montre.startsWith(QStringLiteral("\nTitre\n\n")));
    QVERIFY(montre.count(u'\n') < 30);
    QVERIFY(montre.endsWith(QChar(0x2026)));
}

QTEST_MAIN(TestEntreesExtremes)
#include "test_entrees_extremes.moc"
