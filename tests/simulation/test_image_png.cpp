// Saving the table's picture: a PNG that reads back the same, the ".png"
// ending added when missing, and a refused or failed save that leaves
// whatever was there untouched.

#include "files/systeme_fichiers_reel.h"
#include "simulation/image_png.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vel;

// Each slot that writes makes its own QTemporaryDir, removed when the slot returns, so slots share
// no files and can run in any order. The naming rows are plain strings and need no disk.
class TestImagePng : public QObject {
    Q_OBJECT

private slots:
    void nom_data();
    void nom();
    void enregistrer();
    void refus();
};

void TestImagePng::nom_data()
{
    QTest::addColumn<QString>("choisi");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("sans extension") << "/t/match" << "/t/match.png";
    QTest::newRow("png") << "/t/match.png" << "/t/match.png";
    // The ending is matched whatever its case: the name stays as typed and does not become
    // "/t/match.PNG.png".
    QTest::newRow("PNG") << "/t/match.PNG" << "/t/match.PNG";
    // Any extension counts, so ".v2" is not followed by ".png".
    QTest::newRow("autre extension gardée") << "/t/match.v2" << "/t/match.v2";
}

void TestImagePng::nom()
{
    QFETCH(QString, choisi);
    QFETCH(QString, attendu);
    QCOMPARE(nomImagePng(choisi), attendu);
}

void TestImagePng::enregistrer()
{
    QTemporaryDir d;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(qRgb(0, 255, 255));
    // One odd pixel off the centre makes a flipped or shifted picture compare unequal, which a
    // uniform fill would not.
    image.setPixel(3, 4, qRgb(255, 0, 0));
    const QString chemin = d.filePath(QStringLiteral("table.png"));
    QVERIFY(enregistrerImagePng(systemeFichiersReel(), image, chemin));
    QImage relue(chemin, "PNG");
    // QImage equality also compares the pixel format, and the PNG reader chooses its own, hence
    // the conversion first.
    QCOMPARE(relue.convertToFormat(QImage::Format_RGB32), image);
    // Saved again over the old one.
    image.fill(qRgb(0, 0, 0));
    QVERIFY(enregistrerImagePng(systemeFichiersReel(), image, chemin));
    QCOMPARE(QImage(chemin, "PNG").convertToFormat(QImage::Format_RGB32), image);
}

void TestImagePng::refus()
{
    QTemporaryDir d;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString cible = d.filePath(QStringLiteral("autre.txt"));
    {
        // The inner scope closes the file, so "garde" is on disk before the saves below.
        QFile f(cible);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("garde");
    }
    const QString lien = d.filePath(QStringLiteral("lien.png"));
    QVERIFY(QFile::link(cible, lien));
    QVERIFY(!enregistrerImagePng(systemeFichiersReel(), image, lien));
    QVERIFY(QDir().mkdir(d.filePath(QStringLiteral("dossier.png"))));
    QVERIFY(!enregistrerImagePng(systemeFichiersReel(), image, d.filePath(QStringLiteral("dossier.png"))));
    QVERIFY(!enregistrerImagePng(systemeFichiersReel(), image, d.filePath(QStringLiteral("absent/table.png"))));
    // The folder exists and the name is free, so only the null image can cause this refusal.
    QVERIFY(!enregistrerImagePng(systemeFichiersReel(), QImage(), d.filePath(QStringLiteral("vide.png"))));
    QVERIFY(!QFile::exists(d.filePath(QStringLiteral("vide.png"))));
    QFile f(cible);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Writing through the link would have replaced these five bytes.
    QCOMPARE(f.readAll(), QByteArray("garde"));
}

QTEST_GUILESS_MAIN(TestImagePng)
#include "test_image_png.moc"
