// The list of projects the opening window offers, from the table files of
// a real directory, and the help file's reading and table of contents.

#include "files/systeme_fichiers_reel.h"
#include "panel/document_aide.h"
#include "panel/liste_projets.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace vel;

namespace {

// A failed QVERIFY returns from this helper only: the failure is recorded, but the calling test
// goes on. The bytes are flushed when f closes at the end of the scope, before the caller reads
// the file or its directory.
void creer(const QString &chemin, const QByteArray &octets = "L, 0, 0, 10, 10\r\n")
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

} // namespace

class TestListeProjets : public QObject {
    Q_OBJECT
private slots:
    void nomDuProjet_data()
    {
        // The project is what stands before the first " Table.ini", in either case, with spaces
        // trimmed at both ends but kept inside, and a leading tab kept: "  X    Table.ini" gives
        // "X". An empty name is still a project, which is why liste is a column of its own.
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<bool>("liste");
        QTest::addColumn<QString>("projet");
        QTest::newRow("simple") << "Essai Table.ini" << true << "Essai";
        QTest::newRow("casse") << "essai TABLE.INI" << true << "essai";
        QTest::newRow("espaces aux bouts") << "  X    Table.ini" << true << "X";
        QTest::newRow("espaces dedans") << "Coupe de  France Table.ini" << true << "Coupe de  France";
        QTest::newRow("nom vide") << " Table.ini" << true << "";
        QTest::newRow("premiere occurrence") << "A Table.ini Table.ini" << true << "A";
        QTest::newRow("tabulation gardee") << "\tB Table.ini" << true << "\tB";
        QTest::newRow("sans la fin") << "Essai Robot1.ini" << false << "";
        QTest::newRow("sans espace") << "EssaiTable.ini" << false << "";
    }
    void nomDuProjet()
    {
        QFETCH(QString, fichier);
        QFETCH(bool, liste);
        QFETCH(QString, projet);
        const std::optional<QString> lu = projetDuFichierTable(fichier);
        QCOMPARE(lu.has_value(), liste);
        if (liste)
            QCOMPARE(*lu, projet);
    }

    void projetsDuRepertoire()
    {
        QTemporaryDir d;
        const QString conf = d.path() + "/Configuration";
        QDir().mkpath(conf);
        // Names that must not be listed are mixed in: something after ".ini", other kinds of file,
        // and a name holding a backslash. The hidden ".cache Table.ini" and the nameless "
        // Table.ini" are listed.
        for (const char *nom : {"Defaut Table.ini", "essai TABLE.INI", "  Zèbre   Table.ini", "Beta Table.ini",
                                " Table.ini", "Defaut Table.ini.bak", "Copie de Defaut Table.ini~",
                                "Defaut Robot1.ini", "Velmora.ini", "a\\b Table.ini", ".cache Table.ini",
                                "Échec Table.ini", "Delta Table.ini", "zed Table.ini"})
            creer(conf + "/" + QString::fromUtf8(nom));
        // What the readers open is listed: a link to a file, not a
        // directory, a link to one or a link to nothing.
        QDir().mkpath(conf + "/Dossier Table.ini");
        // link takes the target first. A symbolic link can be made to a target that does not
        // exist, which gives the dangling case below.
        QVERIFY(QFile::link(conf + "/Defaut Table.ini", conf + "/Lien Table.ini"));
        QVERIFY(QFile::link(conf + "/Dossier Table.ini", conf + "/LienDossier Table.ini"));
        QVERIFY(QFile::link(conf + "/Absent", conf + "/LienAbsent Table.ini"));
        // The order ignores case and accents: "Échec" falls between "Delta" and "essai", and
        // "Zèbre" before "zed". Sorting by character code would put "essai" after "Zèbre" and
        // "Échec" last.
        const QStringList attendu{"", ".cache", "Beta", "Defaut", "Delta", "Échec", "essai", "Lien", "Zèbre", "zed"};
        QCOMPARE(listerProjets(systemeFichiersReel(), QDir::toNativeSeparators(conf)), attendu);
    }

    void repertoireVideOuAbsent()
    {
        QTemporaryDir d;
        // An empty directory and a missing one give the same empty list, so a caller cannot tell
        // them apart from the result.
        QCOMPARE(listerProjets(systemeFichiersReel(), d.path()), QStringList());
        QCOMPARE(listerProjets(systemeFichiersReel(), d.path() + "/Configuration"), QStringList());
    }

    void sommaire()
    {
        // Five headings for three entries: the one without an id has nowhere to lead and the h4 is
        // too deep. The second checks that inner tags are dropped, the entity decoded, the line
        // break and its spaces reduced to one, and the id found after another attribute. The third
        // has its tag and attribute in capitals.
        const QString html = QStringLiteral(
            "<h1 id=\"debut\">Aide</h1><p>x</p>"
            "<h2 class=\"a\" id=\"f\">Les <i>fichiers</i> &amp; leurs\n  lignes</h2>"
            "<h2>Sans ancre</h2><H3 ID=\"t\">Trajet</H3><h4 id=\"non\">Trop bas</h4>");
        const QList<EntreeSommaire> s = sommaireAide(html);
        QCOMPARE(s.size(), 3);
        QCOMPARE(s[0].niveau, 1);
        QCOMPARE(s[0].ancre, QStringLiteral("debut"));
        QCOMPARE(s[1].niveau, 2);
        QCOMPARE(s[1].titre, QStringLiteral("Les fichiers & leurs lignes"));
        QCOMPARE(s[1].ancre, QStringLiteral("f"));
        QCOMPARE(s[2].niveau, 3);
        QCOMPARE(s[2].titre, QStringLiteral("Trajet"));

        // Headings never closed, over a large page, give no entry; each
        // start is looked at over a bounded stretch only.
        QVERIFY(sommaireAide(QStringLiteral("<h2 id=\"x\">titre ").repeated(20000)).isEmpty());
        QVERIFY(sommaireAide(QStringLiteral("<h1 ") + QString(200000, u'a')).isEmpty());
    }

    void fichierAideIlisible_data()
    {
        // What stands at the help's place, and how the refusal ends. A FIFO
        // or a device is refused at once, without waiting on it.
        QTest::addColumn<QByteArray>("octets");
        // With special empty, octets are the contents of the file, and no bytes mean no file.
        // Otherwise special says what to put there: a FIFO, a directory, or the target of a link.
        QTest::addColumn<QString>("special");
        QTest::addColumn<QString>("fin");
        QTest::newRow("absent") << QByteArray() << "" << "est introuvable.";
        // In UTF-8 the byte 0xE9 must be followed by continuation bytes; here "<" comes next, so
        // the text is not valid.
        QTest::newRow("pas en UTF-8") << QByteArray("<h1 id=\"a\">Aide \xE9</h1>") << ""
                                      << "ne peut pas être lu : il n'est pas écrit en UTF-8.";
        // One byte over the limit, the smallest size that must be refused.
        QTest::newRow("trop grand") << QByteArray(TailleMaxAide + 1, 'a') << ""
                                    << "ne peut pas être lu : il dépasse 256 Kio.";
        QTest::newRow("FIFO") << QByteArray() << "fifo" << "ne peut pas être lu : ce n'est pas un fichier ordinaire.";
        QTest::newRow("lien vers /dev/zero") << QByteArray() << "/dev/zero"
                                             << "ne peut pas être lu : ce n'est pas un fichier ordinaire.";
        QTest::newRow("répertoire") << QByteArray() << "dir" << "ne peut pas être lu : ce n'est pas un fichier ordinaire.";
        QTest::newRow("50 tableaux imbriqués")
            << QStringLiteral("<table><tr><td>").repeated(50).toUtf8() << ""
            << "ne peut pas être affiché : il imbrique plus de 6 tableaux.";
    }
    void fichierAideIlisible()
    {
        QFETCH(QByteArray, octets);
        QFETCH(QString, special);
        QFETCH(QString, fin);
        QTemporaryDir d;
        const QString chemin = cheminAide(d.path());
        if (!octets.isEmpty())
            creer(chemin, octets);
        if (special == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
        else if (special == QLatin1String("dir"))
            QVERIFY(QDir().mkdir(chemin));
        else if (!special.isEmpty())
            QVERIFY(QFile::link(special, chemin));
        // Nobody writes to the FIFO and /dev/zero has no end: a blocking open of the first, or
        // reading the second to its end, would hang here rather than fail.
        const DocumentAide doc = lireAide(chemin);
        QVERIFY(!doc.lu);
        // A refusal hands over no partial text, even when the bytes were readable, as with the
        // nested tables.
        QVERIFY(doc.html.isEmpty());
        QVERIFY2(doc.erreur.startsWith(QStringLiteral("Le fichier d'aide %1 ").arg(chemin)), qPrintable(doc.erreur));
        QVERIFY2(doc.erreur.endsWith(fin), qPrintable(doc.erreur));
    }

    void fichierAideInstalle()
    {
        // The help file the build puts beside the program: readable, with
        // a table of contents whose every entry leads somewhere, and the
        // topics a team member looks for.
        const DocumentAide doc = lireAide(QStringLiteral(FICHIER_AIDE));
        QVERIFY2(doc.lu, qPrintable(doc.erreur));
        QStringList ancres;
        for (const EntreeSommaire &e : doc.sommaire) {
            QVERIFY(!e.titre.isEmpty());
            // Anchors must be unique, or two entries of the table of contents would lead to the
            // same place.
            QVERIFY2(!ancres.contains(e.ancre), qPrintable(e.ancre));
            ancres << e.ancre;
        }
        for (const char *sujet : {"fenetres", "panneau", "ouvrir", "fichier-table", "fichier-robot", "fichier-trajet",
                                  "telecommande", "enregistrement", "picbasic", "menu-picbasic", "choix-fichier",
                                  "visualiseur", "editeur", "nommage", "emplacement"})
            QVERIFY2(ancres.contains(QLatin1String(sujet)), sujet);
        // These are searched for in the raw HTML, so a phrase split by a tag or a line end, or
        // written with an entity, is not found.
        for (const char *mot : {"VirAvDr", "VirArGa", "Balise Droite", "Pause", "Init", "Recule", "Velmora.ini",
                                "Début Enr.", "PourGenerer", "Boîte à outils", "NUM_MENU_MAX",
                                "'Généré automatiquement par le simulateur", "'Fin génération automatique",
                                "Robot9", "~/.local/share/Velmora/Configuration", "Visualisation du Code PICBASIC"})
            QVERIFY2(doc.html.contains(QString::fromUtf8(mot)), mot);
        // French guillemets hold their word with a no-break space, so that
        // a wrapped line never starts with "»".
        QVERIFY(!doc.html.contains(QRegularExpression(QStringLiteral("«[ \\t\\r\\n]|[ \\t\\r\\n]»"))));
        // A link inside the page must name an anchor of the table of contents: one that points to
        // an id on anything but a listed heading fails here, even if that id exists.
        for (auto it = QRegularExpression("href=\"#([^\"]+)\"").globalMatch(doc.html); it.hasNext();) {
            const QString lien = it.next().captured(1);
            QVERIFY2(ancres.contains(lien), qPrintable(lien));
        }
    }
};

QTEST_GUILESS_MAIN(TestListeProjets)
#include "test_liste_projets.moc"
