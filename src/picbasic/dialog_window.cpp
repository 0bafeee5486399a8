/*
 * Builds and drives a window that gathers a start file, a trajectory file, a target path and a
 * subroutine name, then passes them to the PICBASIC generator. The constructor creates the
 * controls, connects them and lastly loads their initial state, an order the handlers rely on
 * because they use the control pointers directly. A change of drive sets the directory list, and a
 * change of directory or pattern refills the file list beside it. Generation takes one snapshot of
 * the controls, and on success rereads the lists and offers the viewer. The other windows are
 * reached through getters in the context, asked again at each use.
 */
#include "picbasic/dialog_window.h"

#include "files/fichiers_projet.h"
#include "files/systeme_fichiers_reel.h"
#include "picbasic/ouvgeneration_window.h"
#include "picbasic/visualiser_window.h"
#include "ui/qt_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vel {

namespace {

/// Names a control for tests and for assistive tools, with its tooltip
/// if any.
template <class Controle>
Controle *nommer(Controle *c, const char *objet, const QString &nom, const QString &bulle = {})
{
    c->setObjectName(QString::fromLatin1(objet));
    c->setAccessibleName(nom);
    if (!bulle.isEmpty()) {
        c->setToolTip(bulle);
        c->setAccessibleDescription(bulle);
    }
    return c;
}

// The label's font is copied, made bold and set back, because a widget hands out its font as
// read-only. The rest of the font stays as the style chose it.
QLabel *etiquetteGrasse(const QString &texte, QWidget *parent)
{
    auto *l = new QLabel(texte, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// The context is moved into its member before the body runs, so construireListes() can already
// call fichiers() for the two file lists. The three build steps must come before relier() and
// toucheEntreeEchap(), since the control pointers are null until then.
Dialog::Dialog(ContexteGeneration contexte, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), contexte_(std::move(contexte))
{
    setWindowTitle(QStringLiteral("Ouvrir"));
    // Two columns, then the target and the function rows, then the buttons.
    auto *tout = new QVBoxLayout(this);
    // Only the lists get a stretch factor, so they take the height that the target rows and the
    // buttons leave in the fixed-size window.
    tout->addLayout(construireListes(), 1);
    tout->addLayout(construireCible());
    tout->addLayout(construireBoutons());
    fixerTailleClient(this, 7200, 7605);
    relier();
    toucheEntreeEchap(*this, generer, Fermer);
    // Loading comes after the connections, so signals raised while the controls are filled already
    // reach the handlers. It runs in the same guard as they do, so a failure while reading
    // directories is handled the same way.
    proteger(contexte_.proteger, [this] { Form_Load(); });
}

// Controls are created column by column, the left one first, and Qt's default tab order follows
// that creation order. The grid below places them row by row without changing it.
QLayout *Dialog::construireListes()
{
    const QString depart = QStringLiteral("(\"codé à la main\")");
    const QString interne = QStringLiteral("où se trouve le code de génération interne au simulateur");
    auto *Label1 = etiquetteGrasse(QStringLiteral("Fichier PICBASIC de Départ"), this);
    Drive1 = nommer(new DriveList(this), "Drive1", QStringLiteral("Lecteur du fichier de départ"),
                    QStringLiteral("Lecteur où se trouve le fichier de départ ") + depart);
    Dir1 = nommer(new DirList(this), "Dir1", QStringLiteral("Répertoire du fichier de départ"),
                  QStringLiteral("Répertoire où se trouve le fichier de départ ") + depart);
    File1 = nommer(new FileList(fichiers(), this), "File1", QStringLiteral("Fichier de départ"),
                   QStringLiteral("Sélectionner fichier de départ ") + depart);
    Combo1 = nommer(new QComboBox(this), "Combo1", QStringLiteral("Extension du fichier de départ"),
                    QStringLiteral("Extention du fichier de départ ") + depart);
    // An editable box lets the user type a pattern that is not in the list; its text, not its
    // index, is what filters the files.
    Combo1->setEditable(true);

    auto *Label2 = etiquetteGrasse(QStringLiteral("Fichier trajectoire du Projet Simulé"), this);
    Drive = nommer(new DriveList(this), "Drive", QStringLiteral("Lecteur du fichier trajectoire"),
                   QStringLiteral("Lecteur du fichier ") + interne);
    Dir = nommer(new DirList(this), "Dir", QStringLiteral("Répertoire du fichier trajectoire"),
                 QStringLiteral("Répertoire du fichier ") + interne);
    File = nommer(new FileList(fichiers(), this), "File", QStringLiteral("Fichier trajectoire"),
                  QStringLiteral("Sélectionner le fichier ") + interne);
    Combo = nommer(new QComboBox(this), "Combo", QStringLiteral("Extension du fichier trajectoire"),
                   QStringLiteral("Extention de fichier ") + interne);
    Combo->setEditable(true);

    auto *colonnes = new QGridLayout;
    colonnes->setHorizontalSpacing(twips(240));
    int ligne = 0;
    for (auto [gauche, droite] : std::initializer_list<std::pair<QWidget *, QWidget *>>{
             {Label1, Label2}, {Drive1, Drive}, {Dir1, Dir}, {File1, File}, {Combo1, Combo}}) {
        colonnes->addWidget(gauche, ligne, 0);
        colonnes->addWidget(droite, ligne, 1);
        ++ligne;
    }
    colonnes->setColumnStretch(0, 1);
    colonnes->setColumnStretch(1, 1);
    // Rows 2 and 3 hold the directory and file lists; they share the spare height equally while
    // the other rows keep their natural size. These indexes follow the order of the pairs above,
    // so a row inserted there must shift them.
    colonnes->setRowStretch(2, 3);
    colonnes->setRowStretch(3, 3);
    return colonnes;
}

QLayout *Dialog::construireCible()
{
    auto *Label3 = new QLabel(QStringLiteral("Nom et chemin du fichier généré:"), this);
    rep_defaut = nommer(new QCheckBox(QStringLiteral("Répertoire du projet"), this), "rep_defaut",
                        QStringLiteral("Répertoire du projet"),
                        QStringLiteral("Si cette case est cochée, le répertoire du fichier généré sera celui de "
                                       "l'application et le fichier généré s'appellera \"generation.bas\"."));
    fichier_a_generer = nommer(new QPlainTextEdit(this), "fichier_a_generer", Label3->text(),
                               QStringLiteral("Contient le nom et le chemin de répertoire du fichier de génération"));
    // The path is changed by the chooser or the check box, not by typing. demande() reads it
    // straight from this control, which is the only place it is kept.
    fichier_a_generer->setReadOnly(true);
    fichier_a_generer->setTabChangesFocus(true);
    // Room for two lines of text plus 12 pixels for the frame and margins: a line spacing of 15
    // gives a height of 42.
    fichier_a_generer->setFixedHeight(fichier_a_generer->fontMetrics().lineSpacing() * 2 + 12);
    Label3->setBuddy(fichier_a_generer);
    auto *lb_nomFoncionGeneration = new QLabel(QStringLiteral("Nom de la fonction contenant le code généré:"), this);
    menu = nommer(new QCheckBox(QStringLiteral("Intégrer dans le menu PICBASIC"), this), "menu",
                  QStringLiteral("Intégrer dans le menu PICBASIC"));
    Txt_NomFctGen = nommer(new QLineEdit(QStringLiteral("TRAJECTOIRE"), this), "Txt_NomFctGen",
                           lb_nomFoncionGeneration->text(),
                           QStringLiteral("Donne le nom de la fonction où sera généré le code concernant la "
                                          "Trajectoire"));
    lb_nomFoncionGeneration->setBuddy(Txt_NomFctGen);

    // Puts one widget at each end of a row, with the stretch between them absorbing the free
    // width. The row has no parent here; addLayout() below takes ownership of it.
    auto rangee = [](QWidget *gauche, QWidget *droite) {
        auto *h = new QHBoxLayout;
        h->addWidget(gauche);
        h->addStretch();
        h->addWidget(droite);
        return h;
    };
    auto *cible = new QVBoxLayout;
    cible->addLayout(rangee(Label3, rep_defaut));
    cible->addWidget(fichier_a_generer);
    cible->addLayout(rangee(lb_nomFoncionGeneration, menu));
    cible->addWidget(Txt_NomFctGen);
    return cible;
}

QLayout *Dialog::construireBoutons()
{
    auto bouton = [this](const char *nom, const QString &legende, const QString &bulle) {
        return nommer(new QPushButton(legende, this), nom, legende, bulle);
    };
    generer = bouton("generer", QStringLiteral("Générer"), QStringLiteral("Génère le fichier sélectionné dans l'entrée texte "));
    Choisir = bouton("Choisir", QStringLiteral("Fichier de génération..."),
                     QStringLiteral("Sélectionne un fichier de génération"));
    visu_gene = bouton("visu_gene", QStringLiteral("Visu. Fichier génération"),
                       QStringLiteral("Visualise un fichier de génération"));
    Fermer = bouton("Fermer", QStringLiteral("Fermer"), QStringLiteral("Ferme la fenêtre"));
    auto *boutons = new QHBoxLayout;
    for (QPushButton *b : {generer, Choisir, visu_gene, Fermer})
        boutons->addWidget(b);
    return boutons;
}

// Each handler is connected through the context's guard. Both boxes are connected twice:
// editTextChanged follows typing, while activated also fires when the user picks the entry already
// shown, which rereads the directory. Picking a different entry therefore runs the same refresh
// twice, with the same result.
void Dialog::relier()
{
    const Garde &g = contexte_.proteger;
    relierProtege(Drive, &DriveList::changed, this, &Dialog::Drive_Change, g);
    relierProtege(Drive1, &DriveList::changed, this, &Dialog::Drive1_Change, g);
    relierProtege(Dir, &DirList::changed, this, &Dialog::Dir_Change, g);
    relierProtege(Dir1, &DirList::changed, this, &Dialog::Dir1_Change, g);
    relierProtege(Combo, &QComboBox::editTextChanged, this, &Dialog::Combo_Change, g);
    relierProtege(Combo, &QComboBox::activated, this, &Dialog::Combo_Click, g);
    relierProtege(Combo1, &QComboBox::editTextChanged, this, &Dialog::Combo1_Change, g);
    relierProtege(Combo1, &QComboBox::activated, this, &Dialog::Combo1_Click, g);
    relierProtege(rep_defaut, &QCheckBox::toggled, this, &Dialog::rep_defaut_Click, g);
    relierProtege(generer, &QPushButton::clicked, this, &Dialog::generer_Click, g);
    relierProtege(Choisir, &QPushButton::clicked, this, &Dialog::Choisir_Click, g);
    relierProtege(visu_gene, &QPushButton::clicked, this, &Dialog::visu_gene_Click, g);
    relierProtege(Fermer, &QPushButton::clicked, this, &Dialog::Fermer_Click, g);
}

Dialog::~Dialog()
{
    // The viewer was built with a reference to this window, so it is destroyed while the window is
    // still whole. If it has already gone, the QPointer is null and the delete does nothing.
    delete visualiser_.data();
}

Visualiser *Dialog::visualiser() const { return visualiser_.data(); }

SystemeFichiers &Dialog::fichiers() const
{
    return contexte_.fichiers ? *contexte_.fichiers : systemeFichiersReel();
}

QString Dialog::fichierCible() const { return fichier_a_generer->toPlainText(); }

void Dialog::masquerPanneaux()
{
    masquer(contexte_.panneau);
    masquer(contexte_.telecommande);
}

// The stacking comes from the order of the calls: the simulator is raised first, then the panel,
// then this window, which ends up in front with the focus. The panel is hidden and then shown
// again on purpose of that sequence, so it must stay after the simulator.
void Dialog::cibleChoisie(const QString &chemin)
{
    fichier_a_generer->setPlainText(chemin);
    masquer(contexte_.panneau);
    masquer(contexte_.ouvrir);
    masquer(contexte_.telecommande);
    afficher(contexte_.simulateur);
    afficher(contexte_.panneau);
    show();
    raise();
    activateWindow();
}

// Two absences are accepted: a getter that was not supplied, and one that returns null because its
// window does not exist yet. In both cases nothing happens.
void Dialog::masquer(const std::function<QWidget *()> &fenetre)
{
    if (QWidget *w = fenetre ? fenetre() : nullptr)
        w->hide();
}

void Dialog::afficher(const std::function<QWidget *()> &fenetre)
{
    if (QWidget *w = fenetre ? fenetre() : nullptr) {
        w->show();
        w->raise();
    }
}

// With no file selected, the corresponding field keeps its default value instead of becoming a
// bare directory path. Otherwise directory and name are joined with the platform's separators: on
// Windows, "C:/projets" and "robot.bas" give "C:\projets\robot.bas".
DemandeGeneration Dialog::demande() const
{
    DemandeGeneration d;
    if (const QString nom = File1->fileName(); !nom.isEmpty())
        d.fichierDepart = QDir::toNativeSeparators(QDir(Dir1->path()).filePath(nom));
    if (const QString nom = File->fileName(); !nom.isEmpty())
        d.fichierGeneration = QDir::toNativeSeparators(QDir(Dir->path()).filePath(nom));
    d.fichierCible = fichier_a_generer->toPlainText();
    d.nomFonction = Txt_NomFctGen->text();
    d.menu = menu->isChecked();
    d.repCourant = rep_courant;
    return d;
}

void Dialog::Form_Load()
{
    Combo->clear();
    Combo1->clear();
    Combo->addItems({QStringLiteral("*.ini"), QStringLiteral("*.*")});
    Combo1->addItems({QStringLiteral("*.bas"), QStringLiteral("*.*")});
    Combo->setCurrentIndex(0);
    // Called by hand because Qt emits activated only for a choice made by the user, not for
    // setCurrentIndex().
    Combo_Click();
    Combo1->setCurrentIndex(0);
    Combo1_Click();
    fichier_a_generer->clear();
    const QString configuration = FichiersProjet(contexte_.repertoireProgramme).repertoireConfiguration();
    Dir1->setPath(configuration);
    Dir->setPath(configuration);
    // The drives are set to match the directories just chosen. Unblocked, a change signal here
    // would run Drive_Change() or Drive1_Change() and replace the configuration directory with the
    // drive's own path.
    Drive1->blockSignals(true);
    Drive->blockSignals(true);
    Drive1->setDrive(configuration);
    Drive->setDrive(configuration);
    Drive1->blockSignals(false);
    Drive->blockSignals(false);
}

void Dialog::Drive_Change() { Dir->setPath(Drive->drive()); }

void Dialog::Drive1_Change() { Dir1->setPath(Drive1->drive()); }

// Also runs when the pattern changes, through Combo_Change() and Combo_Click(). So rep_courant
// follows whichever side was touched last, even if only its filter was edited.
void Dialog::Dir_Change()
{
    rep_courant = QDir::toNativeSeparators(Dir->path());
    File->definir(Dir->path(), Combo->currentText());
}

void Dialog::Dir1_Change()
{
    rep_courant = QDir::toNativeSeparators(Dir1->path());
    File1->definir(Dir1->path(), Combo1->currentText());
}

// Checking the box builds the target in the configuration directory from the project's name;
// without a name getter, the file is "DefautGENERE.BAS". Unchecking it empties the target,
// including a path the chooser had set.
void Dialog::rep_defaut_Click()
{
    if (rep_defaut->isChecked()) {
        const QString nomProjet = contexte_.nomProjet ? contexte_.nomProjet() : QStringLiteral("Defaut");
        fichier_a_generer->setPlainText(
            QDir::toNativeSeparators(QDir(FichiersProjet(contexte_.repertoireProgramme).repertoireConfiguration())
                                         .filePath(nomProjet + QStringLiteral("GENERE.BAS"))));
    } else {
        fichier_a_generer->clear();
    }
}

// The context must supply a message service, which is dereferenced without a test. The inputs are
// read once, so the closing message describes the same request that was generated.
void Dialog::generer_Click()
{
    ServiceMessages &messages = *contexte_.messages;
    const DemandeGeneration d = demande();
    BilanGeneration bilan;
    if (genererPicbasic(fichiers(), messages, d, &bilan) == IssueGeneration::Ecrite) {
        // The lists show the new target and the rewritten start file.
        relireFichiers();
        // The closing question tells what the menu integration changed.
        const QString voir = QStringLiteral("Voulez-vous voir le fichier généré?");
        if (messages.question(bilan.entreeMenu ? messageEntreeMenu(d, *bilan.entreeMenu) + u'\n' + voir : voir))
            ouvrirVisualiser();
    }
    // Reached whatever the outcome, so the panel and the remote control are hidden even when
    // nothing was written.
    masquerPanneaux();
}

void Dialog::Choisir_Click()
{
    OuvGeneration &o = ouvGeneration();
    // Placed only when it is about to appear: a chooser already open keeps the position the user
    // gave it.
    if (!o.isVisible())
        placerACote(o, this);
    o.show();
    o.raise();
    o.activateWindow();
}

void Dialog::visu_gene_Click() { ouvrirVisualiser(); }

void Dialog::Fermer_Click()
{
    hide();
    afficher(contexte_.panneau);
}

void Dialog::closeEvent(QCloseEvent *e)
{
    // Refusing the event first keeps Qt from closing the window itself; the guarded handler then
    // hides it and brings the panel back.
    e->ignore();
    proteger(contexte_.proteger, [this] { Fermer_Click(); });
}

void Dialog::relireFichiers()
{
    // The selected names are copied into the pairs before the loop starts, because refilling a
    // list may lose its selection.
    for (auto [liste, nom] : {std::pair{File, File->fileName()}, std::pair{File1, File1->fileName()}}) {
        liste->definir(liste->path(), liste->pattern());
        liste->selectionner(nom);
    }
}

void Dialog::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored, and do not trigger a reread.
    if (!e->spontaneous() && File && !File->path().isEmpty())
        relireFichiers();
}

OuvGeneration &Dialog::ouvGeneration()
{
    if (!ouvGeneration_)
        ouvGeneration_ = std::make_unique<OuvGeneration>(*this);
    return *ouvGeneration_;
}

void Dialog::ouvrirVisualiser()
{
    // The viewer reads its file when it opens: an open one is replaced.
    if (visualiser_)
        delete visualiser_.data();
    // The QPointer becomes null by itself when the viewer is destroyed elsewhere, so visualiser()
    // cannot return a dangling pointer.
    visualiser_ = new Visualiser(*this);
    placerACote(*visualiser_, this);
    visualiser_->show();
    visualiser_->raise();
}

} // namespace vel
