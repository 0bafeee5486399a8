// Thin lines drawn from their remembered pixels are the painter's lines.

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
};

QTEST_MAIN(TestSurfaceDessin)
#include "test_surface_dessin.moc"
