#pragma once
// The code viewer "Visualisation du Code PICBASIC...": the labels of the
// file named in the generation window, and the code of the one chosen.
// It reads the file when it opens and is discarded when it closes.

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace vel {

class Dialog;

/// The viewer. Its controls are found by their object names: "LFonc",
/// "Visu" and "Fermer".
class Visualiser : public QWidget {
    Q_OBJECT
public:
    explicit Visualiser(Dialog &dialog);

    /// The file listed, as the generation window named it at the opening.
    QString fichier() const { return fichier_; }

private slots:
    void LFonc_Click();
    void Fermer_Click();

private:
    /// The list of labels and the code, each under its title (returned).
    QLabel *construireListe(const QFont &police);
    QLabel *construireCode(const QFont &police);
    void Form_Load();
    Dialog &dialog_;
    QString fichier_;
    QListWidget *LFonc = nullptr;
    QPlainTextEdit *Visu = nullptr;
    QPushButton *Fermer = nullptr;
};

} // namespace vel
