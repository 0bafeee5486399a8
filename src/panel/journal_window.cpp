/*
 * Fills the list of run messages and keeps the label above it in step. Warnings and notes share
 * one list; a separate tally of notes is subtracted to get the warning count, so it has to change
 * together with the list. Adding or emptying therefore ends by rewriting the label.
 */
#include "panel/journal_window.h"

#include "simulation/traces_trajets.h"
#include "ui/qt_widgets.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vel {

Journal::Journal(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Journal"));
    Compte = new QLabel(this);
    Liste = new QListWidget(this);
    Liste->setAccessibleName(QStringLiteral("Journal"));
    Liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Fermer = new QPushButton(QStringLiteral("Fermer"), this);
    Fermer->setAccessibleName(QStringLiteral("Fermer"));
    nommerObjets({{Compte, "Compte"}, {Liste, "Liste"}, {Fermer, "Fermer"}});

    auto *colonne = new QVBoxLayout(this);
    colonne->addWidget(Compte);
    colonne->addWidget(Liste, 1);
    auto *bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(Fermer);
    colonne->addLayout(bas);

    connect(Fermer, &QPushButton::clicked, this, &Journal::Fermer_Click);
    // Escape closes it, as it does a dialog.
    toucheEntreeEchap(*this, nullptr, Fermer);
    resize(420, 260);
    afficherCompte();
}

namespace {
/// A square of the robot's colour, split in two for a contact, so that the
/// line names the paths seen on the table.
QIcon marqueRobots(int robot, int autre)
{
    // The 14-pixel square leaves a one-pixel rim for the grey frame. Inside it, one robot fills x
    // 1 to 12; for a contact the first takes 1 to 6 and the second 7 to 12.
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::NoPen);
    p.setBrush(versQColor(couleurTrace(robot)));
    p.drawRect(autre > 0 ? QRect(1, 1, 6, 12) : QRect(1, 1, 12, 12));
    if (autre > 0) {
        p.setBrush(versQColor(couleurTrace(autre)));
        p.drawRect(QRect(7, 1, 6, 12));
    }
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, 13, 13));
    return QIcon(pm);
}
} // namespace

void Journal::ajouter(const QString &ligne, int robot, int autre)
{
    // Giving the item its list as parent inserts it at the end and leaves the list owning it.
    auto *element = new QListWidgetItem(ligne, Liste);
    // The second robot counts only when the first is given: with robot 0 the line has no icon,
    // whatever autre holds.
    if (robot > 0)
        element->setIcon(marqueRobots(robot, autre));
    Liste->scrollToBottom();
    afficherCompte();
}

void Journal::ajouterNote(const QString &ligne)
{
    // Raised before the label is rewritten: with 3 lines of which 1 is a note, it reads 2
    // warnings.
    ++notes_;
    new QListWidgetItem(ligne, Liste);
    Liste->scrollToBottom();
    afficherCompte();
}

void Journal::vider()
{
    Liste->clear();
    notes_ = 0;
    afficherCompte();
}

QStringList Journal::lignes() const
{
    QStringList l;
    for (int i = 0; i < Liste->count(); ++i)
        l << Liste->item(i)->text();
    return l;
}

void Journal::Fermer_Click() { hide(); }

void Journal::afficherCompte()
{
    const int n = nombreAvertissements();
    Compte->setText(n == 0 ? QStringLiteral("Aucun avertissement")
                           : n == 1 ? QStringLiteral("1 avertissement")
                                    : QStringLiteral("%1 avertissements").arg(n));
}

} // namespace vel
