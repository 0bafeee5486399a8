// The debugger's windows after a load, a failed reload and a run driven by
// hand: the timeline back at 0, the old lines gone, the Journal's count of
// warnings, and the Déplacements window's rows whole and named.

#include "panel/chronologie_window.h"
#include "panel/controle_course_window.h"
#include "panel/deplacements_window.h"
#include "panel/journal_window.h"
#include "support/controles_fenetre.h"
#include "support/programme_fenetres.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

using namespace vel;
using namespace vel::test;

// Each test builds its own ProgrammeFenetres, so a run, a ghost or an edited file in one test does
// not reach the next. The one thing they share is reglages, which init() empties before each test.
// Most checks compare with a value read earlier in the same test, such as a pixel count or a
// number of warnings, rather than with a fixed figure.
class TestCorrectifsDebogueur : public QObject {
    Q_OBJECT
private slots:
    // Runs once; when it fails, QtTest runs none of the tests.
    void initTestCase() { QVERIFY(reglages.preparer()); }
    void init() { reglages.vider(); }
    void chargerRepartDeZero();
    void compteApresRechargementManque();
    void lignesEntieresEtNommees();
    void robotPiloteALaMain();

private:
    ReglagesDeTest reglages;
};

namespace {
BarreTemps &barre(ProgrammeFenetres &p) { return p.panneau().barreTemps(); }

// Edits the file in place and replaces each occurrence of avant. It returns false when the file
// does not open, when avant is not in it or when the write falls short, so a QVERIFY around the
// call proves that the edit took place.
bool remplacer(ProgrammeFenetres &p, const QString &nom, const QByteArray &avant, const QByteArray &apres)
{
    QFile f(p.configuration(nom));
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray octets = f.readAll();
    if (!octets.contains(avant))
        return false;
    octets.replace(avant, apres);
    // Emptied before the write, so that a shorter text leaves no tail of the old one. The edit
    // made below keeps the length ("Recule,160" to "Recule,abc"), but the helper does not count on
    // it.
    f.resize(0);
    f.seek(0);
    // The bytes may still be in QFile's buffer here. They reach the disk when f is destroyed on
    // return, before the caller asks for the reload.
    return f.write(octets) == octets.size();
}
/// The pixels of the picture in robot 1's path colour.
int pixelsTrace(Simulateur &s)
{
    const QImage image = s.surface().imageAffichee();
    // The colour must match exactly: a blended or paler pixel is not counted.
    const QColor trace = versQColor(couleurTrace(1));
    int vus = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            vus += image.pixelColor(x, y) == trace;
    return vus;
}
} // namespace

void TestCorrectifsDebogueur::chargerRepartDeZero()
{
    ProgrammeFenetres p;
    p.fenetre->Form_Load();
    Simulateur &s = p.sim();
    BarreTemps &b = barre(p);
    // Counted before "Tracer" is checked. The count is not taken to be zero, so the later checks
    // compare with this number.
    const int auDepart = pixelsTrace(s);
    controle<QCheckBox>(p.panneau().course(), "Tracer")->setChecked(true);
    controle<QPushButton>(p.panneau(), "Command1")->click();
    jouer(s, 5000);
    QVERIFY(pixelsTrace(s) > auDepart);
    controle<QSlider>(b, "chronologie")->setValue(5000);
    QVERIFY(!p.fenetre->suivi().traces().vide());
    // A ghost kept by a reload goes too on a load.
    p.fenetre->suivi().garderFantome();
    // This check and the ones on the traces before it make sure there is something to clear;
    // without them the emptiness checks after the load would prove nothing.
    QVERIFY(!p.fenetre->suivi().fantome().empty());

    // What "Charger" does once the project is chosen.
    QVERIFY(s.chargerProjet());
    // The simulator reads the project first and the time bar is told afterwards; the checks below
    // look at the state after both calls.
    b.projetCharge();
    QCOMPARE(s.course().Temps_Ecoule, 0);
    QCOMPARE(controle<QSlider>(b, "chronologie")->value(), 0);
    QVERIFY(controle<QLabel>(b, "Temps")->text().startsWith(texteSecondes(0)));
    QVERIFY(p.fenetre->suivi().traces().vide());
    QVERIFY(p.fenetre->suivi().fantome().empty());
    // Nothing of the old lines on the picture: it is the one of a fresh start.
    QCOMPARE(pixelsTrace(s), auDepart);
    // One tick from 0 gives 1, which shows that the simulation itself went back to the start and
    // not just the slider.
    controle<QPushButton>(b, "TickSuivant")->click();
    QCOMPARE(s.course().Temps_Ecoule, 1);
}

void TestCorrectifsDebogueur::compteApresRechargementManque()
{
    Journal j;
    j.ajouter(QStringLiteral("a"), 1);
    // Two warnings and one note: nombre() counts all three entries, nombreAvertissements() and the
    // label count two.
    j.ajouter(QStringLiteral("b"), 2, 1);
    j.ajouterNote(QStringLiteral("Rechargement impossible : x"));
    QCOMPARE(j.nombre(), 3);
    QCOMPARE(j.nombreAvertissements(), 2);
    QCOMPARE(controle<QLabel>(j, "Compte")->text(), QStringLiteral("2 avertissements"));
    j.vider();
    // After vider() a note alone is an entry, yet the label still says there is no warning.
    j.ajouterNote(QStringLiteral("n"));
    QCOMPARE(controle<QLabel>(j, "Compte")->text(), QStringLiteral("Aucun avertissement"));

    // On the panel: a reload that fails is shown, not counted as a warning.
    ProgrammeFenetres p;
    p.fenetre->Form_Load();
    Simulateur &s = p.sim();
    BarreTemps &b = barre(p);
    ControleCourse &c = p.panneau().course();
    controle<QScrollBar>(p.panneau(), "VScroll1")->setValue(9);
    controle<QPushButton>(p.panneau(), "Command1")->click();
    jouer(s, 3000);
    controle<QSlider>(b, "chronologie")->setValue(3000);
    Journal &journal = p.fenetre->journal();
    // Read rather than assumed to be 0, since the run of nine robots may have logged warnings of
    // its own.
    const int avant = journal.nombreAvertissements();
    QCOMPARE(controle<QPushButton>(c, "BoutonJournal")->text(), QStringLiteral("Journal (%1)").arg(avant));
    QVERIFY(remplacer(p, QStringLiteral("Defaut Trajet1.ini"), "Recule,160", "Recule,abc"));
    // Called directly because "Recharger" is not checked in this test; the new entry can then be
    // checked at once, without waiting.
    b.fichiersChanges();
    QCOMPARE(journal.nombre(), avant + 1);
    QVERIFY(journal.lignes().last().startsWith(QStringLiteral("Rechargement impossible")));
    QCOMPARE(journal.nombreAvertissements(), avant);
    QCOMPARE(controle<QPushButton>(c, "BoutonJournal")->text(), QStringLiteral("Journal (%1)").arg(avant));
    controle<QPushButton>(b, "TickSuivant")->click();
    // The count is read again instead of using avant: a step may log warnings, and the label has
    // to follow.
    QCOMPARE(controle<QPushButton>(c, "BoutonJournal")->text(), QStringLiteral("Journal (%1)").arg(journal.nombreAvertissements()));
}

void TestCorrectifsDebogueur::lignesEntieresEtNommees()
{
    ProgrammeFenetres p;
    p.fenetre->Form_Load();
    BarreTemps &b = barre(p);
    controle<QScrollBar>(p.panneau(), "VScroll1")->setValue(9);
    controle<QPushButton>(p.panneau(), "Command1")->click();
    controle<QPushButton>(b, "BoutonDeplacements")->click();
    Deplacements *d = b.fenetreDeplacements();
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->nombreListes(), 9);
    for (int i = 1; i <= 9; ++i) {
        QListWidget *l = d->liste(i);
        QVERIFY(l->count() > 0);
        // The widest text is measured with the list's own font, then compared with the viewport,
        // which leaves out the frame and any scroll bar.
        int large = 0;
        for (int k = 0; k < l->count(); ++k)
            large = std::max(large, l->fontMetrics().horizontalAdvance(l->item(k)->text()));
        // Every row whole, the time and its unit included.
        QVERIFY2(l->viewport()->width() >= large, qPrintable(QStringLiteral("robot %1: %2 < %3")
                                                                  .arg(i).arg(l->viewport()->width()).arg(large)));
        QVERIFY(d->fin(i)->width() >= d->fin(i)->sizeHint().width());
        const auto noms = d->findChildren<QLabel *>();
        QVERIFY(std::any_of(noms.begin(), noms.end(), [&](const QLabel *e) {
            return !e->pixmap().isNull() && e->accessibleName() == QStringLiteral("Couleur du robot %1").arg(i);
        }));
    }
    QVERIFY(d->largeurUtile() <= d->tailleVoulue().width());
}

void TestCorrectifsDebogueur::robotPiloteALaMain()
{
    ProgrammeFenetres p;
    p.fenetre->Form_Load();
    Simulateur &s = p.sim();
    BarreTemps &b = barre(p);
    controle<QScrollBar>(p.panneau(), "VScroll1")->setValue(2);
    controle<QPushButton>(p.panneau(), "Command1")->click();
    controle<QPushButton>(b, "BoutonDeplacements")->click();
    Deplacements *d = b.fenetreDeplacements();
    // Command1 starts and stops in turn: this second click ends the run, so that the move by hand
    // below does not land in a run playing the files.
    controle<QPushButton>(p.panneau(), "Command1")->click();
    s.tele_set_xya(1, 100, 30, 0);
    // The time bar and the lists change a little later, so the test lets events run, for 2 seconds
    // at most, until they do.
    QVERIFY(QTest::qWaitFor([&] { return !controle<QSlider>(b, "chronologie")->isEnabled(); }, 2000));
    QVERIFY(QTest::qWaitFor([&] { return d->liste(1)->count() == 1; }, 2000));
    QCOMPARE(d->liste(1)->item(0)->text(), QStringLiteral("pilotée à la main"));
    // The files are not played: no move is marked as under way.
    QCOMPARE(d->liste(2)->currentRow(), -1);
    // The list does have a row 0, the text checked above, but it is not the current one: -1 is
    // Qt's value for no current row.
    QCOMPARE(d->liste(1)->currentRow(), -1);
    s.arreterCourse();
}

// The moc file is included below because the Q_OBJECT class is declared in this .cpp and not in a
// header.
QTEST_MAIN(TestCorrectifsDebogueur)
#include "test_correctifs_debogueur.moc"
