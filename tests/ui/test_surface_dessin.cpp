// Thin lines drawn from their remembered pixels are the painter's lines;
// a painter kept open across batches draws what fresh ones draw.

#include "ui/surface_dessin.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

using namespace vel;

class TestSurfaceDessin : public QObject {
    Q_OBJECT
private slots:
    void lignesFines_data()
    {
        QTest::addColumn<int>("longueur");
        QTest::addColumn<QSize>("taille");
        QTest::newRow("courtes") << 6 << QSize(301, 211);
        QTest::newRow("longues") << 300 << QSize(301, 211);
        QTest::newRow("jusqu'aux bords et au-delà") << 900 << QSize(301, 211);
        // Narrower than the margin kept from the edges: no pixel lands outside.
        QTest::newRow("surface minuscule") << 6 << QSize(3, 3);
        QTest::newRow("une seule rangée") << 6 << QSize(40, 1);
    }

    // Each line in its own colour over the others, at pixel coordinates.
    void lignesFines()
    {
        QFETCH(int, longueur);
        QFETCH(QSize, taille);
        SurfaceDessin s;
        s.redimensionner(taille);
        s.fixerEchelle(0, 0, taille.width(), taille.height());
        QImage attendue(taille, QImage::Format_RGB32);
        attendue.fill(Qt::white);
        QPainter p(&attendue);
        p.setRenderHint(QPainter::Antialiasing, false);
        QRandomGenerator g(7);
        for (int k = 0; k < 3000; ++k) {
            const QPoint a(g.bounded(-20, taille.width() + 20), g.bounded(-20, taille.height() + 20));
            const QPoint b = a + QPoint(g.bounded(-longueur, longueur + 1), g.bounded(-longueur, longueur + 1));
            const Couleur c = rgb(g.bounded(256), g.bounded(256), g.bounded(256));
            s.ligne(a.x(), a.y(), b.x(), b.y(), c);
            QPen stylo(versQColor(c));
            stylo.setWidth(1);
            stylo.setCapStyle(Qt::SquareCap);
            stylo.setJoinStyle(Qt::RoundJoin);
            p.setPen(stylo);
            p.drawLine(a, b);
        }
        p.end();
        QCOMPARE(s.imageAffichee(), attendue);
    }

    // A surface resized many times (smaller, larger, back, with a copy of
    // its image still held) draws what a new surface of the last size
    // draws, and the copy keeps its pixels.
    void redimensionnementsCommeNeuve()
    {
        auto dessiner = [](SurfaceDessin &s, QSize t) {
            s.fixerEchelle(0, 0, t.width(), t.height());
            s.fixerStyleRemplissage(SurfaceDessin::StyleRemplissage::Plein);
            s.fixerCouleurRemplissage(rgb(10, 200, 30));
            s.cercle(t.width() / 2.0, t.height() / 2.0, t.width() / 3.0, rgb(200, 0, 0));
            s.cadre(1, 1, t.width() - 2, t.height() - 2, rgb(0, 0, 200));
            s.ligne(3, 3, t.width() - 4, t.height() / 2.0, rgb(0, 0, 0));
        };
        SurfaceDessin s;
        s.redimensionner(QSize(300, 200));
        dessiner(s, QSize(300, 200));
        const QImage gardee = s.imagePersistante();
        const QImage avant = gardee.copy();
        for (QSize t : {QSize(120, 90), QSize(301, 199), QSize(300, 200), QSize(17, 400), QSize(40, 30)}) {
            s.redimensionner(t, QColor(128, 255, 128));
            dessiner(s, t);
            SurfaceDessin neuve;
            neuve.redimensionner(t, QColor(128, 255, 128));
            dessiner(neuve, t);
            QCOMPARE(s.taille(), t);
            QCOMPARE(s.imagePersistante(), neuve.imagePersistante());
            QCOMPARE(s.imagePersistante().bytesPerLine(), neuve.imagePersistante().bytesPerLine());
        }
        QCOMPARE(gardee, avant);
    }

    // Batches of lines, boxes and circles in more colours than the pens
    // kept, ended one by one (the painter stays open) and through resizes,
    // give the pixels of the same shapes each drawn on a
    // freshly opened painter; a copy of the image taken between batches
    // keeps its pixels.
    void peintreGardeEntreLesLots()
    {
        const QSize t(97, 61);
        auto lot = [](SurfaceDessin &s, int k) {
            const Couleur c = rgb(20 * k, 255 - 20 * k, 7 * k);
            s.fixerEpaisseur(k % 3);
            s.fixerStyleTrait(k % 4 == 1 ? SurfaceDessin::StyleTrait::Pointille : SurfaceDessin::StyleTrait::Plein);
            s.fixerStyleRemplissage(k % 2 ? SurfaceDessin::StyleRemplissage::Plein
                                          : SurfaceDessin::StyleRemplissage::Transparent);
            s.fixerCouleurRemplissage(rgb(255 - 9 * k, 40, 9 * k));
            s.ligne(3 + k, 4, 80 - k, 50, c);
            s.cadre(5 + 2 * k, 6 + k, 60, 40 + k, c);
            s.cercle(40 + k, 30, 8 + k, c);
            s.cercle(50, 25, 12, c, 0.5, 2.5 + 0.1 * k);
        };
        SurfaceDessin gardee, reouverte;
        for (SurfaceDessin *s : {&gardee, &reouverte}) {
            s->redimensionner(t);
            s->fixerEchelle(0, 0, t.width(), t.height());
        }
        QImage copie, copieAvant;
        for (int k = 0; k < 12; ++k) {
            if (k == 3) {
                copie = gardee.imageAffichee();
                copieAvant = copie.copy();
            }
            // The same size again (the pixels are only filled), then another.
            if (k == 6 || k == 9)
                for (SurfaceDessin *s : {&gardee, &reouverte})
                    s->redimensionner(k == 6 ? t : QSize(83, 70), QColor(128, 255, 128));
            lot(gardee, k);
            gardee.terminer();
            lot(reouverte, k);
            // Reading the image ends the painter: the next shapes open another.
            reouverte.imageAffichee();
        }
        QCOMPARE(gardee.imageAffichee(), reouverte.imageAffichee());
        QCOMPARE(copie, copieAvant);
    }
};

QTEST_MAIN(TestSurfaceDessin)
#include "test_surface_dessin.moc"
