// One editor surface: the shapes drawn on its image, the elements
// recorded up to the capacity, refused drops, and a new size.

#include "editor/surface_edition.h"
#include "support/stand_ins.h"

#include <QtTest>

using namespace vel;
using namespace vel::test;

namespace {

// The background the surfaces are created with; a pixel equal to it is read as "nothing drawn
// here".
constexpr Couleur VertClair = rgb(128, 255, 128);
// An inch is 1440 twips, so 1440 / 96 gives 15 twips for one pixel.
constexpr double TwipsParPixel = 15;   // 96 DPI

// Takes twips, as the drops do, and cuts the quotient down to a whole pixel: x = 2600 gives
// 173.33, hence column 173. The point must lie inside the current image, because QImage::pixel has
// no usable answer outside it.
QRgb pixel(SurfaceEdition &s, double xTwips, double yTwips)
{
    return s.surface().imageAffichee().pixel(static_cast<int>(xTwips / TwipsParPixel),
                                             static_cast<int>(yTwips / TwipsParPixel));
}

// QColor::rgb() gives an opaque QRgb, alpha included, which can be compared directly with what
// QImage::pixel returns. In the plain colour numbers passed to the drops red is the low byte: 255
// is red, 16711680 is blue.
QRgb qrgb(Couleur c) { return versQColor(c).rgb(); }

} // namespace

// Each test builds its own surface and message recorder, so no state passes between them. A drop
// is judged by four separate traces: its return value, the messages, the recorded elements and the
// drawn shapes. They can disagree, as they do for a full robot surface, so a change in the drop
// code has to be checked against all four.
class TestSurfaceEdition : public QObject {
    Q_OBJECT

private slots:
    void formesDessinees()
    {
        // Declared before the surface, which goes on writing to it at each refused drop, so that
        // it is destroyed after the surface.
        MessagesEnregistres messages;
        SurfaceEdition s(CapaciteTable, VertClair, QSizeF(3855, 3375), TwipsParPixel, messages);
        // 3855 / 15 = 257 and 3375 / 15 = 225.
        QCOMPARE(s.surface().taille(), QSize(257, 225));
        QCOMPARE(pixel(s, 1500, 1500), qrgb(VertClair));

        // One unit in these fields is 20 twips on the surface: 50 gives the line its 1000 twips,
        // 20 the box its height of 400, and 10 the circle its radius of 200.
        const ChampsItem champs{QStringLiteral("50"), QStringLiteral("20"), QStringLiteral("10"), {}};
        QVERIFY(s.zoneDessin_DragDrop(QStringLiteral("Ligne_horizontale"), 300, 300, champs, 4140, 255));
        QVERIFY(s.zoneDessin_DragDrop(QStringLiteral("Rectangle"), 300, 900, champs, 4140, 16777215));
        QVERIFY(s.zoneDessin_DragDrop(QStringLiteral("Cercle"), 2400, 2400, champs, 4140, 16711680));
        QCOMPARE(messages.textes, QStringList{});

        QCOMPARE(pixel(s, 900, 300), qrgb(255));              // along the red line, 1000 twips long
        QCOMPARE(pixel(s, 1200, 300), qrgb(255));
        QCOMPARE(pixel(s, 1400, 300), qrgb(VertClair));
        // 315 twips is row 21, just under the line's row 20, so the line must be one pixel thick
        // on that side.
        QCOMPARE(pixel(s, 900, 315), qrgb(VertClair));
        QCOMPARE(pixel(s, 900, 900), qrgb(16777215));         // top side of the white box
        QCOMPARE(pixel(s, 900, 1100), qrgb(VertClair));       // inside it: not filled
        QCOMPARE(pixel(s, 300, 1200), qrgb(16777215));        // its left side, 400 twips high
        QCOMPARE(pixel(s, 2400 + 200, 2400), qrgb(16711680)); // the blue circle, radius 200
        QCOMPARE(pixel(s, 2400, 2400), qrgb(VertClair));

        // A bigger surface keeps the shapes in place, unscaled; a smaller
        // one clips them.
        s.redimensionner(QSizeF(6000, 6000));
        QCOMPARE(s.surface().taille(), QSize(400, 400));
        QCOMPARE(pixel(s, 1200, 300), qrgb(255));
        // Pixel (300, 300) lies outside the former 257 x 225 image: the area gained by growing
        // must be filled with the background.
        QCOMPARE(pixel(s, 4500, 4500), qrgb(VertClair));
        // An empty size is accepted and costs no element. No pixel is read after it, since no
        // point can be counted on to be inside the image.
        s.redimensionner(QSizeF(0, 0));
        QCOMPARE(s.nb_items(), 3);
    }

    void refusNeDessineRien()
    {
        MessagesEnregistres messages;
        SurfaceEdition s(CapaciteTable, VertClair, QSizeF(3855, 3375), TwipsParPixel, messages);
        // QImage shares its data between copies; copy() takes a deep one, so later drawing on the
        // surface cannot alter the reference.
        const QImage avant = s.surface().imageAffichee().copy();
        QVERIFY(!s.zoneDessin_DragDrop(QStringLiteral("Ligne_verticale"), 300, 300,
                                       ChampsItem{QStringLiteral("5000"), {}, {}, {}}, 4140, 255));
        QCOMPARE(messages.textes.size(), 1);
        QVERIFY(messages.textes.first().contains(QStringLiteral("Longueur item")));
        QCOMPARE(s.surface().imageAffichee(), avant);
        QCOMPARE(s.nb_items(), 0);
        QVERIFY(s.formes().empty());
    }

    // The robot's last slot is accepted; the next drop says so, is drawn
    // all the same and is not recorded.
    void capacite()
    {
        MessagesEnregistres messages;
        SurfaceEdition s(CapaciteRobot, VertClair, QSizeF(3855, 3375), TwipsParPixel, messages, SorteDessin::Robot);
        // The same item on the same spot counts as a new element each time; duplicates are not
        // merged.
        for (int i = 0; i < CapaciteRobot; ++i)
            QVERIFY(s.zoneDessin_DragDrop(QStringLiteral("BalGauche"), 0, 0, ChampsItem{}, 4140, 0));
        QCOMPARE(int(s.nb_items()), CapaciteRobot);
        QCOMPARE(messages.textes, QStringList{});

        // Here false means "not recorded", not "not drawn": the shape is on the image and in
        // formes(), one entry ahead of the element list.
        QVERIFY(!s.zoneDessin_DragDrop(QStringLiteral("Ligne_verticale"), 1500, 1500, ChampsItem{}, 4140, 255));
        QCOMPARE(messages.textes, QStringList{QStringLiteral("Dépassement de capacité!")});
        QCOMPARE(int(s.nb_items()), CapaciteRobot);
        QCOMPARE(pixel(s, 1500, 1600), qrgb(255));
        QCOMPARE(s.formes().size(), std::size_t(CapaciteRobot + 1));
    }

    // On the table, what the file could not hold is refused before it is
    // drawn: a blue rectangle, a line below the floor, a 101st disc.
    void refusDuFichier()
    {
        MessagesEnregistres messages;
        SurfaceEdition s(CapaciteTable, VertClair, QSizeF(3855, 3375), TwipsParPixel, messages);
        const QImage avant = s.surface().imageAffichee().copy();
        // The colour is what matters: the same kind of item is accepted in white by
        // formesDessinees.
        QVERIFY(!s.zoneDessin_DragDrop(QStringLiteral("Rectangle"), 300, 300, ChampsItem{}, 4140, 16711680));
        // 30 units are 600 twips, so the line would run from 3000 to 3600, past the surface height
        // of 3375.
        QVERIFY(!s.zoneDessin_DragDrop(QStringLiteral("Ligne_verticale"), 300, 3000,
                                       ChampsItem{QStringLiteral("30"), {}, {}, {}}, 4140, 0));
        QCOMPARE(messages.textes.size(), 2);
        QCOMPARE(s.surface().imageAffichee(), avant);
        QVERIFY(s.formes().empty());

        // Emptied so that the count below covers the disc refusal alone.
        messages.textes.clear();
        for (int i = 0; i < 100; ++i)
            QVERIFY(s.zoneDessin_DragDrop(QStringLiteral("BalGauche"), 0, 0, ChampsItem{}, 4140, 0));
        QVERIFY(!s.zoneDessin_DragDrop(QStringLiteral("Cercle"), 1500, 1500, ChampsItem{}, 4140, 0));
        QCOMPARE(messages.textes.size(), 1);
        QCOMPARE(int(s.nb_items()), 100);
        QCOMPARE(s.formes().size(), std::size_t(100));
        // The limit is on discs, which BalGauche and Cercle share, and not on the list: a line
        // still gets in after the refusal.
        QVERIFY(s.zoneDessin_DragDrop(QStringLiteral("Ligne_horizontale"), 1500, 1500, ChampsItem{}, 4140, 0));
    }

    // A surface brought back by recommencer is a new one: the same pixels,
    // no shape, no element, and the same answers to the same drops after,
    // whether it was resized (a new image) or not (the image kept), full
    // or holding the table's 100 discs.
    void recommencerCommeNeuve_data()
    {
        QTest::addColumn<int>("capacite");
        QTest::addColumn<int>("sorte");
        QTest::addColumn<QSizeF>("tailleAvant");
        QTest::addColumn<int>("balises");
        // 99 drops of BalGauche plus the circle dropped first make exactly 100 discs.
        QTest::newRow("table redimensionnée") << CapaciteTable << int(SorteDessin::Table) << QSizeF(6000, 5000) << 99;
        QTest::newRow("table même taille") << CapaciteTable << int(SorteDessin::Table) << QSizeF(3855, 3375) << 3;
        // The circle and the rectangle come first, so the list is full before the loop ends and
        // its last drops go over the capacity.
        QTest::newRow("robot plein") << CapaciteRobot << int(SorteDessin::Robot) << QSizeF(900, 600) << CapaciteRobot;
    }
    void recommencerCommeNeuve()
    {
        QFETCH(int, capacite);
        QFETCH(int, sorte);
        QFETCH(QSizeF, tailleAvant);
        QFETCH(int, balises);
        const QSizeF depart(3855, 3375);
        const auto genre = static_cast<SorteDessin>(sorte);
        const ChampsItem champs{QStringLiteral("50"), QStringLiteral("20"), QStringLiteral("10"), {}};
        MessagesEnregistres messagesReprise, messagesNeuve;
        SurfaceEdition reprise(capacite, VertClair, depart, TwipsParPixel, messagesReprise, genre);
        reprise.zoneDessin_DragDrop(QStringLiteral("Cercle"), 1500, 1500, champs, 4140, 16711680);
        reprise.zoneDessin_DragDrop(QStringLiteral("Rectangle"), 300, 900, champs, 4140, 16777215);
        for (int i = 0; i < balises; ++i)
            reprise.zoneDessin_DragDrop(QStringLiteral("BalGauche"), 0, 0, ChampsItem{}, 4140, 0);
        reprise.redimensionner(tailleAvant);
        QCOMPARE(reprise.liste().pleine(), balises == capacite);
        QVERIFY(int(reprise.formes().size()) > balises);
        // The new surface's recorder starts empty, so this one must too before the two are
        // compared.
        messagesReprise.textes.clear();

        reprise.recommencer(depart);
        SurfaceEdition neuve(capacite, VertClair, depart, TwipsParPixel, messagesNeuve, genre);
        // A failing QCOMPARE only returns from the lambda, not from the test. The caller therefore
        // has to look at currentTestFailed() before going on.
        auto memes = [&] {
            QCOMPARE(reprise.surface().taille(), neuve.surface().taille());
            QCOMPARE(reprise.taille(), neuve.taille());
            QCOMPARE(reprise.surface().imageAffichee(), neuve.surface().imageAffichee());
            QCOMPARE(reprise.surface().imagePersistante(), neuve.surface().imagePersistante());
            QCOMPARE(reprise.liste().items(), neuve.liste().items());
            QCOMPARE(reprise.formes(), neuve.formes());
            QCOMPARE(messagesReprise.textes, messagesNeuve.textes);
        };
        memes();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(reprise.formes().empty());
        QCOMPARE(int(reprise.nb_items()), 0);

        for (SurfaceEdition *s : {&reprise, &neuve}) {
            s->zoneDessin_DragDrop(QStringLiteral("Ligne_horizontale"), 300, 300, champs, 4140, 255);
            s->zoneDessin_DragDrop(QStringLiteral("Cercle"), 2400, 2400, champs, 4140, 16711680);
            // One drop more than the capacity, after two other shapes, so that both surfaces reach
            // their limit: the disc limit on the table, the full list on the robot. The refusals
            // and their messages must then match as well.
            for (int i = 0; i <= capacite; ++i)
                s->zoneDessin_DragDrop(QStringLiteral("BalGauche"), 0, 0, ChampsItem{}, 4140, 0);
            s->redimensionner(QSizeF(2000, 1500));
        }
        memes();
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_MAIN(TestSurfaceEdition)
#include "test_surface_edition.moc"
