#pragma once
// The new-project window `nouveauProjet`: the name under which the toolbox
// saves the drawing, "OK" and "Annuler". Only hidden once shown, so the
// name typed last stays.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vel {

class EditeurProjet;

class nouveauProjet : public QDialog {
    Q_OBJECT
public:
    explicit nouveauProjet(EditeurProjet &editeur);

    void OKButton_Click();
    void CancelButton_Click();

    QLabel *Label1 = nullptr;
    QLineEdit *nomProjet = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

private:
    EditeurProjet &editeur_;
};

} // namespace vel
