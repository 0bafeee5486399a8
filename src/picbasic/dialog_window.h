#pragma once
// The PICBASIC generation window "Ouvrir": the start program on the left,
// the project's generation file on the right, the target file and the
// subroutine's name below, and "Générer", which runs the emitter. It also
// opens the generation-file chooser and the code viewer.

#include "files/systeme_fichiers.h"
#include "picbasic/generer_picbasic.h"
#include "ui/qt_listes_fichiers.h"
#include "ui/services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

namespace vel {

class OuvGeneration;
class Sim1;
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
    std::function<void(const std::function<void()> &)> proteger;
};

/// The generation window's context for this simulator and its control
/// panel. The remote control is the simulator's, when it was opened; the
/// project opening window is given by its getter (none when empty).
ContexteGeneration contexteGeneration(Sim1 &sim1, std::function<QWidget *()> telecommande = {},
                                      std::function<QWidget *()> ouvrir = {});

/// The panel's "Générer code PICBASIC": hides the control panel and shows
/// the generation window of this simulator, built at its first use and
/// kept (with its contents) until the simulator window goes.
void ouvrirGenerationPicbasic(Sim1 &sim1, std::function<QWidget *()> telecommande = {},
                              std::function<QWidget *()> ouvrir = {});

class Dialog : public QWidget {
    Q_OBJECT
public:
    explicit Dialog(ContexteGeneration contexte, QWidget *parent = nullptr);
    ~Dialog() override;

    QString rep_courant;

    /// The inputs of the emitter as the controls hold them.
    DemandeGeneration demande() const;
    const ContexteGeneration &contexte() const { return contexte_; }
    /// The chooser, built at its first use.
    OuvGeneration &ouvGeneration();
    /// The viewer while it is open, or nullptr.
    Visualiser *visualiser() const;

    void Form_Load();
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

    QLabel *Label1 = nullptr;
    DriveList *Drive1 = nullptr;
    DirList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLabel *Label2 = nullptr;
    DriveList *Drive = nullptr;
    DirList *Dir = nullptr;
    FileList *File = nullptr;
    QComboBox *Combo = nullptr;
    QLabel *Label3 = nullptr;
    QCheckBox *rep_defaut = nullptr;
    QPlainTextEdit *fichier_a_generer = nullptr;
    QLabel *lb_nomFoncionGeneration = nullptr;
    QCheckBox *menu = nullptr;
    QLineEdit *Txt_NomFctGen = nullptr;
    QPushButton *generer = nullptr;
    QPushButton *Choisir = nullptr;
    QPushButton *visu_gene = nullptr;
    QPushButton *Fermer = nullptr;

protected:
    /// Closing the window is "Fermer": it is only hidden.
    void closeEvent(QCloseEvent *e) override;

private:
    void gerer(const std::function<void()> &gestionnaire);
    void masquer(const std::function<QWidget *()> &fenetre);
    void afficher(const std::function<QWidget *()> &fenetre);
    void ouvrirVisualiser();
    SystemeFichiers &fichiers() const;

    ContexteGeneration contexte_;
    std::unique_ptr<OuvGeneration> ouvGeneration_;
    QPointer<Visualiser> visualiser_;

    friend class OuvGeneration;
    friend class Visualiser;
};

} // namespace vel
