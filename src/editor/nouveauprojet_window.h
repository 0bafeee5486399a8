#pragma once
// The new-project window `nouveauProjet`: the name under which the toolbox
// saves the drawing, "OK" and "Annuler". Only hidden once shown, so the
// name typed last stays.

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace vel {

class EditeurProjet;

/// Its controls are found by their object names: "nomProjet", "OKButton"
/// and "CancelButton".
class nouveauProjet : public QDialog {
    Q_OBJECT
public:
    explicit nouveauProjet(EditeurProjet &editeur);

    /// The name typed.
    QString nom() const { return nomProjet->text(); }

private slots:
    void OKButton_Click();
    void CancelButton_Click();

private:
    EditeurProjet &editeur_;
    QLineEdit *nomProjet = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
};

} // namespace vel
