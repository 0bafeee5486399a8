#pragma once
// The PICBASIC generation window "Ouvrir": the start program on the left,
// the project's generation file on the right, the target file and the
// subroutine's name below, and "Générer", which runs the emitter. It also
// opens the generation-file chooser and the code viewer.

#include "files/systeme_fichiers.h"
#include "picbasic/generer_picbasic.h"
#include "ui/qt_listes_fichiers.h"
#include "ui/qt_widgets.h"
#include "ui/services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

namespace vel {

class OuvGeneration;
class Visualiser;

/// What the generation windows need of the rest of the program. A window
/// getter may return nullptr while that window does not exist yet.
struct ContexteGeneration {
    QString repertoireProgramme;
    std::function<QString()> nomProjet;
    ServiceMessages *messages = nullptr;
    SystemeFichiers *fichiers = nullptr;   // the real file system when null
    std::function<QWidget *()> simulateur, panneau, telecommande, ouvrir;
    /// The error guard every handler runs in; plain call when empty.
    Garde proteger;
};

/// The generation window. Its controls are found by their object names:
/// "Drive1", "Dir1", "File1", "Combo1" (the start program), "Drive", "Dir",
/// "File", "Combo" (the generation file), "rep_defaut",
/// "fichier_a_generer", "menu", "Txt_NomFctGen", "generer", "Choisir",
/// "visu_gene" and "Fermer".
class Dialog : public QWidget {
    Q_OBJECT
public:
    explicit Dialog(ContexteGeneration contexte, QWidget *parent = nullptr);
    ~Dialog() override;

    /// The inputs of the emitter as the controls hold them.
    DemandeGeneration demande() const;
    const ContexteGeneration &contexte() const { return contexte_; }
    SystemeFichiers &fichiers() const;
    /// The chooser, built at its first use.
    OuvGeneration &ouvGeneration();
    /// The viewer while it is open, or nullptr.
    Visualiser *visualiser() const;
    /// The directory a list was set to last.
    QString repCourant() const { return rep_courant; }
    /// The file to generate, as the window names it.
    QString fichierCible() const;
    /// The chooser's choice: the file to generate, then this window in
    /// front of the simulator and the panel, the other windows hidden.
    void cibleChoisie(const QString &chemin);
    /// Hides the control panel and the remote control.
    void masquerPanneaux();
    /// Both file lists read again, their selections kept.
    void relireFichiers();

protected:
    /// Closing the window is "Fermer": it is only hidden.
    void closeEvent(QCloseEvent *e) override;
    /// Shown again: files made meanwhile are listed.
    void showEvent(QShowEvent *e) override;

private slots:
    void Drive_Change();
    void Drive1_Change();
    void Dir_Change();
    void Dir1_Change();
    void Combo_Change() { Dir_Change(); }
    void Combo_Click() { Dir_Change(); }
    void Combo1_Change() { Dir1_Change(); }
    void Combo1_Click() { Dir1_Change(); }
    void rep_defaut_Click();
    void generer_Click();
    void Choisir_Click();
    void visu_gene_Click();
    void Fermer_Click();

private:
    void Form_Load();
    QLayout *construireListes();
    QLayout *construireCible();
    QLayout *construireBoutons();
    void relier();
    void masquer(const std::function<QWidget *()> &fenetre);
    void afficher(const std::function<QWidget *()> &fenetre);
    void ouvrirVisualiser();

    ContexteGeneration contexte_;
    std::unique_ptr<OuvGeneration> ouvGeneration_;
    QPointer<Visualiser> visualiser_;
    QString rep_courant;

    DriveList *Drive1 = nullptr;
    DirList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    QComboBox *Combo1 = nullptr;
    DriveList *Drive = nullptr;
    DirList *Dir = nullptr;
    FileList *File = nullptr;
    QComboBox *Combo = nullptr;
    QCheckBox *rep_defaut = nullptr;
    QPlainTextEdit *fichier_a_generer = nullptr;
    QCheckBox *menu = nullptr;
    QLineEdit *Txt_NomFctGen = nullptr;
    QPushButton *generer = nullptr;
    QPushButton *Choisir = nullptr;
    QPushButton *visu_gene = nullptr;
    QPushButton *Fermer = nullptr;
};

} // namespace vel
