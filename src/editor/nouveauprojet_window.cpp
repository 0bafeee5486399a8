#include "editor/nouveauprojet_window.h"

#include "editor/dessinrobot_window.h"
#include "editor/dessintable_window.h"
#include "editor/fichier_dessin.h"
#include "editor/foutil_window.h"
#include "ui/qt_widgets.h"

#include <QGridLayout>
#include <QLabel>

namespace vel {

nouveauProjet::nouveauProjet(EditeurProjet &editeur) : QDialog(nullptr), editeur_(editeur)
{
    setWindowTitle(QStringLiteral("Création d'un projet"));
    setModal(false);
    auto *Label1 = new QLabel(QStringLiteral("Nom du projet:"), this);
    nomProjet = new QLineEdit(QStringLiteral("Defaut"), this);
    nomProjet->setObjectName(QStringLiteral("nomProjet"));
    Label1->setBuddy(nomProjet);
    nomProjet->setAccessibleName(QStringLiteral("Nom du projet:"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Annuler"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    OKButton->setDefault(true);
    OKButton->setAutoDefault(true);
    CancelButton->setAutoDefault(false);

    auto *g = new QGridLayout(this);
    g->setContentsMargins(6, 6, 6, 6);
    g->addWidget(Label1, 0, 0, 1, 2);
    g->addWidget(nomProjet, 1, 0, 1, 2);
    g->addWidget(OKButton, 2, 0);
    g->addWidget(CancelButton, 2, 1);

    relierProtege(OKButton, &QPushButton::clicked, this, &nouveauProjet::OKButton_Click, editeur_.garde());
    relierProtege(CancelButton, &QPushButton::clicked, this, &nouveauProjet::CancelButton_Click,
                  editeur_.garde());

    // The designed size, widened as far as the fonts of this system need
    // for the controls and for the caption to show whole in a title bar.
    QFont gras = font();
    gras.setBold(true);
    const int pourTitre = QFontMetrics(gras).horizontalAdvance(windowTitle()) + twips(1500);
    setFixedSize(QSize(std::max(twips(2475), pourTitre), twips(1350)).expandedTo(sizeHint()));
}

void nouveauProjet::OKButton_Click()
{
    const QString nom = nomProjet->text();
    // The name becomes a file name that must stay inside Configuration and
    // a project name that Velmora.ini gives back.
    if (!FichiersProjet::raisonNomRefuse(nom).isEmpty()) {
        editeur_.messages().information(messageNomRefuse(nom));
        return;
    }
    const QString Fich = cheminFichierDessin(editeur_.fichiersProjet(), nom);
    if (FenetreDessin *d = editeur_.outils().dessinChoisi())
        d->genererFic(Fich);
    else
        hide();
}

void nouveauProjet::CancelButton_Click() { hide(); }

} // namespace vel
