// The quarter turn of the table model and of the robots' poses, and the
// "Table horizontale" box that applies it, at start-up too.

#include "files/fichier_texte.h"
#include "files/parametres.h"
#include "panel/foption_window.h"
#include "panel/sim1_window.h"
#include "play_area/orientation_table.h"
#include "support/controles_fenetre.h"
#include "support/programme_fenetres.h"

#include <QDir>
#include <QtTest>

using namespace vel;
using namespace vel::test;

namespace {

/// Every element of the model, flattened, to compare two models exactly.
QList<int> elements(const ModeleTable &m)
{
    // The counts go first, so two models that hold different numbers of elements can't compare
    // equal. The loops start at 1 because the first element of each array is at index 1, and a
    // rectangle's type is added as its character code so that the list stays one of integers. The
    // beacons and the title are left out, so they need checks of their own.
    QList<int> v{m.largeur, m.longueur, m.nb_rectangles, m.nb_disques, m.nb_lignes, m.nb_zones, m.nb_ellipses};
    for (int i = 1; i <= m.nb_rectangles; ++i)
        v << m.rect[i].x1 << m.rect[i].y1 << m.rect[i].x2 << m.rect[i].y2 << m.rect[i].type.unicode();
    for (int i = 1; i <= m.nb_disques; ++i)
        v << m.disque[i].x << m.disque[i].y << m.disque[i].r;
    for (int i = 1; i <= m.nb_lignes; ++i)
        v << m.ligne[i].x1 << m.ligne[i].y1 << m.ligne[i].x2 << m.ligne[i].y2;
    for (int i = 1; i <= m.nb_zones; ++i)
        v << m.zone[i].x1 << m.zone[i].y1 << m.zone[i].x2 << m.zone[i].y2;
    for (int i = 1; i <= m.nb_ellipses; ++i)
        v << m.ellipse[i].x1 << m.ellipse[i].y1 << m.ellipse[i].x2 << m.ellipse[i].y2;
    return v;
}

QList<int> rect(const ModeleTable &m, int i) { return {m.rect[i].x1, m.rect[i].y1, m.rect[i].x2, m.rect[i].y2}; }

// The order of these records fixes the indices used below: L and O become rectangles 1 and 2, DC
// and DR zones 1 and 2, Y and PB discs 1 and 2. Inserting a record shifts the later ones of its
// kind.
const QStringList TableComplete{
    QStringLiteral("M,Titre"),           QStringLiteral("L , 0, 19, 200, 21"), QStringLiteral("O, 10, 30, 50, 70"),
    QStringLiteral("LN, 0, 0, 10, 20"),  QStringLiteral("DC, 5, 6, 40, 60"),    QStringLiteral("DR, 100, 160, 20"),
    QStringLiteral("LE, 20, 30, 80, 50"), QStringLiteral("Y, 30, 40, 5"),       QStringLiteral("PB, -10, 400, 3"),
    QStringLiteral("T, 0, 0, 200, 320")};

} // namespace

// Qt Test runs each private slot as a separate test, and each one builds its own simulator or
// window, so a turn made in one can't leak into the next.
class TestOrientationTable : public QObject {
    Q_OBJECT
private slots:
    void quartDeTour()
    {
        Banc b;
        b.ecrire(QStringLiteral("Defaut Table.ini"), TableComplete);
        b.sim->LoadTable();
        QVERIFY(b.messages.textes.isEmpty());
        Simulateur &s = *b.sim;
        // A reference, so m shows the simulator's table after every turn below, while avant is a
        // copy that keeps the state as loaded.
        const ModeleTable &m = s.modele();
        const QList<int> avant = elements(m);
        const float baliseX = m.BaliseDroite.x, baliseY = m.BaliseDroite.y;

        s.horizontal();
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QList<int>{m.largeur, m.longueur}), (QList<int>{320, 200}));
        QCOMPARE(rect(m, 1), (QList<int>{19, 0, 21, 200}));
        // A point (x, y) goes to (y, 200 - x), and the corners are then put back in ascending
        // order: x 10 to 50 becomes y 150 to 190.
        QCOMPARE(rect(m, 2), (QList<int>{30, 150, 70, 190}));
        // A line keeps its first end first, so its y runs down from 200 to 190 instead of being
        // sorted like a rectangle's.
        QCOMPARE((QList<int>{m.ligne[1].x1, m.ligne[1].y1, m.ligne[1].x2, m.ligne[1].y2}), (QList<int>{0, 200, 20, 190}));
        QCOMPARE((QList<int>{m.zone[1].x1, m.zone[1].y1, m.zone[1].x2, m.zone[1].y2}), (QList<int>{6, 160, 60, 195}));
        // This zone is a centre with a radius: only (100, 160) turns, while the radius 20 and the
        // -1 after it stay put.
        QCOMPARE((QList<int>{m.zone[2].x1, m.zone[2].y1, m.zone[2].x2, m.zone[2].y2}), (QList<int>{160, 100, 20, -1}));
        QCOMPARE((QList<int>{m.ellipse[1].x1, m.ellipse[1].y1, m.ellipse[1].x2, m.ellipse[1].y2}),
                 (QList<int>{30, 120, 50, 180}));
        QCOMPARE((QList<int>{m.disque[1].x, m.disque[1].y, m.disque[1].r}), (QList<int>{40, 170, 5}));
        // Points off the table turn by the same rule, without clamping: 200 - (-10) gives 210.
        QCOMPARE((QList<int>{m.disque[2].x, m.disque[2].y}), (QList<int>{400, 210}));
        // The beacons and the title stay as read.
        QCOMPARE(m.BaliseDroite.x, baliseX);
        QCOMPARE(m.BaliseDroite.y, baliseY);
        QCOMPARE(m.titre, QStringLiteral("\r\nTitre"));

        s.vertical();
        QCOMPARE(elements(m), avant);

        // Twice: a half turn.
        s.horizontal();
        s.horizontal();
        QCOMPARE((QList<int>{m.largeur, m.longueur}), (QList<int>{200, 320}));
        // The second turn works on the swapped size, so y 19 to 21 ends up as 320 - 21 = 299 to
        // 320 - 19 = 301.
        QCOMPARE(rect(m, 1), (QList<int>{0, 299, 200, 301}));
        QCOMPARE((QList<int>{m.disque[1].x, m.disque[1].y}), (QList<int>{170, 280}));
        s.vertical();
        s.vertical();
        QCOMPARE(elements(m), avant);
    }

    void robots()
    {
        // Poses between whole numbers, which no file gives: the turn itself,
        // on the groups it works on.
        Banc b;
        // Called for the table size alone; the groups are then copied, so the turns below leave
        // the simulator itself as it was.
        b.sim->Init_Table_Old();   // 200 x 320
        ModeleTable m = b.sim->modele();
        DonneesRobots r = b.sim->robots();
        EtatRobots e = b.sim->etat();
        // Two distant indices, so that a turn reaching only the first robot fails.
        for (int i : {1, 9}) {
            r.x_init[i] = 10.4f;
            r.y_init[i] = 20.6f;
            r.angle_init[i] = 0;
            e.X_Robot[i] = 50.5f;
            e.Y_Robot[i] = 60.25f;
            e.A_Robot[i] = 30;
        }
        tournerHorizontal(m, r, e);
        for (int i : {1, 9}) {
            // Only the coordinate being mirrored is rounded: y 20.6 passes to x unchanged, while x
            // 10.4 gives 200 - 10 = 190.
            QCOMPARE((QList<float>{r.x_init[i], r.y_init[i], r.angle_init[i]}), (QList<float>{20.6f, 190, -90}));
            // 50.5 rounds to the even 50.
            QCOMPARE((QList<float>{e.X_Robot[i], e.Y_Robot[i], e.A_Robot[i]}), (QList<float>{60.25f, 150, -60}));
        }
        tournerVertical(m, r, e);
        for (int i : {1, 9}) {
            // The way back rounds the other coordinate, 20.6 to 21, so a pose with fractions isn't
            // restored exactly, unlike the whole-number table above.
            QCOMPARE((QList<float>{r.x_init[i], r.y_init[i], r.angle_init[i]}), (QList<float>{10, 21, 0}));
            QCOMPARE((QList<float>{e.X_Robot[i], e.Y_Robot[i], e.A_Robot[i]}), (QList<float>{50, 60, 30}));
        }
    }

    void caseTableHorizontale()
    {
        ProgrammeFenetres programme;
        const MessagesEnregistres &messages = programme.messages;
        // A saved horizontal option turns the table at start-up.
        QVERIFY(programme.ecrire(QStringLiteral("Velmora.ini"),
                                 parametresSauves(QStringLiteral("Defaut"), 1, 0, QStringLiteral("1"), 1)));
        Sim1 &fenetre = *programme.fenetre;
        fenetre.Form_Load();
        Simulateur &s = fenetre.sim();
        FOption &p = fenetre.panneau();
        QCOMPARE(messages.textes, QStringList());
        QVERIFY(controle<QCheckBox>(p, "Check3")->isChecked());
        QVERIFY(s.reglages().Option_Horizontal);
        QCOMPARE((QList<int>{s.modele().largeur, s.modele().longueur}), (QList<int>{320, 200}));
        QCOMPARE(rect(s.modele(), 1), (QList<int>{19, 0, 21, 200}));
        // The surface is laid out for the turned table: wider than high.
        QVERIFY(s.surface().taille().width() > s.surface().taille().height());
        QVERIFY(!p.optionsModifiees());

        // Unticking goes through the box's own signal, as a user's click would, and must turn the
        // loaded table back.
        controle<QCheckBox>(p, "Check3")->setChecked(false);
        QVERIFY(!s.reglages().Option_Horizontal);
        QCOMPARE((QList<int>{s.modele().largeur, s.modele().longueur}), (QList<int>{200, 320}));
        QCOMPARE(rect(s.modele(), 1), (QList<int>{0, 19, 200, 21}));
        QVERIFY(s.surface().taille().width() < s.surface().taille().height());
        QVERIFY(p.optionsModifiees());
        // "Affichage rapide" is ticked: persistent drawing is off again, and
        // the persistent image holds the redrawn table.
        QVERIFY(!s.surface().persistance());
        // The point lies 2.5 units below the middle of the bottom edge, just outside the table. It
        // is converted after the turn back, so it follows the upright layout, and the mask drops
        // the alpha byte before the colours are compared.
        const QPointF bord = s.surface().versPixels(100, -2.5);
        QCOMPARE(s.surface().imagePersistante().pixel(bord.toPoint()) & 0xFFFFFF, QRgb(0xFF0000));
    }
};

// This macro creates a full QApplication, which the widgets of the window test require.
QTEST_MAIN(TestOrientationTable)
#include "test_orientation_table.moc"
