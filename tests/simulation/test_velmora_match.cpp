// The match report for scripts, run as a separate program: its exit codes
// and messages, its report lines, and the rows of its trace file.

#include "files/fichiers_projet.h"
#include "files/projet_defaut.h"
#include "files/systeme_fichiers_reel.h"
#include "simulation/lignes_trace.h"
#include "support/stand_ins.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>

using namespace vel;
using namespace vel::test;

namespace {

struct Sortie {
    int code = -1;
    QString sortie, erreurs;
};

Sortie lancer(const QStringList &arguments)
{
    QProcess p;
    p.setProgram(QStringLiteral(VELMORA_MATCH));
    p.setArguments(arguments);
    p.start();
    Sortie s;
    if (!p.waitForFinished(60000))
        return s;
    s.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.sortie = QString::fromUtf8(p.readAllStandardOutput());
    s.erreurs = QString::fromLocal8Bit(p.readAllStandardError());
    return s;
}

/// A program directory holding the default project, with robot 1's list
/// of moves replaced.
struct Projet {
    QTemporaryDir dossier;
    FichiersProjet fichiers{dossier.path()};
    explicit Projet(const QStringList &trajet1 = {})
    {
        installerProjet(systemeFichiersReel(), fichiers, QStringLiteral("Defaut"), {});
        if (!trajet1.isEmpty())
            ecrire(fichiers.trajet(QStringLiteral("Defaut"), 1), trajet1);
    }
    static void ecrire(const QString &chemin, const QStringList &lignes)
    {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
};

} // namespace

class TestVelmoraMatch : public QObject {
    Q_OBJECT

private slots:
    void codesDeSortie_data();
    void codesDeSortie();
    void rapportEtTrace();
    void nombresDeLaTrace();
    void codesDeLaTrace();
};

void TestVelmoraMatch::codesDeSortie_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("attendu");   // in the output (code 0) or the errors (code 1)

    QTest::newRow("projet par défaut") << "" << QStringList{"--robots", "9"} << 0
                                       << "status:      Durée : 1 mn 30 s     Action 32/33";
    QTest::newRow("aide") << "" << QStringList{"--help"} << 0 << "Usage : velmora-match";
    QTest::newRow("option inconnue") << "" << QStringList{"--vite"} << 1 << "option inconnue : --vite";
    QTest::newRow("trop de robots") << "" << QStringList{"--robots", "10"} << 1 << "--robots attend";
    QTest::newRow("coeff 2") << "" << QStringList{"--coeff", "2"} << 1 << "--coeff attend 1 ou 5";
    QTest::newRow("valeur manquante") << "" << QStringList{"--project"} << 1 << "valeur manquante";
    QTest::newRow("répertoire absent") << "" << QStringList{"--project-dir", "/inexistant/velmora"} << 1
                                       << "répertoire introuvable";
    QTest::newRow("projet absent") << "projet" << QStringList{"--project", "Absent"} << 1
                                   << "Erreur lors de la lecture du fichier ";
    QTest::newRow("action inconnue") << "inconnue" << QStringList{} << 1 << "Defaut Trajet1.ini Ligne 3";
    QTest::newRow("table illisible") << "table" << QStringList{} << 1 << "Defaut Table.ini Ligne 2";
    QTest::newRow("trace impossible") << "trace" << QStringList{"--trace", "/inexistant/t.csv"} << 1
                                      << "impossible d'écrire le fichier /inexistant/t.csv : le répertoire « /inexistant » n'existe pas";
    QTest::newRow("nom de projet que Velmora.ini ne garde pas") << "" << QStringList{"--project", "A#B"} << 1
                                                            << "« # » commence un commentaire";
    // The file is given under another spelling of its path.
    QTest::newRow("trace sur un fichier du projet") << "trace projet" << QStringList{} << 1
                                                    << "serait écrite sur le fichier";
}

void TestVelmoraMatch::codesDeSortie()
{
    QFETCH(QString, cas);
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, attendu);

    Projet projet(cas == QLatin1String("inconnue") ? QStringList{"Init,100,30,0", "Avance,5", "Saute,5"}
                                                   : QStringList{});
    if (cas == QLatin1String("table"))
        Projet::ecrire(projet.fichiers.table(QStringLiteral("Defaut")), {"M,,,Titre", "Q,1,2"});
    if (cas == QLatin1String("trace projet"))
        arguments << "--trace" << projet.dossier.path() + QStringLiteral("/Configuration/../Configuration/Defaut Trajet2.ini");
    if (!cas.isEmpty())
        arguments = QStringList{"--project-dir", projet.dossier.path()} + arguments;

    const QStringList avant = QDir(projet.fichiers.repertoireConfiguration()).entryList(QDir::Files);
    const QByteArray trajet2 = octetsFichier(projet.fichiers.trajet(QStringLiteral("Defaut"), 2));
    const Sortie s = lancer(arguments);
    QCOMPARE(s.code, code);
    QVERIFY2((code == 0 ? s.sortie : s.erreurs).contains(attendu), qPrintable(s.sortie + s.erreurs));
    // A project given by the user is read, never completed nor changed.
    QCOMPARE(QDir(projet.fichiers.repertoireConfiguration()).entryList(QDir::Files), avant);
    QCOMPARE(octetsFichier(projet.fichiers.trajet(QStringLiteral("Defaut"), 2)), trajet2);
}

// A short list for robot 1 at Coeff 5: the report's lines, and one trace
// row per tick from the tick that takes the first move to the last one.
void TestVelmoraMatch::rapportEtTrace()
{
    Projet projet({"Init,100,30,0", "Avance,3", "Gauche,10", "FIN"});
    const QString csv = projet.dossier.filePath(QStringLiteral("trace.csv"));
    const Sortie s = lancer({"--project-dir", projet.dossier.path(), "--robots", "1", "--coeff", "5", "--trace", csv});
    QCOMPARE(s.code, 0);
    QCOMPARE(s.erreurs, QString());
    const QStringList sortie = s.sortie.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(sortie.value(0), QStringLiteral("status:      Durée : 1 mn 30 s     Action 3/3 en cours : FIN         "
                                             "0/0  Incidence:9 Nbre carreaux:0"));
    QCOMPARE(sortie.mid(1), (QStringList{"ticks: 1801", "robot 1: x=103.000 y=30.000 heading=10.000 action=3/3 code=FIN",
                                         "warnings: 0"}));

    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lignes = f.readAll().split('\n');
    QCOMPARE(lignes.size(), 1 + 1801 + 1);   // header, rows, nothing after the last CR LF
    // The turn goes 4.5 degrees a tick and its last step is cut to land on 10.
    QCOMPARE(lignes.mid(0, 8), (QList<QByteArray>{
                                   "temps,robot,x,y,cap,action,code\r",
                                   "5,1,100.000,30.000,0.000,1,AVANCE\r",
                                   "10,1,103.000,30.000,0.000,1,\r",
                                   "15,1,103.000,30.000,0.000,2,GAUCHE\r",
                                   "20,1,103.000,30.000,4.500,2,GAUCHE\r",
                                   "25,1,103.000,30.000,9.000,2,GAUCHE\r",
                                   "30,1,103.000,30.000,10.000,2,\r",
                                   "35,1,103.000,30.000,10.000,3,FIN\r",
                               }));
    QCOMPARE(lignes.at(1801), QByteArray("9005,1,103.000,30.000,10.000,3,FIN\r"));
}

// The rows' numbers, written without the toolkit for speed, are the
// toolkit's three-decimal form for any float, halves and signs included.
void TestVelmoraMatch::nombresDeLaTrace()
{
    const float valeurs[] = {0.f, -0.f, 12.3456f, -12.3456f, 0.0005f, -0.0005f, -0.0004f, 1.0005f, 2.5e-4f,
                             30000.9995f, -32767.5f, 0.0625f, -2.5625f, 0.1875f, 1e7f + 0.5f, -1e20f, 3e38f,
                             std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()};
    for (const float v : valeurs) {
        EtatRobots etat;
        etat.X_Robot[1] = v;
        etat.Y_Robot[1] = -v;
        etat.A_Robot[1] = v / 3;
        etat.Num_Action[1] = 7;
        etat.Act_Encours[1] = CodeAction(u"AVANCE");
        LignesTrace lignes;
        lignes.ajouter(123, 1, etat);
        auto f = [](float x) { return QString::number(static_cast<double>(x), 'f', 3); };
        QCOMPARE(lignes.octets(), octetsLignes({QStringLiteral("temps,robot,x,y,cap,action,code"),
                                                QStringLiteral("123,1,%1,%2,%3,7,AVANCE").arg(f(v), f(-v), f(v / 3))}));
    }
}

// The move code as the file holds it: without the spaces around it (any
// kind), quoted when it holds a comma or a quote, in Windows-1252. One
// robot standing still whose code alone changes from row to row.
void TestVelmoraMatch::codesDeLaTrace()
{
    const std::pair<QString, QByteArray> cas[] = {
        {QStringLiteral("AVANCE"), "AVANCE"},
        {QString(), ""},
        {QStringLiteral("  A,B"), "\"A,B\""},
        {QStringLiteral("A\"B"), "\"A\"\"B\""},
        {QStringLiteral("\tX\u00a0"), "X"},
        {QStringLiteral("A\tB"), "A\tB"},
        {QStringLiteral("\u00c9TAPE"), "\xc9TAPE"},
        {QStringLiteral("\u20ac,"), "\"\x80,\""},
        {QStringLiteral("AVANCE"), "AVANCE"},
    };
    EtatRobots etat;
    etat.X_Robot[1] = 1;
    etat.Y_Robot[1] = 2;
    etat.A_Robot[1] = 3;
    etat.Num_Action[1] = 7;
    LignesTrace lignes;
    QByteArray attendus = "temps,robot,x,y,cap,action,code\r\n";
    int temps = 0;
    for (const auto &[code, attendu] : cas) {
        etat.Act_Encours[1] = CodeAction::depuis(code);
        lignes.ajouter(++temps, 1, etat);
        attendus += QByteArray::number(temps) + ",1,1.000,2.000,3.000,7," + attendu + "\r\n";
    }
    QCOMPARE(lignes.octets(), attendus);
}

QTEST_GUILESS_MAIN(TestVelmoraMatch)
#include "test_velmora_match.moc"
