// The simulator's window shows the run at most once a screen frame, on the
// offscreen platform: the table's changes gather until shown, and the
// frame the last ticks left waiting comes without another tick, or at once
// when the run pauses.

#include "panel/controle_course_window.h"
#include "panel/foption_window.h"
#include "panel/sim1_window.h"
#include "ui/garde_modale.h"
#include "ui/qt_widgets.h"

#include "support/controles_fenetre.h"
#include "support/programme_fenetres.h"

#include <QPaintEvent>
#include <QPushButton>
#include <QTest>

using namespace vel;
using namespace vel::test;

namespace {

/// The union of what a widget was asked to paint.
class Peintures : public QObject {
public:
    explicit Peintures(QWidget &w) { w.installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(e)->region();
        return false;
    }
};

} // namespace

class TestImagesFenetre : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(reglages.preparer()); }
    void init() { reglages.vider(); }
    void changementsRassembles();
    void imageEnAttenteMontree();

private:
    ReglagesDeTest reglages;
};

// Two ticks' drawings far apart, held: nothing is painted until shown, then
// both at once; a drawing not held is painted as it comes.
void TestImagesFenetre::changementsRassembles()
{
    SurfaceDessin surface;
    surface.redimensionner(QSize(300, 300), Qt::white);
    surface.fixerEchelle(0, 0, 300, 300);
    PictureBox boite(surface);
    boite.setFixedSize(surface.taille());
    boite.show();
    QVERIFY(QTest::qWaitForWindowExposed(&boite));
    surface.accesDirect().modifiees.vider();
    surface.terminer();
    Peintures peint(boite);
    QTest::qWait(50);

    const auto dessiner = [&](int x, int y) {
        surface.rectanglePlein(x, y, x + 10, y + 10, couleurs::Bleu);
        // As a tick's owner of the image does once it wrote back.
        surface.accesDirect().modifiees.vider();
        surface.terminer();
        return surface.boitePixels(x, y, x + 10, y + 10);
    };
    boite.retenirChangements(true);
    const QRect a = dessiner(10, 10);
    const QRect b = dessiner(250, 250);
    boite.retenirChangements(false);
    peint.region = QRegion();
    QTest::qWait(100);
    QVERIFY(peint.region.isEmpty());

    boite.montrerChangements();
    QTRY_VERIFY((QRegion(a) - peint.region).isEmpty());
    QVERIFY((QRegion(b) - peint.region).isEmpty());

    peint.region = QRegion();
    const QRect c = dessiner(150, 40);
    QTRY_VERIFY((QRegion(c) - peint.region).isEmpty());
    QVERIFY(!peint.region.intersects(a));
}

// On the real timer, some intervals leave their frame for later: under a
// modal window no tick runs, and that frame still comes; a pause shows it
// at once. Several moments, as an interval may have painted its own.
void TestImagesFenetre::imageEnAttenteMontree()
{
    ProgrammeFenetres programme;
    Sim1 &fenetre = *programme.fenetre;
    fenetre.Form_Load();
    FOption &panneau = fenetre.panneau();
    Simulateur &s = fenetre.sim();
    auto *mess = controle<QLabel>(fenetre, "Mess");
    auto *info = controle<QLabel>(fenetre, "Info");
    auto *pause = controle<QPushButton>(panneau.course(), "Pause");
    controle<QPushButton>(panneau, "Command1")->click();
    for (int i = 0; i < 8; ++i) {
        const qint32 t = s.course().Temps_Ecoule;
        QVERIFY(QTest::qWaitFor([&] { return s.course().Temps_Ecoule >= t + 3; }, 5000));
        if (i % 2 == 0) {
            const GardeModale garde;
            QTRY_COMPARE_WITH_TIMEOUT(mess->text(), s.legendes().Mess, 1000);
            QCOMPARE(info->text(), s.legendes().Info);
        } else {
            pause->click();
            QCOMPARE(mess->text(), s.legendes().Mess);
            QCOMPARE(info->text(), s.legendes().Info);
            pause->click();
        }
    }
    QVERIFY(mess->text().contains(QStringLiteral(" s ")));
    controle<QPushButton>(panneau, "Command1")->click();
    QCOMPARE(mess->text(), s.legendes().Mess);
    QCOMPARE(programme.messages.textes, QStringList());
}

QTEST_MAIN(TestImagesFenetre)
#include "test_images_fenetre.moc"
