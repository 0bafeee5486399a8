// The default project: what a first start writes, byte for byte, and the
// rule that existing files are never touched.

#include "files/fichier_texte.h"
#include "files/projet_defaut.h"
#include "files/systeme_fichiers_memoire.h"
#include "support/stand_ins.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace vel;
using namespace vel::test;

namespace {

// Lines joined with CR LF, Windows-1252 (\xE9 is "é").
QByteArray crlf(std::initializer_list<const char *> lignes)
{
    // The last line gets its CR LF too, so a closing "" in a list adds a blank line at the end of
    // the file.
    QByteArray r;
    for (const char *l : lignes)
        r += QByteArray(l) + "\r\n";
    return r;
}

// Literals are cut after \xE9 when the next letter is a hexadecimal digit, as in "D\xE9" "faut":
// uncut, the escape would swallow the "fa". Before an "n" no cut is needed.
const QByteArray Parametres = crlf({
    "# Fichier Velmora.ini r\xE9" "alis\xE9 par equipe@velmora.example",
    "# Projet Brelandine. Equipe Kestrane",
    "# Site : http://www.velmora.example",
    "#",
    "# Fichier de configuration g\xE9n\xE9ral",
    "#",
    "# Description du fichier dans Readme.txt",
    "#",
    "",
    "D\xE9" "faut , Defaut",
    "Rapide , 1",
    "Allege , 0",
    "NbRobot, 1",
    "Horizontale, 0",
    "",
});

// Two sets of strips, each 2 wide and 40 apart: eight centred on 20 to 300 and running from 0 to
// 200, then five centred on 20 to 180 and running from 0 to 320.
const QByteArray Table = crlf({
    "# Fichier table.ini r\xE9" "alis\xE9 par equipe@velmora.example",
    "# Projet Brelandine. Equipe Kestrane",
    "# Site : http://www.velmora.example",
    "#",
    "# Fichier de description de l'aire de jeu",
    "#",
    "# Description du fichier dans Readme.txt",
    "#",
    "M,,,Fichier de configuration par d\xE9" "faut",
    "",
    "L , 0, 19, 200, 21",
    "L , 0, 59, 200, 61",
    "L , 0, 99, 200, 101",
    "L , 0, 139, 200, 141",
    "L , 0, 179, 200, 181",
    "L , 0, 219, 200, 221",
    "L , 0, 259, 200, 261",
    "L , 0, 299, 200, 301",
    "",
    "L , 19, 0, 21, 320",
    "L , 59, 0, 61, 320",
    "L , 99, 0, 101, 320",
    "L , 139, 0, 141, 320",
    "L , 179, 0, 181, 320",
});

// The number appears only in the first line, which is built apart from crlf() and so carries its
// own CR LF. The missing space after ".ini" is part of the expected bytes.
QByteArray robot(int n)
{
    return QByteArray("# Fichier Defaut Robot") + QByteArray::number(n) + ".inir\xE9" "alis\xE9 par equipe@velmora.example\r\n"
        + crlf({
            "# Projet Brelandine. Equipe Kestrane",
            "# Site : http://www.velmora.example",
            "#",
            "# Fichier de description du robot",
            "#",
            "# Description du fichier dans Readme.txt",
            "#",
            "",
            "V,100,90",
            "A,10,14,10",
            "",
            "R, 0, 0,20, 0",
            "R, 0,28,20,28",
            "R, 0, 0, 0,34",
            "R,20, 0,20,34",
            "R, 0, 0,10,28",
            "R,20, 0,10,28",
        });
}

// Trajectory 2 written out in full; the other robots differ only in the
// lines that depend on n.
const QByteArray Trajet2 = crlf({
    "# Fichier Defaut Trajet2.inir\xE9" "alis\xE9 par equipe@velmora.example",
    "# Projet Brelandine. Equipe Kestrane",
    "# Site : http://www.velmora.example",
    "",
    "# Fichier de description du d\xE9placement du robot.",
    "#",
    "# Description du fichier dans Readme.txt",
    "#",
    "Init,100,60,0",
    "Pause,500",
    "Droite, 360",
    "Gauche, 360",
    "Pause, 3500 ",
    "Avance,80",
    "Recule,160",
    "Avance,80",
    "VirAvDr,360,30",
    "VirAvGa,360,30",
    "VirArDr,360,20",
    "VirArGa,360,20",
    "Pause, 60 ",
    "VirAvDr,90,10",
    "Avance, 30 ",
    "VirAvGa,90,0",
    "Avance,30",
    "VirAvGa,90,40",
    "Avance,160",
    "VirAvGa,180,80", "Avance,120",
    "VirAvGa,180,80", "Avance,120",
    "VirAvGa,180,80", "Avance,120",
    "VirAvGa,180,80", "Avance,120",
    "VirAvGa,180,80", "Avance,120",
    "VirAvGa,180,80", "Avance,120",
    "VirAvGa,180,80",
    "Avance,320",
    "FIN",
});

// Rewrites the lines of Trajet2 that depend on n, found by index from 0, so adding or removing a
// line in Trajet2 shifts every index below it. For n = 2 the result is Trajet2 itself.
QByteArray trajet(int n)
{
    // Splitting on LF leaves the CR at the end of each piece, which is why the replaced lines end
    // in "\r"; join() puts the LFs back, including the final one.
    QList<QByteArray> l = Trajet2.split('\n');
    l[0].replace("Trajet2", "Trajet" + QByteArray::number(n));
    l[8] = "Init,100," + QByteArray::number(30 * n) + ",0\r";
    l[9] = "Pause," + QByteArray::number(500 * (n - 1)) + "\r";
    // This pause and the one in l[9] add up to 4000 for each robot: 0 + 4000 for n = 1, 500 + 3500
    // for n = 2, 4000 + 0 for n = 9.
    l[12] = "Pause, " + QByteArray::number(4000 - 500 * (n - 1)) + " \r";
    l[20] = "Pause, " + QByteArray::number(60 * (n - 1)) + " \r";
    l[22] = "Avance, " + QByteArray::number(30 * (n - 1)) + " \r";
    return l.join('\n');
}

} // namespace

// Compares installed files with the byte arrays above, or with the program's own default lines
// where the project name or the letter case is the subject. Tests on the bench use real files
// unless they hand it an in-memory file system.
class TestProjetDefaut : public QObject {
    Q_OBJECT
private slots:
    void premierDemarrageEcritVingtFichiers()
    {
        Banc b;
        b.sim->Installe();
        QDir conf(b.programme() + QStringLiteral("/Configuration"));
        // One settings file, one table, nine robots and nine trajectories; the count also catches
        // a stray extra file.
        QCOMPARE(conf.entryList(QDir::Files).size(), 20);
        QCOMPARE(octetsFichier(b.configuration("Velmora.ini")), Parametres);
        QCOMPARE(octetsFichier(b.configuration("Defaut Table.ini")), Table);
        for (int n = 1; n <= 9; ++n) {
            QCOMPARE(octetsFichier(b.configuration(QStringLiteral("Defaut Robot%1.ini").arg(n))), robot(n));
            QCOMPARE(octetsFichier(b.configuration(QStringLiteral("Defaut Trajet%1.ini").arg(n))), trajet(n));
        }
        // Spells out the limit case by hand, as trajet() computes its expected text: 4000 - 500 *
        // 8 = 0 must be written as "0", not dropped.
        QVERIFY(octetsFichier(b.configuration("Defaut Trajet9.ini")).contains("\r\nPause, 0 \r\n"));
        QVERIFY(b.messages.textes.isEmpty());
    }

    // After a full install, one file is removed and two are replaced by short contents of the
    // user's own; a second install may bring back only the removed one.
    void seulLeFichierManquantEstRecree()
    {
        Banc b;
        b.sim->Installe();
        const QString robot4 = b.configuration("Defaut Robot4.ini");
        const QString trajet1 = b.configuration("Defaut Trajet1.ini");
        QVERIFY(QFile::remove(robot4));
        b.ecrire("Defaut Trajet1.ini", {"FIN"});
        b.ecrire("Velmora.ini", {"Défaut , Defaut"});
        // Taken between the two installs: an equal time afterwards shows that Robot5 was not
        // rewritten, which its bytes alone could not tell.
        const QDateTime avant = QFileInfo(b.configuration("Defaut Robot5.ini")).lastModified();
        b.sim->Installe();
        QCOMPARE(octetsFichier(robot4), robot(4));
        QCOMPARE(octetsFichier(trajet1), QByteArray("FIN\r\n"));
        QCOMPARE(octetsFichier(b.configuration("Velmora.ini")), QByteArray("D\xE9" "faut , Defaut\r\n"));
        QCOMPARE(QFileInfo(b.configuration("Defaut Robot5.ini")).lastModified(), avant);
    }

    void autreProjetSansToucherAuxParametres()
    {
        Banc b;
        b.ecrire("Velmora.ini", {"Défaut , Essai"});
        // The project is chosen directly, without LoadGeneral, so the only installation here is
        // the explicit call that follows.
        b.sim->choisirProjet(QStringLiteral("Essai"));
        b.sim->Installe();
        QDir conf(b.programme() + QStringLiteral("/Configuration"));
        // The settings file is shared by the projects and does not carry their name, hence 19 and
        // not 20.
        QCOMPARE(conf.entryList({"Essai *"}, QDir::Files).size(), 19);
        QCOMPARE(octetsFichier(b.configuration("Velmora.ini")), QByteArray("D\xE9" "faut , Essai\r\n"));
        QVERIFY(octetsFichier(b.configuration("Essai Robot3.ini")).startsWith("# Fichier Essai Robot3.inir\xE9" "alis\xE9 par "));
        // After another project in the same run, each file still names its own.
        QByteArray trajet7 = trajet(7);
        // Only the header line names the project; the movements are the same as in the default
        // one.
        trajet7.replace("Defaut Trajet7", "Essai Trajet7");
        QCOMPARE(octetsFichier(b.configuration("Essai Trajet7.ini")), trajet7);
    }

    // A new project's files are written as its lines encode, whatever the
    // characters of its name (a second project in the same run too).
    void nomsDeProjetEncodes_data()
    {
        QTest::addColumn<QString>("projet");
        QTest::newRow("ASCII") << QStringLiteral("Essai");
        QTest::newRow("Latin-1") << QStringLiteral("Été à Noël");
        QTest::newRow("Windows-1252") << QStringLiteral("Œuvre €");
        // The expected bytes come from octetsLignes, so this row requires the file to match that
        // encoding without fixing what the unencodable characters become.
        QTest::newRow("hors Windows-1252") << QStringLiteral("Łódź \U0001F600");
        QTest::newRow("vide") << QString();
    }
    void nomsDeProjetEncodes()
    {
        QFETCH(QString, projet);
        SystemeFichiersMemoire fs;
        const FichiersProjet f(QStringLiteral("/p"));
        installerProjet(fs, f, projet);
        for (int n = 1; n <= 9; ++n) {
            // A missing file shows up as a mismatch with "<absent>" rather than as an access to an
            // empty optional.
            QCOMPARE(fs.octets(f.robot(projet, n)).value_or("<absent>"), octetsLignes(robotParDefaut(projet, n)));
            QCOMPARE(fs.octets(f.trajet(projet, n)).value_or("<absent>"), octetsLignes(trajetParDefaut(projet, n)));
        }
        // The table's default lines take no project name, so they are the same for each row.
        QCOMPARE(fs.octets(f.table(projet)).value_or("<absent>"), octetsLignes(tableParDefaut()));
    }

    // The files of a project listed from « Casse TABLE.INI » are those of
    // that letter case and spacing: read, and never doubled by a default.
    void fichiersSousUneAutreCasse()
    {
        // Declared before the bench that works on it, so it is destroyed after it.
        SystemeFichiersMemoire fs;
        Banc b(fs);
        fs.poserFichier(b.configuration("Casse TABLE.INI"), "L, 0, 0, 150, 250\r\n");
        // The two leading spaces are deliberate: spacing as well as letter case may differ from
        // the usual name.
        fs.poserFichier(b.configuration("  Casse robot3.INI"), octetsLignes(robotParDefaut(QStringLiteral("Casse"), 3)));
        fs.poserFichier(b.configuration("Casse TRAJET3.ini"), "Init,10,20,30\r\nFIN\r\n");
        b.sim->choisirProjet(QStringLiteral("Casse"));
        b.sim->Installe();
        for (const char *absent : {"Casse Table.ini", "Casse Robot3.ini", "Casse Trajet3.ini"})
            QVERIFY2(!fs.existe(b.configuration(absent)), absent);
        QVERIFY(fs.existe(b.configuration("Casse Robot1.ini")));
        // The three files placed above plus 17 installed: the settings, eight robots and eight
        // trajectories. A default doubling one of the three would give 21 or more.
        QCOMPARE(fs.chemins().filter(QStringLiteral("/Configuration/")).size(), 20);
        b.sim->LoadTable();
        b.sim->Init_Robot();
        b.sim->Init_Jeu();
        // 150 and 10 come from the placed table and trajectory; the defaults hold 200 and 100, so
        // these values show which files were read.
        QCOMPARE(int(b.sim->modele().largeur), 150);
        QCOMPARE(b.sim->robots().x_init[3], 10.0f);
        QCOMPARE(b.messages.textes, QStringList());
    }

    void repertoireImpossibleEstSilencieux()
    {
        // The program directory is a file: nothing can be created, and
        // nothing is said.
        QTemporaryDir d;
        QFile f(d.filePath("programme"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        MessagesEnregistres m;
        MinuterieEnregistree t;
        // Built by hand and not through Banc, because its program path must be the plain file
        // created above.
        Simulateur s(d.filePath("programme"), m, t);
        s.Installe();
        QVERIFY(m.textes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProjetDefaut)
#include "test_projet_defaut.moc"
