#pragma once
// The control panel: run options, number of robots, tile count, and the
// buttons that start and stop a run, open the other windows and quit.
// Each control calls the simulator's operations.

#include "files/parametres.h"
#include "files/systeme_fichiers.h"
#include "files/systeme_fichiers_reel.h"
#include "simulation/ports.h"
#include "ui/qt_widgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

namespace vel {

class Sim1;
class Simulateur;
class ControleCourse;
class BarreTemps;

/// A vertical scroll bar used as a counter: its highest value at the top,
/// so that its up arrow, a click above the slider, the Up key and the wheel
/// turned up all raise the value. A plain scroll bar steps down its range
/// on the up arrow whatever its appearance; the mouse's steps are mirrored.
class CompteurVertical : public QScrollBar {
public:
    explicit CompteurVertical(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool souris_ = false;
};

class FOption : public QWidget, public PanneauCommande {
    Q_OBJECT
public:
    explicit FOption(Sim1 &sim1, SystemeFichiers &systeme = systemeFichiersReel());

    /// Hands the saved options to the controls, in the start-up's order:
    /// every value that differs from a control's runs its handler. They
    /// are then the saved ones: nothing to save at the end.
    void appliquerOptions(const OptionsGenerales &options);
    /// An option was changed since the last save (Velmora.ini is written
    /// again at "Quitter" or after an opening).
    bool optionsModifiees() const { return Sauv_option; }
    /// The last answer of the opening window: 0 none yet, 1 a project
    /// chosen, 2 cancelled.
    Entier reponseOuvrir() const { return Reponse; }
    /// The opening window's "Ok": the project is chosen, its name saved.
    void projetChoisi(const QString &projet);
    /// The opening window's "Annuler".
    void ouvertureAnnulee() { Reponse = 2; }
    /// "Util. du damier" is checked.
    bool damierUtilise() const { return utiliDamier->isChecked(); }
    ControleCourse &course() { return *Course; }
    BarreTemps &barreTemps() { return *Chronologie; }

    /// Writes the panel's options to Velmora.ini with this project, when
    /// one changed.
    void SaveGeneral(const QString &Projet);
    /// "Quitter": the options and the recordings saved, the program ended.
    void quitter();

    // PanneauCommande
    void activerOptionsCourse(bool actives) override;
    void fixerLegendeCommande1(const QString &legende) override;
    void fixerNbreCarreaux(const QString &texte) override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void construireOptions();
    void construireBoutons();
    void disposer();
    void ordreTabulation();
    void relier();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void utiliDamier_Click();
    void VScroll1_Change();
    void NbRO_Change();
    void Command1_Click();
    void Command5_Click();
    void Command2_Click();
    void Aide_Click();

    // Filled when the project editor and the PICBASIC generation window
    // join the program.
    void dessinAire_Click();
    void generer_Click();
    /// Offers to save the trajectories recorded with the remote control.
    void sauverEnregistrements();
    /// Loads the project Nom_Projet names, keeping the panel's options.
    void chargerProjet();

    static int valeur(const QCheckBox *c) { return c->isChecked() ? 1 : 0; }
    Entier Reponse = 0;
    bool Sauv_option = false;
    ControleCourse *Course = nullptr;   // pause, speed, traces, journal, picture
    BarreTemps *Chronologie = nullptr;  // the match's timeline, its moves, reloading
    Simulateur &sim();
    Sim1 &sim1_;
    SystemeFichiers &systeme_;

    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    CaptionLabel *NbRO = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QCheckBox *Check4 = nullptr;
    QCheckBox *Check3 = nullptr;
    QCheckBox *utiliDamier = nullptr;
    QLabel *lb_utilcarreaux = nullptr;
    QLineEdit *nbre_carreaux = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *dessinAire = nullptr;
    QPushButton *generer = nullptr;
    QPushButton *Aide = nullptr;
    QPushButton *Command4 = nullptr;
};

} // namespace vel
