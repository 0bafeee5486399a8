// Watching a project's files on disk: one notice once a burst of writes
// settles, none for a write giving back the same bytes, and a file renamed
// over (as editors save) or created later still followed.

#include "files/surveillance_fichiers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vel;

class TestSurveillanceFichiers : public QObject {
    Q_OBJECT
private slots:
    void changementsTenus();
};

namespace {
bool ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}
} // namespace

void TestSurveillanceFichiers::changementsTenus()
{
    QTemporaryDir dossier;
    const QString a = dossier.filePath(QStringLiteral("a.ini")), b = dossier.filePath(QStringLiteral("b.ini"));
    QVERIFY(ecrire(a, "Avance,80\r\n"));
    SurveillanceFichiers s(100);
    int avis = 0;
    s.surChangement([&] { ++avis; });
    s.surveiller({a, b});

    // The same bytes again, and another file of the directory: nothing.
    QVERIFY(ecrire(a, "Avance,80\r\n"));
    QVERIFY(ecrire(dossier.filePath(QStringLiteral("autre.ini")), "x"));
    QTest::qWait(400);
    QCOMPARE(avis, 0);

    // Three writes close together: one notice, after them.
    QVERIFY(ecrire(a, "Avance,"));
    QVERIFY(ecrire(a, "Avance,4"));
    QVERIFY(ecrire(a, "Avance,40\r\n"));
    QVERIFY(QTest::qWaitFor([&] { return avis == 1; }, 3000));
    QTest::qWait(300);
    QCOMPARE(avis, 1);

    // Written aside then renamed over: still followed, twice.
    for (const QByteArray &octets : {QByteArray("Recule,10\r\n"), QByteArray("Recule,20\r\n")}) {
        const int avant = avis;
        const QString provisoire = a + QStringLiteral(".tmp");
        QVERIFY(ecrire(provisoire, octets));
        QVERIFY(QFile::remove(a));
        QVERIFY(QFile::rename(provisoire, a));
        QVERIFY(QTest::qWaitFor([&] { return avis == avant + 1; }, 3000));
    }

    // A file missing at first, created later.
    QVERIFY(ecrire(b, "Init,100,30,0\r\n"));
    QVERIFY(QTest::qWaitFor([&] { return avis == 4; }, 3000));

    // Stopped: nothing more.
    s.arreter();
    QVERIFY(ecrire(a, "Pause,1\r\n"));
    QTest::qWait(400);
    QCOMPARE(avis, 4);
}

QTEST_GUILESS_MAIN(TestSurveillanceFichiers)
#include "test_surveillance_fichiers.moc"
