#pragma once
// The chooser "Boîte de dialogue": a directory and a file name for the
// file the generated code goes to, handed back to the generation window.

#include "ui/qt_listes_fichiers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace vel {

class Dialog;

/// The directory and the name joined by one separator: a directory that
/// already ends with one (the root) gets no second.
QString joindreNomGenere(const QString &repertoire, const QString &nom);

/// The chooser. Its controls are found by their object names: "Lect_Gen",
/// "Rep_Gen", "NomFicGenere", "Nouveau" and "Fermer".
class OuvGeneration : public QWidget {
    Q_OBJECT
public:
    explicit OuvGeneration(Dialog &dialog);

    /// The file named by the last "Ouvrir".
    QString nomFichierGenere() const { return NomFichierGenere; }

private slots:
    void Lect_Gen_Change();
    void Nouveau_Click();
    void Fermer_Click();

private:
    void Form_Load();
    void relier();

    Dialog &dialog_;
    QString NomFichierGenere;
    DriveList *Lect_Gen = nullptr;
    DirList *Rep_Gen = nullptr;
    QLineEdit *NomFicGenere = nullptr;
    QPushButton *Nouveau = nullptr;
    QPushButton *Fermer = nullptr;
};

} // namespace vel
