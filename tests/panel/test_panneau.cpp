// The control panel's buttons and counter, the project opening window and
// the help viewer, on the offscreen platform.

#include "files/fichier_texte.h"
#include "files/parametres.h"
#include "files/systeme_fichiers_reel.h"
#include "panel/aide_window.h"
#include "panel/foption_window.h"
#include "panel/ouvrir_window.h"
#include "panel/sim1_window.h"
#include "support/controles_fenetre.h"
#include "support/programme_fenetres.h"
#include "support/stand_ins.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace vel;
using namespace vel::test;

namespace {

// Builds on the shared fixture with a count of the files in the configuration folder, so a test
// can prove that an action created nothing, or exactly the files expected.
struct Programme : ProgrammeFenetres {
    // Only plain files are counted, not subfolders. A folder that does not exist gives an empty
    // list, hence 0.
    int nombreFichiers() const { return QDir(configuration()).entryList(QDir::Files).size(); }
};

/// Presses "Charger" and lets `pendant` act on the opening window while
/// it is shown; the window must be closed by `pendant`.
void charger(FOption &panneau, const std::function<void(Ouvrir &)> &pendant)
{
    // Set from inside the timer's lambda. Without it, a click that opened nothing would pass
    // unnoticed, because none of the checks in `pendant` would have run.
    bool vu = false;
    // Queued before the click on purpose: the click does not return while the modal window is
    // open, so only an event already waiting can reach it. The zero delay makes it run in the
    // window's own event loop.
    QTimer::singleShot(0, [&] {
        auto *o = qobject_cast<Ouvrir *>(QApplication::activeModalWidget());
        if (!o)
            return;
        vu = true;
        // The panel must be hidden while the opening window is up. A failed check in here leaves
        // only this lambda, not `charger` or the test that called it.
        QVERIFY(!panneau.isVisible());
        pendant(*o);
    });
    // Blocks until `pendant` has closed the window. Whatever the load changes is therefore in
    // place when `charger` returns, and callers can check it at once.
    controle<QPushButton>(panneau, "Command2")->click();
    QVERIFY2(vu, "la fenêtre « Ouvrir ... » ne s'est pas ouverte");
}

// A table of 150 by 250, unlike the default project's width of 200, so the width alone tells which
// project is loaded. The "M" line gives the two-line name, and the "O" line is what the pixel
// check at (15, 15) relies on.
const QStringList TableEssai{"M,Essai,de table", "L, 0, 0, 150, 250", "O, 10, 10, 20, 20"};

} // namespace

// Each slot builds its own Programme, so no window, setting or file object is handed from one test
// to the next. A slot ending in `_data` fills the rows for the slot of the same name.
class TestPanneau : public QObject {
    Q_OBJECT
private slots:
    void boutonsDuPanneau()
    {
        Programme p;
        p.fenetre->Form_Load();
        FOption &o = p.panneau();
        // Starts a run first: the controls below must stay enabled while the simulation is moving,
        // not only at rest.
        controle<QPushButton>(o, "Command1")->click();
        for (QPushButton *b : {controle<QPushButton>(o, "Command1"), controle<QPushButton>(o, "Command2"), controle<QPushButton>(o, "Command5"), controle<QPushButton>(o, "dessinAire"), controle<QPushButton>(o, "generer"), controle<QPushButton>(o, "Aide"), controle<QPushButton>(o, "Command4")})
            QVERIFY(b->isEnabled());
        QVERIFY(controle<QCheckBox>(o, "Check3")->isEnabled() && controle<QCheckBox>(o, "utiliDamier")->isEnabled());
        // Each visible control that can take the focus needs something a screen reader can say: an
        // accessible name or its own text. A widget without a "text" property yields an invalid
        // variant, which reads as an empty string.
        for (QWidget *w : o.findChildren<QWidget *>())
            if (w->isVisible() && w->focusPolicy() != Qt::NoFocus)
                QVERIFY2(!w->accessibleName().isEmpty() || !w->property("text").toString().isEmpty(),
                         w->metaObject()->className());
    }

    void tabulationDansLOrdreDeLEcran()
    {
        Programme p;
        p.fenetre->Form_Load();
        FOption &o = p.panneau();
        // Tab walks the controls top to bottom, the counter among them.
        QList<QWidget *> ordre;
        // The focus chain is a ring, so the walk may start at any widget and ends when it comes
        // back to it. Starting at "Check1" makes the first control of the panel the first entry of
        // `ordre`.
        QWidget *w = controle<QCheckBox>(o, "Check1");
        do {
            // The chain also holds widgets that Tab skips or that belong to another window, such
            // as a popup. They are left out, since their positions would mean nothing in the
            // comparison below.
            if (w->isVisibleTo(&o) && (w->focusPolicy() & Qt::TabFocus) && w->window() == &o)
                ordre << w;
            w = w->nextInFocusChain();
        } while (w != controle<QCheckBox>(o, "Check1"));
        QVERIFY(ordre.contains(controle<QScrollBar>(o, "VScroll1")));
        QCOMPARE(ordre.last(), static_cast<QWidget *>(controle<QPushButton>(o, "Command4")));
        // Positions are mapped to the panel because controls may sit in different parents, whose
        // own coordinates cannot be compared.
        for (int i = 1; i < ordre.size(); ++i) {
            const QPoint avant = ordre[i - 1]->mapTo(&o, QPoint(0, 0));
            const QPoint ici = ordre[i]->mapTo(&o, QPoint(0, 0));
            // Each control must lie lower than the one before or, on the same row, further right.
            // Two controls at the same top-left point would fail as well.
            QVERIFY2(ici.y() > avant.y() || (ici.y() == avant.y() && ici.x() > avant.x()),
                     qPrintable(ordre[i]->accessibleName() + " avant " + ordre[i - 1]->accessibleName()));
        }
        QVERIFY(!controle<QScrollBar>(o, "VScroll1")->accessibleName().isEmpty());
    }

    // `geste` names the gesture, `depart` the count before it and `attendu` the count after. The
    // rows at 9 and 1 pin the ends of the range: up from 9 stays at 9, and down from 1 stays at 1.
    void compteurDeRobots_data()
    {
        QTest::addColumn<QString>("geste");
        QTest::addColumn<int>("depart");
        QTest::addColumn<int>("attendu");
        QTest::newRow("flèche haut ajoute") << "haut" << 3 << 4;
        QTest::newRow("flèche bas retire") << "bas" << 3 << 2;
        QTest::newRow("flèche haut à 9") << "haut" << 9 << 9;
        QTest::newRow("flèche bas à 9") << "bas" << 9 << 8;
        QTest::newRow("flèche bas à 1") << "bas" << 1 << 1;
        QTest::newRow("touche haut") << "Up" << 3 << 4;
        QTest::newRow("touche bas") << "Down" << 3 << 2;
        QTest::newRow("molette vers le haut") << "molette" << 3 << 4;
    }
    void compteurDeRobots()
    {
        QFETCH(QString, geste);
        QFETCH(int, depart);
        QFETCH(int, attendu);
        Programme p;
        p.fenetre->Form_Load();
        QScrollBar *s = controle<QScrollBar>(p.panneau(), "VScroll1");
        // Set before the style option is filled, because the option copies the current value and
        // the arrows are located from that copy.
        s->setValue(depart);
        // The scroll bar's own way of filling this option is protected, so the fields are copied
        // by hand. The style needs them to say where the arrows are drawn.
        QStyleOptionSlider opt;
        opt.initFrom(s);
        opt.orientation = Qt::Vertical;
        opt.minimum = s->minimum();
        opt.maximum = s->maximum();
        opt.sliderPosition = opt.sliderValue = s->value();
        opt.upsideDown = s->invertedAppearance();
        opt.singleStep = s->singleStep();
        opt.pageStep = s->pageStep();
        // Gives the centre of a part of the bar, so the clicks land on the arrows whatever style
        // and size are in use.
        auto zone = [&](QStyle::SubControl sc) {
            return s->style()->subControlRect(QStyle::CC_ScrollBar, &opt, sc, s).center();
        };
        // The upper arrow, "SubLine" to the style, must add a robot: 3 becomes 4. A plain scroll
        // bar would lower its value there, so this guards the counter's reversed direction.
        if (geste == "haut")
            QTest::mouseClick(s, Qt::LeftButton, {}, zone(QStyle::SC_ScrollBarSubLine));
        else if (geste == "bas")
            QTest::mouseClick(s, Qt::LeftButton, {}, zone(QStyle::SC_ScrollBarAddLine));

        else if (geste == "Up")
            QTest::keyClick(s, Qt::Key_Up);
        else if (geste == "Down")
            QTest::keyClick(s, Qt::Key_Down);
        else {
            // Any gesture not named above is taken as the wheel. The angle delta of 120 is one
            // notch away from the user, and it must add exactly one robot, 3 to 4.
            const QPointF ici(s->width() / 2.0, s->height() / 2.0);
            QWheelEvent molette(ici, s->mapToGlobal(ici), QPoint(), QPoint(0, 120), Qt::NoButton, {},
                                Qt::NoScrollPhase, false);
            QApplication::sendEvent(s, &molette);
        }
        // The bar, the simulation's settings and the caption must agree. A gesture that moved the
        // bar without being passed on would fail on the two other checks.
        QCOMPARE(s->value(), attendu);
        QCOMPARE(int(p.sim().reglages().Nb_Robot), attendu);
        QCOMPARE(controle<CaptionLabel>(p.panneau(), "NbRO")->text(), QString::number(attendu));
    }

    void chargerPuisAnnuler()
    {
        Programme p;
        p.fenetre->Form_Load();
        // Written after Form_Load, so the two entries expected in the list show that the folder is
        // read when the window opens.
        QVERIFY(p.ecrire("Essai Table.ini", TableEssai));
        // The settings bytes and the file count are taken once the extra table exists. Any
        // difference found at the end can then only come from the run or from the cancelled
        // window.
        const QByteArray avant = p.octets("Velmora.ini");
        const int fichiers = p.nombreFichiers();
        controle<QPushButton>(p.panneau(), "Command1")->click();   // "Annuler" leaves a run under way
        charger(p.panneau(), [&](Ouvrir &o) {
            QCOMPARE(o.windowTitle(), QStringLiteral("Ouvrir ..."));
            QCOMPARE(controle<QLabel>(o, "Label1", 0)->text(), QStringLiteral("Lecture des fichiers de configuration :"));
            QCOMPARE(controle<QLabel>(o, "Label1", 1)->text(), QStringLiteral("Table.ini Robot(n).ini Trajet(n).ini"));
            QCOMPARE(controle<QLabel>(o, "Label2")->text(), QStringLiteral("( Avec n  de 1 à 9 )"));
            QCOMPARE(controle<QLabel>(o, "Label1", 2)->text(), QStringLiteral("du Projet :"));
            // The folder is shown without its last character, the separator that ends
            // configuration().
            QCOMPARE(controle<QLabel>(o, "Label3")->text(), QStringLiteral(" Répertoire : \r\n") + p.configuration().chopped(1));
            QCOMPARE(controle<QComboBox>(o, "Combo1")->count(), 2);
            QCOMPARE(controle<QComboBox>(o, "Combo1")->currentText(), QStringLiteral("Defaut"));
            QVERIFY(!controle<QComboBox>(o, "Combo1")->isEditable());
            QVERIFY(controle<QPushButton>(o, "Command1")->isDefault());
            QCOMPARE(controle<QPushButton>(o, "Command2")->text(), QStringLiteral("Annuler"));
            // "Essai" is selected before Escape so that cancelling has a choice to discard. With
            // "Defaut" left selected, a load made by mistake could go unnoticed.
            controle<QComboBox>(o, "Combo1")->setCurrentIndex(controle<QComboBox>(o, "Combo1")->findText("Essai"));
            QTest::keyClick(&o, Qt::Key_Escape);
        });
        FOption &o = p.panneau();
        // 2 is the answer "Annuler" leaves. Escape must count as that button, not as a plain
        // close, which would keep the earlier answer.
        QCOMPARE(int(o.reponseOuvrir()), 2);
        QVERIFY(o.isVisible());
        QCOMPARE(p.sim().reglages().Nom_Projet, QStringLiteral("Defaut"));
        // Still the default table's width and a timer still at 10: neither the table nor the run
        // under way was disturbed.
        QCOMPARE(int(p.sim().modele().largeur), 200);
        QCOMPARE(p.sim().Timer().intervalle(), 10);
        QCOMPARE(o.optionsModifiees(), false);
        QCOMPARE(p.octets("Velmora.ini"), avant);
        QCOMPARE(p.nombreFichiers(), fichiers);
        QCOMPARE(p.messages.textes, QStringList());
    }

    void chargerUnAutreProjet()
    {
        Programme p;
        p.fenetre->Form_Load();
        QVERIFY(p.ecrire("Essai Table.ini", TableEssai));
        const QByteArray avant = p.octets("Velmora.ini");
        controle<QPushButton>(p.panneau(), "Command1")->click();
        charger(p.panneau(), [&](Ouvrir &o) {
            controle<QComboBox>(o, "Combo1")->setCurrentIndex(controle<QComboBox>(o, "Combo1")->findText("Essai"));
            // The key is sent to the list, not to the button, to show that Return passes through
            // the list and reaches the default button.
            QTest::keyClick(controle<QComboBox>(o, "Combo1"), Qt::Key_Return);   // "Ok" is the default button
        });
        FOption &o = p.panneau();
        QCOMPARE(int(o.reponseOuvrir()), 1);
        QCOMPARE(p.sim().reglages().Nom_Projet, QStringLiteral("Essai"));
        // Its 18 missing robot and trajectory files were made; the settings
        // file was not rewritten, since no option had changed.
        QCOMPARE(p.nombreFichiers(), 20 + 19);
        // Of the 39 files, 20 were there before, one is the "Essai" table written above and 18 are
        // new: nine Robot and nine Trajet files, numbered 1 to 9.
        QVERIFY(QFile::exists(p.configuration("Essai Robot9.ini")));
        QVERIFY(QFile::exists(p.configuration("Essai Trajet1.ini")));
        QCOMPARE(p.octets("Velmora.ini"), avant);
        // The run was stopped and the new table laid out and drawn.
        QCOMPARE(p.sim().Timer().intervalle(), 0);
        QCOMPARE(controle<QPushButton>(o, "Command1")->text(), QStringLiteral("Démarrer"));
        QCOMPARE(int(p.sim().modele().largeur), 150);
        QCOMPARE(int(p.sim().modele().longueur), 250);
        QCOMPARE(p.sim().LNom(), QStringLiteral("\r\nEssai\r\nde table"));
        // The point (15, 15) is the middle of the square from 10 to 20 given by the "O" line. Red
        // there proves that the new table was painted into the lasting image, not merely read.
        QCOMPARE(p.sim().surface().imagePersistante().pixelColor(p.sim().surface().versPixels(15, 15).toPoint()), QColor(255, 0, 0));
        // Robot 1's first action comes from its newly made trajectory file. Codes are held at ten
        // characters, so "PAUSE" is followed by five spaces.
        QCOMPARE(p.sim().listes().action_code[1][1].texte(), QStringLiteral("PAUSE     "));
        // The project name now differs from the saved one, which counts as a changed option. This
        // is what makes quitting write the settings file below.
        QVERIFY(o.optionsModifiees());
        QCOMPARE(p.messages.textes, QStringList());

        // Quitting now saves the project as the one to open next time.
        controle<QPushButton>(o, "Command4")->click();
        const auto lignes = systemeFichiersReel().lireLignes(p.configuration("Velmora.ini"));
        // Checked before it is dereferenced, so an unreadable file ends the test here instead of
        // crashing it on the next line.
        QVERIFY(lignes);
        QVERIFY(lignes->contains(QStringLiteral("Défaut , Essai")));
        QCOMPARE(p.messages.fins, 1);
    }

    void chargerApresUnChangementEnregistreLesOptions()
    {
        Programme p;
        p.fenetre->Form_Load();
        QVERIFY(p.ecrire("Essai Table.ini", TableEssai));
        // An option changed before the load makes "Ok" write the settings file at once, unlike in
        // the previous test, where the file kept its bytes.
        controle<QCheckBox>(p.panneau(), "Check3")->setChecked(true);
        charger(p.panneau(), [&](Ouvrir &o) {
            controle<QComboBox>(o, "Combo1")->setCurrentIndex(controle<QComboBox>(o, "Combo1")->findText("Essai"));
            controle<QPushButton>(o, "Command1")->click();
        });
        // The whole file is compared, so the new project name and the changed option must both
        // have been written by the same save.
        QCOMPARE(*systemeFichiersReel().lireLignes(p.configuration("Velmora.ini")), parametresSauves("Essai", 1, 0, "1", 1));
        // The table is loaded turned, as the option asks.
        QCOMPARE(int(p.sim().modele().largeur), 250);
        // The file's 150 by 250 has become 250 by 150, so the option was applied to the table just
        // loaded and not only stored.
        QCOMPARE(int(p.sim().modele().longueur), 150);
    }

    void reponseGardeeQuandLaFenetreEstFermeeAutrement()
    {
        Programme p;
        p.fenetre->Form_Load();
        QVERIFY(p.ecrire("Essai Table.ini", TableEssai));
        // Never answered yet: closing the window loads nothing.
        charger(p.panneau(), [&](Ouvrir &o) { o.close(); });
        // 0 means no answer was ever given. The width of 200 is the default table's, so nothing
        // was loaded.
        QCOMPARE(int(p.panneau().reponseOuvrir()), 0);
        QCOMPARE(int(p.sim().modele().largeur), 200);

        charger(p.panneau(), [&](Ouvrir &o) {
            controle<QComboBox>(o, "Combo1")->setCurrentIndex(controle<QComboBox>(o, "Combo1")->findText("Essai"));
            controle<QPushButton>(o, "Command1")->click();
        });
        QCOMPARE(int(p.sim().modele().largeur), 150);
        // After that "Ok", a window closed by its close box keeps Reponse at
        // 1 and the current project, changed on disk meanwhile, loads again.
        QVERIFY(p.ecrire("Essai Table.ini", {"L, 0, 0, 120, 240"}));
        charger(p.panneau(), [&](Ouvrir &o) {
            // The list opens on the current project, now "Essai". "Defaut" is then selected and
            // the window closed, so a selection without "Ok" must be ignored.
            QCOMPARE(controle<QComboBox>(o, "Combo1")->currentText(), QStringLiteral("Essai"));
            controle<QComboBox>(o, "Combo1")->setCurrentIndex(controle<QComboBox>(o, "Combo1")->findText("Defaut"));
            o.close();
        });
        QCOMPARE(int(p.panneau().reponseOuvrir()), 1);
        QCOMPARE(p.sim().reglages().Nom_Projet, QStringLiteral("Essai"));
        // 120 exists only in the file rewritten just above, so the table was read again from disk.
        // A reload skipped because the name had not changed would still show 150.
        QCOMPARE(int(p.sim().modele().largeur), 120);
        QVERIFY(p.panneau().isVisible());
    }

    void repertoireSansTable()
    {
        // Nothing to choose: "Ok" is disabled, "Annuler" still answers.
        Programme p;
        // Form_Load is not called, so no configuration folder has been made. The window is built
        // directly and never shown, which lets its buttons be clicked without a modal loop.
        FOption &panneau = p.panneau();
        Ouvrir o(panneau, p.sim(), systemeFichiersReel());
        QCOMPARE(controle<QComboBox>(o, "Combo1")->count(), 0);
        QVERIFY(!controle<QPushButton>(o, "Command1")->isEnabled());
        controle<QPushButton>(o, "Command1")->setEnabled(true);   // its handler, whatever the state shown
        controle<QPushButton>(o, "Command1")->click();
        // With no project selected, "Ok" must leave the answer at 0. Any other value would let the
        // panel go on to load a project without a name.
        QCOMPARE(int(panneau.reponseOuvrir()), 0);
        controle<QPushButton>(o, "Command2")->click();
        QCOMPARE(int(panneau.reponseOuvrir()), 2);
        QCOMPARE(p.sim().reglages().Nom_Projet, QStringLiteral("Defaut"));
        // Neither listing the projects nor answering may create the folder.
        QVERIFY(!QDir(p.configuration()).exists());
    }

    void projetCourantAbsentDeLaListe()
    {
        Programme p;
        QVERIFY(p.ecrire("Zeta Table.ini", TableEssai));
        QVERIFY(p.ecrire("alpha Table.ini", TableEssai));
        QVERIFY(p.ecrire("Beta Table.ini", TableEssai));
        // Only "Beta" is in the folder, so "beta" matches nothing and the selection falls back to
        // the first entry.
        p.sim().choisirProjet(QStringLiteral("beta"));   // letter case counts
        Ouvrir o(p.panneau(), p.sim(), systemeFichiersReel());
        QCOMPARE(controle<QComboBox>(o, "Combo1")->currentIndex(), 0);
        // The order ignores letter case: alpha, Beta, Zeta. By character code, "alpha" would come
        // last.
        QCOMPARE(controle<QComboBox>(o, "Combo1")->itemText(0), QStringLiteral("alpha"));
        QCOMPARE(controle<QComboBox>(o, "Combo1")->itemText(2), QStringLiteral("Zeta"));
        // Built anew at each opening: a table file added since is listed.
        QVERIFY(p.ecrire("beta Table.ini", TableEssai));
        Ouvrir autre(p.panneau(), p.sim(), systemeFichiersReel());
        // The fourth entry depends on a file system that keeps "Beta" and "beta" apart. The
        // current project now has an exact match and is selected in place of the first entry.
        QCOMPARE(controle<QComboBox>(autre, "Combo1")->count(), 4);
        QCOMPARE(controle<QComboBox>(autre, "Combo1")->currentText(), QStringLiteral("beta"));
    }

    // A name that Velmora.ini would not give back is listed marked and
    // refused at "Ok" with its reason, the window staying open; a table
    // file under another letter case opens under its own name, and no
    // default table is written beside it.
    void nomsQueLeFichierDeReglagesNeGardePas()
    {
        Programme p;
        p.fenetre->Form_Load();
        QVERIFY(p.ecrire("A#B Table.ini", TableEssai));
        QVERIFY(p.ecrire("Casse TABLE.INI", TableEssai));
        QVERIFY(systemeFichiersReel().ecrireLignes(p.configuration(QString::fromUtf8("日本 Table.ini")), TableEssai));
        charger(p.panneau(), [&](Ouvrir &o) {
            // Four projects are listed in order: "A#B", "Casse", "Defaut" and the Japanese name.
            // That is why the refused ones are at 0 and 3 and the usable one at 1.
            QCOMPARE(controle<QComboBox>(o, "Combo1")->itemText(0), QStringLiteral("A#B") + MarqueNomRefuse);
            QCOMPARE(controle<QComboBox>(o, "Combo1")->itemText(1), QStringLiteral("Casse"));
            QCOMPARE(controle<QComboBox>(o, "Combo1")->itemText(3), QString::fromUtf8("日本") + MarqueNomRefuse);
            for (int i : {0, 3}) {
                // Emptied on each turn, so the size of 1 below counts the messages of this refusal
                // alone.
                p.messages.textes.clear();
                controle<QComboBox>(o, "Combo1")->setCurrentIndex(i);
                controle<QPushButton>(o, "Command1")->click();
                QCOMPARE(p.messages.textes.size(), 1);
                // Each refusal must state its own reason: "#" would start a comment in the
                // settings file, while for the other name the message quotes its first character.
                QVERIFY2(p.messages.textes[0].contains(i == 0 ? QStringLiteral("« # » commence un commentaire")
                                                              : QString::fromUtf8("le caractère « 日 »")),
                         qPrintable(p.messages.textes[0]));
                QVERIFY(o.isVisible());
                QCOMPARE(int(p.panneau().reponseOuvrir()), 0);
            }
            // Emptied again so that the last check of this test covers the accepted load only.
            p.messages.textes.clear();
            controle<QComboBox>(o, "Combo1")->setCurrentIndex(1);
            controle<QPushButton>(o, "Command1")->click();
        });
        QCOMPARE(p.sim().reglages().Nom_Projet, QStringLiteral("Casse"));
        QCOMPARE(int(p.sim().modele().largeur), 150);
        // The table was read from "Casse TABLE.INI" as it stands. A lookup under the usual
        // spelling would have missed it and left a default table here.
        QVERIFY(!QFile::exists(p.configuration("Casse Table.ini")));
        QCOMPARE(p.messages.textes, QStringList());
    }

    void aide()
    {
        Programme p;
        p.fenetre->Form_Load();
        QFile f(p.dossier.path() + "/VELMORA.HLP");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The literal is split after \xA9 because a hex escape takes in every hex digit that
        // follows: the "c" of "commande" and the "b" of "but" would otherwise become part of the
        // character.
        f.write("<h1 id=\"a\">Aide</h1><p>Premier mot.</p><h2 id=\"t\">T\xC3\xA9l\xC3\xA9" "commande</h2>"
                "<p>Le bouton D\xC3\xA9" "but Enr. commence.</p>");
        f.close();
        controle<QPushButton>(p.panneau(), "Aide")->click();
        Aide *aide = nullptr;
        // The viewer is a top-level window of its own, not a child of the panel, so it is looked
        // for among all the application's windows.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *a = qobject_cast<Aide *>(w); a && a->isVisible())
                aide = a;
        QVERIFY(aide);
        auto *sommaire = aide->findChild<QTreeWidget *>(QStringLiteral("Sommaire"));
        auto *page = aide->findChild<QTextBrowser *>(QStringLiteral("Page"));
        QVERIFY(sommaire && page);
        QVERIFY(p.panneau().isVisible());
        // The contents tree follows the heading levels: the h1 is the only top entry and the h2
        // hangs below it.
        QCOMPARE(sommaire->topLevelItemCount(), 1);
        QCOMPARE(sommaire->topLevelItem(0)->child(0)->text(0), QStringLiteral("Télécommande"));
        QVERIFY(page->toPlainText().contains(QStringLiteral("Premier mot.")));
        // The search ignores letter case: "début enr" selects "Début Enr" in the page.
        QVERIFY(aide->rechercher(QStringLiteral("début enr")));
        QCOMPARE(page->textCursor().selectedText(), QStringLiteral("Début Enr"));
        // "mot" occurs only before the current selection, so finding it shows that the search
        // starts again from the top of the page.
        QVERIFY(aide->rechercher(QStringLiteral("mot")));   // goes round
        QVERIFY(!aide->rechercher(QStringLiteral("PICBASIC")));
        QCOMPARE(aide->findChild<QLabel *>(QStringLiteral("Etat"))->text(), QStringLiteral("« PICBASIC » ne figure pas dans l'aide."));

        // A keyword search opens on the first place it occurs.
        Aide *meme = Afficher_Aide(nullptr, commandes_aide::MotClePartiel, QStringLiteral("bouton"), p.dossier.path());
        // A second call reuses the open viewer. The pointers taken above to its page and tree stay
        // usable for the checks that follow.
        QCOMPARE(meme, aide);
        QCOMPARE(aide->findChild<QLineEdit *>(QStringLiteral("Recherche"))->text(), QStringLiteral("bouton"));
        QCOMPARE(page->textCursor().selectedText(), QStringLiteral("bouton"));

        // The file is read at each call: once gone, the viewer says so.
        QVERIFY(QFile::remove(f.fileName()));
        controle<QPushButton>(p.panneau(), "Aide")->click();
        QVERIFY(aide->isVisible());
        const QString manque = QStringLiteral("Le fichier d'aide %1 est introuvable.")
                                   .arg(QDir::toNativeSeparators(f.fileName()));
        QCOMPARE(page->toPlainText(), manque);
        // The contents must go with the text, otherwise entries would point into a page that is no
        // longer there.
        QCOMPARE(sommaire->topLevelItemCount(), 0);
        QCOMPARE(p.messages.textes, QStringList());
        aide->close();
    }

    void ligneEtatTropLongue()
    {
        // A status line wider than the window goes on two lines: the window
        // grows by the second line and keeps a fixed size.
        Programme p;
        p.fenetre->Form_Load();
        Sim1 &f = *p.fenetre;
        // Equal minimum and maximum sizes are what keep the user from resizing the window. Both
        // have to move together when the status line grows.
        QVERIFY(f.minimumSize() == f.maximumSize());
        const int hauteur = f.height();
        const int ligne = controle<QLabel>(f, "Mess")->height();
        p.sim().fixerMess(QString("     Durée : 0 mn 02 s     Action 2/33 en cours : DROITE    187/360 ° ").repeated(3)
                          + "Incidence:-186.2998 Nbre carreaux:6");
        QVERIFY(controle<QLabel>(f, "Mess")->height() > ligne);
        // The window grows by exactly what the label gained, so the table below keeps its full
        // height.
        QCOMPARE(f.height(), hauteur + controle<QLabel>(f, "Mess")->height() - ligne);
        QVERIFY(f.minimumSize() == f.maximumSize());
        // QRect's bottom() is the last row inside the rectangle, so the next widget starts one row
        // below it: no gap and no overlap.
        QCOMPARE(controle<QLabel>(f, "Info")->geometry().top(), controle<QLabel>(f, "Mess")->geometry().bottom() + 1);
        QCOMPARE(controle<PictureBox>(f, "Table")->geometry().top(), controle<QLabel>(f, "Info")->geometry().bottom() + 1);
        // Shorter lines later keep the height: the window does not jump.
        p.sim().fixerMess("Stop");
        QCOMPARE(f.height(), hauteur + controle<QLabel>(f, "Mess")->height() - ligne);
        // The scale stays the one of a single line.
        const int echelle = p.sim().miseEnPage().echelle;
        // Turning the table and turning it back makes the layout be worked out again in the same
        // orientation. The taller status line must not have shrunk the scale.
        controle<QCheckBox>(p.panneau(), "Check3")->setChecked(true);
        controle<QCheckBox>(p.panneau(), "Check3")->setChecked(false);
        QCOMPARE(int(p.sim().miseEnPage().echelle), echelle);
    }
};

// Creates the application object that widgets need, then runs the slots. The moc file is included
// after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPanneau)
#include "test_panneau.moc"
