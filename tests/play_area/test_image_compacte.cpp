// A picture held in its few colours gives back, pixel by pixel and tile by
// tile, the image it was made from and every pixel set since, whatever
// the number of colours.

#include "play_area/image_compacte.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace vel;

namespace {

/// An image of plain areas, a few tiles of scattered colours, and `extra`
/// colours of their own down the last rows (past a palette of 256 when
/// large enough).
QImage imageEssai(QSize taille, int extra)
{
    QImage image(taille, QImage::Format_RGB32);
    image.fill(qRgb(0, 128, 0));
    for (int y = 0; y < taille.height(); ++y)
        for (int x = taille.width() / 2; x < taille.width(); ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    QRandomGenerator aleas(7);
    for (int k = 0; k < taille.width() * taille.height() / 20; ++k)
        image.setPixel(static_cast<int>(aleas.bounded(taille.width())), static_cast<int>(aleas.bounded(taille.height())),
                       qRgb(0, 255, 255));
    for (int k = 0; k < extra; ++k)
        image.setPixel(k % taille.width(), taille.height() - 1 - k / taille.width(), qRgb(k % 256, k / 256, 77));
    return image;
}

/// Every tile copied in full onto an image of another colour.
QImage parTuiles(const ImageCompacte &c)
{
    QImage image(c.taille(), QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    const int tuiles = c.colonnes() * ((c.taille().height() + ImageCompacte::Cote - 1) / ImageCompacte::Cote);
    for (int t = 0; t < tuiles; ++t)
        c.copierTuile(image.bits(), image.bytesPerLine(), t, ~std::uint64_t(0));
    return image;
}

QString premierEcart(const ImageCompacte &c, const QImage &attendue)
{
    for (int y = 0; y < attendue.height(); ++y)
        for (int x = 0; x < attendue.width(); ++x)
            if (c.pixel(x, y) != attendue.pixel(x, y))
                return QString("pixel (%1, %2) : %3 au lieu de %4")
                    .arg(x)
                    .arg(y)
                    .arg(c.pixel(x, y), 0, 16)
                    .arg(attendue.pixel(x, y), 0, 16);
    if (parTuiles(c) != attendue)
        return "copie par carreaux différente";
    return {};
}

} // namespace

class TestImageCompacte : public QObject {
    Q_OBJECT

private slots:
    void tables_data()
    {
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<int>("extra");
        QTest::newRow("carreaux entiers, peu de couleurs") << QSize(64, 48) << 0;
        QTest::newRow("bords partiels") << QSize(21, 13) << 0;
        QTest::newRow("un seul pixel") << QSize(1, 1) << 0;
        QTest::newRow("plus de 256 couleurs") << QSize(37, 29) << 400;
    }

    // Made from an image, then pixels set at random (in plain tiles and in
    // mixed ones, colours known and new, past the palette and back), it
    // always holds what the image modified the same way holds.
    void tables()
    {
        QFETCH(QSize, taille);
        QFETCH(int, extra);
        QImage attendue = imageEssai(taille, extra);
        ImageCompacte c;
        c.depuis(attendue);
        QCOMPARE(c.taille(), taille);
        QCOMPARE(premierEcart(c, attendue), QString());

        QRandomGenerator aleas(11);
        for (int tour = 0; tour < 5; ++tour) {
            for (int k = 0; k < 200; ++k) {
                const int x = static_cast<int>(aleas.bounded(taille.width()));
                const int y = static_cast<int>(aleas.bounded(taille.height()));
                // Half the time a colour already in the picture.
                const QRgb v = aleas.bounded(2) ? attendue.pixel(static_cast<int>(aleas.bounded(taille.width())), 0)
                                                : qRgb(200, static_cast<int>(aleas.bounded(256)), tour * 40);
                c.fixer(x, y, v);
                attendue.setPixel(x, y, v);
            }
            QCOMPARE(premierEcart(c, attendue), QString());
        }
    }

    // A tile copied through a mask writes exactly the pixels named; a tile
    // compared with an image names exactly the pixels of the same colour.
    void masques_data()
    {
        QTest::addColumn<int>("tuile");
        QTest::addColumn<quint64>("masque");
        QTest::newRow("carreau uni, rangées entières") << 0 << quint64(0xFF0000FF00FF00FFull);
        QTest::newRow("carreau uni, pixels épars") << 0 << quint64(0x8001000000100201ull);
        QTest::newRow("carreau mêlé, coupé à droite") << 12 << quint64(0x0F0F0F0FF0F0F0F0ull);
        QTest::newRow("carreau hors palette, coupé en bas") << 20 << quint64(0x00000000FFFFFFFFull);
        QTest::newRow("carreau hors palette, coupé des deux côtés") << 25 << ~quint64(0);
    }

    void masques()
    {
        QFETCH(int, tuile);
        QFETCH(quint64, masque);
        // 13 x 2 tiles, the right column cut to 4 pixels wide and the
        // bottom row to 5 high: the top row in the floor's colour with a
        // white pixel a row in its last tile, the bottom row a colour a
        // pixel, 500 of them.
        QImage image(100, 13, QImage::Format_RGB32);
        image.fill(qRgb(0, 128, 0));
        for (int y = 0; y < 8; ++y)
            image.setPixel(96 + y % 4, y, qRgb(255, 255, 255));
        for (int y = 8; y < 13; ++y)
            for (int x = 0; x < 100; ++x) {
                const int k = (y - 8) * 100 + x;
                image.setPixel(x, y, qRgb(k % 256, k / 256 + 1, 9));
            }
        ImageCompacte c;
        c.depuis(image);

        const int x0 = (tuile % 13) * 8, y0 = (tuile / 13) * 8;
        QImage dst(image.size(), QImage::Format_RGB32);
        dst.fill(qRgb(1, 2, 3));
        c.copierTuile(dst.bits(), dst.bytesPerLine(), tuile, masque);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int tx = x - x0, ty = y - y0;
                const bool nomme = tx >= 0 && tx < 8 && ty >= 0 && ty < 8 && (masque >> (ty * 8 + tx)) & 1;
                QCOMPARE(dst.pixel(x, y), nomme ? image.pixel(x, y) : qRgb(1, 2, 3));
            }

        QImage autre = image.copy();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (x / 8 + y / 8 * 13 == tuile && (masque >> ((y % 8) * 8 + x % 8)) & 1)
                    autre.setPixel(x, y, qRgb(4, 5, 6));
        std::uint64_t attendu = 0;
        for (int ty = 0; ty < 8 && y0 + ty < image.height(); ++ty)
            for (int tx = 0; tx < 8 && x0 + tx < image.width(); ++tx)
                if (!((masque >> (ty * 8 + tx)) & 1))
                    attendu |= std::uint64_t(1) << (ty * 8 + tx);
        QCOMPARE(quint64(c.memes(autre, tuile)), quint64(attendu));
    }
};

QTEST_GUILESS_MAIN(TestImageCompacte)
#include "test_image_compacte.moc"
