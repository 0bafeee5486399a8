// The run controls on the control panel and the Journal window, on the
// offscreen platform: pause only during a run and never carried into the
// next one, the speed and the traces handed to the core, the journal and
// its count following the warnings of the run.

#include "panel/controle_course_window.h"
#include "panel/foption_window.h"
#include "panel/journal_window.h"
#include "panel/sim1_window.h"
#include "simulation/traces_trajets.h"
#include "support/controles_fenetre.h"
#include "support/programme_fenetres.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vel;
using namespace vel::test;

class TestControleCourseWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(reglages.preparer()); }
    void init() { reglages.vider(); }
    void courseSuivie();
    void choixGardesDUnDemarrageALAutre();
    void legendesSuivent();
    void questionSurTroisLignes();

private:
    ReglagesDeTest reglages;
};

// On the real timer, several ticks an interval: at each frame the status
// lines show the texts the last tick wrote.
void TestControleCourseWindow::legendesSuivent()
{
    ProgrammeFenetres programme;
    Sim1 &fenetre = *programme.fenetre;
    fenetre.Form_Load();
    FOption &panneau = fenetre.panneau();
    Simulateur &s = fenetre.sim();
    controle<QComboBox>(panneau.course(), "Vitesse")->setCurrentIndex(3);
    controle<QPushButton>(panneau, "Command1")->click();
    for (const qint32 temps : {50, 150}) {
        QVERIFY(QTest::qWaitFor([&] { return s.course().Temps_Ecoule >= temps; }, 5000));
        fenetre.montrerImage();
        QCOMPARE(controle<QLabel>(fenetre, "Mess")->text(), s.legendes().Mess);
        QCOMPARE(controle<QLabel>(fenetre, "Info")->text(), s.legendes().Info);
        QVERIFY(controle<QLabel>(fenetre, "Mess")->text().contains(QStringLiteral(" s ")));
    }
    QVERIFY(!controle<QLabel>(fenetre, "Info")->text().isEmpty());
    controle<QPushButton>(panneau, "Command1")->click();
}

// A question written on the status line has line breaks of its own: the
// line grows for them however wide the window is, and the coordinates line
// stays below it.
void TestControleCourseWindow::questionSurTroisLignes()
{
    ProgrammeFenetres programme;
    Sim1 &fenetre = *programme.fenetre;
    fenetre.Form_Load();
    Simulateur &s = fenetre.sim();
    const int uneLigne = controle<QLabel>(fenetre, "Mess")->height();
    s.fixerMess(QStringLiteral("Vous avez modifié le trajet du robot 1") + s.CRLF
                + QStringLiteral("Doit-on le sauvegarder ?") + s.CRLF + QStringLiteral("( Fichier : a"));
    QVERIFY(controle<QLabel>(fenetre, "Mess")->height() >= 3 * controle<QLabel>(fenetre, "Mess")->fontMetrics().lineSpacing());
    QVERIFY(controle<QLabel>(fenetre, "Mess")->height() > uneLigne);
    QVERIFY(controle<QLabel>(fenetre, "Info")->geometry().top() >= controle<QLabel>(fenetre, "Mess")->geometry().bottom());
    QVERIFY(controle<PictureBox>(fenetre, "Table")->geometry().top() >= controle<QLabel>(fenetre, "Info")->geometry().bottom());
}

void TestControleCourseWindow::courseSuivie()
{
    ProgrammeFenetres programme;
    Sim1 &fenetre = *programme.fenetre;
    fenetre.Form_Load();
    FOption &panneau = fenetre.panneau();
    ControleCourse &c = panneau.course();
    Simulateur &s = fenetre.sim();

    for (QWidget *w : std::initializer_list<QWidget *>{controle<QPushButton>(c, "Pause"), controle<QComboBox>(c, "Vitesse"), controle<QCheckBox>(c, "Tracer"), controle<QPushButton>(c, "BoutonJournal"), controle<QPushButton>(c, "EnregistrerImage")})
        QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
    QCOMPARE(controle<QComboBox>(c, "Vitesse")->accessibleName(), QStringLiteral("Vitesse"));
    QVERIFY(panneau.frameGeometry().height() <= 768);
    // Off by default: x1, no traces, nothing paused.
    QCOMPARE(controle<QComboBox>(c, "Vitesse")->currentText(), QStringLiteral("×1"));
    QCOMPARE(fenetre.cadence().facteur(), 1);
    QVERIFY(!fenetre.suivi().tracesActives());
    QVERIFY(!controle<QPushButton>(c, "Pause")->isEnabled());

    controle<QComboBox>(c, "Vitesse")->setCurrentIndex(3);
    QCOMPARE(fenetre.cadence().facteur(), 10);
    controle<QComboBox>(c, "Vitesse")->setCurrentIndex(4);
    QCOMPARE(fenetre.cadence().facteur(), int(Cadence::Max));
    controle<QCheckBox>(c, "Tracer")->setChecked(true);
    QVERIFY(fenetre.suivi().tracesActives());

    controle<QScrollBar>(panneau, "VScroll1")->setValue(9);
    controle<QPushButton>(panneau, "Command1")->click();
    QVERIFY(controle<QPushButton>(c, "Pause")->isEnabled());
    controle<QPushButton>(c, "Pause")->click();
    QCOMPARE(controle<QPushButton>(c, "Pause")->text(), QStringLiteral("Reprendre"));
    QVERIFY(fenetre.cadence().enPause());
    while (s.course().Temps_Ecoule < 500)
        s.Timer_Timer();
    // The default project's robots 1 and 2 touch at 2.44 s.
    QVERIFY(fenetre.journal().nombre() >= 1);
    QVERIFY(fenetre.journal().lignes().first().endsWith(QStringLiteral("44 s : robots 1 et 2 se touchent")));
    // The entry is marked with both robots' path colours.
    const QImage marque = controle<QListWidget>(fenetre.journal(), "Liste")->item(0)->icon().pixmap(14, 14).toImage();
    QCOMPARE(marque.pixel(3, 7), versQColor(couleurTrace(1)).rgb());
    QCOMPARE(marque.pixel(10, 7), versQColor(couleurTrace(2)).rgb());
    QCOMPARE(controle<QPushButton>(c, "BoutonJournal")->text(), QStringLiteral("Journal (%1)").arg(fenetre.journal().nombre()));
    QCOMPARE(fenetre.journal().nombre(), fenetre.suivi().avertissements().nombre());

    controle<QPushButton>(panneau, "Command1")->click();   // "Arrêter"
    QVERIFY(!controle<QPushButton>(c, "Pause")->isEnabled());
    QCOMPARE(controle<QPushButton>(c, "Pause")->text(), QStringLiteral("Pause"));
    QVERIFY(!fenetre.cadence().enPause());

    // The journal was made at the first warning; the panel has moved since,
    // to where the journal would show.
    panneau.move(fenetre.journal().pos());
    controle<QPushButton>(c, "BoutonJournal")->click();
    QVERIFY(fenetre.journal().isVisible());
    QVERIFY(panneau.isVisible());
    QVERIFY(!fenetre.journal().frameGeometry().intersects(panneau.frameGeometry()));
    controle<QPushButton>(panneau, "Command1")->click();   // "Démarrer": a new run, a new journal
    QCOMPARE(fenetre.journal().nombre(), 0);
    QCOMPARE(controle<QPushButton>(c, "BoutonJournal")->text(), QStringLiteral("Journal (0)"));
    controle<QPushButton>(fenetre.journal(), "Fermer")->click();
    QVERIFY(!fenetre.journal().isVisible());
    controle<QPushButton>(c, "BoutonJournal")->click();
    QTest::keyClick(&fenetre.journal(), Qt::Key_Escape);
    QVERIFY(!fenetre.journal().isVisible());
    controle<QPushButton>(panneau, "Command1")->click();
    QCOMPARE(programme.messages.textes, QStringList());
}

void TestControleCourseWindow::choixGardesDUnDemarrageALAutre()
{
    QTemporaryDir dossier;
    MessagesEnregistres messages;
    for (auto [vitesse, tracer] : {std::pair{QStringLiteral("×5"), true}, std::pair{QStringLiteral("Max"), false}}) {
        {
            Sim1 fenetre(dossier.path(), messages);
            fenetre.Form_Load();
            ControleCourse &c = fenetre.panneau().course();
            controle<QComboBox>(c, "Vitesse")->setCurrentIndex(controle<QComboBox>(c, "Vitesse")->findText(vitesse));
            controle<QCheckBox>(c, "Tracer")->setChecked(tracer);
        }
        // A comment line that a rewrite of the file would drop.
        const QString fichier = ControleCourse::reglagesUtilisateur().fileName();
        {
            QFile f(fichier);
            QVERIFY(f.open(QIODevice::Append));
            f.write("; lu seulement\n");
        }
        // The next start shows them and plays with them, and only reads them.
        Sim1 fenetre(dossier.path(), messages);
        fenetre.Form_Load();
        ControleCourse &c = fenetre.panneau().course();
        QCOMPARE(controle<QComboBox>(c, "Vitesse")->currentText(), vitesse);
        QCOMPARE(fenetre.cadence().facteur(), controle<QComboBox>(c, "Vitesse")->currentData().toInt());
        QCOMPARE(controle<QCheckBox>(c, "Tracer")->isChecked(), tracer);
        QCOMPARE(fenetre.suivi().tracesActives(), tracer);
        QVERIFY(octetsFichier(fichier).contains("; lu seulement"));
    }
    // Kept apart from the project's settings file.
    QVERIFY(!QFile::exists(dossier.path() + "/Configuration/Velmora.ini")
            || !octetsFichier(dossier.path() + "/Configuration/Velmora.ini").contains("vitesse"));
    QCOMPARE(messages.textes, QStringList());
}

QTEST_MAIN(TestControleCourseWindow)
#include "test_controle_course_window.moc"
