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
#include "panel/foption_window.h"
#include "simulation/sim1_window.h"
#include "support/stand_ins.h"

#include <QAbstractButton>
#include <QDir>
#include <QDropEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

using namespace vel;
using namespace vel::test;

namespace {

/// An editor on a temporary program directory with recording messages.
struct BancEditeur {
    QTemporaryDir dossier;
    MessagesEnregistres messages;
    SystemeFichiersEnPanne fs{systemeFichiersReel()};
    int retours = 0;
    std::unique_ptr<EditeurProjet> editeur;

    BancEditeur()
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
    /// Picks an entry of the colour box as a user does.
    void choisirCouleur(int index)
    {
        QComboBox *c = outils().Couleur;
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    void enregistrerSous(const QString &nom)
    {
        outils().Enregistrer_Click();
        editeur->nouveau().nomProjet->setText(nom);
        editeur->nouveau().OKButton->click();
    }
};

/// Drops an item on a surface the way Qt delivers it (entering, then
/// dropping), at a pixel position.
void deposer(FenetreDessin &f, const QString &nom, QPoint pixel)
{
    std::unique_ptr<QMimeData> donnees(donneesItem(nom));
    QDropEvent e(QPointF(pixel), Qt::CopyAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent entree(pixel, Qt::CopyAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.zoneDessin, &entree);
    QCoreApplication::sendEvent(f.zoneDessin, &e);
}

void supprimerDiffere() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

class TestFenetresEditeur : public QObject {
    Q_OBJECT

private slots:
    void ouverture()
    {
        BancEditeur b;
        Foutil &o = b.outils();
        QVERIFY(o.isVisible());
        QCOMPARE(o.windowTitle(), QStringLiteral("Boîte à outils"));
        QVERIFY(o.chx_dessinTable->isChecked());
        QStringList entrees;
        for (int i = 0; i < o.Couleur->count(); ++i)
            entrees << o.Couleur->itemText(i);
        QCOMPARE(entrees, (QStringList{"Rouge", "Vert", "Noir", "Blanc", "Bleu"}));
        QCOMPARE(o.Couleur->currentText(), QString());
        QCOMPARE(o.selectionCouleur(), QString());
        QVERIFY(b.editeur->table().isVisible());
        QVERIFY(b.editeur->robotExiste() && !b.editeur->robot().isVisible());
        QCOMPARE(b.editeur->table().windowTitle(), QStringLiteral("DessinTable"));
        QCOMPARE(b.editeur->robot().windowTitle(), QStringLiteral("Form1"));
        QVERIFY(!b.editeur->nouveauExiste());
        QVERIFY(b.editeur->table().zoneDessin->toolTip().startsWith(QStringLiteral("C'est l'aire de jeu")));
        QVERIFY(b.editeur->robot().zoneDessin->toolTip().isEmpty());

        o.chx_dessinRobot->setChecked(true);
        QVERIFY(!b.editeur->table().isVisible() && b.editeur->robot().isVisible());
        o.chx_dessinTable->setChecked(true);
        QVERIFY(b.editeur->table().isVisible() && !b.editeur->robot().isVisible());

        // Every control can be found by assistive tools, and every window
        // fits a 1366 x 768 screen.
        b.editeur->nouveau();
        for (QWidget *w : std::initializer_list<QWidget *>{&o, &b.editeur->nouveau()})
            for (QWidget *c : w->findChildren<QWidget *>()) {
                auto *bouton = qobject_cast<QAbstractButton *>(c);
                if (bouton || qobject_cast<QLineEdit *>(c) || qobject_cast<ImageItem *>(c) || qobject_cast<QComboBox *>(c))
                    QVERIFY2(!c->accessibleName().isEmpty() || (bouton && !bouton->text().isEmpty()),
                             c->metaObject()->className());
            }
        for (QWidget *w : std::initializer_list<QWidget *>{&o, &b.editeur->nouveau(), &b.editeur->table(),
                                                           &b.editeur->robot()})
            QVERIFY(w->frameGeometry().width() <= 1366 && w->frameGeometry().height() <= 768);
    }

    // A drop gives the item's name and the position in twips; the colour
    // is the colour box's selection, for both surfaces, and it stays once
    // the focus has moved on.
    void depots()
    {
        BancEditeur b;
        dessinTable &t = b.editeur->table();
        b.outils().rayon_item->setText(QStringLiteral("5"));
        b.choisirCouleur(0);   // Rouge
        b.outils().Longueur_item->setFocus();
        deposer(t, QStringLiteral("Cercle"), QPoint(20, 30));   // 300 x 450 twips at 96 DPI
        QCOMPARE(int(t.nb_items()), 1);
        QVERIFY(t.surface().liste().items()[0] == (ElementDessin{5, 15, 22, 255, 0, 0, 0, 5}));
        QCOMPARE(t.couleur_dessin, 255);

        // Typed, not selected: black.
        b.outils().Couleur->setEditText(QStringLiteral("Bleu"));
        deposer(t, QStringLiteral("BalGauche"), QPoint(100, 100));
        QCOMPARE(t.surface().liste().items()[1].couleur, 0);

        b.choisirCouleur(4);   // Bleu
        b.outils().chx_dessinRobot->setChecked(true);
        dessinRobot &r = b.editeur->robot();
        deposer(r, QStringLiteral("Ligne_verticale"), QPoint(10, 10));
        deposer(r, QStringLiteral("inconnu"), QPoint(10, 10));
        QCOMPARE(int(r.nb_items()), 1);
        QCOMPARE(r.surface().liste().items()[0].couleur, 16711680);
        QCOMPARE(t.couleur_dessin, 16711680);   // the robot takes the table window's colour
        QCOMPARE(int(t.nb_items()), 2);
        QVERIFY(b.messages.textes.isEmpty());

        // The right beacon goes at the window's width, less 500 twips.
        b.outils().chx_dessinTable->setChecked(true);
        t.resize(twips(4200) - (t.frameGeometry().width() - t.width()), t.height());
        QCOMPARE(t.largeurExterieure(), 4200.0);
        deposer(t, QStringLiteral("BalDroite"), QPoint(50, 50));
        QCOMPARE(t.surface().liste().items()[2].X, 210);
    }

    void appliquer()
    {
        BancEditeur b;
        Foutil &o = b.outils();
        dessinTable &t = b.editeur->table();
        const QSize robotAvant = b.editeur->robot().size();

        o.Appliquer->click();   // both fields empty: the surface shrinks to nothing
        QCOMPARE(t.zoneDessin->geometry(), QRect(0, 0, 0, 0));
        QCOMPARE(t.frameGeometry().size(), QSize(twips(200), twips(500)));

        o.largeur_aire->setText(QStringLiteral("200"));
        o.Longueur_aire->setText(QStringLiteral("320"));
        o.Appliquer->click();
        QCOMPARE(t.zoneDessin->geometry(), QRect(0, 0, twips(4000), twips(6400)));
        QCOMPARE(t.surface().surface().taille(), QSize(twips(4000), twips(6400)));
        QCOMPARE(t.frameGeometry().size(), QSize(twips(4200), twips(6900)));
        QCOMPARE(b.editeur->robot().size(), robotAvant);
        QVERIFY(b.messages.textes.isEmpty());

        o.largeur_aire->setText(QStringLiteral("1639"));
        o.Appliquer->click();
        QCOMPARE(b.messages.textes.size(), 1);
        QVERIFY(b.messages.textes[0].contains(QStringLiteral("Largeur Aire")));
        QCOMPARE(t.zoneDessin->geometry(), QRect(0, 0, twips(4000), twips(6400)));

        o.chx_dessinRobot->setChecked(true);
        o.largeur_aire->setText(QStringLiteral("100"));
        o.Appliquer->click();
        QCOMPARE(b.editeur->robot().zoneDessin->geometry(), QRect(0, 0, twips(2000), twips(6400)));
        QCOMPARE(t.zoneDessin->geometry(), QRect(0, 0, twips(4000), twips(6400)));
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
        BancEditeur b;
        deposer(b.editeur->table(), QStringLiteral("Cercle"), QPoint(20, 20));
        b.enregistrerSous(nom);
        QCOMPARE(b.messages.textes, QStringList{messageNomRefuse(nom)});
        QCOMPARE(b.fichiers(), QStringList{});
        QVERIFY(QDir(b.dossier.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(b.editeur->nouveau().isVisible());   // the name can be mended
    }

    void enregistrer()
    {
        BancEditeur b;
        Foutil &o = b.outils();
        deposer(b.editeur->table(), QStringLiteral("BalGauche"), QPoint(20, 20));

        // "Enregistrer" with "Robot" selected opens the window too.
        o.chx_dessinRobot->setChecked(true);
        o.Enregistrer_Click();
        QVERIFY(b.editeur->nouveauExiste() && b.editeur->nouveau().isVisible());
        b.editeur->nouveau().CancelButton->click();
        o.chx_dessinTable->setChecked(true);

        b.enregistrerSous(QStringLiteral("Essai Table"));
        QCOMPARE(b.messages.textes.size(), 1);
        QVERIFY(b.messages.textes[0].startsWith(QStringLiteral("Génération du fichier terminé!")));
        QVERIFY(!b.editeur->nouveau().isVisible());
        const QString chemin = cheminFichierDessin(FichiersProjet(b.dossier.path()), QStringLiteral("Essai Table"));
        const auto lignes = systemeFichiersReel().lireLignes(chemin);
        QVERIFY(lignes);
        QCOMPARE(lignes->size(), 9);
        QCOMPARE(lignes->last(), QStringLiteral("X, 0,169,10"));

        // A write that fails says where, keeps the old file and leaves the
        // window open with its name; the list stays as it is.
        const QByteArray avant = octetsFichier(chemin);
        deposer(b.editeur->table(), QStringLiteral("Cercle"), QPoint(20, 20));
        b.fs.panne = [](const QString &) { return true; };
        b.messages.textes.clear();
        b.messages.reponses = {true};
        b.enregistrerSous(QStringLiteral("Essai Table"));
        QCOMPARE(b.messages.textes, (QStringList{questionRemplacer(chemin), messageEcritureImpossible(chemin)}));
        QCOMPARE(octetsFichier(chemin), avant);
        QVERIFY(b.editeur->nouveau().isVisible());
        QCOMPARE(int(b.editeur->table().nb_items()), 2);
        QCOMPARE(b.fichiers(), QStringList{QStringLiteral("Essai Table.ini")});
        b.fs.panne = {};

        // The robot, with nothing drawn, under the same name: "Non" keeps
        // the file and the window, "Oui" replaces it with a robot file.
        b.messages.textes.clear();
        o.chx_dessinRobot->setChecked(true);
        b.editeur->nouveau().OKButton->click();
        QCOMPARE(b.messages.textes, QStringList{questionRemplacer(chemin)});
        QCOMPARE(octetsFichier(chemin), avant);
        QVERIFY(b.editeur->nouveau().isVisible());
        b.messages.reponses = {true};
        b.editeur->nouveau().OKButton->click();
        QCOMPARE(b.messages.textes.size(), 3);
        QVERIFY(b.messages.textes[2].startsWith(QStringLiteral("Génération du fichier robot terminé!")));
        QCOMPARE(systemeFichiersReel().lireLignes(chemin)->size(), 8);
        QVERIFY(!b.editeur->nouveau().isVisible());

        // The settings file's name is refused; the window stays open.
        b.messages.textes.clear();
        b.enregistrerSous(QStringLiteral("Velmora"));
        QCOMPARE(b.messages.textes, QStringList{messageNomReglages(QStringLiteral("Velmora"))});
        QVERIFY(b.editeur->nouveau().isVisible());
        QCOMPARE(b.fichiers(), QStringList{QStringLiteral("Essai Table.ini")});
        b.editeur->nouveau().CancelButton->click();

        // "Annuler" writes nothing; the name typed last stays.
        o.chx_dessinTable->setChecked(true);
        o.Enregistrer_Click();
        b.editeur->nouveau().nomProjet->setText(QStringLiteral("Autre"));
        b.editeur->nouveau().CancelButton->click();
        QVERIFY(!b.editeur->nouveau().isVisible());
        QCOMPARE(b.fichiers(), QStringList{QStringLiteral("Essai Table.ini")});
        o.Enregistrer_Click();
        QCOMPARE(b.editeur->nouveau().nomProjet->text(), QStringLiteral("Autre"));
    }

    // Enter on a focused item places it at "X", "Y" (table units, from
    // the bottom-left corner), through the drop's rules.
    void clavier()
    {
        BancEditeur b;
        Foutil &o = b.outils();
        dessinTable &t = b.editeur->table();
        QCOMPARE(o.X_item->accessibleName(), QStringLiteral("X"));
        QCOMPARE(o.Y_item->accessibleName(), QStringLiteral("Y"));
        o.rayon_item->setText(QStringLiteral("5"));
        o.X_item->setText(QStringLiteral("10"));
        o.Y_item->setText(QStringLiteral("20"));
        o.Cercle->setFocus();
        QTest::keyClick(o.Cercle, Qt::Key_Return);
        QCOMPARE(int(t.nb_items()), 1);
        QVERIFY(t.surface().liste().items()[0] == (ElementDessin{5, 10, 149, 0, 0, 0, 0, 5}));
        o.BalGauche->setFocus();
        QTest::keyClick(o.BalGauche, Qt::Key_Enter);
        QCOMPARE(int(t.nb_items()), 2);
        QVERIFY(b.messages.textes.isEmpty());

        // Off the area, or a blue rectangle: refused with a message.
        o.Y_item->setText(QStringLiteral("170"));
        QTest::keyClick(o.Cercle, Qt::Key_Return);
        o.Y_item->setText(QStringLiteral("20"));
        b.choisirCouleur(4);   // Bleu
        QTest::keyClick(o.Rectangle, Qt::Key_Return);
        QCOMPARE(b.messages.textes.size(), 2);
        QVERIFY(b.messages.textes[0].contains(QStringLiteral("169")));
        QVERIFY(b.messages.textes[1].contains(QStringLiteral("bleu")));
        QCOMPARE(int(t.nb_items()), 2);

        // On the robot surface when "Robot" is selected.
        o.chx_dessinRobot->setChecked(true);
        QTest::keyClick(o.Ligne_verticale, Qt::Key_Return);
        QCOMPARE(int(b.editeur->robot().nb_items()), 1);
        QCOMPARE(int(t.nb_items()), 2);
    }

    // The toolbox stands at the right of the drawing window shown, both
    // whole on the screen, also once "Appliquer" made the drawing large.
    void placement()
    {
        BancEditeur b;
        Foutil &o = b.outils();
        const QRect ecran = o.screen()->availableGeometry();
        auto verifier = [&](QWidget &dessin) {
            const QRect d = dessin.frameGeometry(), t = o.frameGeometry();
            QVERIFY2(t.left() > d.right() && t.left() - d.right() < 40,
                     qPrintable(QStringLiteral("%1 / %2").arg(d.right()).arg(t.left())));
            QVERIFY(ecran.contains(d) && ecran.contains(t));
        };
        verifier(b.editeur->table());
        o.chx_dessinRobot->setChecked(true);
        verifier(b.editeur->robot());
        o.largeur_aire->setText(QStringLiteral("1600"));
        o.Longueur_aire->setText(QStringLiteral("100"));
        o.Appliquer->click();
        verifier(b.editeur->robot());
    }

    void cycleDeVie()
    {
        BancEditeur b;
        Foutil *premiere = &b.outils();
        premiere->Longueur_item->setText(QStringLiteral("42"));
        deposer(b.editeur->table(), QStringLiteral("Cercle"), QPoint(20, 20));

        // "Fermer" only hides: the next opening shows the same fields.
        premiere->Fermer->click();
        QVERIFY(!premiere->isVisible());
        QCOMPARE(b.retours, 1);
        QVERIFY(b.editeur->table().isVisible());   // the drawing windows stay as they are
        b.editeur->ouvrir();
        QCOMPARE(&b.outils(), premiere);
        QCOMPARE(b.outils().Longueur_item->text(), QStringLiteral("42"));

        // The close box discards the toolbox; the drawings stay.
        premiere->close();
        supprimerDiffere();
        QCOMPARE(b.retours, 2);
        QVERIFY(!b.editeur->outilsExiste());
        b.editeur->ouvrir();
        QVERIFY(b.outils().Longueur_item->text().isEmpty());
        QVERIFY(b.outils().chx_dessinTable->isChecked());
        QCOMPARE(int(b.editeur->table().nb_items()), 1);

        // Closing a drawing window discards its list.
        b.editeur->table().close();
        supprimerDiffere();
        QVERIFY(!b.editeur->tableExiste());
        QCOMPARE(int(b.editeur->table().nb_items()), 0);
    }

    // "Créer un projet..." hides the simulator and the panel, which is
    // disabled; the toolbox's "Fermer" brings both back.
    void depuisLePanneau()
    {
        QTemporaryDir dossier;
        MessagesEnregistres messages;
        Sim1 fenetre(dossier.path(), messages);
        fenetre.Form_Load();
        FOption &p = fenetre.panneau();
        QVERIFY(p.dessinAire->isEnabled());
        p.dessinAire->click();
        QVERIFY(!p.isVisible() && !p.isEnabled() && !fenetre.isVisible());
        auto *editeur = p.findChild<EditeurProjet *>();
        QVERIFY(editeur && editeur->outils().isVisible());
        editeur->outils().Fermer->click();
        QVERIFY(p.isVisible() && p.isEnabled() && fenetre.isVisible());
        p.dessinAire->click();
        QCOMPARE(p.findChildren<EditeurProjet *>().size(), 1);
        QVERIFY(messages.textes.isEmpty());
    }
};

QTEST_MAIN(TestFenetresEditeur)
#include "test_fenetres_editeur.moc"
