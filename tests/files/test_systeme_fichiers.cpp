// The file systems under every reader and writer: lines cut the same way
// on disk and in memory, bounds on a line and a file, writes that the
// kernel refuses midway, and entries that are not regular files (links,
// FIFOs, directories), which are never written through nor replaced.

#include "files/fichier_texte.h"
#include "files/projet_defaut.h"
#include "files/systeme_fichiers.h"
#include "files/systeme_fichiers_en_panne.h"
#include "files/systeme_fichiers_memoire.h"
#include "files/systeme_fichiers_reel.h"
#include "support/stand_ins.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vel;
using namespace vel::test;

namespace {

QStringList fichiersDe(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool ecrireOctets(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

bool estFifo(const QString &chemin)
{
    struct stat st;
    return ::lstat(QFile::encodeName(chemin).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

/// Lowers the largest file size this process may write, for one scope:
/// the kernel then refuses a write past it (EFBIG), as a full disk would.
class LimiteTaille {
public:
    explicit LimiteTaille(rlim_t octets)
    {
        ::getrlimit(RLIMIT_FSIZE, &avant_);
        ancien_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = avant_;
        r.rlim_cur = octets;
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ~LimiteTaille()
    {
        ::setrlimit(RLIMIT_FSIZE, &avant_);
        std::signal(SIGXFSZ, ancien_);
    }

private:
    rlimit avant_{};
    void (*ancien_)(int) = nullptr;
};

} // namespace

class TestSystemeFichiers : public QObject {
    Q_OBJECT

private slots:
    void encodageLignes_data();
    void encodageLignes();
    void decoupageLignes_data();
    void decoupageLignes();
    void bornes_data();
    void bornes();
    void ligneDeUnMioSurDisque();
    void ecritureRefuseeParLeNoyau_data();
    void ecritureRefuseeParLeNoyau();
    void ajoutRefuseParLeNoyau();
    void entreesSpeciales_data();
    void entreesSpeciales();
    void installationParmiDesEntreesSpeciales();
    void temporairesPerimes();
    void memoire();
    void retourALaMarque();
    void motifsMemoireCommeDisque();
    void memeFichier_data();
    void memeFichier();
    void raisonsDesRefus_data();
    void raisonsDesRefus();
    void temporairesPerimesAilleurs();
    void lectureSeuleSurDisque();
};

void TestSystemeFichiers::encodageLignes_data()
{
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<QByteArray>("octets");

    QTest::newRow("ASCII") << QStringLiteral("R, 0, 0,20, 0") << QByteArray("R, 0, 0,20, 0");
    QTest::newRow("Latin-1") << QStringLiteral("été ÿ") << QByteArray("\xE9t\xE9 \xFF");
    QTest::newRow("Windows-1252") << QStringLiteral("€\u201C\u0153 x") << QByteArray("\x80\x93\x9C x");
    // The five unassigned bytes read as the control of the same code.
    QTest::newRow("contrôle C1") << QStringLiteral("a\u0081\u009D") << QByteArray("a\x81\x9D");
    QTest::newRow("hors Windows-1252") << QStringLiteral("Łódź") << QByteArray("?\xF3" "d?");
    QTest::newRow("paire de substitution") << QStringLiteral("a\U0001F600b") << QByteArray("a??b");
    QTest::newRow("point d'interrogation") << QStringLiteral("?€?") << QByteArray("?\x80?");
    QTest::newRow("vide") << QString() << QByteArray();
}

// A line's bytes are the same encoded alone or among the lines of a file.
void TestSystemeFichiers::encodageLignes()
{
    QFETCH(QString, ligne);
    QFETCH(QByteArray, octets);
    QCOMPARE(versWindows1252(ligne), octets);
    QCOMPARE(octetsLignes({QStringLiteral("é"), ligne}), "\xE9\r\n" + octets + "\r\n");
}

void TestSystemeFichiers::decoupageLignes_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QStringList>("lignes");

    QTest::newRow("fins mêlées") << QByteArray("a\r\nb\nc\rd\r\n\r\nfin") << QStringList{"a", "b", "c", "d", "", "fin"};
    QTest::newRow("vide") << QByteArray() << QStringList{};
    QTest::newRow("une fin seule") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("Windows-1252") << QByteArray("\xE9t\xE9 \x80\x93\x9C\n")
                                  << QStringList{QStringLiteral("été €\u201C\u0153")};
    // The file is read in pieces of 64 KiB: an end of line cut in two by a
    // piece is still one end of line.
    const QByteArray longue(65535, 'a');
    QTest::newRow("CR LF à cheval") << longue + "\r\nb" << QStringList{QString::fromLatin1(longue), "b"};
    QTest::newRow("CR en fin de morceau") << longue + "\rb" << QStringList{QString::fromLatin1(longue), "b"};
    QTest::newRow("CR CR à cheval") << longue + "\r\r\n" << QStringList{QString::fromLatin1(longue), ""};
    QTest::newRow("ligne sur trois morceaux") << QByteArray(200000, 'z') + "\n"
                                              << QStringList{QString(200000, u'z')};
    // Ends of one kind only over a whole piece, the other kind in the next.
    QByteArray crSeuls;
    for (int i = 0; i < 40000; ++i)
        crSeuls += "x\r";
    QTest::newRow("CR seuls puis LF au morceau suivant")
        << crSeuls + "y\nz\r" << QStringList(40000, QStringLiteral("x")) + QStringList{"y", "z"};
}

// The real file system and the one in memory cut the same bytes into the
// same lines.
void TestSystemeFichiers::decoupageLignes()
{
    QFETCH(QByteArray, octets);
    QFETCH(QStringList, lignes);

    QTemporaryDir d;
    const QString chemin = d.filePath(QStringLiteral("f.ini"));
    QVERIFY(ecrireOctets(chemin, octets));
    QCOMPARE(systemeFichiersReel().lireLignes(chemin), std::optional<QStringList>(lignes));

    SystemeFichiersMemoire memoire;
    memoire.poserFichier(QStringLiteral("/p/f.ini"), octets);
    QCOMPARE(memoire.lireLignes(QStringLiteral("/p/f.ini")), std::optional<QStringList>(lignes));

    // Each line's own bytes and end, one after another, are the file's.
    std::unique_ptr<LecteurLignes> lecteurs[] = {systemeFichiersReel().ouvrirLecture(chemin),
                                                 memoire.ouvrirLecture(QStringLiteral("/p/f.ini"))};
    for (const auto &lecteur : lecteurs) {
        QVERIFY(lecteur);
        QByteArray relu;
        QString ligne;
        while (lecteur->lireLigne(ligne)) {
            QCOMPARE(depuisWindows1252(lecteur->octetsLigne().toByteArray()), ligne);
            relu += lecteur->octetsLigne().toByteArray() + lecteur->finDeLigne();
        }
        QCOMPARE(relu, octets);
    }
}

void TestSystemeFichiers::bornes_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("lignesLues");   // before the error; -1: no error

    // Bounds of 8 bytes a line and 20 a file.
    QTest::newRow("ligne à la borne") << QByteArray("12345678\r\nab") << -1;
    QTest::newRow("ligne au-delà") << QByteArray("ok\r\n123456789\r\nab") << 1;
    QTest::newRow("dernière ligne au-delà, sans fin") << QByteArray("ok\n123456789") << 1;
    QTest::newRow("fichier à la borne") << QByteArray("1234567\n1234567\n1234") << -1;
    QTest::newRow("fichier au-delà") << QByteArray("1234567\n1234567\n12345") << 2;
    QTest::newRow("fichier au-delà juste après une fin") << QByteArray("1234567\n1234567\n1234\n") << 2;
}

void TestSystemeFichiers::bornes()
{
    QFETCH(QByteArray, octets);
    QFETCH(int, lignesLues);

    SystemeFichiersMemoire fs(BornesLecture{8, 20});
    fs.poserFichier(QStringLiteral("/f"), octets);
    auto lecteur = fs.ouvrirLecture(QStringLiteral("/f"));
    QVERIFY(lecteur);
    int n = 0;
    QString ligne;
    while (lecteur->lireLigne(ligne))
        ++n;
    QCOMPARE(lecteur->enErreur(), lignesLues >= 0);
    if (lignesLues >= 0)
        QCOMPARE(n, lignesLues);
    QVERIFY(!lecteur->lireLigne(ligne));   // stays at its end
}

// The real reader's own bound: a line of 1 MiB is read, one byte more is
// an error.
void TestSystemeFichiers::ligneDeUnMioSurDisque()
{
    QTemporaryDir d;
    const QString chemin = d.filePath(QStringLiteral("f.ini"));
    const qsizetype mio = qsizetype(1) << 20;
    QVERIFY(ecrireOctets(chemin, QByteArray(mio, '#') + "\r\nFIN\r\n"));
    auto lignes = systemeFichiersReel().lireLignes(chemin);
    QVERIFY(lignes);
    QCOMPARE(lignes->size(), 2);
    QVERIFY(ecrireOctets(chemin, QByteArray(mio + 1, '#') + "\r\nFIN\r\n"));
    QVERIFY(!systemeFichiersReel().lireLignes(chemin));
}

void TestSystemeFichiers::ecritureRefuseeParLeNoyau_data()
{
    QTest::addColumn<int>("manque");   // bytes the kernel refuses at the end
    QTest::addColumn<bool>("existant");
    QTest::newRow("dernier octet, remplacement") << 1 << true;
    QTest::newRow("dernier octet, nouveau fichier") << 1 << false;
    QTest::newRow("dès le premier octet") << -1 << true;
}

// A write the kernel refuses midway (a full disk, or here a size limit)
// makes the whole write fail: the old file stays as it was, no new file
// appears and no work file is left.
void TestSystemeFichiers::ecritureRefuseeParLeNoyau()
{
    QFETCH(int, manque);
    QFETCH(bool, existant);
    QTemporaryDir d;
    const QString chemin = d.filePath(QStringLiteral("Velmora.ini"));
    const QByteArray avant("ancien contenu\r\n");
    if (existant)
        QVERIFY(ecrireOctets(chemin, avant));
    const QStringList lignes = parametresParDefaut();
    const qsizetype taille = octetsLignes(lignes).size();
    const QStringList listeAvant = fichiersDe(d.path());

    bool ok;
    {
        LimiteTaille limite(manque < 0 ? 0 : static_cast<rlim_t>(taille - manque));
        ok = systemeFichiersReel().ecrireLignes(chemin, lignes);
    }
    QVERIFY(!ok);
    QCOMPARE(octetsFichier(chemin), existant ? avant : QByteArray("<absent>"));
    QCOMPARE(fichiersDe(d.path()), listeAvant);

    // With room enough the same write goes through whole.
    {
        LimiteTaille limite(static_cast<rlim_t>(taille));
        QVERIFY(systemeFichiersReel().ecrireLignes(chemin, lignes));
    }
    QCOMPARE(octetsFichier(chemin), octetsLignes(lignes));
}

// An append refused midway cuts the file back to what it was: no partial
// line stays; one that created the file removes it.
void TestSystemeFichiers::ajoutRefuseParLeNoyau()
{
    QTemporaryDir d;
    const QString chemin = d.filePath(QStringLiteral("PourGenerer"));
    const QString nouveau = d.filePath(QStringLiteral("Nouveau"));
    QVERIFY(ecrireOctets(chemin, "1\r\n"));
    const QStringList lignes{QStringLiteral("AVANCE    ,10,0"), QStringLiteral("FIN       ,0,0")};
    {
        LimiteTaille limite(3 + 10);
        QVERIFY(!systemeFichiersReel().ajouterLignes(chemin, lignes));
        QVERIFY(!systemeFichiersReel().ajouterLignes(nouveau, lignes));
    }
    QCOMPARE(octetsFichier(chemin), QByteArray("1\r\n"));
    QVERIFY(!QFileInfo::exists(nouveau));
    QVERIFY(systemeFichiersReel().ajouterLignes(chemin, lignes));
    QCOMPARE(octetsFichier(chemin), "1\r\n" + octetsLignes(lignes));
}

void TestSystemeFichiers::entreesSpeciales_data()
{
    QTest::addColumn<QString>("genre");
    QTest::addColumn<bool>("lisible");
    QTest::newRow("lien vers un absent hors du répertoire") << "lien-absent" << false;
    QTest::newRow("lien vers une FIFO") << "lien-fifo" << false;
    QTest::newRow("lien vers un fichier hors du répertoire") << "lien-fichier" << true;
    QTest::newRow("FIFO") << "fifo" << false;
    QTest::newRow("répertoire") << "repertoire" << false;
}

// Every writer refuses an entry that is not a regular file and leaves it
// as it is; readers do not block on a FIFO and read only regular files
// (a link to one reads it: reading through a link harms nothing).
void TestSystemeFichiers::entreesSpeciales()
{
    QFETCH(QString, genre);
    QFETCH(bool, lisible);
    QTemporaryDir d, dehors;
    SystemeFichiers &fs = systemeFichiersReel();
    const QString chemin = d.filePath(QStringLiteral("Defaut Table.ini"));
    const QString cible = dehors.filePath(QStringLiteral("cible"));
    const QByteArray contenuCible("L,0,0,10,10\r\n");
    if (genre == QLatin1String("lien-absent")) {
        QVERIFY(QFile::link(cible, chemin));
    } else if (genre == QLatin1String("lien-fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(cible).constData(), 0644), 0);
        QVERIFY(QFile::link(cible, chemin));
    } else if (genre == QLatin1String("lien-fichier")) {
        QVERIFY(ecrireOctets(cible, contenuCible));
        QVERIFY(QFile::link(cible, chemin));
    } else if (genre == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(chemin).constData(), 0644), 0);
    } else {
        QVERIFY(QDir().mkdir(chemin));
    }
    const QString source = d.filePath(QStringLiteral("source.ini"));
    QVERIFY(ecrireOctets(source, "x\r\n"));
    const QStringList avant = fichiersDe(d.path());
    const QFileInfo infoAvant(chemin);

    QVERIFY(fs.existe(chemin));
    QVERIFY(!fs.estFichier(chemin));
    QVERIFY(!fs.ecrireLignes(chemin, tableParDefaut()));
    QVERIFY(!fs.ajouterLignes(chemin, {QStringLiteral("L,0,0,1,1")}));
    QVERIFY(!fs.copier(source, chemin));
    QVERIFY(!fs.ouvrirEcriture(chemin));
    QCOMPARE(fs.ouvrirLecture(chemin) != nullptr, lisible);
    // The listing offers what the readers open.
    QCOMPARE(fs.lister(d.path(), QStringLiteral("*Table.ini")).contains(QStringLiteral("Defaut Table.ini")), lisible);

    QCOMPARE(fichiersDe(d.path()), avant);   // nothing replaced, no work file
    const QFileInfo infoApres(chemin);
    QCOMPARE(infoApres.isSymLink(), infoAvant.isSymLink());
    QCOMPARE(infoApres.symLinkTarget(), infoAvant.symLinkTarget());
    QCOMPARE(infoApres.isDir(), infoAvant.isDir());
    if (genre == QLatin1String("fifo"))
        QVERIFY(estFifo(chemin));
    if (genre == QLatin1String("lien-fifo"))
        QVERIFY(estFifo(cible));
    if (genre == QLatin1String("lien-absent"))
        QVERIFY(!QFileInfo::exists(cible));
    if (genre == QLatin1String("lien-fichier"))
        QCOMPARE(octetsFichier(cible), contenuCible);
}

// Installe meets a link or a FIFO where a default file goes: that file
// counts as present and nothing is written through it; the loaders then
// report the unreadable ones, the rest of the project is written.
void TestSystemeFichiers::installationParmiDesEntreesSpeciales()
{
    Banc b;
    QTemporaryDir dehors;
    const QString conf = b.programme() + QStringLiteral("/Configuration");
    QVERIFY(QDir().mkpath(conf));
    const QString dehorsTable = dehors.filePath(QStringLiteral("table.ini"));
    QVERIFY(QFile::link(dehorsTable, b.configuration(QStringLiteral("Defaut Table.ini"))));
    QVERIFY(QFile::link(dehors.filePath(QStringLiteral("reglages.ini")), b.configuration(QStringLiteral("Velmora.ini"))));
    QCOMPARE(::mkfifo(QFile::encodeName(b.configuration(QStringLiteral("Defaut Robot1.ini"))).constData(), 0644), 0);
    QCOMPARE(::mkfifo(QFile::encodeName(b.configuration(QStringLiteral("Defaut Trajet2.ini"))).constData(), 0644), 0);

    b.demarrer();

    QCOMPARE(fichiersDe(dehors.path()), QStringList{});
    QVERIFY(estFifo(b.configuration(QStringLiteral("Defaut Robot1.ini"))));
    QVERIFY(estFifo(b.configuration(QStringLiteral("Defaut Trajet2.ini"))));
    QCOMPARE(QDir(conf).entryList(QDir::Files | QDir::NoSymLinks).size(), 16);   // 20 less the four taken
    QCOMPARE(b.messages.textes, (QStringList{
                                    b.sim->messageLecture(b.configuration(QStringLiteral("Velmora.ini")), 0),
                                    b.sim->messageLecture(b.configuration(QStringLiteral("Defaut Table.ini")), 0),
                                    b.sim->messageLecture(b.configuration(QStringLiteral("Defaut Robot1.ini")), 0),
                                    b.sim->messageLecture(b.configuration(QStringLiteral("Defaut Trajet2.ini")), 0),
                                }));
}

// A program of ours killed between a write and its rename leaves a work
// file; the next start removes it, but never one that a running program
// (this one, or any live process) may be writing, nor a user's file.
void TestSystemeFichiers::temporairesPerimes()
{
    Banc b;
    QVERIFY(QDir().mkpath(b.programme() + QStringLiteral("/Configuration")));
    const QString perime = nomTemporaire(999999999, QStringLiteral("a1B2c3"));
    const QStringList gardes{
        nomTemporaire(::getpid(), QStringLiteral("a1B2c3")),
        nomTemporaire(1, QStringLiteral("zzzzzz")),
        QStringLiteral("Velmora.ini.a1B2c3"),
        QStringLiteral("~velmora-999999999-abc.tmp"),
    };
    const QStringList tous = QStringList(gardes) << perime;
    for (const QString &nom : tous)
        QVERIFY(ecrireOctets(b.configuration(nom), "x"));

    b.sim->Installe();

    QVERIFY(!QFileInfo::exists(b.configuration(perime)));
    for (const QString &nom : gardes)
        QVERIFY2(QFileInfo::exists(b.configuration(nom)), qPrintable(nom));

    // Only our own work files' names give a process.
    const std::pair<const char *, qint64> noms[] = {
        {"~velmora-42-a1B2c3.tmp", 42},
        {"~velmora-123456789012345678-zzzzzz.tmp", 123456789012345678},
        {"~velmora-1234567890123456789-zzzzzz.tmp", -1},
        {"~velmora--a1B2c3.tmp", -1},
        {"~velmora-42-a1B2c.tmp", -1},
        {"~velmora-42-a1B2c34.tmp", -1},
        {"~velmora-42-a1B-c3.tmp", -1},
        {"~velmora-4x-a1B2c3.tmp", -1},
        {"~velmora-42-a1B2c3.tmp~", -1},
        {"x~velmora-42-a1B2c3.tmp", -1},
        {"~velmora-42-a1B2é3.tmp", -1},
    };
    for (const auto &[nom, pid] : noms)
        QCOMPARE(pidTemporaire(QString::fromUtf8(nom)).value_or(-1), pid);
}

// The in-memory listing picks the same names as the disk's for each
// pattern, those it compares itself (a plain tail) and those it leaves to
// the regular expression.
void TestSystemeFichiers::motifsMemoireCommeDisque()
{
    const QStringList noms{"a Table.ini", "B TABLE.INI", "Table.ini", " Table.ini", "x Tablé.ini", "x Table.ini.bak",
                           "xTable.ini", "k Robots.ini", "K ROBOTS.INI", "n.bas", "N.BAS"};
    QTemporaryDir d;
    SystemeFichiersMemoire m;
    QVERIFY(m.creerRepertoire(d.path()));
    for (const QString &nom : noms) {
        QVERIFY(ecrireOctets(d.path() + u'/' + nom, "x\r\n"));
        QVERIFY(m.ecrireLignes(d.path() + u'/' + nom, {"x"}));
    }
    for (const char *motif : {"* Table.ini", "* TABLE.ini", "*Table.ini", "*.ini", "*", "*.*", "? Table.ini",
                              "* robots.ini", "*.bas", "*[bB]le.ini", "Table.ini"}) {
        QStringList disque = systemeFichiersReel().lister(d.path(), QString::fromUtf8(motif));
        QStringList memoire = m.lister(d.path(), QString::fromUtf8(motif));
        disque.sort();
        memoire.sort();
        QCOMPARE(memoire, disque);
    }
}

// The in-memory file system keeps the real one's rules where the program
// relies on them.
void TestSystemeFichiers::memoire()
{
    SystemeFichiersMemoire fs;
    QVERIFY(!fs.ecrireLignes(QStringLiteral("/p/Configuration/a.ini"), {"x"}));   // no directory
    QVERIFY(fs.creerRepertoire(QStringLiteral("/p/Configuration")));
    QVERIFY(fs.ecrireLignes(QStringLiteral("/p/Configuration/B Table.ini"), {"x"}));
    QVERIFY(fs.ecrireLignes(QStringLiteral("/p/Configuration/a table.ini"), {"é"}));
    QCOMPARE(fs.octets(QStringLiteral("/p/Configuration/a table.ini")), std::optional<QByteArray>("\xE9\r\n"));
    fs.poserSpecial(QStringLiteral("/p/Configuration/C Table.ini"));
    QCOMPARE(fs.lister(QStringLiteral("/p/Configuration"), QStringLiteral("* TABLE.ini")),
             (QStringList{"a table.ini", "B Table.ini"}));
    QVERIFY(!fs.ecrireLignes(QStringLiteral("/p/Configuration/C Table.ini"), {"x"}));
    QVERIFY(!fs.ouvrirLecture(QStringLiteral("/p/Configuration/C Table.ini")));
    QVERIFY(!fs.copier(QStringLiteral("/p/Configuration/a table.ini"), QStringLiteral("/p/Configuration/B Table.ini")));
    QVERIFY(fs.copier(QStringLiteral("/p/Configuration/a table.ini"), QStringLiteral("/p/Configuration/D")));
    QVERIFY(fs.ajouterLignes(QStringLiteral("/p/Configuration/D"), {"2"}));
    QVERIFY(fs.lister(QStringLiteral("/p/Configuration"), QStringLiteral("*.*")).contains(QStringLiteral("D")));
    QCOMPARE(fs.lireLignes(QStringLiteral("/p/Configuration/D")), std::optional<QStringList>({"é", "2"}));
    {
        auto e = fs.ouvrirEcriture(QStringLiteral("/p/Configuration/D"));
        QVERIFY(e && e->ecrire("abandonné"));
    }
    QCOMPARE(fs.octets(QStringLiteral("/p/Configuration/D")), std::optional<QByteArray>("\xE9\r\n2\r\n"));
    QCOMPARE(fs.chemins().filter(QStringLiteral("velmora")), QStringList{});
    // Any spelling of a path names the same entry; a name starting with a
    // dot is a name of its own.
    for (const char *c : {"/p/Configuration/./D", "/p//Configuration/D", "/p/x/../Configuration/D", "/p/Configuration/D/."})
        QVERIFY2(fs.existe(QString::fromLatin1(c)), c);
    QVERIFY(fs.ecrireLignes(QStringLiteral("/p/Configuration/.D"), {"y"}));
    QCOMPARE(fs.octets(QStringLiteral("/p/Configuration/D")), std::optional<QByteArray>("\xE9\r\n2\r\n"));
    // Lines beyond Latin-1 among others: each keeps its place and its length.
    QVERIFY(fs.ecrireLignes(QStringLiteral("/p/Configuration/E"), {"a€b", "x", "\u0100z", "", "\U0001F600"}));
    QCOMPARE(fs.octets(QStringLiteral("/p/Configuration/E")), std::optional<QByteArray>("a\x80" "b\r\nx\r\n?z\r\n\r\n??\r\n"));
    QVERIFY(fs.supprimer(QStringLiteral("/p/Configuration/D")));
    QVERIFY(!fs.existe(QStringLiteral("/p/Configuration/D")));
}

namespace {

/// Everything the in-memory file system shows of its entries: each path,
/// its bytes and what refuses a write there.
QStringList etat(SystemeFichiersMemoire &fs)
{
    QStringList r;
    for (const QString &c : fs.chemins()) {
        const auto o = fs.octets(c);
        r << c + u'|' + (o ? QString::fromLatin1(o->toHex()) : QStringLiteral("-")) + u'|'
                + QString::number(int(fs.refusRemplacement(c).genre));
    }
    return r;
}

} // namespace

// Coming back to the mark gives exactly the state marked, whatever was
// added, replaced, appended to, made read-only or removed in between, and
// the work files are numbered from the same place again.
void TestSystemeFichiers::retourALaMarque()
{
    const QString conf = QStringLiteral("/p/Configuration/");
    SystemeFichiersMemoire fs;
    fs.poserFichier(conf + "a.ini", "a\r\n");
    fs.poserFichier(conf + "b.ini", "b\r\n");
    fs.poserFichier(conf + "c.ini", "c\r\n");
    fs.poserFichier(conf + "d.ini", "d\r\n");
    fs.poserFichier(conf + nomTemporaire(999999999, QStringLiteral("a1B2c3")), "perime");
    fs.poserSpecial(conf + "fifo");
    fs.poserLien(conf + "lien.ini", QStringLiteral("a.ini"));
    QVERIFY(!fs.ecrireLignes(conf + "fifo", {"x"}));
    const EchecEcriture echec = fs.dernierEchec();
    fs.marquer();
    const QStringList marque = etat(fs);
    const QString premierTemporaire = fs.creerFichierTemporaire(conf);
    QVERIFY(!premierTemporaire.isEmpty());
    fs.revenirALaMarque();
    QCOMPARE(etat(fs), marque);

    for (int tour = 0; tour < 2; ++tour) {
        QVERIFY(fs.ecrireLignes(conf + "a.ini", {"A"}));   // replaced (also cleans the stale work file)
        QVERIFY(fs.ecrireLignes(conf + "a.ini", {"A2"}));   // replaced twice
        QVERIFY(fs.ajouterLignes(conf + "b.ini", {"B"}));
        fs.poserLectureSeule(conf + "c.ini");
        QVERIFY(fs.supprimer(conf + "d.ini"));
        QVERIFY(fs.ecrireLignes(conf + "e.ini", {"E"}));   // added, then replaced
        QVERIFY(fs.ecrireLignes(conf + "e.ini", {"E2"}));
        QVERIFY(fs.creerRepertoire(QStringLiteral("/q/r")));
        fs.poserFichier(QStringLiteral("/q/r/f"), "f");
        QVERIFY(fs.copier(conf + "b.ini", conf + "g.ini"));
        QCOMPARE(fs.creerFichierTemporaire(conf), premierTemporaire);
        QVERIFY(!fs.ecrireLignes(conf + "c.ini", {"x"}));
        QVERIFY(etat(fs) != marque);
        fs.revenirALaMarque();
        QCOMPARE(etat(fs), marque);
        QCOMPARE(fs.dernierEchec().genre, echec.genre);
        QCOMPARE(fs.dernierEchec().chemin, echec.chemin);
        QCOMPARE(fs.lireLignes(conf + "lien.ini"), std::optional<QStringList>(QStringList{"a"}));
    }
}

void TestSystemeFichiers::memeFichier_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("surDisque");
    QTest::addColumn<bool>("enMemoire");

    QTest::newRow("même chemin") << "a.bas" << "a.bas" << true << true;
    QTest::newRow("écrit de deux façons") << "./a.bas" << "sous//../a.bas" << true << true;
    QTest::newRow("fichier absent") << "neuf.bas" << "sous/../neuf.bas" << true << true;
    QTest::newRow("deux fichiers") << "a.bas" << "b.bas" << false << false;
    QTest::newRow("casse") << "a.bas" << "A.bas" << false << false;
    // In memory a link has no target.
    QTest::newRow("lien") << "lien.bas" << "a.bas" << true << false;
    QTest::newRow("absent derrière un lien de dossier") << "vers-sous/neuf.bas" << "sous/neuf.bas" << true << false;
}

void TestSystemeFichiers::memeFichier()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, surDisque);
    QFETCH(bool, enMemoire);

    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString d = dossier.path() + u'/';
    QVERIFY(ecrireOctets(d + "a.bas", "x\r\n") && ecrireOctets(d + "b.bas", "x\r\n"));
    QVERIFY(QDir(d).mkdir(QStringLiteral("sous")));
    QVERIFY(QFile::link(d + "a.bas", d + "lien.bas") && QFile::link(d + "sous", d + "vers-sous"));
    QCOMPARE(systemeFichiersReel().memeFichier(d + a, d + b), surDisque);
    QCOMPARE(systemeFichiersReel().memeFichier(d + b, d + a), surDisque);

    SystemeFichiersMemoire fs;
    fs.poserFichier(QStringLiteral("/p/a.bas"), "x\r\n");
    fs.poserFichier(QStringLiteral("/p/b.bas"), "x\r\n");
    fs.creerRepertoire(QStringLiteral("/p/sous"));
    fs.poserSpecial(QStringLiteral("/p/lien.bas"));
    fs.poserSpecial(QStringLiteral("/p/vers-sous"));
    QCOMPARE(fs.memeFichier("/p/" + a, "/p/" + b), enMemoire);
    QCOMPARE(fs.memeFichier("/p/" + b, "/p/" + a), enMemoire);
    SystemeFichiersEnPanne enPanne(fs);
    QCOMPARE(enPanne.memeFichier("/p/" + a, "/p/" + b), enMemoire);
}

void TestSystemeFichiers::raisonsDesRefus_data()
{
    using G = EchecEcriture::Genre;
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("cible");
    QTest::addColumn<int>("genre");
    QTest::addColumn<QString>("enFaute");
    QTest::addColumn<QString>("morceau");
    const QString f = QStringLiteral("/p/c/f.bas");
    QTest::newRow("lien") << "lien" << f << int(G::Lien) << f << "est un lien symbolique";
    QTest::newRow("répertoire") << "repertoire" << f << int(G::Repertoire) << f << "est un répertoire";
    QTest::newRow("tube") << "special" << f << int(G::PasUnFichier) << f << "n'est pas un fichier ordinaire";
    QTest::newRow("lecture seule") << "lecture seule" << f << int(G::PermissionFichier) << f << "(il est en lecture seule)";
    QTest::newRow("répertoire protégé") << "repertoire protege" << f << int(G::PermissionRepertoire) << "/p/c"
                                        << "pas le droit d'écrire dans le répertoire";
    QTest::newRow("répertoire absent") << "" << "/p/x/f.bas" << int(G::RepertoireAbsent) << "/p/x" << "n'existe pas";
    QTest::newRow("disque plein") << "plein" << f << int(G::DisquePlein) << f << "est plein";
}

// Each refusal of a write has its own reason, naming the entry at fault,
// and changes nothing.
void TestSystemeFichiers::raisonsDesRefus()
{
    QFETCH(QString, cas);
    QFETCH(QString, cible);
    QFETCH(int, genre);
    QFETCH(QString, enFaute);
    QFETCH(QString, morceau);
    SystemeFichiersMemoire m;
    m.poserFichier(QStringLiteral("/p/c/autre.bas"), "autre\r\n");
    if (cas == QLatin1String("lien"))
        m.poserLien(cible, QStringLiteral("autre.bas"));
    else if (cas == QLatin1String("repertoire"))
        QVERIFY(m.creerRepertoire(cible));
    else if (cas == QLatin1String("special"))
        m.poserSpecial(cible);
    else if (cas == QLatin1String("lecture seule") || cas == QLatin1String("plein"))
        m.poserFichier(cible, "avant\r\n");
    if (cas == QLatin1String("lecture seule"))
        m.poserLectureSeule(cible);
    if (cas == QLatin1String("repertoire protege"))
        m.poserLectureSeule(QStringLiteral("/p/c"));
    SystemeFichiersEnPanne fs(m);
    fs.etape = SystemeFichiersEnPanne::Etape::DernierOctet;
    if (cas == QLatin1String("plein"))
        fs.panne = [&](const QString &c) { return c == cible; };
    const QStringList avant = m.chemins();
    const auto octetsAvant = m.octets(cible);

    QVERIFY(!fs.ecrireLignes(cible, {QStringLiteral("neuf")}));
    const EchecEcriture e = fs.dernierEchec();
    QCOMPARE(int(e.genre), genre);
    QCOMPARE(e.chemin, enFaute);
    QVERIFY2(raisonEchec(e).contains(morceau) && raisonEchec(e).contains(QStringLiteral("« ") + enFaute + QStringLiteral(" »")),
             qPrintable(raisonEchec(e)));
    QCOMPARE(m.chemins(), avant);
    QCOMPARE(m.octets(cible), octetsAvant);
    if (cas == QLatin1String("lien")) {
        // Read through and listed, as the readers open it; never written through.
        QCOMPARE(m.lireLignes(cible), std::optional<QStringList>(QStringList{"autre"}));
        QVERIFY(m.lister(QStringLiteral("/p/c"), QStringLiteral("*.bas")).contains(QStringLiteral("f.bas")));
        QCOMPARE(m.octets(QStringLiteral("/p/c/autre.bas")), std::optional<QByteArray>("autre\r\n"));
    }
}

// A work file of ours whose process is gone is removed from any directory
// a file is written into, not only from Configuration; "*.*" lists every
// file there.
void TestSystemeFichiers::temporairesPerimesAilleurs()
{
    QTemporaryDir d;
    const QString perime = d.filePath(nomTemporaire(999999999, QStringLiteral("a1B2c3")));
    const QString vivant = d.filePath(nomTemporaire(1, QStringLiteral("a1B2c3")));
    QVERIFY(ecrireOctets(perime, QByteArray(1000, 'x')));
    QVERIFY(ecrireOctets(vivant, "x"));
    QVERIFY(ecrireOctets(d.filePath(QStringLiteral("Makefile")), "x"));
    QVERIFY(systemeFichiersReel().ecrireLignes(d.filePath(QStringLiteral("robot.bas")), {QStringLiteral("x")}));
    QVERIFY(!QFileInfo::exists(perime));
    QVERIFY(QFileInfo::exists(vivant));
    QCOMPARE(systemeFichiersReel().lister(d.path(), QStringLiteral("*.*")),
             (QStringList{"Makefile", "robot.bas", QFileInfo(vivant).fileName()}));
}

// A file of the user's in mode 0444, in a directory where the user may
// create files: a rename would replace it; the write is refused instead,
// as that user (the tests run as root, who may write anything: the check
// runs in a child process that has become an ordinary user).
void TestSystemeFichiers::lectureSeuleSurDisque()
{
    QTemporaryDir d;
    const QString chemin = d.filePath(QStringLiteral("robot.bas"));
    QVERIFY(ecrireOctets(chemin, "avant\r\n"));
    const uid_t utilisateur = ::geteuid() == 0 ? 65534 : ::geteuid();
    const QByteArray c = QFile::encodeName(chemin);
    QCOMPARE(::chmod(QFile::encodeName(d.path()).constData(), 0777), 0);
    QCOMPARE(::chmod(c.constData(), 0444), 0);
    if (::geteuid() == 0)
        QCOMPARE(::chown(c.constData(), utilisateur, utilisateur), 0);
    const pid_t enfant = ::fork();
    QVERIFY(enfant >= 0);
    if (enfant == 0) {
        if (::geteuid() == 0 && (::setgid(utilisateur) != 0 || ::setuid(utilisateur) != 0))
            ::_exit(3);
        SystemeFichiers &fs = systemeFichiersReel();
        const bool ecrit = fs.ecrireLignes(chemin, {QStringLiteral("neuf")});
        ::_exit(ecrit ? 1 : fs.dernierEchec().genre == EchecEcriture::Genre::PermissionFichier ? 0 : 2);
    }
    int etat = 0;
    QCOMPARE(::waitpid(enfant, &etat, 0), enfant);
    QVERIFY(WIFEXITED(etat));
    QCOMPARE(WEXITSTATUS(etat), 0);
    QCOMPARE(octetsFichier(chemin), QByteArray("avant\r\n"));
    QCOMPARE(fichiersDe(d.path()), QStringList{QStringLiteral("robot.bas")});
}

QTEST_MAIN(TestSystemeFichiers)
#include "test_systeme_fichiers.moc"
