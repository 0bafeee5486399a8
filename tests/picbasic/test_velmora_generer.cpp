// The command-line form of "Générer": its options, its question and
// message lines and its exit code.

#include "picbasic/atelier_picbasic.h"
#include "picbasic/outil_generer.h"
#include "support/stand_ins.h"

#include <QtTest>

using namespace vel;
using namespace vel::test;

// Every test drives the tool through lancerGenerer and judges it by exit code and text.
// questionsEtMessages also looks at what the run left on disk.
class TestVelmoraGenerer : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so a start file
    // rewritten by one row never reaches the next. It does not run before the _data functions,
    // which therefore cannot use the paths set here.
    void init();
    void aide();
    void optionsFautives_data();
    void optionsFautives();
    void questionsEtMessages_data();
    void questionsEtMessages();

private:
    // Held by pointer so that init can replace it; destroying the previous object also removes its
    // directory and files.
    std::unique_ptr<QTemporaryDir> dossier_;
    QString depart_, generation_, cible_;
};

void TestVelmoraGenerer::init()
{
    dossier_ = std::make_unique<QTemporaryDir>();
    depart_ = dossier_->path() + QStringLiteral("/départ.bas");
    generation_ = dossier_->path() + QStringLiteral("/Defaut PourGenerer10.ini");
    cible_ = dossier_->path() + QStringLiteral("/robot.bas");
    // The label Trajet: is what makes the question appear: the tests ask for TRAJET, and the
    // expected question quotes the label as spelled in this file.
    ecrireOctets(depart_, octetsLignes({QStringLiteral("Main:"), QStringLiteral("\tEnd"), QStringLiteral("Trajet:"),
                                        QStringLiteral("\tReturn")}));
    ecrireOctets(generation_, octetsLignes(fichierGeneration({QStringLiteral("AVANCE:10")})));
}

void TestVelmoraGenerer::aide()
{
    const SortieOutil s = lancerGenerer({QStringLiteral("--help")});
    QCOMPARE(s.code, 0);
    const QString texte = s.lignes.join(u'\n');
    // Passing the word as the failure message shows which one the help text lacks.
    for (const char *mot : {"usage", "--start", "--generation", "--target", "--name", "--menu", "--overwrite", "sortie"})
        QVERIFY2(texte.contains(QLatin1String(mot)), mot);
}

void TestVelmoraGenerer::optionsFautives_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("erreur");
    QTest::newRow("option inconnue") << QStringList{"--cible", "x.bas"} << "--cible : option inconnue";
    QTest::newRow("valeur manquante") << QStringList{"--start"} << "--start : valeur manquante";
    QTest::newRow("écrasement ni yes ni no") << QStringList{"--overwrite", "oui"} << "--overwrite vaut yes ou no";
    // Every other required option has a value here, so the missing name is what gets reported.
    QTest::newRow("nom manquant") << QStringList{"--start", "a", "--generation", "b", "--target", "c.bas"}
                                  << "--name manque";
}

void TestVelmoraGenerer::optionsFautives()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, erreur);
    const SortieOutil s = lancerGenerer(arguments);
    QCOMPARE(s.code, 1);
    QVERIFY2(s.erreurs.contains(erreur), qPrintable(s.erreurs));
}

void TestVelmoraGenerer::questionsEtMessages_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("lignes");   // %1: the directory
    QTest::addColumn<bool>("retire");          // the start file lost Trajet:

    const QString question = QStringLiteral("question: Trajet: : Cette fonction existe déjà dans le fichier. Voulez-vous "
                                            "l'écraser?");
    // Declining is not a failure: the target is still written and the code is 0, but the start
    // file keeps its Trajet: routine.
    QTest::newRow("sans réponse: non") << QStringList{} << 0 << QStringList{question, "target: %1/robot.bas"} << false;
    QTest::newRow("écrasement refusé") << QStringList{"--overwrite", "no"} << 0
                                       << QStringList{question, "target: %1/robot.bas"} << false;
    // Also covers the joined option=value form. The question line is printed even though the
    // option already answers it.
    QTest::newRow("écrasement accepté") << QStringList{"--overwrite=yes"} << 0
                                        << QStringList{question, "target: %1/robot.bas"} << true;
    QTest::newRow("refus: cible .txt") << QStringList{"--target", "%1/robot.txt"} << 1
                                       << QStringList{"message: Nom de fichier incorrect%1"} << false;
    // The extra ./ makes this path differ from --start as text while naming the same file, so
    // comparing the strings alone would miss it.
    QTest::newRow("refus: cible = départ") << QStringList{"--target", "%1/./départ.bas"} << 1
                                           << QStringList{"message: Le fichier à générer ne peut pas être le fichier "
                                                          "PICBASIC de départ %1/départ.bas : il serait effacé. "
                                                          "Choisir un autre fichier à générer."}
                                           << false;
    QTest::newRow("refus: nom") << QStringList{"--name", "日本"} << 1
                                << QStringList{"message: Nom de fonction incorrect : « 日本 » n'est pas une étiquette "
                                               "PICBASIC. Le nom doit commencer par une lettre (A à Z, sans accent), "
                                               "suivie de lettres, de chiffres ou de « _ », sans espace."}
                                << false;
}

void TestVelmoraGenerer::questionsEtMessages()
{
    QFETCH(QStringList, options);
    QFETCH(int, code);
    QFETCH(QStringList, lignes);
    QFETCH(bool, retire);
    const QString d = dossier_->path();
    QStringList arguments{"--start", depart_, "--generation", generation_, "--target", cible_, "--name", "TRAJET"};
    // Row options follow the defaults, so a row repeating --target or --name relies on the last
    // occurrence winning.
    for (const QString &o : options)
        arguments << QString(o).replace(QStringLiteral("%1"), d);
    // The directory changes with each run, so %1 can only be filled in here.
    for (QString &l : lignes)
        l.replace(QStringLiteral("%1"), d);

    const SortieOutil s = lancerGenerer(arguments);
    QCOMPARE(s.lignes, lignes);
    QCOMPARE(s.code, code);
    const QByteArray depart = octetsFichier(depart_);
    QCOMPARE(depart.contains("Trajet:"), !retire);
    // robot.bas must exist exactly when the code is 0. In a row naming another target, this only
    // shows that robot.bas was not created.
    QCOMPARE(octetsFichier(cible_) != "<absent>", code == 0);
}

// No window is needed, so the test runs with a QCoreApplication and no display.
QTEST_GUILESS_MAIN(TestVelmoraGenerer)
#include "test_velmora_generer.moc"
