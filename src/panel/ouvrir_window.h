#pragma once
// The project opening window: lists the projects of the Configuration
// directory and hands the user's choice to the panel (projetChoisi,
// ouvertureAnnulee). Built anew at each opening and shown modally;
// the loading itself is left to the panel.

#include "files/systeme_fichiers.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <array>

namespace vel {

class FOption;
class Simulateur;

/// Follows, in the list, a project name that cannot be opened.
inline const QString MarqueNomRefuse = QStringLiteral("  (nom refusé)");

class Ouvrir : public QDialog {
    Q_OBJECT
public:
    Ouvrir(FOption &panneau, Simulateur &sim, SystemeFichiers &systeme, QWidget *parent = nullptr);

protected:
    /// Escape is "Annuler"; the close box only closes, leaving the panel's
    /// answer and Nom_Projet as they were.
    void keyPressEvent(QKeyEvent *e) override;

private:
    void construire();
    void disposer();
    void Form_Load();
    void Command1_Click();
    void Command2_Click();

    FOption &panneau_;
    Simulateur &sim_;
    SystemeFichiers &systeme_;

    // Found by these object names ("Label1_0".."Label1_2" for the array).
    std::array<QLabel *, 3> Label1{};
    QLabel *Label2 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace vel
