// The editor's windows on the offscreen platform: opening from the control
// panel and coming back, the toolbox's choices, drops through drag and
// drop, "Appliquer", saving under a name, and the lifetime of each window.

#include "editor/dessinrobot_window.h"
#include "editor/dessintable_window.h"
#include "editor/fichier_dessin.h"
#include "editor/foutil_window.h"
#include "editor/nouveauprojet_window.h"
#include "files/systeme_fichiers_en_panne.h"
#include "files/systeme_fichiers_reel.h"
#include "panel/chronologie_window.h"
#include "panel/deplacements_window.h"
#include "panel/foption_window.h"
#include "panel/journal_window.h"
#include "panel/sim1_window.h"
#include "support/controles_fenetre.h"
#include "support/stand_ins.h"

#include <QComboBox>
#include <QRadioButton>
#include <QDir>
#include <QDropEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

using namespace vel;
using namespace vel::test;

namespace {

ZoneDessin *zoneDe(FenetreDessin &f) { return controle<ZoneDessin>(f, "zoneDessin"); }

/// An editor on a temporary program directory with recording messages.
struct EditeurSurDossier {
    QTemporaryDir dossier;
    MessagesEnregistres messages;
    SystemeFichiersEnPanne fs{systemeFichiersReel()};
    int retours = 0;
    std::unique_ptr<EditeurProjet> editeur;

    EditeurSurDossier()
    {
        QDir().mkpath(configuration());
        LiensEditeur l;
        l.repertoireProgramme = dossier.path();
        l.messages = &messages;
        l.fichiers = &fs;
        l.retour = [this] { ++retours; };
        editeur = std::make_unique<EditeurProjet>(std::move(l));
        editeur->ouvrir();
    }
    QString configuration() const { return dossier.path() + QStringLiteral("/Configuration"); }
    QStringList fichiers() const { return QDir(configuration()).entryList(QDir::Files | QDir::Hidden); }
    Foutil &outils() { return editeur->outils(); }
    // The toolbox's controls.
    QLineEdit *champ(const char *nom) { return controle<QLineEdit>(outils(), nom); }
    QRadioButton *choix(const char *nom) { return controle<QRadioButton>(outils(), nom); }
    QPushButton *bouton(const char *nom) { return controle<QPushButton>(outils(), nom); }
    ImageItem *item(const char *nom) { return controle<ImageItem>(outils(), nom); }
    QComboBox *couleur() { return controle<QComboBox>(outils(), "Couleur"); }
    // The new-project window's.
    QLineEdit *nomProjet() { return controle<QLineEdit>(editeur->nouveau(), "nomProjet"); }
    QPushButton *ok() { return controle<QPushButton>(editeur->nouveau(), "OKButton"); }
    QPushButton *annuler() { return controle<QPushButton>(editeur->nouveau(), "CancelButton"); }
    /// Picks an entry of the colour box as a user does.
    void choisirCouleur(int index)
    {
        QComboBox *c = couleur();
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    void enregistrerSous(const QString &nom)
    {
        bouton("Enregistrer")->click();
        nomProjet()->setText(nom);
        ok()->click();
    }
};

/// Drops an item on a surface the way Qt delivers it (entering, then
/// dropping), at a pixel position.
void deposer(FenetreDessin &f, const QString &nom, QPoint pixel)
{
    std::unique_ptr<QMimeData> donnees(donneesItem(nom));
    QDropEvent e(QPointF(pixel), Qt::CopyAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent entree(pixel, Qt::CopyAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(zoneDe(f), &entree);
    QCoreApplication::sendEvent(zoneDe(f), &e);
}

void supprimerDiffere() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

class TestFenetresEditeur : public QObject {
    Q_OBJECT

private slots:
    void ouverture()
    {
        EditeurSurDossier e;
        Foutil &o = e.outils();
        QVERIFY(o.isVisible());
        QCOMPARE(o.windowTitle(), QStringLiteral("Boîte à outils"));
        QVERIFY(e.choix("chx_dessinTable")->isChecked());
        QStringList entrees;
        for (int i = 0; i < e.couleur()->count(); ++i)
            entrees << e.couleur()->itemText(i);
        QCOMPARE(entrees, (QStringList{"Rouge", "Vert", "Noir", "Blanc", "Bleu"}));
        QCOMPARE(e.couleur()->currentText(), QString());
        QCOMPARE(o.selectionCouleur(), QString());
        QVERIFY(e.editeur->table().isVisible());
        QVERIFY(e.editeur->robotExiste() && !e.editeur->robot().isVisible());
        QCOMPARE(e.editeur->table().windowTitle(), QStringLiteral("DessinTable"));
        QCOMPARE(e.editeur->robot().windowTitle(), QStringLiteral("Form1"));
        QVERIFY(!e.editeur->nouveauExiste());
        QVERIFY(zoneDe(e.editeur->table())->toolTip().startsWith(QStringLiteral("C'est l'aire de jeu")));
        QVERIFY(zoneDe(e.editeur->robot())->toolTip().isEmpty());

        e.choix("chx_dessinRobot")->setChecked(true);
        QVERIFY(!e.editeur->table().isVisible() && e.editeur->robot().isVisible());
        e.choix("chx_dessinTable")->setChecked(true);
        QVERIFY(e.editeur->table().isVisible() && !e.editeur->robot().isVisible());

        // Every control can be found by assistive tools, and every window
        // fits a 1366 x 768 screen.
        e.editeur->nouveau();
        for (QWidget *w : std::initializer_list<QWidget *>{&o, &e.editeur->nouveau()})
            for (QWidget *c : w->findChildren<QWidget *>()) {
                auto *bouton = qobject_cast<QAbstractButton *>(c);
                if (bouton || qobject_cast<QLineEdit *>(c) || qobject_cast<ImageItem *>(c) || qobject_cast<QComboBox *>(c))
                    QVERIFY2(!c->accessibleName().isEmpty() || (bouton && !bouton->text().isEmpty()),
                             c->metaObject()->className());
            }
        for (QWidget *w : std::initializer_list<QWidget *>{&o, &e.editeur->nouveau(), &e.editeur->table(),
                                                           &e.editeur->robot()})
            QVERIFY(w->frameGeometry().width() <= 1366 && w->frameGeometry().height() <= 768);
    }

    // A drop gives the item's name and the position in twips; the colour
    // is the colour box's selection, for both surfaces, and it stays once
    // the focus has moved on.
    void depots()
    {
        EditeurSurDossier e;
        dessinTable &t = e.editeur->table();
        e.champ("rayon_item")->setText(QStringLiteral("5"));
        e.choisirCouleur(0);   // Rouge
        e.champ("Longueur_item")->setFocus();
        deposer(t, QStringLiteral("Cercle"), QPoint(20, 30));   // 300 x 450 twips at 96 DPI
        QCOMPARE(int(t.nb_items()), 1);
        QVERIFY(t.surface().liste().items()[0] == (ElementDessin{5, 15, 22, 255, 0, 0, 0, 5}));
        QCOMPARE(t.couleurDessin(), 255);

        // Typed, not selected: black.
        e.couleur()->setEditText(QStringLiteral("Bleu"));
        deposer(t, QStringLiteral("BalGauche"), QPoint(100, 100));
        QCOMPARE(t.surface().liste().items()[1].couleur, 0);

        e.choisirCouleur(4);   // Bleu
        e.choix("chx_dessinRobot")->setChecked(true);
        dessinRobot &r = e.editeur->robot();
        deposer(r, QStringLiteral("Ligne_verticale"), QPoint(10, 10));
        deposer(r, QStringLiteral("inconnu"), QPoint(10, 10));
        QCOMPARE(int(r.nb_items()), 1);
        QCOMPARE(r.surface().liste().items()[0].couleur, 16711680);
        QCOMPARE(t.couleurDessin(), 16711680);   // the robot takes the table window's colour
        QCOMPARE(int(t.nb_items()), 2);
        QVERIFY(e.messages.textes.isEmpty());

        // The right beacon goes at the window's width, less 500 twips.
        e.choix("chx_dessinTable")->setChecked(true);
        t.resize(twips(4200) - (t.frameGeometry().width() - t.width()), t.height());
        QCOMPARE(t.largeurExterieure(), 4200.0);
        deposer(t, QStringLiteral("BalDroite"), QPoint(50, 50));
        QCOMPARE(t.surface().liste().items()[2].X, 210);
    }

    void appliquer()
    {
        EditeurSurDossier e;
        dessinTable &t = e.editeur->table();
        const QSize robotAvant = e.editeur->robot().size();

        e.bouton("Appliquer")->click();   // both fields empty: the surface shrinks to nothing
        QCOMPARE(zoneDe(t)->geometry(), QRect(0, 0, 0, 0));
        QCOMPARE(t.frameGeometry().size(), QSize(twips(200), twips(500)));

        e.champ("largeur_aire")->setText(QStringLiteral("200"));
        e.champ("Longueur_aire")->setText(QStringLiteral("320"));
        e.bouton("Appliquer")->click();
        QCOMPARE(zoneDe(t)->geometry(), QRect(0, 0, twips(4000), twips(6400)));
        QCOMPARE(t.surface().surface().taille(), QSize(twips(4000), twips(6400)));
        QCOMPARE(t.frameGeometry().size(), QSize(twips(4200), twips(6900)));
        QCOMPARE(e.editeur->robot().size(), robotAvant);
        QVERIFY(e.messages.textes.isEmpty());

        e.champ("largeur_aire")->setText(QStringLiteral("1639"));
        e.bouton("Appliquer")->click();
        QCOMPARE(e.messages.textes.size(), 1);
        QVERIFY(e.messages.textes[0].contains(QStringLiteral("Largeur Aire")));
        QCOMPARE(zoneDe(t)->geometry(), QRect(0, 0, twips(4000), twips(6400)));

        e.choix("chx_dessinRobot")->setChecked(true);
        e.champ("largeur_aire")->setText(QStringLiteral("100"));
        e.bouton("Appliquer")->click();
        QCOMPARE(zoneDe(e.editeur->robot())->geometry(), QRect(0, 0, twips(2000), twips(6400)));
        QCOMPARE(zoneDe(t)->geometry(), QRect(0, 0, twips(4000), twips(6400)));
    }

    void nomsRefuses_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("separateur") << QStringLiteral("../Essai Table");
        QTest::newRow("barre oblique inverse") << QStringLiteral("a\\b");
        QTest::newRow("point") << QStringLiteral(".");
        QTest::newRow("point point") << QStringLiteral("..");
        QTest::newRow("commentaire de Velmora.ini") << QStringLiteral("A#B Table");
        QTest::newRow("hors de Windows-1252") << QStringLiteral("日本 Table");
    }

    void nomsRefuses()
    {
        QFETCH(QString, nom);
        EditeurSurDossier e;
        deposer(e.editeur->table(), QStringLiteral("Cercle"), QPoint(20, 20));
        e.enregistrerSous(nom);
        QCOMPARE(e.messages.textes, QStringList{messageNomRefuse(nom)});
        QCOMPARE(e.fichiers(), QStringList{});
        QVERIFY(QDir(e.dossier.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(e.editeur->nouveau().isVisible());   // the name can be mended
    }

    void enregistrer()
    {
        EditeurSurDossier e;
        deposer(e.editeur->table(), QStringLiteral("BalGauche"), QPoint(20, 20));

        // "Enregistrer" with "Robot" selected opens the window too.
        e.choix("chx_dessinRobot")->setChecked(true);
        e.bouton("Enregistrer")->click();
        QVERIFY(e.editeur->nouveauExiste() && e.editeur->nouveau().isVisible());
        e.annuler()->click();
        e.choix("chx_dessinTable")->setChecked(true);

        e.enregistrerSous(QStringLiteral("Essai Table"));
        QCOMPARE(e.messages.textes.size(), 1);
        QVERIFY(e.messages.textes[0].startsWith(QStringLiteral("Génération du fichier terminé!")));
        QVERIFY(!e.editeur->nouveau().isVisible());
        const QString chemin = cheminFichierDessin(FichiersProjet(e.dossier.path()), QStringLiteral("Essai Table"));
        const auto lignes = systemeFichiersReel().lireLignes(chemin);
        QVERIFY(lignes);
        QCOMPARE(lignes->size(), 9);
        QCOMPARE(lignes->last(), QStringLiteral("X, 0,169,10"));

        // A write that fails says where, keeps the old file and leaves the
        // window open with its name; the list stays as it is.
        const QByteArray avant = octetsFichier(chemin);
        deposer(e.editeur->table(), QStringLiteral("Cercle"), QPoint(20, 20));
        e.fs.panne = [](const QString &) { return true; };
        e.messages.textes.clear();
        e.messages.reponses = {true};
        e.enregistrerSous(QStringLiteral("Essai Table"));
        QCOMPARE(e.messages.textes, (QStringList{questionRemplacer(chemin), messageEcritureImpossible(chemin)}));
        QCOMPARE(octetsFichier(chemin), avant);
        QVERIFY(e.editeur->nouveau().isVisible());
        QCOMPARE(int(e.editeur->table().nb_items()), 2);
        QCOMPARE(e.fichiers(), QStringList{QStringLiteral("Essai Table.ini")});
        e.fs.panne = {};

        // The robot, with nothing drawn, under the same name: "Non" keeps
        // the file and the window, "Oui" replaces it with a robot file.
        e.messages.textes.clear();
        e.choix("chx_dessinRobot")->setChecked(true);
        e.ok()->click();
        QCOMPARE(e.messages.textes, QStringList{questionRemplacer(chemin)});
        QCOMPARE(octetsFichier(chemin), avant);
        QVERIFY(e.editeur->nouveau().isVisible());
        e.messages.reponses = {true};
        e.ok()->click();
        QCOMPARE(e.messages.textes.size(), 3);
        QVERIFY(e.messages.textes[2].startsWith(QStringLiteral("Génération du fichier robot terminé!")));
        QCOMPARE(systemeFichiersReel().lireLignes(chemin)->size(), 8);
        QVERIFY(!e.editeur->nouveau().isVisible());

        // The settings file's name is refused; the window stays open.
        e.messages.textes.clear();
        e.enregistrerSous(QStringLiteral("Velmora"));
        QCOMPARE(e.messages.textes, QStringList{messageNomReglages(QStringLiteral("Velmora"))});
        QVERIFY(e.editeur->nouveau().isVisible());
        QCOMPARE(e.fichiers(), QStringList{QStringLiteral("Essai Table.ini")});
        e.annuler()->click();

        // "Annuler" writes nothing; the name typed last stays.
        e.choix("chx_dessinTable")->setChecked(true);
        e.bouton("Enregistrer")->click();
        e.nomProjet()->setText(QStringLiteral("Autre"));
        e.annuler()->click();
        QVERIFY(!e.editeur->nouveau().isVisible());
        QCOMPARE(e.fichiers(), QStringList{QStringLiteral("Essai Table.ini")});
        e.bouton("Enregistrer")->click();
        QCOMPARE(e.nomProjet()->text(), QStringLiteral("Autre"));
    }

    // Enter on a focused item places it at "X", "Y" (table units, from
    // the bottom-left corner), through the drop's rules.
    void clavier()
    {
        EditeurSurDossier e;
        dessinTable &t = e.editeur->table();
        QCOMPARE(e.champ("X_item")->accessibleName(), QStringLiteral("X"));
        QCOMPARE(e.champ("Y_item")->accessibleName(), QStringLiteral("Y"));
        e.champ("rayon_item")->setText(QStringLiteral("5"));
        e.champ("X_item")->setText(QStringLiteral("10"));
        e.champ("Y_item")->setText(QStringLiteral("20"));
        e.item("Cercle")->setFocus();
        QTest::keyClick(e.item("Cercle"), Qt::Key_Return);
        QCOMPARE(int(t.nb_items()), 1);
        QVERIFY(t.surface().liste().items()[0] == (ElementDessin{5, 10, 149, 0, 0, 0, 0, 5}));
        e.item("BalGauche")->setFocus();
        QTest::keyClick(e.item("BalGauche"), Qt::Key_Enter);
        QCOMPARE(int(t.nb_items()), 2);
        QVERIFY(e.messages.textes.isEmpty());

        // Off the area, or a blue rectangle: refused with a message.
        e.champ("Y_item")->setText(QStringLiteral("170"));
        QTest::keyClick(e.item("Cercle"), Qt::Key_Return);
        e.champ("Y_item")->setText(QStringLiteral("20"));
        e.choisirCouleur(4);   // Bleu
        QTest::keyClick(e.item("Rectangle"), Qt::Key_Return);
        QCOMPARE(e.messages.textes.size(), 2);
        QVERIFY(e.messages.textes[0].contains(QStringLiteral("169")));
        QVERIFY(e.messages.textes[1].contains(QStringLiteral("bleu")));
        QCOMPARE(int(t.nb_items()), 2);

        // On the robot surface when "Robot" is selected.
        e.choix("chx_dessinRobot")->setChecked(true);
        QTest::keyClick(e.item("Ligne_verticale"), Qt::Key_Return);
        QCOMPARE(int(e.editeur->robot().nb_items()), 1);
        QCOMPARE(int(t.nb_items()), 2);
    }

    // The toolbox stands at the right of the drawing window shown, both
    // whole on the screen, also once "Appliquer" made the drawing large.
    void placement()
    {
        EditeurSurDossier e;
        Foutil &o = e.outils();
        const QRect ecran = o.screen()->availableGeometry();
        auto verifier = [&](QWidget &dessin) {
            const QRect d = dessin.frameGeometry(), t = o.frameGeometry();
            QVERIFY2(t.left() > d.right() && t.left() - d.right() < 40,
                     qPrintable(QStringLiteral("%1 / %2").arg(d.right()).arg(t.left())));
            QVERIFY(ecran.contains(d) && ecran.contains(t));
        };
        verifier(e.editeur->table());
        e.choix("chx_dessinRobot")->setChecked(true);
        verifier(e.editeur->robot());
        e.champ("largeur_aire")->setText(QStringLiteral("1600"));
        e.champ("Longueur_aire")->setText(QStringLiteral("100"));
        e.bouton("Appliquer")->click();
        verifier(e.editeur->robot());
    }

    void cycleDeVie()
    {
        EditeurSurDossier e;
        Foutil *premiere = &e.outils();
        controle<QLineEdit>(*premiere, "Longueur_item")->setText(QStringLiteral("42"));
        deposer(e.editeur->table(), QStringLiteral("Cercle"), QPoint(20, 20));

        // "Fermer" only hides: the next opening shows the same fields.
        controle<QPushButton>(*premiere, "Fermer")->click();
        QVERIFY(!premiere->isVisible());
        QCOMPARE(e.retours, 1);
        QVERIFY(e.editeur->table().isVisible());   // the drawing windows stay as they are
        e.editeur->ouvrir();
        QCOMPARE(&e.outils(), premiere);
        QCOMPARE(e.champ("Longueur_item")->text(), QStringLiteral("42"));

        // The close box discards the toolbox; the drawings stay.
        premiere->close();
        supprimerDiffere();
        QCOMPARE(e.retours, 2);
        QVERIFY(!e.editeur->outilsExiste());
        e.editeur->ouvrir();
        QVERIFY(e.champ("Longueur_item")->text().isEmpty());
        QVERIFY(e.choix("chx_dessinTable")->isChecked());
        QCOMPARE(int(e.editeur->table().nb_items()), 1);

        // Closing a drawing window discards its list.
        e.editeur->table().close();
        supprimerDiffere();
        QVERIFY(!e.editeur->tableExiste());
        QCOMPARE(int(e.editeur->table().nb_items()), 0);
    }

    // "Créer un projet..." hides the simulator and the panel, which is
    // disabled, and the Journal and the moves shown with them; the
    // toolbox's "Fermer" brings them all back, and only those shown.
    void depuisLePanneau()
    {
        QTemporaryDir dossier;
        MessagesEnregistres messages;
        Sim1 fenetre(dossier.path(), messages);
        fenetre.Form_Load();
        FOption &p = fenetre.panneau();
        fenetre.journal().show();
        boutonLegende(p, QStringLiteral("Déplacements"))->click();
        QWidget *deplacements = p.barreTemps().fenetreDeplacements();
        QVERIFY(deplacements && deplacements->isVisible());
        QAbstractButton *creer = boutonLegende(p, QStringLiteral("Créer un projet..."));
        QVERIFY(creer->isEnabled());
        creer->click();
        QVERIFY(!p.isVisible() && !p.isEnabled() && !fenetre.isVisible());
        QVERIFY(!fenetre.journal().isVisible() && !deplacements->isVisible());
        auto *editeur = p.findChild<EditeurProjet *>();
        QVERIFY(editeur && editeur->outils().isVisible());
        controle<QPushButton>(editeur->outils(), "Fermer")->click();
        QVERIFY(p.isVisible() && p.isEnabled() && fenetre.isVisible());
        QVERIFY(fenetre.journal().isVisible() && deplacements->isVisible());

        // Closed before the next opening: it stays closed after it.
        fenetre.journal().hide();
        creer->click();
        QCOMPARE(p.findChildren<EditeurProjet *>().size(), 1);
        QVERIFY(!deplacements->isVisible());
        controle<QPushButton>(editeur->outils(), "Fermer")->click();
        QVERIFY(!fenetre.journal().isVisible() && deplacements->isVisible());
        QVERIFY(messages.textes.isEmpty());
    }
};

QTEST_MAIN(TestFenetresEditeur)
#include "test_fenetres_editeur.moc"
