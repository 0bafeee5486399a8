/*
 * Shows the labels found in the dialog's target file and, for the selected one, the matching code.
 * The constructor builds both panes, connects them and then loads the list, keeping the file's
 * path for later. Each selection reads that same path again and extracts the code by the label's
 * text. A failed read is reported through the dialog's message service in both cases. Closing also
 * hides the dialog's panels and destroys the window.
 */
#include "picbasic/visualiser_window.h"

#include "picbasic/dialog_window.h"
#include "picbasic/etiquettes_picbasic.h"
#include "ui/qt_widgets.h"

#include <QGridLayout>
#include <QLabel>

namespace vel {

Visualiser::Visualiser(Dialog &dialog)
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), dialog_(dialog)
{
    // Closing deletes the object, so a pointer to this window must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Visualisation du Code PICBASIC..."));
    QFont police(QStringLiteral("Times New Roman"));
    police.setBold(true);
    QLabel *titreListe = construireListe(police);
    QLabel *titreCode = construireCode(police);
    Fermer = new QPushButton(QStringLiteral("Fermer"), this);
    Fermer->setObjectName(QStringLiteral("Fermer"));
    Fermer->setToolTip(QStringLiteral("Ferme la fenêtre"));
    Fermer->setAccessibleName(Fermer->text());

    auto *g = new QGridLayout(this);
    g->addWidget(titreListe, 0, 0);
    g->addWidget(titreCode, 0, 1);
    g->addWidget(LFonc, 1, 0);
    g->addWidget(Visu, 1, 1);
    g->addWidget(Fermer, 2, 1, Qt::AlignRight);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    fixerTailleClient(this, 11430, 10530);

    const Garde &garde = dialog_.contexte().proteger;
    relierProtege(LFonc, &QListWidget::itemSelectionChanged, this, &Visualiser::LFonc_Click, garde);
    relierProtege(Fermer, &QPushButton::clicked, this, &Visualiser::Fermer_Click, garde);
    toucheEntreeEchap(*this, Fermer, Fermer);
    // The first load is called directly, not through a connected signal, so it needs its own guard
    // to get the same protection as the two slots above.
    proteger(garde, [this] { Form_Load(); });
}

QLabel *Visualiser::construireListe(const QFont &police)
{
    auto *Label1 = new QLabel(QStringLiteral("Liste des Fonctions et étiquettes PICBASIC:"), this);
    Label1->setFont(police);
    LFonc = new QListWidget(this);
    LFonc->setObjectName(QStringLiteral("LFonc"));
    LFonc->setSortingEnabled(false);   // the core gives the list already sorted
    LFonc->setToolTip(QStringLiteral(
        "Sélectionner une ligne pour visualiser le code de la fonction dans la liste \"contenu\"."));
    LFonc->setAccessibleName(Label1->text());
    Label1->setBuddy(LFonc);
    return Label1;
}

QLabel *Visualiser::construireCode(const QFont &police)
{
    auto *Label2 = new QLabel(QStringLiteral("Code correspondant:"), this);
    Label2->setFont(police);
    Visu = new QPlainTextEdit(this);
    Visu->setObjectName(QStringLiteral("Visu"));
    Visu->setReadOnly(true);
    Visu->setLineWrapMode(QPlainTextEdit::NoWrap);
    Visu->setTabStopDistance(4 * Visu->fontMetrics().horizontalAdvance(u' '));
    Visu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Visu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Visu->setToolTip(QStringLiteral("Visualisation d'une fonction sélectionnée"));
    Visu->setAccessibleName(Label2->text());
    Label2->setBuddy(Visu);
    return Label2;
}

void Visualiser::Form_Load()
{
    LFonc->clear();
    Visu->clear();
    // The code pane stays hidden until the labels have been read without error. After a failed
    // read, the list keeps whatever labels came back and the pane remains hidden.
    Visu->hide();
    fichier_ = dialog_.fichierCible();
    const LectureEtiquettes l = lireEtiquettes(dialog_.fichiers(), fichier_);
    LFonc->addItems(l.etiquettes);
    if (l.erreur) {
        dialog_.contexte().messages->information(messageLectureEtiquettes(fichier_));
        return;
    }
    Visu->show();
}

void Visualiser::LFonc_Click()
{
    QListWidgetItem *choisi = LFonc->currentItem();
    // The signal also fires when a selection is removed, and the current item may then be null or
    // no longer selected. Returning here leaves the text already shown in place.
    if (!choisi || !choisi->isSelected())
        return;
    Visu->clear();
    // The lines are not kept from the first load, so the code reflects the file as it is now,
    // while the list still shows the labels read at opening.
    const auto lignes = dialog_.fichiers().lireLignes(fichier_);
    if (!lignes) {
        dialog_.contexte().messages->information(messageLectureEtiquettes(fichier_));
        return;
    }
    Visu->setPlainText(codeEtiquette(*lignes, choisi->text()));
}

void Visualiser::Fermer_Click()
{
    dialog_.masquerPanneaux();
    // Comes last because the window is discarded by it; the dialog must be reached before that.
    close();
}

} // namespace vel
