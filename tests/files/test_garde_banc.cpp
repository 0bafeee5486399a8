// velmora-bench runs its start-up and its ticks inside the windows' error
// guard: a project whose turned table overflows ends it with the message
// and exit status 1, not with an uncaught exception.

#include "files/parametres.h"
#include "support/stand_ins.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

using namespace vel;
using namespace vel::test;

class TestGardeBanc : public QObject {
    Q_OBJECT

private slots:
    void debordementAuDemarrage()
    {
        QTemporaryDir dossier;
        const QString conf = dossier.path() + QStringLiteral("/Configuration");
        QVERIFY(QDir().mkpath(conf));
        QVERIFY(ecrireLignes(conf + QStringLiteral("/Velmora.ini"),
                             parametresSauves(QStringLiteral("Defaut"), 1, 0, QStringLiteral("1"), 1)));
        QVERIFY(ecrireLignes(conf + QStringLiteral("/Defaut Table.ini"),
                             {QStringLiteral("L,0,0,200,320"), QStringLiteral("PB,-32700,0,5")}));

        QProcess banc;
        banc.start(QStringLiteral(VELMORA_BANC), {QStringLiteral("--project-dir"), dossier.path()});
        QVERIFY(banc.waitForFinished(60000));
        const QString sortie = QString::fromUtf8(banc.readAllStandardOutput());
        QCOMPARE(banc.exitStatus(), QProcess::NormalExit);
        QCOMPARE(banc.exitCode(), 1);
        QVERIFY2(sortie.contains(QStringLiteral("message: Erreur d'exécution")), qPrintable(sortie));
    }
};

QTEST_GUILESS_MAIN(TestGardeBanc)
#include "test_garde_banc.moc"
