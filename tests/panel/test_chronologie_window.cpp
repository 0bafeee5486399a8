// The debugger's windows over a real program directory: the timeline seeks
// and pauses, "Reprendre" goes on, the Déplacements window seeks on a
// double click, and a project whose file is edited on disk reloads (or,
// broken, is reported with its line and kept), its old paths left as a
// ghost.

#include "panel/chronologie_window.h"
#include "panel/controle_course_window.h"
#include "panel/deplacements_window.h"
#include "panel/journal_window.h"
#include "simulation/traces_trajets.h"
#include "support/controles_fenetre.h"
#include "support/programme_fenetres.h"

#include <QFile>
#include <QTest>

using namespace vel;
using namespace vel::test;

class TestChronologieWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(reglages.preparer()); }
    void init() { reglages.vider(); }
    void chercherMetEnPause();
    void doubleClicDeplacements();
    void rechargementEtFantome();

private:
    ReglagesDeTest reglages;
};

namespace {
BarreTemps &barre(ProgrammeFenetres &p) { return p.panneau().barreTemps(); }

/// Rewrites a line of a file of Configuration the way editors do: another
/// file written, then renamed over it.
bool remplacerLigne(ProgrammeFenetres &p, const QString &nom, const QByteArray &avant, const QByteArray &apres)
{
    QFile f(p.configuration(nom));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray octets = f.readAll();
    f.close();
    if (!octets.contains(avant))
        return false;
    octets.replace(avant, apres);
    const QString provisoire = p.configuration(nom + QStringLiteral(".tmp"));
    QFile t(provisoire);
    if (!t.open(QIODevice::WriteOnly) || t.write(octets) != octets.size())
        return false;
    t.close();
    QFile::remove(p.configuration(nom));
    return QFile::rename(provisoire, p.configuration(nom));
}
} // namespace

void TestChronologieWindow::chercherMetEnPause()
{
    ProgrammeFenetres p;
    p.fenetre->Form_Load();
    Simulateur &s = p.sim();
    BarreTemps &b = barre(p);
    ControleCourse &c = p.panneau().course();
    for (QWidget *w : b.ordreTabulation())
        QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
    QCOMPARE(controle<QSlider>(b, "chronologie")->accessibleName(), QStringLiteral("Temps du match"));
    QVERIFY(!controle<QCheckBox>(b, "Recharger")->isChecked());
    QVERIFY(p.panneau().frameGeometry().height() <= 768);

    controle<QPushButton>(p.panneau(), "Command1")->click();
    jouer(s, 300);
    QVERIFY(s.Timer().intervalle() != 0);
    // Moving the slider shows that moment and pauses the run.
    controle<QSlider>(b, "chronologie")->setValue(2500);
    QCOMPARE(s.course().Temps_Ecoule, 2500);
    QCOMPARE(s.Timer().intervalle(), 0);
    QVERIFY(controle<QPushButton>(c, "Pause")->isEnabled());
    QCOMPARE(controle<QPushButton>(c, "Pause")->text(), QStringLiteral("Reprendre"));
    QVERIFY(controle<QLabel>(b, "Temps")->text().startsWith(texteSecondes(2500)));
    controle<QPushButton>(b, "TickSuivant")->click();
    QCOMPARE(s.course().Temps_Ecoule, 2501);
    controle<QPushButton>(b, "TickPrecedent")->click();
    controle<QPushButton>(b, "TickPrecedent")->click();
    QCOMPARE(s.course().Temps_Ecoule, 2499);
    // The chosen robot's moves: the next one starts after the moment.
    const ListeDeplacements &l = b.chronologie().deplacements(1);
    controle<QPushButton>(b, "DeplacementSuivant")->click();
    const qint32 suivant = s.course().Temps_Ecoule;
    QVERIFY(suivant > 2499);
    QVERIFY(std::any_of(l.deplacements.begin(), l.deplacements.end(),
                        [&](const Deplacement &d) { return d.debut == suivant; }));
    controle<QPushButton>(b, "DeplacementPrecedent")->click();
    QVERIFY(s.course().Temps_Ecoule < suivant);

    // "Reprendre" goes on from the moment shown.
    const qint32 montre = s.course().Temps_Ecoule;
    controle<QPushButton>(c, "Pause")->click();
    QVERIFY(s.Timer().intervalle() != 0);
    QCOMPARE(controle<QPushButton>(c, "Pause")->text(), QStringLiteral("Pause"));
    s.Timer_Timer();
    QCOMPARE(s.course().Temps_Ecoule, montre + 1);

    // After the end of the match too.
    jouer(s, DureeMatch + 10);
    QCOMPARE(s.Timer().intervalle(), 0);
    QVERIFY(s.legendes().logoAffiche);
    controle<QSlider>(b, "chronologie")->setValue(4000);
    QCOMPARE(s.course().Temps_Ecoule, 4000);
    QVERIFY(!s.legendes().logoAffiche);

    // A run driven by hand has no timeline.
    controle<QPushButton>(p.panneau(), "Command1")->click();
    s.tele_set_xya(1, 100, 30, 0);
    QVERIFY(QTest::qWaitFor([&] { return !controle<QSlider>(b, "chronologie")->isEnabled(); }, 2000));
    QVERIFY(!controle<QPushButton>(b, "TickSuivant")->isEnabled());
    s.arreterCourse();
}

void TestChronologieWindow::doubleClicDeplacements()
{
    ProgrammeFenetres p;
    p.fenetre->Form_Load();
    Simulateur &s = p.sim();
    BarreTemps &b = barre(p);
    controle<QScrollBar>(p.panneau(), "VScroll1")->setValue(2);
    controle<QPushButton>(p.panneau(), "Command1")->click();
    controle<QPushButton>(b, "BoutonDeplacements")->click();
    Deplacements *d = b.fenetreDeplacements();
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->nombreListes(), 2);
    auto *liste = d->findChild<QListWidget *>(QStringLiteral("deplacementsRobot1"));
    QVERIFY(liste);
    QCOMPARE(liste->accessibleName(), QStringLiteral("Déplacements du robot 1"));
    // Lines of the file, as it stands: "Pause, 4000" is line 13.
    QVERIFY(liste->count() > 5);
    QVERIFY(liste->item(3)->text().startsWith(QStringLiteral("L13  PAUSE 4000")));
    QVERIFY(d->fin(1)->text().startsWith(QStringLiteral("non terminée à 90 s")));
    const qint32 debut = liste->item(3)->data(Qt::UserRole).toInt();
    QVERIFY(debut > 0);
    emit liste->itemDoubleClicked(liste->item(3));
    QCOMPARE(s.course().Temps_Ecoule, debut);
    QCOMPARE(s.Timer().intervalle(), 0);
    // The move under way is the one marked.
    QCOMPARE(liste->currentRow(), 3);
    controle<QSlider>(b, "chronologie")->setValue(100);
    QCOMPARE(liste->currentRow(), b.chronologie().deplacements(1).indiceA(100));
    QTest::keyClick(d, Qt::Key_Escape);
    QVERIFY(!d->isVisible());
}

void TestChronologieWindow::rechargementEtFantome()
{
    ProgrammeFenetres p;
    p.fenetre->Form_Load();
    Simulateur &s = p.sim();
    BarreTemps &b = barre(p);
    controle<QCheckBox>(p.panneau().course(), "Tracer")->setChecked(true);
    controle<QCheckBox>(b, "Recharger")->setChecked(true);
    QVERIFY(ControleCourse::reglagesUtilisateur().value(ControleCourse::CleRecharger).toBool());
    controle<QPushButton>(p.panneau(), "Command1")->click();
    jouer(s, 5000);
    controle<QSlider>(b, "chronologie")->setValue(5100);
    // Open, its lists are read again after the reload.
    controle<QPushButton>(b, "BoutonDeplacements")->click();
    const std::vector<TracesTrajets::Pixel> avant = p.fenetre->suivi().traces().pixels();
    QVERIFY(!avant.empty());
    const float xAvant = s.etat().X_Robot[1], yAvant = s.etat().Y_Robot[1];

    // The first move forward made shorter: the robot goes less far.
    QVERIFY(remplacerLigne(p, QStringLiteral("Defaut Trajet1.ini"), "Avance,80\r\nRecule", "Avance,40\r\nRecule"));
    QVERIFY(QTest::qWaitFor([&] { return s.listes().action_p1[1][5] == 40; }, 5000));
    QCOMPARE(s.course().Temps_Ecoule, 5100);
    // Still paused there: "Reprendre" goes on with the new version.
    QCOMPARE(controle<QPushButton>(p.panneau().course(), "Pause")->text(), QStringLiteral("Reprendre"));
    QVERIFY(controle<QPushButton>(p.panneau().course(), "Pause")->isEnabled());
    QVERIFY(b.fenetreDeplacements()->liste(1)->item(4)->text().startsWith(QStringLiteral("L14  AVANCE 40")));
    QVERIFY(s.etat().X_Robot[1] != xAvant || s.etat().Y_Robot[1] != yAvant);
    QVERIFY(p.messages.textes.isEmpty());
    // The ghost is what was traced before, paler.
    const auto &fantome = p.fenetre->suivi().fantome();
    QCOMPARE(fantome.size(), avant.size());
    for (size_t k = 0; k < avant.size(); ++k) {
        QCOMPARE(fantome[k].x, avant[k].x);
        QCOMPARE(fantome[k].couleur, couleurFantome(avant[k].couleur));
    }
    QVERIFY(couleurFantome(couleurTrace(1)) != couleurTrace(1));
    // Where the new path does not go, the picture shows the ghost.
    const auto &nouveau = p.fenetre->suivi().traces().pixels();
    const QImage image = s.surface().imageAffichee();
    // (but where a robot stands over it).
    int seuls = 0, vus = 0;
    for (const TracesTrajets::Pixel &px : fantome)
        if (std::none_of(nouveau.begin(), nouveau.end(),
                         [&](const TracesTrajets::Pixel &n) { return n.x == px.x && n.y == px.y; })) {
            ++seuls;
            vus += image.pixelColor(px.x, px.y) == versQColor(px.couleur);
        }
    QVERIFY(seuls > 0);
    QVERIFY2(vus * 10 >= seuls * 9, qPrintable(QStringLiteral("%1 of %2").arg(vus).arg(seuls)));

    // Broken mid-edit: reported with its line, no box, the project kept.
    QVERIFY(remplacerLigne(p, QStringLiteral("Defaut Trajet1.ini"), "Recule,160", "Recule,abc"));
    Journal &j = p.fenetre->journal();
    QVERIFY(QTest::qWaitFor([&] { return j.nombre() > 0 && j.lignes().last().contains(QStringLiteral("Ligne")); },
                            5000));
    QVERIFY(j.lignes().last().contains(QStringLiteral("Defaut Trajet1.ini")));
    QVERIFY(j.lignes().last().endsWith(QStringLiteral("Ligne 15")));
    QVERIFY(s.legendes().Mess.contains(QStringLiteral("Ligne 15")));
    QVERIFY(p.messages.textes.isEmpty());
    QCOMPARE(s.listes().action_p1[1][5], Entier(40));
    QCOMPARE(s.listes().action_p1[1][6], Entier(160));
    // Mended: loaded again.
    QVERIFY(remplacerLigne(p, QStringLiteral("Defaut Trajet1.ini"), "Recule,abc", "Recule,120"));
    QVERIFY(QTest::qWaitFor([&] { return s.listes().action_p1[1][6] == 120; }, 5000));
    QVERIFY(p.messages.textes.isEmpty());

    // The next start by hand drops the ghost.
    controle<QPushButton>(p.panneau(), "Command1")->click();
    controle<QPushButton>(p.panneau(), "Command1")->click();
    QVERIFY(p.fenetre->suivi().fantome().empty());
}

QTEST_MAIN(TestChronologieWindow)
#include "test_chronologie_window.moc"
