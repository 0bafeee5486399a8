// The table file loader: records, extent, failures with their line
// numbers, the fallback, capacities, beacons and the title.

#include "files/chargeur_table.h"
#include "support/stand_ins.h"

#include <QFile>
#include <QtTest>

using namespace vel;
using namespace vel::test;

namespace {

// Writes small table files, has a simulator load them with LoadTable, and compares the model and
// the message shown with what is expected. Tests build their own Banc, so no state passes between
// them; inside one Banc, though, messages pile up and must be cleared before a second load is
// judged. A load that fails still leaves a usable model: the 200 x 320 fallback without
// rectangles, with the other lists kept as far as they were read. The data-driven test covers
// counts and failing lines, and the later ones cover stored coordinates, beacons and titles.
const QString NomTable = QStringLiteral("Defaut Table.ini");

// Summary of a loaded model, filled by position in the data rows: {200, 21, 1, 0, 0, 0, 0} means
// 200 wide, 21 long and one rectangle. Changing the field order silently changes the meaning of
// each row.
struct Compte {
    int largeur, longueur, rectangles, disques, lignes, zones, ellipses;
    bool operator==(const Compte &) const = default;
};

Compte compter(const ModeleTable &m)
{
    return {m.largeur, m.longueur, m.nb_rectangles, m.nb_disques, m.nb_lignes, m.nb_zones, m.nb_ellipses};
}

QStringList repete(const QString &ligne, int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << ligne;
    return l;
}

} // namespace

// Lets a test data column hold a Compte. The macro specialises a Qt template, so it has to stand
// at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Compte)

class TestChargeurTable : public QObject {
    Q_OBJECT

    /// Writes the table file, loads it and returns the message shown (empty
    /// when none).
    QString charger(Banc &b, const QStringList &lignes)
    {
        b.ecrire(NomTable, lignes);
        b.sim->LoadTable();
        // Joining with a bar makes two messages differ from one expected text, so an extra message
        // fails the comparison too.
        return b.messages.textes.isEmpty() ? QString() : b.messages.textes.join(u'|');
    }

private slots:
    void tableParDefaut()
    {
        Banc b;
        b.sim->Installe();
        b.sim->LoadTable();
        QVERIFY(b.messages.textes.isEmpty());
        const ModeleTable &m = b.sim->modele();
        // The fallback table is also 200 x 320, so the 13 rectangles are what shows that the file
        // was really read.
        QCOMPARE(compter(m), (Compte{200, 320, 13, 0, 0, 0, 0}));
        for (int i = 1; i <= 13; ++i)
            QCOMPARE(m.rect[i].type, QChar(u'L'));
        QCOMPARE(m.titre, QStringLiteral("\r\n\r\n\r\nFichier de configuration par défaut"));
        QCOMPARE(b.vue.legendes, 1);   // the window shows the new title
    }

    // Failing lines are counted from 1, with comments and blank lines included. Reading stops at
    // the first failure, so each failing row names one line only.
    void enregistrements_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<int>("ligneEchec");   // 0: no failure expected
        QTest::addColumn<Compte>("attendu");

        // Successes.
        QTest::newRow("un rectangle, cles en minuscules et espaces")
            << QStringList{QStringLiteral("# commentaire"), QString(), QStringLiteral(" l , 0, 19, 200, 21  # bande")}
            << 0 << Compte{200, 21, 1, 0, 0, 0, 0};
        // An accented letter does not make a line count as a record, so the first line is skipped
        // and the extent comes from the second alone.
        QTest::newRow("ligne sans lettre ni chiffre ignoree")
            << QStringList{QStringLiteral("é,,,"), QStringLiteral("O,0,0,10,10")} << 0 << Compte{10, 10, 1, 0, 0, 0, 0};
        // Discs may lie outside the table and play no part in its extent: 50 x 60 comes from the V
        // rectangle.
        QTest::newRow("disque negatif accepte, sans etendre")
            << QStringList{QStringLiteral("PB, -10, -10, 5"), QStringLiteral("V,0,0,50,60")} << 0
            << Compte{50, 60, 1, 1, 0, 0, 0};
        // The extent is the largest value on each axis taken separately: 250 from the line, 320
        // from the rectangle.
        QTest::newRow("LN etend la largeur")
            << QStringList{QStringLiteral("LN, 0, 0, 250, 10"), QStringLiteral("T,0,0,200,320")} << 0
            << Compte{250, 320, 1, 0, 1, 0, 0};
        // Only the centre counts, giving 100 x 160 and not 120 x 180. It also shows that a zone
        // alone is enough for a valid extent, without a rectangle.
        QTest::newRow("DR etend sans le rayon")
            << QStringList{QStringLiteral("DR, 100, 160, 20")} << 0 << Compte{100, 160, 0, 0, 0, 1, 0};
        QTest::newRow("DC et LE ordonnes")
            << QStringList{QStringLiteral("DC, 30, 40, 10, 20"), QStringLiteral("LE, 80, 90, 60, 70")} << 0
            << Compte{80, 90, 0, 0, 0, 1, 1};
        // Halves round to the even neighbour: 2.5 gives a width of 2, where rounding up would give
        // 3, and 3.5 gives a length of 4.
        QTest::newRow("valeurs decimales arrondies")
            << QStringList{QStringLiteral("U, 0.5, 1.5, 2.5, 3.5")} << 0 << Compte{2, 4, 1, 0, 0, 0, 0};

        // Failures: the model after the fallback (200 x 320, no rectangles,
        // the other lists as read before the failure).
        QTest::newRow("ligne sans virgule") << QStringList{QStringLiteral("L,0,0,5,5"), QStringLiteral("L 0 0 5 5")} << 2
                                            << Compte{200, 320, 0, 0, 0, 0, 0};
        QTest::newRow("trois champs pour un rectangle")
            << QStringList{QStringLiteral("L , 0, 19, 200")} << 1 << Compte{200, 320, 0, 0, 0, 0, 0};
        QTest::newRow("champ en trop pour un disque")
            << QStringList{QStringLiteral("PB, 1, 2, 3, 4")} << 1 << Compte{200, 320, 0, 0, 0, 0, 0};
        QTest::newRow("champ vide") << QStringList{QStringLiteral("L, 0, , 5, 5")} << 1 << Compte{200, 320, 0, 0, 0, 0, 0};
        QTest::newRow("champ non numerique")
            << QStringList{QStringLiteral("PN, 1, 2, 3"), QStringLiteral("L, 0, a, 5, 5")} << 2
            << Compte{200, 320, 0, 1, 0, 0, 0};
        QTest::newRow("hors 16 bits") << QStringList{QStringLiteral("L, 0, 0, 32768, 5")} << 1
                                      << Compte{200, 320, 0, 0, 0, 0, 0};
        // The corners are put in order before the check, so the -1 given as second x becomes the
        // smaller one and the record is refused.
        QTest::newRow("rectangle negatif apres ordre")
            << QStringList{QStringLiteral("L, 5, 5, -1, 10")} << 1 << Compte{200, 320, 0, 0, 0, 0, 0};
        QTest::newRow("LN negatif")
            << QStringList{QStringLiteral("LN, 1, 1, 5, 5"), QStringLiteral("LN, 0, -1, 5, 5")} << 2
            << Compte{200, 320, 0, 0, 1, 0, 0};
        QTest::newRow("DR negatif") << QStringList{QStringLiteral("DR, -1, 5, 3")} << 1 << Compte{200, 320, 0, 0, 0, 0, 0};
        QTest::newRow("cle inconnue")
            << QStringList{QStringLiteral("L,0,0,5,5"), QString(), QStringLiteral("ZZ, 1, 2, 3")} << 3
            << Compte{200, 320, 0, 0, 0, 0, 0};
        QTest::newRow("seulement des disques: etendue vide en fin de fichier")
            << QStringList{QStringLiteral("BJ, 10, 10, 5"), QStringLiteral("BB, 20, 20, 5"), QStringLiteral("# fin")}
            << 3 << Compte{200, 320, 0, 2, 0, 0, 0};
        // The 0 here is the line reported, not the absence of a failure; enregistrements tells the
        // two apart by the empty list.
        QTest::newRow("fichier vide") << QStringList{} << 0 << Compte{200, 320, 0, 0, 0, 0, 0};

        // Full lists: the record past the capacity fails and the count
        // stays at the capacity.
        QTest::newRow("101e rectangle") << repete(QStringLiteral("L,0,0,5,5"), 101) << 101
                                        << Compte{200, 320, 0, 0, 0, 0, 0};
        // The rectangle after the surplus disc is not reached. The 100 discs already stored stay,
        // whereas in the row above the rectangles are emptied by the fallback.
        QTest::newRow("101e disque") << (repete(QStringLiteral("PB,1,1,1"), 101) << QStringLiteral("L,0,0,5,5")) << 101
                                     << Compte{200, 320, 0, 100, 0, 0, 0};
        QTest::newRow("101e ligne") << repete(QStringLiteral("LN,0,0,5,5"), 101) << 101
                                    << Compte{200, 320, 0, 0, 100, 0, 0};
        // DC and DR records share one list: ten DC fill it, so the first DR is already the
        // eleventh zone.
        QTest::newRow("11e zone") << (repete(QStringLiteral("DC,0,0,5,5"), 10) << QStringLiteral("DR,1,1,1")) << 11
                                  << Compte{200, 320, 0, 0, 0, 10, 0};
        QTest::newRow("11e ellipse") << repete(QStringLiteral("LE,0,0,5,5"), 11) << 11
                                     << Compte{200, 320, 0, 0, 0, 0, 10};
    }

    void enregistrements()
    {
        QFETCH(QStringList, lignes);
        QFETCH(int, ligneEchec);
        QFETCH(Compte, attendu);
        Banc b;
        const QString message = charger(b, lignes);
        // An empty file fails at its end, which is line 0.
        const bool echecAttendu = ligneEchec > 0 || lignes.isEmpty();
        // The whole message is compared, path included, so a failure reported at a neighbouring
        // line does not pass.
        if (echecAttendu)
            QCOMPARE(message, QStringLiteral("Erreur lors de la lecture du fichier ") + b.configuration(NomTable)
                                  + QStringLiteral(" Ligne ") + QString::number(ligneEchec));
        else
            QCOMPARE(message, QString());
        QCOMPARE(compter(b.sim->modele()), attendu);
    }

    void fichierAbsent()
    {
        Banc b;
        b.sim->LoadTable();
        QCOMPARE(b.messages.textes, QStringList{QStringLiteral("Erreur lors de la lecture du fichier ")
                                                + b.configuration(NomTable) + QStringLiteral(" Ligne 0")});
        QCOMPARE(compter(b.sim->modele()), (Compte{200, 320, 0, 0, 0, 0, 0}));
    }

    void valeursStockees()
    {
        Banc b;
        // Corners are given in reverse order on purpose, to show which records are sorted when
        // stored. The load must succeed first, since a failure would empty the rectangles checked
        // below.
        QCOMPARE(charger(b, {QStringLiteral("L , 200, 21, 0, 19"), QStringLiteral("DR, 100, 160, 20"),
                             QStringLiteral("DC, 30, 40, 10, 20"), QStringLiteral("LN, 9, 8, 7, 6"),
                             QStringLiteral("LE, 80, 90, 60, 70"), QStringLiteral("y, 1, 2, 3"),
                             QStringLiteral("Y, 4, 5, 6"), QStringLiteral("X, 7, 8, 9")}),
                 QString());
        const ModeleTable &m = b.sim->modele();
        QCOMPARE((QList<int>{m.rect[1].x1, m.rect[1].x2, m.rect[1].y1, m.rect[1].y2}), (QList<int>{0, 200, 19, 21}));
        // A round zone keeps its radius in x2 and has -1 in y2, which sets it apart from a DC
        // zone. Code reading zones must not take these two as a corner.
        QCOMPARE((QList<int>{m.zone[1].x1, m.zone[1].y1, m.zone[1].x2, m.zone[1].y2}), (QList<int>{100, 160, 20, -1}));
        QCOMPARE((QList<int>{m.zone[2].x1, m.zone[2].y1, m.zone[2].x2, m.zone[2].y2}), (QList<int>{10, 20, 30, 40}));
        // A line keeps its ends as written, 9, 8 then 7, 6, unlike the rectangle, the DC zone and
        // the ellipse, whose smaller values come first.
        QCOMPARE((QList<int>{m.ligne[1].x1, m.ligne[1].y1, m.ligne[1].x2, m.ligne[1].y2}), (QList<int>{9, 8, 7, 6}));
        QCOMPARE((QList<int>{m.ellipse[1].x1, m.ellipse[1].y1, m.ellipse[1].x2, m.ellipse[1].y2}),
                 (QList<int>{60, 70, 80, 90}));
        // Two Y records: two discs, the second one's beacon.
        QCOMPARE(m.nb_disques, Entier(3));
        QCOMPARE((QStringList{m.disque[1].type, m.disque[2].type, m.disque[3].type}),
                 (QStringList{QStringLiteral("Y"), QStringLiteral("Y"), QStringLiteral("X")}));
        // Y sets the right beacon and X the left one, each with centre and radius. The lower-case
        // y record counts as Y, so the later Y record replaces its 1, 2, 3 by 4, 5, 6.
        QCOMPARE((QList<float>{m.BaliseDroite.x, m.BaliseDroite.y, m.BaliseDroite.r}), (QList<float>{4, 5, 6}));
        QCOMPARE((QList<float>{m.BaliseGauche.x, m.BaliseGauche.y, m.BaliseGauche.r}), (QList<float>{7, 8, 9}));
    }

    void echecGardeTitreEtBalises()
    {
        Banc b;
        // A first table gives the right beacon, which the failed loading keeps.
        QCOMPARE(charger(b, {QStringLiteral("L, 0, 0, 5, 5"), QStringLiteral("Y, 55, 5, 6")}), QString());
        QCOMPARE(b.sim->modele().BaliseDroite.x, 55.0f);
        charger(b, {QStringLiteral("m,Titre,Sous-titre"), QStringLiteral("X, 7, 8, 9"), QStringLiteral("L, 0, 0, 5, 5"),
                    QStringLiteral("Q,1")});
        const ModeleTable &m = b.sim->modele();
        QCOMPARE(m.titre, QStringLiteral("\r\nTitre\r\nSous-titre"));
        QCOMPARE(m.BaliseDroite.x, 55.0f);
        QCOMPARE(m.BaliseGauche.x, 7.0f);
        // Only the X disc is left: the Y disc of the first load went when the lists were emptied,
        // although the right beacon it set is still there.
        QCOMPARE(m.nb_disques, Entier(1));
        QCOMPARE(m.nb_rectangles, Entier(0));

        // Loading again starts from an empty model and an empty title.
        b.messages.textes.clear();
        // The table has no M record, so a title left over from the failed load would show up in
        // the last check.
        charger(b, {QStringLiteral("L, 0, 0, 5, 5")});
        QCOMPARE(b.messages.textes, QStringList{});
        QCOMPARE(compter(b.sim->modele()), (Compte{5, 5, 1, 0, 0, 0, 0}));
        QCOMPARE(b.sim->modele().titre, QString());
    }

    void titre_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QString>("titre");
        QTest::newRow("virgules") << QStringList{QStringLiteral("M,,,Fichier")} << QStringLiteral("\r\n\r\n\r\nFichier");
        // The cut falls exactly at the hash sign, so the space before it stays in the title.
        QTest::newRow("commentaire coupe")
            << QStringList{QStringLiteral("M,Titre # pas ceci")} << QStringLiteral("\r\nTitre ");
        // The second M record replaces the first instead of adding to it, and the space after its
        // comma is kept.
        QTest::newRow("le dernier gagne")
            << QStringList{QStringLiteral("M,Un"), QStringLiteral("M, Deux")} << QStringLiteral("\r\n Deux");
    }

    void titre()
    {
        QFETCH(QStringList, lignes);
        QFETCH(QString, titre);
        Banc b;
        // The added rectangle gives the table an extent; a file with titles alone would end in a
        // failure.
        charger(b, lignes << QStringLiteral("L,0,0,5,5"));
        QCOMPARE(b.sim->modele().titre, titre);
    }
};

QTEST_GUILESS_MAIN(TestChargeurTable)
#include "test_chargeur_table.moc"
