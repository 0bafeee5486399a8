// Where a copy of the program keeps Configuration and finds its help: a
// copy in a folder of its own keeps both beside it, an installed one keeps
// Configuration in the user's data directory and its help in share/velmora.

#include "files/emplacement_programme.h"
#include "panel/document_aide.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vel;

class TestEmplacementProgramme : public QObject {
    Q_OBJECT

    QTemporaryDir donnees_;

private slots:
    void initTestCase()
    {
        QVERIFY(donnees_.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(donnees_.path()));
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    }

    void repertoire_data()
    {
        QTest::addColumn<QString>("executable");   // "@" for a writable folder of ours
        QTest::addColumn<bool>("aCote");
        QTest::newRow("dossier où l'on écrit") << "@" << true;
        QTest::newRow("installé sous /usr") << "/usr/bin" << false;
        QTest::newRow("dossier absent") << "/nulle/part/bin" << false;
    }
    void repertoire()
    {
        QFETCH(QString, executable);
        QFETCH(bool, aCote);
        QTemporaryDir dossier;
        if (executable == QLatin1String("@"))
            executable = dossier.path();
        const QString attendu = aCote ? executable : QDir::toNativeSeparators(donnees_.path() + "/Velmora");
        QCOMPARE(repertoireProgramme(executable), attendu);
        // The parent of Configuration exists, so that the first start can
        // install the default project there.
        QVERIFY(QFileInfo(attendu).isDir());
    }

    void aide()
    {
        QTemporaryDir prefixe, projets;
        QVERIFY(QDir().mkpath(prefixe.path() + "/bin"));
        QVERIFY(QDir().mkpath(prefixe.path() + "/share/velmora"));
        const QString bin = prefixe.path() + "/bin";
        const QString installee = QDir::toNativeSeparators(prefixe.path() + "/share/velmora/VELMORA.HLP");
        const QString voisine = QDir::toNativeSeparators(projets.path() + "/VELMORA.HLP");

        // Neither: the one beside the program, which the viewer names.
        QCOMPARE(cheminAide(projets.path(), bin), voisine);
        QFile f(installee);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(cheminAide(projets.path(), bin), installee);
        QFile g(voisine);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.close();
        QCOMPARE(cheminAide(projets.path(), bin), voisine);
    }
};

QTEST_GUILESS_MAIN(TestEmplacementProgramme)
#include "test_emplacement_programme.moc"
