#include "picbasic/ouvgeneration_window.h"

#include "picbasic/dialog_window.h"
#include "ui/qt_widgets.h"

#include <QDir>
#include <QGridLayout>

namespace vel {

QString joindreNomGenere(const QString &repertoire, const QString &nom)
{
    const QString p = QDir::toNativeSeparators(repertoire);
    return p.endsWith(QDir::separator()) ? p + nom : p + QDir::separator() + nom;
}

OuvGeneration::OuvGeneration(Dialog &dialog)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), dialog_(dialog)
{
    setWindowTitle(QStringLiteral("Boîte de dialogue"));
    Lect_Gen = new DriveList(this);
    Lect_Gen->setAccessibleName(QStringLiteral("Lecteur"));
    Rep_Gen = new DirList(this);
    Rep_Gen->setAccessibleName(QStringLiteral("Répertoire"));
    NomFicGenere = new QLineEdit(QStringLiteral("generation.bas"), this);
    NomFicGenere->setAccessibleName(QStringLiteral("Nom du fichier"));
    Nouveau = new QPushButton(QStringLiteral("Ouvrir"), this);
    Nouveau->setAccessibleName(Nouveau->text());
    Fermer = new QPushButton(QStringLiteral("Fermer"), this);
    Fermer->setAccessibleName(Fermer->text());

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

    auto gerer = [this](void (OuvGeneration::*h)()) {
        return [this, h] {
            if (dialog_.contexte().proteger)
                dialog_.contexte().proteger([this, h] { (this->*h)(); });
            else
                (this->*h)();
        };
    };
    connect(Lect_Gen, &DriveList::changed, this, gerer(&OuvGeneration::Lect_Gen_Change));
    connect(Nouveau, &QPushButton::clicked, this, gerer(&OuvGeneration::Nouveau_Click));
    connect(Fermer, &QPushButton::clicked, this, gerer(&OuvGeneration::Fermer_Click));
    toucheEntreeEchap(*this, Nouveau, Fermer);
    Form_Load();
}

void OuvGeneration::Form_Load()
{
    Rep_Gen->setPath(dialog_.contexte().repertoireProgramme);
    Lect_Gen->blockSignals(true);
    Lect_Gen->setDrive(Rep_Gen->path());
    Lect_Gen->blockSignals(false);
}

void OuvGeneration::Lect_Gen_Change() { Rep_Gen->setPath(Lect_Gen->drive()); }

void OuvGeneration::Nouveau_Click()
{
    NomFichierGenere = joindreNomGenere(Rep_Gen->path(), NomFicGenere->text());
    dialog_.fichier_a_generer->setPlainText(NomFichierGenere);
    hide();
    const ContexteGeneration &c = dialog_.contexte();
    dialog_.masquer(c.panneau);
    dialog_.masquer(c.ouvrir);
    dialog_.masquer(c.telecommande);
    dialog_.afficher(c.simulateur);
    dialog_.afficher(c.panneau);
    dialog_.show();
    dialog_.raise();
    dialog_.activateWindow();
}

void OuvGeneration::Fermer_Click() { hide(); }

} // namespace vel
