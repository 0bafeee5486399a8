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

class Visualiser : public QWidget {
    Q_OBJECT
public:
    explicit Visualiser(Dialog &dialog);

    void Form_Load();
    void LFonc_Click();
    void Fermer_Click();

    /// The file listed, as the generation window named it at the opening.
    QString fichier() const { return fichier_; }

    QLabel *Label1 = nullptr;
    QListWidget *LFonc = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *Visu = nullptr;
    QPushButton *Fermer = nullptr;

private:
    void gerer(void (Visualiser::*h)());
    Dialog &dialog_;
    QString fichier_;
};

} // namespace vel
