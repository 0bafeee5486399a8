// The match report at a moment and the lists of moves, from the command
// line, on the default project.

#include "files/fichiers_projet.h"
#include "files/projet_defaut.h"
#include "files/systeme_fichiers.h"
#include "files/systeme_fichiers_reel.h"
#include "model/texte.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace vel;

namespace {

// The code stays at -1 when the program has not finished in time or has crashed, so a comparison
// with 0 or 1 fails instead of passing by chance.
struct Sortie {
    int code = -1;
    QStringList lignes;
    QString erreurs;
};

// Runs the program to its end and collects both streams. Blank lines of the standard output are
// dropped, so an index such as l[1] counts only lines that hold something.
Sortie lancer(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral(VELMORA_MATCH), arguments);
    Sortie s;
    // After 60 seconds without an end, the default result goes back: code -1, no lines, no error
    // text.
    if (!p.waitForFinished(60000))
        return s;
    s.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.lignes = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    s.erreurs = QString::fromLocal8Bit(p.readAllStandardError());
    return s;
}

// Keeps the order of the lines, so that two filtered lists can be compared as they are.
QStringList commencantPar(const QStringList &lignes, const QString &debut)
{
    QStringList r;
    for (const QString &l : lignes)
        if (l.startsWith(debut))
            r << l;
    return r;
}

} // namespace

class TestVelmoraMatchMoments : public QObject {
    Q_OBJECT

private slots:
    void aUnMoment();
    void actions();
    void erreurs_data();
    void erreurs();
};

// Both spellings of a moment give the same report; the moment past the end
// gives the end-of-match report; the warnings are those up to the moment.
void TestVelmoraMatchMoments::aUnMoment()
{
    const Sortie fin = lancer({QStringLiteral("--robots"), QStringLiteral("9")});
    // Moments are in hundredths of a second: 9001 is 90.01 s, just past the end yet accepted,
    // while erreurs_data has 9006 refused.
    const Sortie auBout = lancer({QStringLiteral("--robots"), QStringLiteral("9"), QStringLiteral("--at"), QStringLiteral("9001")});
    const Sortie centiemes = lancer({QStringLiteral("--robots"), QStringLiteral("9"), QStringLiteral("--at"), QStringLiteral("4530")});
    // 0 minutes and 45,3 seconds make 4530 hundredths, the moment of the run above.
    const Sortie minutes = lancer({QStringLiteral("--robots"), QStringLiteral("9"), QStringLiteral("--at"), QStringLiteral("0:45,3")});
    QCOMPARE(fin.code, 0);
    QCOMPARE(auBout.code, 0);
    QCOMPARE(centiemes.code, 0);
    // A report asked with --at has a time line first; mid(1) drops it, and all the rest must equal
    // the plain report.
    QCOMPARE(auBout.lignes.mid(1), fin.lignes);
    QCOMPARE(auBout.lignes.first(), QStringLiteral("time: 90") + separateurDecimal() + QStringLiteral("01 s"));
    QCOMPARE(minutes.lignes, centiemes.lignes);

    const QStringList &l = centiemes.lignes;
    QCOMPARE(l.first(), QStringLiteral("time: 45") + separateurDecimal() + QStringLiteral("30 s"));
    QVERIFY2(l[1].startsWith(QStringLiteral("status:      Durée : 0 mn 45 s     Action ")), qPrintable(l[1]));
    QCOMPARE(l[2], QStringLiteral("ticks: 4530"));
    QCOMPARE(commencantPar(l, QStringLiteral("robot ")).size(), 9);
    QStringList avant;
    for (const QString &w : commencantPar(fin.lignes, QStringLiteral("warning: "))) {
        const QString t = w.mid(9, w.indexOf(QStringLiteral(" s : ")) - 9).replace(separateurDecimal(), u'.');
        if (t.toDouble() <= 45.30)
            avant << w;
    }
    // Without a warning before 45.30 s, the next comparison could pass on two empty lists.
    QVERIFY(!avant.isEmpty());
    QCOMPARE(commencantPar(l, QStringLiteral("warning: ")), avant);
    QCOMPARE(l.last(), QStringLiteral("warnings: %1").arg(avant.size()));
}

// Each move names the line of the installed trajectory file that holds it;
// starts follow each other; each list says how it ends.
void TestVelmoraMatchMoments::actions()
{
    QTemporaryDir dossier;
    const FichiersProjet f(dossier.path());
    // Installing the project here lets the test read the trajectory file from the same directory
    // that --project-dir gives the program.
    installerProjet(systemeFichiersReel(), f, QStringLiteral("Defaut"), {});
    const Sortie s = lancer({QStringLiteral("--project-dir"), dossier.path(), QStringLiteral("--robots"), QStringLiteral("2"),
                             QStringLiteral("--moves")});
    QCOMPARE(s.code, 0);
    const std::optional<QStringList> lu = systemeFichiersReel().lireLignes(f.trajet(QStringLiteral("Defaut"), 1));
    QVERIFY(lu);
    const QStringList &fichier = *lu;

    // Captures 1 to 4 are the move's number, its line in the file, its start (or "-") and its
    // action; whole-number parameters may follow.
    static const QRegularExpression forme(
        QStringLiteral("^robot 1 move (\\d+): line=(\\d+) start=(-|[\\d.,]+) action=(\\S+)( -?\\d+)*$"));
    const QStringList actions = commencantPar(s.lignes, QStringLiteral("robot 1 move "));
    QVERIFY(actions.size() > 5);
    double avant = 0;
    for (int k = 0; k < actions.size(); ++k) {
        const QRegularExpressionMatch m = forme.match(actions[k]);
        QVERIFY2(m.hasMatch(), qPrintable(actions[k]));
        // Moves are numbered from 1 without a gap.
        QCOMPARE(m.captured(1).toInt(), k + 1);
        const int ligne = m.captured(2).toInt();
        QVERIFY(ligne >= 1 && ligne <= fichier.size());
        // Line numbers count from 1 and the list from 0. Only the file's text is put in upper
        // case, so the report must already name the action that way.
        QVERIFY2(fichier[ligne - 1].trimmed().toUpper().startsWith(m.captured(4)), qPrintable(actions[k]));
        if (m.captured(3) != QStringLiteral("-")) {
            // A move whose start is "-" skips this and leaves the last known start in place; equal
            // starts are accepted.
            const double debut = QString(m.captured(3)).replace(u',', u'.').toDouble();
            QVERIFY(debut >= avant);
            avant = debut;
        }
    }
    QCOMPARE(commencantPar(s.lignes, QStringLiteral("robot 1 end: ")).size(), 1);
    // value(0) gives an empty string when the line is absent, so the check fails without reading
    // out of range.
    QVERIFY(commencantPar(s.lignes, QStringLiteral("robot 2 end: "))
                .value(0)
                .contains(QRegularExpression(QStringLiteral(": (fin de liste à|non terminée à 90 s : action)"))));
    QCOMPARE(commencantPar(s.lignes, QStringLiteral("status:")), QStringList());
}

// Qt Test runs erreurs() once for each row, and its QFETCH names must match these columns.
void TestVelmoraMatchMoments::erreurs_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString temps = QStringLiteral("--at attend un temps");
    QTest::newRow("après la fin") << QStringList{QStringLiteral("--at"), QStringLiteral("9006")} << temps;
    QTest::newRow("secondes 60") << QStringList{QStringLiteral("--at"), QStringLiteral("0:60")} << temps;
    QTest::newRow("négatif") << QStringList{QStringLiteral("--at"), QStringLiteral("-5")} << temps;
    QTest::newRow("texte") << QStringList{QStringLiteral("--at"), QStringLiteral("fin")} << temps;
    QTest::newRow("sans valeur") << QStringList{QStringLiteral("--at")} << QStringLiteral("valeur manquante");
    QTest::newRow("avec une trace") << QStringList{QStringLiteral("--moves"), QStringLiteral("--trace"), QStringLiteral("t.csv")}
                                    << QStringLiteral("--trace ne se combine pas");
}

// A refused command line exits with 1, explains itself on the error stream and prints no report
// line.
void TestVelmoraMatchMoments::erreurs()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Sortie s = lancer(arguments);
    QCOMPARE(s.code, 1);
    QVERIFY2(s.erreurs.contains(message), qPrintable(s.erreurs));
    QCOMPARE(s.lignes, QStringList());
}

QTEST_GUILESS_MAIN(TestVelmoraMatchMoments)
#include "test_velmora_match_moments.moc"
