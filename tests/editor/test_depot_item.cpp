// What a drop on an editor surface computes from the toolbox: the shape in
// twips, the element in table units, the colour of the colour box, the
// refused sizes, and the area size of "Appliquer".

#include "editor/elements_dessin.h"

#include <QtTest>

using namespace vel;
using G = FormeDessin::Genre;

// Test columns hold their values as Qt meta-types, so each struct used in addColumn and QFETCH is
// declared here. The macro has to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(FormeDessin)
Q_DECLARE_METATYPE(ElementDessin)
Q_DECLARE_METATYPE(ChampsItem)

namespace {
// Fills the fields in the order length, width, radius. The fourth is always 45, and no shape or
// element expected below contains that value.
ChampsItem champs(const QString &l, const QString &larg, const QString &ray)
{
    return {l, larg, ray, QStringLiteral("45")};
}
} // namespace

// Checks the toolbox computations by calling free functions with plain values, so no window or
// surface is needed and the slots share no state. Qt Test runs each slot ending in _data first,
// then calls the slot of the same name once per row, where QFETCH reads the columns back by name
// and type. Drops have three outcomes here: a shape with its element, a refusal text with neither,
// or nothing at all for an unknown name.
class TestDepotItem : public QObject {
    Q_OBJECT

private slots:
    void items_data()
    {
        // The values streamed into a row must follow the order and exact types of these columns,
        // and the names must match the QFETCH calls in items().
        QTest::addColumn<QString>("nom");
        QTest::addColumn<double>("X");
        QTest::addColumn<double>("Y");
        QTest::addColumn<ChampsItem>("champs");
        QTest::addColumn<double>("W");
        QTest::addColumn<FormeDessin>("forme");
        QTest::addColumn<ElementDessin>("element");

        const Couleur c = 255;
        const ChampsItem tailles = champs(QStringLiteral("30"), QStringLiteral("7"), QStringLiteral("12"));
        // One table unit is 20 twips: the drop at 400, 600 gives element position 20, 30, and
        // length 30 puts the line's end at 600 + 30 * 20 = 1200. The shape stays in twips while
        // the element keeps the 30 as typed.
        QTest::newRow("ligne verticale") << QStringLiteral("Ligne_verticale") << 400.0 << 600.0 << tailles << 4140.0
                                         << FormeDessin{G::Ligne, 400, 600, 400, 1200, 0, c}
                                         << ElementDessin{1, 20, 30, c, 90, 30, 0, 0};
        QTest::newRow("ligne horizontale") << QStringLiteral("Ligne_horizontale") << 400.0 << 600.0 << tailles
                                           << 4140.0 << FormeDessin{G::Ligne, 400, 600, 1000, 600, 0, c}
                                           << ElementDessin{2, 20, 30, c, 0, 30, 0, 0};
        // Length runs along x and width along y: 400 + 30 * 20 = 1000 and 600 + 7 * 20 = 740.
        QTest::newRow("rectangle") << QStringLiteral("Rectangle") << 400.0 << 600.0 << tailles << 4140.0
                                   << FormeDessin{G::Cadre, 400, 600, 1000, 740, 0, c}
                                   << ElementDessin{6, 20, 30, c, 0, 30, 7, 0};
        // Only the radius counts, 12 * 20 = 240 twips; the length and width given in the fields
        // leave zeros in the element.
        QTest::newRow("cercle") << QStringLiteral("Cercle") << 400.0 << 600.0 << tailles << 4140.0
                                << FormeDessin{G::Cercle, 400, 600, 0, 0, 240, c}
                                << ElementDessin{5, 20, 30, c, 0, 0, 0, 12};
        // The beacons take fixed places, wherever they are dropped.
        QTest::newRow("balise gauche") << QStringLiteral("BalGauche") << 1234.0 << 987.0 << tailles << 4140.0
                                       << FormeDessin{G::Cercle, 0, 0, 0, 0, 200, c}
                                       << ElementDessin{3, 0, 0, c, 10, 0, 0, 0};
        // The shape and the element get different x positions: the circle is at 4200 - 500 = 3700
        // twips, while the element holds the full width, 4200 / 20 = 210.
        QTest::newRow("balise droite, fenetre de 4200") << QStringLiteral("BalDroite") << 1234.0 << 987.0 << tailles
                                                        << 4200.0 << FormeDessin{G::Cercle, 3700, 0, 0, 0, 200, c}
                                                        << ElementDessin{4, 210, 0, c, 10, 0, 0, 0};
        // Drop positions round to the nearest unit, halves to even.
        QTest::newRow("130 twips donne 6") << QStringLiteral("Cercle") << 130.0 << 150.0 << tailles << 4140.0
                                           << FormeDessin{G::Cercle, 130, 150, 0, 0, 240, c}
                                           << ElementDessin{5, 6, 8, c, 0, 0, 0, 12};
        // 4150 / 20 = 207.5 goes to the even 208, but the shape is not rounded to whole units:
        // 4150 - 500 = 3650.
        QTest::newRow("balise droite, largeur 4150 (207,5)") << QStringLiteral("BalDroite") << 0.0 << 0.0 << tailles
                                                             << 4150.0 << FormeDessin{G::Cercle, 3650, 0, 0, 0, 200, c}
                                                             << ElementDessin{4, 208, 0, c, 10, 0, 0, 0};
        // Empty, non-numeric and zero fields read as 0, hence 20; a number
        // leading the text is read, rounded halves to even.
        QTest::newRow("champs vides") << QStringLiteral("Rectangle") << 0.0 << 0.0 << ChampsItem{} << 4140.0
                                      << FormeDessin{G::Cadre, 0, 0, 400, 400, 0, c}
                                      << ElementDessin{6, 0, 0, c, 0, 20, 20, 0};
        // Three ways to reach 20: text without a number for the length, a zero after a space for
        // the width, and an empty radius, which a rectangle does not use.
        QTest::newRow("champs non numeriques et nuls")
            << QStringLiteral("Rectangle") << 0.0 << 0.0 << champs(QStringLiteral("abc"), QStringLiteral(" 0"), {})
            << 4140.0 << FormeDessin{G::Cadre, 0, 0, 400, 400, 0, c} << ElementDessin{6, 0, 0, c, 0, 20, 20, 0};
        // 12.5 is a half and goes to the even 12, so the line is 12 * 20 = 240 twips long.
        // Rounding halves up would give 13 and 260.
        QTest::newRow("nombre en tete, moitie paire")
            << QStringLiteral("Ligne_verticale") << 0.0 << 0.0 << champs(QStringLiteral(" 12.5cm"), {}, {}) << 4140.0
            << FormeDessin{G::Ligne, 0, 0, 0, 240, 0, c} << ElementDessin{1, 0, 0, c, 90, 12, 0, 0};
        // Only zero is replaced by 20. A negative length is kept and the line runs backwards, from
        // 200 to 200 - 5 * 20 = 100.
        QTest::newRow("longueur negative") << QStringLiteral("Ligne_horizontale") << 200.0 << 0.0
                                           << champs(QStringLiteral("-5"), {}, {}) << 4140.0
                                           << FormeDessin{G::Ligne, 200, 0, 100, 0, 0, c}
                                           << ElementDessin{2, 10, 0, c, 0, -5, 0, 0};
    }

    void items()
    {
        QFETCH(QString, nom);
        QFETCH(double, X);
        QFETCH(double, Y);
        QFETCH(ChampsItem, champs);
        QFETCH(double, W);
        QFETCH(FormeDessin, forme);
        QFETCH(ElementDessin, element);

        // The last argument must equal the colour c of items_data(), since the expected shapes and
        // elements carry it.
        const Depot d = calculerDepot(nom, X, Y, champs, W, 255);
        QVERIFY2(d.refus.isEmpty(), qPrintable(d.refus));
        // Must come before the two comparisons: a failing QVERIFY leaves the function, so an
        // absent shape or element is never dereferenced.
        QVERIFY(d.forme && d.element);
        QVERIFY(*d.forme == forme);
        QVERIFY(*d.element == element);
    }

    void nomInconnu()
    {
        // Names match exactly: a different case, a trailing space, an empty name and an added
        // letter each give no item, and no refusal text either.
        for (const char *nom : {"ligne_verticale", "Rectangle ", "", "Cercles"}) {
            const Depot d = calculerDepot(QString::fromLatin1(nom), 10, 10, ChampsItem{}, 4140, 0);
            QVERIFY(d.refus.isEmpty() && !d.forme && !d.element);
        }
    }

    // A size whose 20-fold does not fit 16 bits refuses the drop, naming the
    // field; the fields an item does not use never refuse it.
    void refus_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<ChampsItem>("champs");
        QTest::addColumn<QString>("champRefuse");   // empty: accepted

        const QString grand = QStringLiteral("1639");
        // 1638 * 20 = 32760 fits under 32767, while 1639 * 20 = 32780 does not. The limit is on
        // the size alone: refus() drops at 100, so this line would end at 32860 and is still
        // accepted.
        QTest::newRow("longueur 1638 acceptee") << QStringLiteral("Ligne_verticale") << champs(QStringLiteral("1638"), {}, {}) << QString();
        // The half goes to the even -1638 before the limit is applied, giving -32760, which fits;
        // -1639 would give -32780, below -32768.
        QTest::newRow("longueur -1638,5 vaut -1638") << QStringLiteral("Ligne_verticale") << champs(QStringLiteral("-1638.5"), {}, {}) << QString();
        QTest::newRow("longueur 1639") << QStringLiteral("Ligne_horizontale") << champs(grand, {}, {}) << QStringLiteral("Longueur item");
        QTest::newRow("longueur -1639") << QStringLiteral("Ligne_verticale") << champs(QStringLiteral("-1639"), {}, {}) << QStringLiteral("Longueur item");
        // Here the typed number itself is beyond 16 bits, even before it is multiplied by 20, and
        // the refusal still names the field.
        QTest::newRow("longueur hors 16 bits") << QStringLiteral("Rectangle") << champs(QStringLiteral("99999"), {}, {}) << QStringLiteral("Longueur item");
        QTest::newRow("largeur du rectangle") << QStringLiteral("Rectangle") << champs({}, grand, {}) << QStringLiteral("Largeur item");
        QTest::newRow("rayon du cercle") << QStringLiteral("Cercle") << champs({}, {}, QStringLiteral("2000")) << QStringLiteral("Rayon item");
        QTest::newRow("cercle, longueur inutile") << QStringLiteral("Cercle") << champs(grand, grand, {}) << QString();
        QTest::newRow("ligne, largeur et rayon inutiles") << QStringLiteral("Ligne_verticale") << champs({}, grand, grand) << QString();
        QTest::newRow("balise, champs inutiles") << QStringLiteral("BalDroite") << champs(grand, grand, grand) << QString();
    }

    void refus()
    {
        QFETCH(QString, nom);
        QFETCH(ChampsItem, champs);
        QFETCH(QString, champRefuse);

        const Depot d = calculerDepot(nom, 100, 100, champs, 4140, 0);
        if (champRefuse.isEmpty()) {
            QVERIFY2(d.refus.isEmpty(), qPrintable(d.refus));
            QVERIFY(d.forme && d.element);
        } else {
            // Looks for the field's name only, so the wording around it can change without
            // breaking the test.
            QVERIFY(d.refus.contains(champRefuse));
            QVERIFY(!d.forme && !d.element);
        }
    }

    void fenetreTropLarge()
    {
        // Only the right beacon reads the window's width.
        const Depot d = calculerDepot(QStringLiteral("BalDroite"), 0, 0, ChampsItem{}, 40000, 0);
        // 40000 exceeds the signed 16-bit maximum of 32767, although 40000 / 20 = 2000 would fit
        // as an element position.
        QVERIFY(!d.refus.isEmpty() && !d.forme && !d.element);
        QVERIFY(calculerDepot(QStringLiteral("BalGauche"), 0, 0, ChampsItem{}, 40000, 0).element);
    }

    void couleurs_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("couleur");
        // Red is in the lowest byte, green in the next and blue in the third: 32768 is 128 * 256,
        // and 16711680 is 255 * 65536.
        QTest::newRow("Rouge") << QStringLiteral("Rouge") << 255;
        QTest::newRow("Vert") << QStringLiteral("Vert") << 32768;
        QTest::newRow("Bleu") << QStringLiteral("Bleu") << 16711680;
        QTest::newRow("Noir") << QStringLiteral("Noir") << 0;
        QTest::newRow("Blanc") << QStringLiteral("Blanc") << 16777215;
        // Text that is not exactly a known name gives 0, the same value as Noir, so the result
        // alone cannot tell the two apart.
        QTest::newRow("rien") << QString() << 0;
        QTest::newRow("casse differente") << QStringLiteral("rouge") << 0;
        QTest::newRow("partie du nom") << QStringLiteral("Roug") << 0;
    }

    void couleurs()
    {
        QFETCH(QString, texte);
        QFETCH(int, couleur);
        QCOMPARE(couleurNommee(texte), couleur);
    }

    void tailleAire_data()
    {
        QTest::addColumn<QString>("largeur");
        QTest::addColumn<QString>("longueur");
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");   // -1: refused
        // Unlike the item sizes, an empty field stays 0 here and is not replaced by 20.
        QTest::newRow("champs vides") << QString() << QString() << 0 << 0;
        QTest::newRow("table par defaut") << QStringLiteral("200") << QStringLiteral("320") << 4000 << 6400;
        QTest::newRow("limite") << QStringLiteral("1638") << QStringLiteral("1638") << 32760 << 32760;
        QTest::newRow("largeur trop grande") << QStringLiteral("1639") << QStringLiteral("10") << -1 << -1;
        QTest::newRow("longueur trop grande") << QStringLiteral("10") << QStringLiteral("40000") << -1 << -1;
        // A negative area size is refused, whereas a negative item length is accepted.
        QTest::newRow("negative") << QStringLiteral("-1") << QStringLiteral("10") << -1 << -1;
    }

    void tailleAire()
    {
        QFETCH(QString, largeur);
        QFETCH(QString, longueur);
        QFETCH(int, W);
        QFETCH(int, H);
        const TailleAire t = calculerTailleAire(largeur, longueur);
        // H alone marks a refused row; the W and H computed for it are not checked.
        if (H < 0) {
            QVERIFY(!t.refus.isEmpty());
        } else {
            QVERIFY(t.refus.isEmpty());
            QCOMPARE(int(t.W), W);
            QCOMPARE(int(t.H), H);
        }
    }
};

// Runs the tests without creating an application object, so the tested functions must not need
// one. The moc include has to stay below, because a Q_OBJECT class defined in a .cpp file gets its
// meta-object code from it.
QTEST_APPLESS_MAIN(TestDepotItem)
#include "test_depot_item.moc"
