#pragma once
// The project editor's toolbox `Foutil`, and `EditeurProjet`, the owner of
// the editor's four windows (toolbox, new-project window, table and robot
// drawing windows), through which the control panel opens the editor.

#include "editor/elements_dessin.h"
#include "editor/glisser_window.h"
#include "files/fichiers_projet.h"
#include "files/systeme_fichiers.h"
#include "ui/qt_widgets.h"
#include "files/systeme_fichiers_reel.h"
#include "ui/services.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>
#include <vector>

namespace vel {

class Foutil;
class nouveauProjet;
class dessinTable;
class dessinRobot;
class FenetreDessin;

/// What the editor needs of the rest of the program.
struct LiensEditeur {
    QString repertoireProgramme;
    ServiceMessages *messages = nullptr;
    SystemeFichiers *fichiers = &systemeFichiersReel();
    /// Runs a handler inside the program's error guard.
    Garde proteger;
    /// The toolbox's "Fermer": show the simulator window and the control
    /// panel, and enable the panel again.
    std::function<void()> retour;
};

/// Creates each editor window at its first use and again after it was
/// closed (a closed window is discarded with its contents); hidden windows
/// keep theirs.
class EditeurProjet : public QObject {
    Q_OBJECT
public:
    explicit EditeurProjet(LiensEditeur liens, QObject *parent = nullptr);
    ~EditeurProjet() override;

    /// "Créer un projet...": shows the toolbox, creating it when needed.
    void ouvrir();
    /// The toolbox beside the drawing window shown, both whole on the
    /// screen.
    void placerOutils();
    /// The new-project window beside the toolbox.
    void placerNouveau();
    /// The width a drawing window leaves for the toolbox on the screen.
    int largeurReserveeOutils() const;

    Foutil &outils();
    nouveauProjet &nouveau();
    dessinTable &table();
    dessinRobot &robot();
    bool outilsExiste() const { return !outils_.isNull(); }
    bool nouveauExiste() const { return !nouveau_.isNull(); }
    bool tableExiste() const { return !table_.isNull(); }
    bool robotExiste() const { return !robot_.isNull(); }

    ServiceMessages &messages() { return *liens_.messages; }
    SystemeFichiers &systemeFichiers() { return *liens_.fichiers; }
    const FichiersProjet &fichiersProjet() const { return fichiersProjet_; }
    void retour();
    /// Runs a window's handler inside the error guard.
    void proteger(const std::function<void()> &gestionnaire) { vel::proteger(liens_.proteger, gestionnaire); }
    const Garde &garde() const { return liens_.proteger; }

private:
    LiensEditeur liens_;
    FichiersProjet fichiersProjet_;
    QPointer<Foutil> outils_;
    QPointer<nouveauProjet> nouveau_;
    QPointer<dessinTable> table_;
    QPointer<dessinRobot> robot_;
};

/// "Créer un projet..." of the control panel: hides and disables the
/// panel, hides the simulator window, then shows the toolbox; its "Fermer"
/// brings both back. The editor lives as long as the panel. The windows of
/// `compagnons` shown then (those that go with the simulator) hide and come
/// back with it.
void ouvrirEditeurProjet(QWidget &panneau, QWidget &simulateur, const QString &repertoireProgramme,
                         ServiceMessages &messages, Garde garde, const std::vector<QWidget *> &compagnons = {});

/// The toolbox. Its controls are found by their object names: the items'
/// names, "chx_dessinTable", "chx_dessinRobot", "Enregistrer", "Fermer",
/// the fields "Longueur_item", "largeur_item", "rayon_item",
/// "angle_incidence", "Couleur", "X_item", "Y_item", "Longueur_aire",
/// "largeur_aire", and "Appliquer".
class Foutil : public QWidget {
    Q_OBJECT
public:
    explicit Foutil(EditeurProjet &editeur);

    void Form_Load();
    /// The texts of the item fields, as a drop reads them.
    ChampsItem champsItem() const;
    /// The selected part of the colour box's text: the whole entry after
    /// one is picked from the list. A selection made while the box had the
    /// focus is kept when the focus moves to another field.
    QString selectionCouleur() const;
    /// The drawing window that "Table" or "Robot" names, or null.
    FenetreDessin *dessinChoisi();

protected:
    void closeEvent(QCloseEvent *e) override;

private slots:
    void chx_dessinTable_Click(bool choisi);
    void chx_dessinRobot_Click(bool choisi);
    void Appliquer_Click();
    void Enregistrer_Click();
    void Fermer_Click();
    void Form_Unload();
    /// Enter on a focused item: places it at the position of the "X" and
    /// "Y" fields (table units, from the area's bottom-left corner) on the
    /// drawing shown, through the same rules as a drop.
    void placerItem(const QString &nomItem);
    /// Picking an entry selects the whole of it.
    void couleurPrise();
    void selectionCouleurChangee();
    void texteCouleurChange();

private:
    QLayout *construireItems();
    QLayout *construireChamps();
    void relier();
    void suivreSelection();

    EditeurProjet &editeur_;
    int debutSelection_ = -1;
    int longueurSelection_ = 0;

    QList<ImageItem *> items_;
    QRadioButton *chx_dessinTable = nullptr;
    QRadioButton *chx_dessinRobot = nullptr;
    QPushButton *Enregistrer = nullptr;
    QPushButton *Fermer = nullptr;
    QLineEdit *Longueur_item = nullptr;
    QLineEdit *largeur_item = nullptr;
    QLineEdit *rayon_item = nullptr;
    QLineEdit *angle_incidence = nullptr;
    QComboBox *Couleur = nullptr;
    QLineEdit *X_item = nullptr;
    QLineEdit *Y_item = nullptr;
    QLineEdit *Longueur_aire = nullptr;
    QLineEdit *largeur_aire = nullptr;
    QPushButton *Appliquer = nullptr;
};

} // namespace vel
