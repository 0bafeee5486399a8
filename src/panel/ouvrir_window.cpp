/*
 * Lets the user pick a project and reports the answer to the panel. The constructor builds the
 * widgets, lays them out, connects the buttons and fills the list once. Each list entry carries
 * the bare project name as data beside its displayed text, and both the preselection and "Ok" work
 * from that data. "Ok" passes an accepted name to the panel and closes; "Annuler" and Escape
 * record a cancellation first.
 */
#include "panel/ouvrir_window.h"

#include "files/fichiers_projet.h"
#include "panel/foption_window.h"
#include "panel/liste_projets.h"
#include "simulation/simulateur.h"
#include "ui/qt_widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace vel {

Ouvrir::Ouvrir(FOption &panneau, Simulateur &sim, SystemeFichiers &systeme, QWidget *parent)
    : QDialog(parent), panneau_(panneau), sim_(sim), systeme_(systeme)
{
    setWindowTitle(QStringLiteral("Ouvrir ..."));
    setModal(true);

    // Creates the widgets that the layout, the connections and Form_Load all use, so it has to run
    // first.
    construire();
    disposer();

    relierProtege(Command1, &QPushButton::clicked, this, &Ouvrir::Command1_Click, gardeDe(sim_));
    relierProtege(Command2, &QPushButton::clicked, this, &Ouvrir::Command2_Click, gardeDe(sim_));

    // Run before the size is taken, so that the directory path and the project names count in the
    // size hint.
    Form_Load();
    // The designed client area, widened where this system's fonts need it.
    const QSize voulu = sizeHint();
    setFixedSize(std::max(twips(4245), voulu.width()), std::max(twips(2820), voulu.height()));
}

void Ouvrir::construire()
{
    Label1[0] = new QLabel(QStringLiteral("Lecture des fichiers de configuration :"), this);
    Label1[1] = new QLabel(QStringLiteral("Table.ini Robot(n).ini Trajet(n).ini"), this);
    Label1[1]->setWordWrap(true);
    Label2 = new QLabel(this);
    Label1[2] = new QLabel(QStringLiteral("du Projet :"), this);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(false);
    Label1[2]->setBuddy(Combo1);
    Combo1->setAccessibleName(QStringLiteral("du Projet :"));
    Label3 = new QLabel(this);
    Label3->setWordWrap(true);
    Label3->setTextFormat(Qt::PlainText);
    Label3->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Command1 = new QPushButton(QStringLiteral("Ok"), this);
    Command2 = new QPushButton(QStringLiteral("Annuler"), this);
    // Enter means "Ok". With autoDefault off, "Annuler" does not become the default button when it
    // gets the focus.
    Command1->setDefault(true);
    Command1->setAutoDefault(true);
    Command2->setAutoDefault(false);
    for (int i = 0; i < int(Label1.size()); ++i)
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    nommerObjets({{Label2, "Label2"}, {Combo1, "Combo1"}, {Label3, "Label3"}, {Command1, "Command1"},
                  {Command2, "Command2"}});
    // Plain text keeps Qt from reading a label's content as markup, which matters for a directory
    // path holding characters such as "<" or "&".
    for (QLabel *l : {Label1[0], Label1[1], Label2, Label1[2], Label3})
        l->setTextFormat(Qt::PlainText);
    // Three text lines are reserved for the wrapped labels, measured in the current font so that
    // the height follows it.
    const int ligne = fontMetrics().lineSpacing();
    Label1[1]->setMinimumHeight(3 * ligne);
    Label1[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->setMinimumHeight(3 * ligne);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Ouvrir::disposer()
{
    auto *grille = new QGridLayout(this);
    grille->addWidget(Label1[0], 0, 0, 1, 2);
    grille->addWidget(Label1[1], 1, 0);
    grille->addWidget(Label2, 1, 1);
    grille->addWidget(Label1[2], 2, 0);
    grille->addWidget(Combo1, 2, 1);
    grille->addWidget(Label3, 3, 0, 1, 2);
    auto *boutons = new QHBoxLayout;
    boutons->addStretch(1);
    boutons->addWidget(Command1);
    boutons->addWidget(Command2);
    grille->addLayout(boutons, 4, 0, 1, 2);
    grille->setColumnStretch(1, 1);
}

void Ouvrir::Form_Load()
{
    Label2->setText(QStringLiteral("( Avec n  de 1 à 9 )"));
    Label3->setText(QStringLiteral(" Répertoire : ") + sim_.CRLF + sim_.fichiers().repertoireConfiguration());
    Combo1->clear();
    // Each entry holds its project name; a name that Velmora.ini could not
    // give back is marked, and "Ok" says why it is refused.
    for (const QString &projet : listerProjets(systeme_, sim_.fichiers().repertoireConfiguration())) {
        const QString raison = FichiersProjet::raisonNomRefuse(projet);
        // The text may carry the mark, the data never does: a refused "X" shows as "X  (nom
        // refusé)" but still gives back "X".
        Combo1->addItem(raison.isEmpty() ? projet : projet + MarqueNomRefuse, projet);
        if (!raison.isEmpty())
            Combo1->setItemData(Combo1->count() - 1, raison, Qt::ToolTipRole);
    }
    if (Combo1->count() > 0)
        Combo1->setCurrentIndex(0);
    // Searches the data rather than the text, so the current project is found even when its entry
    // is marked. The match is exact, letter case included; without one, findData returns -1 and
    // the first entry stays selected.
    const int courant = Combo1->findData(sim_.reglages().Nom_Projet, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (courant >= 0)
        Combo1->setCurrentIndex(courant);
    // With nothing to choose, "Ok" could only load a project that is not there.
    Command1->setEnabled(Combo1->count() > 0);
}

void Ouvrir::Command1_Click()
{
    // The index is -1 when the list is empty; there is then no name to hand over.
    if (Combo1->currentIndex() < 0)
        return;
    const QString projet = Combo1->currentData().toString();
    if (const QString raison = FichiersProjet::raisonNomRefuse(projet); !raison.isEmpty()) {
        // Nothing is recorded: the window stays open for another choice.
        sim_.messages().information(QStringLiteral("Le projet « ") + projet + QStringLiteral(" » ne peut pas être ouvert :")
                                    + sim_.CRLF + raison + u'.' + sim_.CRLF
                                    + QStringLiteral("Renommer ses fichiers, puis l'ouvrir."));
        return;
    }
    // The panel gets the name before accept() ends the dialog, so its answer is already set when
    // the code that opened the window resumes.
    panneau_.projetChoisi(projet);
    accept();
}

void Ouvrir::Command2_Click()
{
    // The cancellation is recorded here and not in reject(), which is why closing by the window's
    // close box leaves the panel's answer alone.
    panneau_.ouvertureAnnulee();
    QDialog::reject();
}

void Ouvrir::keyPressEvent(QKeyEvent *e)
{
    // QDialog's own Escape handling would call reject() and skip the panel. Clicking the button
    // goes through Command2_Click instead; Escape with a modifier, like the other keys, goes to
    // QDialog.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Command2->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace vel
