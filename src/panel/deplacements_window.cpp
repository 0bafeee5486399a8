/*
 * Shows the robots' moves in columns, one list per robot, with the move under way selected.
 * remplir first matches the number of columns to the number of robots, then reads the lists from
 * the timeline and rebuilds those that differ from the copy kept in their column. suivre searches
 * that kept copy rather than the timeline, so its marks depend on the last remplir. fixerPilote
 * empties lists and copies but writes no rows; these come from remplir. A double click passes the
 * start time stored in the row to the callback given at construction.
 */
#include "panel/deplacements_window.h"

#include "simulation/avertissements.h"
#include "simulation/traces_trajets.h"
#include "ui/qt_widgets.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace vel {


namespace {
bool memes(const ListeDeplacements &a, const ListeDeplacements &b)
{
    if (a.finListe != b.finListe || a.actionFinMatch != b.actionFinMatch || a.nombreActions != b.nombreActions
        || a.deplacements.size() != b.deplacements.size())
        return false;
    // The sizes were found equal above, which is what lets one index walk both lists.
    for (size_t k = 0; k < a.deplacements.size(); ++k) {
        const Deplacement &x = a.deplacements[k], &y = b.deplacements[k];
        if (x.ligne != y.ligne || !(x.code == y.code) || x.p1 != y.p1 || x.p2 != y.p2 || x.debut != y.debut)
            return false;
    }
    return true;
}
} // namespace

Deplacements::Deplacements(Chronologie &chronologie, std::function<void(qint32)> aller, QWidget *parent)
    : QWidget(parent, Qt::Window), chronologie_(chronologie), aller_(std::move(aller))
{
    setWindowTitle(QStringLiteral("Déplacements"));
    auto *defile = new QScrollArea(this);
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    rangee_ = new QWidget(defile);
    auto *colonnes = new QHBoxLayout(rangee_);
    colonnes->setContentsMargins(0, 0, 0, 0);
    defile->setWidget(rangee_);
    Fermer = new QPushButton(QStringLiteral("Fermer"), this);
    Fermer->setAccessibleName(Fermer->text());
    Fermer->setObjectName(QStringLiteral("Fermer"));

    auto *colonne = new QVBoxLayout(this);
    colonne->addWidget(defile, 1);
    auto *bas = new QHBoxLayout;
    auto *aide = new QLabel(QStringLiteral("Double-clic : le match au début du déplacement"), this);
    aide->setWordWrap(true);
    bas->addWidget(aide, 1);
    bas->addWidget(Fermer);
    colonne->addLayout(bas);
    connect(Fermer, &QPushButton::clicked, this, &QWidget::hide);
    // Escape closes it, as it does a dialog.
    toucheEntreeEchap(*this, nullptr, Fermer);
    // No list has been read yet, so this is room for two columns of the estimated width.
    resize(2 * largeurColonne() + 40, 480);
}

int Deplacements::largeurColonne() const
{
    if (largeur_ > 0)
        return largeur_;
    // Before any list is read: a long row, and the list's scroll bar.
    return fontMetrics().horizontalAdvance(QStringLiteral("L999  VIRARDR 360 100  · 88,88 s")) + 40;
}

QSize Deplacements::tailleVoulue() const
{
    // An empty window still counts one column. With columns of 200 pixels and three lists, the
    // width is 3 * 208 + 40 = 664.
    const int colonnes = std::max(1, nombreListes());
    return {colonnes * (largeurColonne() + 8) + 40, std::max(height(), 480)};
}

int Deplacements::largeurUtile() const
{
    // With the same 200-pixel columns, three lists give min(664, 456) = 456, and a single list
    // gives 248.
    return std::min(tailleVoulue().width(), 2 * (largeurColonne() + 8) + 40);
}

// Gives the columns one common width, taken from the widest row or end label among them, so that
// they stay even side by side.
void Deplacements::ajusterLargeurs()
{
    int large = 0;
    for (const Colonne &c : colonnes_) {
        large = std::max(large, c.liste->sizeHintForColumn(0));
        large = std::max(large, c.fin->sizeHint().width());
    }
    // Without columns the last measured width is kept, and front() below would have nothing to
    // refer to.
    if (colonnes_.empty())
        return;
    const QListWidget &l = *colonnes_.front().liste;
    // The frame, the item margins and the vertical scroll bar.
    large += 2 * l.frameWidth() + l.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12;
    // When the lists are empty, the heading still sets a least width.
    largeur_ = std::max(large, fontMetrics().horizontalAdvance(QStringLiteral("Robot 9")) + 40);
    for (Colonne &c : colonnes_)
        c.cadre->setMinimumWidth(largeur_);
}

void Deplacements::fixerPilote(int robot)
{
    if (robot == pilote_)
        return;
    pilote_ = robot;
    // The kept copy goes together with the rows, so that the two never disagree. A marque of -2 is
    // neither a row nor the -1 of "no move", so the next suivre cannot take the mark for
    // unchanged.
    for (Colonne &c : colonnes_) {
        c.lue = {};
        c.liste->clear();
        c.marque = -2;
    }
}

// Robots are numbered from 1 and columns from 0. A number outside the columns gives a null
// pointer, here and in fin, so callers must test for it.
QListWidget *Deplacements::liste(int robot) const
{
    return robot >= 1 && robot <= nombreListes() ? colonnes_[static_cast<size_t>(robot - 1)].liste : nullptr;
}

QLabel *Deplacements::fin(int robot) const
{
    return robot >= 1 && robot <= nombreListes() ? colonnes_[static_cast<size_t>(robot - 1)].fin : nullptr;
}

void Deplacements::remplir(int nombreRobots)
{
    auto *colonnes = static_cast<QHBoxLayout *>(rangee_->layout());
    // Columns come and go at the end, so the ones that remain keep their contents and their place
    // at index robot - 1.
    while (nombreListes() > nombreRobots) {
        // Deleting the frame also deletes the heading, list and end label inside it and takes it
        // out of the layout. It has to come before pop_back, which drops the last pointer to it.
        delete colonnes_.back().cadre;
        colonnes_.pop_back();
    }
    while (nombreListes() < nombreRobots) {
        const int i = nombreListes() + 1;
        Colonne c;
        c.cadre = new QWidget(rangee_);
        auto *v = new QVBoxLayout(c.cadre);
        v->setContentsMargins(0, 0, 0, 0);
        auto *titre = new QLabel(QStringLiteral("Robot %1").arg(i), c.cadre);
        // The robot's path colour, as the journal marks its lines.
        QPixmap marque(12, 12);
        marque.fill(versQColor(couleurTrace(i)));
        auto *pastille = new QLabel(c.cadre);
        pastille->setPixmap(marque);
        pastille->setAccessibleName(QStringLiteral("Couleur du robot %1").arg(i));
        auto *haut = new QHBoxLayout;
        haut->addWidget(pastille);
        haut->addWidget(titre, 1);
        v->addLayout(haut);
        c.liste = new QListWidget(c.cadre);
        c.liste->setObjectName(QStringLiteral("deplacementsRobot%1").arg(i));
        c.liste->setAccessibleName(QStringLiteral("Déplacements du robot %1").arg(i));
        // As wide as its rows: the window scrolls across the lists instead.
        c.liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        titre->setBuddy(c.liste);
        v->addWidget(c.liste, 1);
        c.fin = new QLabel(c.cadre);
        v->addWidget(c.fin);
        // The start time travels in the row's user data, so the handler needs no access to the
        // column. A negative value, for a move not reached or the hand-driven notice, makes the
        // double click do nothing.
        connect(c.liste, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *element) {
            const qint32 debut = element->data(Qt::UserRole).toInt();
            if (debut >= 0 && aller_)
                aller_(debut);
        });
        colonnes->addWidget(c.cadre);
        colonnes_.push_back(c);
    }
    for (int i = 1; i <= nombreListes(); ++i) {
        Colonne &c = colonnes_[static_cast<size_t>(i - 1)];
        if (pilote_ > 0) {
            // Its file is not played; the others' lists stay as read.
            if (i == pilote_ && c.liste->count() == 0) {
                auto *e = new QListWidgetItem(QStringLiteral("pilotée à la main"), c.liste);
                e->setData(Qt::UserRole, -1);
                c.fin->clear();
            }
            continue;
        }
        const ListeDeplacements &l = chronologie_.deplacements(i);
        // Each seek reads them again: a list is rebuilt only when it changed.
        if (c.liste->count() == static_cast<int>(l.deplacements.size()) && memes(l, c.lue))
            continue;
        // Row k of the list must stay move k of this copy, because suivre finds an index in the
        // copy and selects the row of that number.
        c.lue = l;
        c.liste->clear();
        for (const Deplacement &d : l.deplacements) {
            const QString ligne = d.ligne > 0 ? QStringLiteral("L%1").arg(d.ligne) : QStringLiteral("L?");
            const QString debut = d.debut >= 0 ? texteSecondes(d.debut) + QStringLiteral(" s") : QStringLiteral("—");
            auto *e = new QListWidgetItem(ligne + QStringLiteral("  ") + d.texte() + QStringLiteral("  · ") + debut, c.liste);
            e->setData(Qt::UserRole, d.debut);
            e->setToolTip(d.debut >= 0 ? QStringLiteral("Double-clic : le match à %1").arg(debut)
                                       : QStringLiteral("Pas atteint pendant le match"));
        }
        c.fin->setText(l.texteFin());
        // Clearing the rows lost the selection, so the mark is forgotten for suivre to set it
        // again even if the move is the same.
        c.marque = -2;
    }
    ajusterLargeurs();
}

void Deplacements::suivre(qint32 t)
{
    for (int i = 1; i <= nombreListes(); ++i) {
        Colonne &c = colonnes_[static_cast<size_t>(i - 1)];
        // While a robot is driven by hand, marking stops in every list, not just in that robot's
        // own.
        const int k = pilote_ > 0 ? -1 : c.lue.indiceA(t);
        if (k == c.marque)
            continue;
        c.marque = k;
        // An index without a row clears the selection; past this test, item(k) is a real row.
        if (k < 0 || k >= c.liste->count()) {
            c.liste->setCurrentRow(-1);
            continue;
        }
        c.liste->setCurrentRow(k);
        c.liste->scrollToItem(c.liste->item(k));
    }
}

} // namespace vel
