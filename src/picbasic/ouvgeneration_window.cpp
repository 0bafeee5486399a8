/*
 * Lets the user pick a folder and a file name, then hands the joined path to the generation
 * window. The constructor builds the controls, connects them and only then loads the starting
 * folder from the dialog's context. Choosing another drive moves the folder list, and confirming
 * joins that list's path with the typed name, stores the result, hides the window and passes it
 * on. Closing just hides the window, so the dialog is told nothing.
 */
#include "picbasic/ouvgeneration_window.h"

#include "picbasic/dialog_window.h"
#include "ui/qt_widgets.h"

#include <QDir>
#include <QGridLayout>

namespace vel {

QString joindreNomGenere(const QString &repertoire, const QString &nom)
{
    const QString p = QDir::toNativeSeparators(repertoire);
    // Where the native separator is a backslash, "C:/" becomes "C:\" and takes the name directly,
    // while "C:/prog" gets one separator first.
    return p.endsWith(QDir::separator()) ? p + nom : p + QDir::separator() + nom;
}

OuvGeneration::OuvGeneration(Dialog &dialog)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), dialog_(dialog)
{
    setWindowTitle(QStringLiteral("Boîte de dialogue"));
    auto nommer = [](auto *controle, const char *objet, const QString &nom) {
        controle->setObjectName(QString::fromLatin1(objet));
        controle->setAccessibleName(nom);
        return controle;
    };
    Lect_Gen = nommer(new DriveList(this), "Lect_Gen", QStringLiteral("Lecteur"));
    Rep_Gen = nommer(new DirList(this), "Rep_Gen", QStringLiteral("Répertoire"));
    NomFicGenere = nommer(new QLineEdit(QStringLiteral("generation.bas"), this), "NomFicGenere",
                          QStringLiteral("Nom du fichier"));
    Nouveau = nommer(new QPushButton(QStringLiteral("Ouvrir"), this), "Nouveau", QStringLiteral("Ouvrir"));
    Fermer = nommer(new QPushButton(QStringLiteral("Fermer"), this), "Fermer", QStringLiteral("Fermer"));

    auto *g = new QGridLayout(this);
    g->addWidget(Lect_Gen, 0, 0);
    g->addWidget(Nouveau, 0, 1);
    g->addWidget(Rep_Gen, 1, 0, 2, 1);
    g->addWidget(Fermer, 1, 1, Qt::AlignTop);
    g->addWidget(NomFicGenere, 3, 0);
    g->setColumnStretch(0, 1);
    // Room for a dozen folders: the list is how the user walks to one.
    Rep_Gen->setMinimumHeight(Rep_Gen->fontMetrics().lineSpacing() * 14);
    fixerTailleClient(this, 4815, 2340);

    relier();
    toucheEntreeEchap(*this, Nouveau, Fermer);
    Form_Load();
}

void OuvGeneration::relier()
{
    const Garde &g = dialog_.contexte().proteger;
    relierProtege(Lect_Gen, &DriveList::changed, this, &OuvGeneration::Lect_Gen_Change, g);
    relierProtege(Nouveau, &QPushButton::clicked, this, &OuvGeneration::Nouveau_Click, g);
    relierProtege(Fermer, &QPushButton::clicked, this, &OuvGeneration::Fermer_Click, g);
}

void OuvGeneration::Form_Load()
{
    Rep_Gen->setPath(dialog_.contexte().repertoireProgramme);
    // The connection made by relier() is already live, so a change signal here would run
    // Lect_Gen_Change and replace the program folder just set with the drive's own path.
    Lect_Gen->blockSignals(true);
    Lect_Gen->setDrive(Rep_Gen->path());
    Lect_Gen->blockSignals(false);
}

void OuvGeneration::Lect_Gen_Change() { Rep_Gen->setPath(Lect_Gen->drive()); }

void OuvGeneration::Nouveau_Click()
{
    // Stored before the dialog is called, so nomFichierGenere() already gives the new path while
    // the dialog handles it.
    NomFichierGenere = joindreNomGenere(Rep_Gen->path(), NomFicGenere->text());
    hide();
    dialog_.cibleChoisie(NomFichierGenere);
}

void OuvGeneration::Fermer_Click() { hide(); }

} // namespace vel
