#pragma once
// The "Journal" window: the warnings of the current run, one line each, in
// the order they came. It stands beside the control panel and can stay
// open while a run goes on; "Fermer" hides it.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace vel {

class Journal : public QWidget {
    Q_OBJECT
public:
    explicit Journal(QWidget *parent = nullptr);

    /// A line, marked with the traced path's colour of the robot it is
    /// about (and of the other one of a contact); 0 for none.
    void ajouter(const QString &ligne, int robot = 0, int autre = 0);
    /// A line that is not a warning of the run (a reload that failed):
    /// shown, not counted.
    void ajouterNote(const QString &ligne);
    void vider();
    int nombre() const { return Liste->count(); }
    /// The lines that are warnings of the run, as the panel's button counts them.
    int nombreAvertissements() const { return nombre() - notes_; }
    QStringList lignes() const;

private:
    void Fermer_Click();
    void afficherCompte();

    // Found by these object names.
    QLabel *Compte = nullptr;
    QListWidget *Liste = nullptr;
    QPushButton *Fermer = nullptr;
    int notes_ = 0;
};

} // namespace vel
