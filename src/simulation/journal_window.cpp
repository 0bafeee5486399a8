/*
 * Builds a window that lists lines of text under a caption counting them. Adding a line and
 * clearing the list both refresh the caption, and the lines are read back from the list widget
 * itself.
 */
#include "simulation/journal_window.h"

#include "ui/qt_widgets.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vel {

// Qt::Window gives it a frame of its own even with a parent, which still deletes it along with its
// child widgets.
Journal::Journal(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Journal"));
    Compte = new QLabel(this);
    Liste = new QListWidget(this);
    Liste->setAccessibleName(QStringLiteral("Journal"));
    Liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Fermer = new QPushButton(QStringLiteral("Fermer"), this);
    Fermer->setAccessibleName(QStringLiteral("Fermer"));

    auto *colonne = new QVBoxLayout(this);
    colonne->addWidget(Compte);
    colonne->addWidget(Liste, 1);
    auto *bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(Fermer);
    colonne->addLayout(bas);

    connect(Fermer, &QPushButton::clicked, this, [this] { Fermer_Click(); });
    // Escape closes it, as it does a dialog.
    toucheEntreeEchap(*this, nullptr, Fermer);
    resize(420, 260);
    // Needs both Compte and Liste to exist, and gives the caption its text for an empty list.
    afficherCompte();
}

void Journal::ajouter(const QString &ligne)
{
    Liste->addItem(ligne);
    Liste->scrollToBottom();
    afficherCompte();
}

void Journal::vider()
{
    Liste->clear();
    afficherCompte();
}

QStringList Journal::lignes() const
{
    QStringList l;
    for (int i = 0; i < Liste->count(); ++i)
        l << Liste->item(i)->text();
    return l;
}

// Hiding keeps the lines, so they are still there when the window is shown again.
void Journal::Fermer_Click() { hide(); }

void Journal::afficherCompte()
{
    const int n = nombre();
    Compte->setText(n == 0 ? QStringLiteral("Aucun avertissement")
                           : n == 1 ? QStringLiteral("1 avertissement")
                                    : QStringLiteral("%1 avertissements").arg(n));
}

} // namespace vel
