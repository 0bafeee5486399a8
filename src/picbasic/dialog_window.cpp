#include "picbasic/dialog_window.h"

#include "files/fichiers_projet.h"
#include "files/systeme_fichiers_reel.h"
#include "panel/foption_window.h"
#include "panel/telecommande_window.h"
#include "picbasic/ouvgeneration_window.h"
#include "picbasic/visualiser_window.h"
#include "simulation/sim1_window.h"
#include "ui/qt_placement.h"
#include "ui/qt_widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vel {

namespace {

/// Keeps the generation window of one simulator window, as its child
/// object, so that it lives as long as the simulator window.
class GardienGeneration : public QObject {
public:
    GardienGeneration(Sim1 &sim1, ContexteGeneration c) : QObject(&sim1), dialog(std::move(c))
    {
        setObjectName(Nom);
    }
    static inline const QString Nom = QStringLiteral("velmora-generation-picbasic");
    Dialog dialog;
};

QLabel *etiquetteGrasse(const QString &texte, QWidget *parent)
{
    auto *l = new QLabel(texte, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

ContexteGeneration contexteGeneration(Sim1 &sim1, std::function<QWidget *()> telecommande,
                                      std::function<QWidget *()> ouvrir)
{
    ContexteGeneration c;
    c.repertoireProgramme = sim1.sim().fichiers().repertoireProgramme();
    c.nomProjet = [&sim1] { return sim1.sim().reglages.Nom_Projet; };
    c.messages = &sim1.sim().messages();
    c.fichiers = &systemeFichiersReel();
    c.simulateur = [&sim1]() -> QWidget * { return &sim1; };
    c.panneau = [&sim1]() -> QWidget * { return sim1.panneauExiste() ? &sim1.panneau() : nullptr; };
    // The remote control is looked for, not built: a window never opened
    // needs no hiding.
    c.telecommande = telecommande ? std::move(telecommande) : []() -> QWidget * {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<Telecommande *>(w))
                return w;
        return nullptr;
    };
    c.ouvrir = std::move(ouvrir);
    c.proteger = [&sim1](const std::function<void()> &f) { sim1.sim().proteger(f); };
    return c;
}

void ouvrirGenerationPicbasic(Sim1 &sim1, std::function<QWidget *()> telecommande, std::function<QWidget *()> ouvrir)
{
    // Found by its name: the keeper has no meta-object of its own to cast to.
    auto *gardien = static_cast<GardienGeneration *>(
        sim1.findChild<QObject *>(GardienGeneration::Nom, Qt::FindDirectChildrenOnly));
    if (!gardien)
        gardien = new GardienGeneration(sim1, contexteGeneration(sim1, std::move(telecommande), std::move(ouvrir)));
    // Where the panel it came from stands (it is hidden), beside the simulator.
    QWidget *voisin = sim1.panneauExiste() ? static_cast<QWidget *>(&sim1.panneau()) : &sim1;
    if (!gardien->dialog.isVisible())
        placerACote(gardien->dialog, voisin);
    if (sim1.panneauExiste())
        sim1.panneau().hide();
    gardien->dialog.show();
    gardien->dialog.raise();
    gardien->dialog.activateWindow();
}

Dialog::Dialog(ContexteGeneration contexte, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), contexte_(std::move(contexte))
{
    setWindowTitle(QStringLiteral("Ouvrir"));
    const QString depart = QStringLiteral("(\"codé à la main\")");
    const QString interne = QStringLiteral("où se trouve le code de génération interne au simulateur");
    auto avecBulle = [](QWidget *w, const QString &nom, const QString &bulle) {
        w->setAccessibleName(nom);
        if (!bulle.isEmpty()) {
            w->setToolTip(bulle);
            w->setAccessibleDescription(bulle);
        }
    };

    Label1 = etiquetteGrasse(QStringLiteral("Fichier PICBASIC de Départ"), this);
    Drive1 = new DriveList(this);
    avecBulle(Drive1, QStringLiteral("Lecteur du fichier de départ"),
              QStringLiteral("Lecteur où se trouve le fichier de départ ") + depart);
    Dir1 = new DirList(this);
    avecBulle(Dir1, QStringLiteral("Répertoire du fichier de départ"),
              QStringLiteral("Répertoire où se trouve le fichier de départ ") + depart);
    File1 = new FileList(fichiers(), this);
    avecBulle(File1, QStringLiteral("Fichier de départ"), QStringLiteral("Sélectionner fichier de départ ") + depart);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    avecBulle(Combo1, QStringLiteral("Extension du fichier de départ"),
              QStringLiteral("Extention du fichier de départ ") + depart);

    Label2 = etiquetteGrasse(QStringLiteral("Fichier trajectoire du Projet Simulé"), this);
    Drive = new DriveList(this);
    avecBulle(Drive, QStringLiteral("Lecteur du fichier trajectoire"), QStringLiteral("Lecteur du fichier ") + interne);
    Dir = new DirList(this);
    avecBulle(Dir, QStringLiteral("Répertoire du fichier trajectoire"),
              QStringLiteral("Répertoire du fichier ") + interne);
    File = new FileList(fichiers(), this);
    avecBulle(File, QStringLiteral("Fichier trajectoire"), QStringLiteral("Sélectionner le fichier ") + interne);
    Combo = new QComboBox(this);
    Combo->setEditable(true);
    avecBulle(Combo, QStringLiteral("Extension du fichier trajectoire"),
              QStringLiteral("Extention de fichier ") + interne);

    Label3 = new QLabel(QStringLiteral("Nom et chemin du fichier généré:"), this);
    rep_defaut = new QCheckBox(QStringLiteral("Répertoire du projet"), this);
    avecBulle(rep_defaut, rep_defaut->text(),
              QStringLiteral("Si cette case est cochée, le répertoire du fichier généré sera celui de l'application et "
                             "le fichier généré s'appellera \"generation.bas\"."));
    fichier_a_generer = new QPlainTextEdit(this);
    fichier_a_generer->setReadOnly(true);
    fichier_a_generer->setTabChangesFocus(true);
    fichier_a_generer->setFixedHeight(fichier_a_generer->fontMetrics().lineSpacing() * 2 + 12);
    Label3->setBuddy(fichier_a_generer);
    avecBulle(fichier_a_generer, Label3->text(),
              QStringLiteral("Contient le nom et le chemin de répertoire du fichier de génération"));
    lb_nomFoncionGeneration = new QLabel(QStringLiteral("Nom de la fonction contenant le code généré:"), this);
    menu = new QCheckBox(QStringLiteral("Intégrer dans le menu PICBASIC"), this);
    menu->setAccessibleName(menu->text());
    Txt_NomFctGen = new QLineEdit(QStringLiteral("TRAJECTOIRE"), this);
    lb_nomFoncionGeneration->setBuddy(Txt_NomFctGen);
    avecBulle(Txt_NomFctGen, lb_nomFoncionGeneration->text(),
              QStringLiteral("Donne le nom de la fonction où sera généré le code concernant la Trajectoire"));

    auto bouton = [&](const QString &legende, const QString &bulle) {
        auto *b = new QPushButton(legende, this);
        avecBulle(b, legende, bulle);
        return b;
    };
    generer = bouton(QStringLiteral("Générer"), QStringLiteral("Génère le fichier sélectionné dans l'entrée texte "));
    Choisir = bouton(QStringLiteral("Fichier de génération..."), QStringLiteral("Sélectionne un fichier de génération"));
    visu_gene = bouton(QStringLiteral("Visu. Fichier génération"), QStringLiteral("Visualise un fichier de génération"));
    Fermer = bouton(QStringLiteral("Fermer"), QStringLiteral("Ferme la fenêtre"));

    // Two columns, then the target and the function rows, then the buttons.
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
    colonnes->setRowStretch(2, 3);
    colonnes->setRowStretch(3, 3);
    auto rangee = [](QWidget *gauche, QWidget *droite) {
        auto *h = new QHBoxLayout;
        h->addWidget(gauche);
        h->addStretch();
        h->addWidget(droite);
        return h;
    };
    auto *boutons = new QHBoxLayout;
    for (QPushButton *b : {generer, Choisir, visu_gene, Fermer})
        boutons->addWidget(b);
    auto *tout = new QVBoxLayout(this);
    tout->addLayout(colonnes, 1);
    tout->addLayout(rangee(Label3, rep_defaut));
    tout->addWidget(fichier_a_generer);
    tout->addLayout(rangee(lb_nomFoncionGeneration, menu));
    tout->addWidget(Txt_NomFctGen);
    tout->addLayout(boutons);
    fixerTailleClient(this, 7200, 7605);

    connect(Drive, &DriveList::changed, this, [this] { gerer([this] { Drive_Change(); }); });
    connect(Drive1, &DriveList::changed, this, [this] { gerer([this] { Drive1_Change(); }); });
    connect(Dir, &DirList::changed, this, [this] { gerer([this] { Dir_Change(); }); });
    connect(Dir1, &DirList::changed, this, [this] { gerer([this] { Dir1_Change(); }); });
    connect(Combo, &QComboBox::editTextChanged, this, [this] { gerer([this] { Combo_Change(); }); });
    connect(Combo, &QComboBox::activated, this, [this] { gerer([this] { Combo_Click(); }); });
    connect(Combo1, &QComboBox::editTextChanged, this, [this] { gerer([this] { Combo1_Change(); }); });
    connect(Combo1, &QComboBox::activated, this, [this] { gerer([this] { Combo1_Click(); }); });
    connect(rep_defaut, &QCheckBox::toggled, this, [this] { gerer([this] { rep_defaut_Click(); }); });
    connect(generer, &QPushButton::clicked, this, [this] { gerer([this] { generer_Click(); }); });
    connect(Choisir, &QPushButton::clicked, this, [this] { gerer([this] { Choisir_Click(); }); });
    connect(visu_gene, &QPushButton::clicked, this, [this] { gerer([this] { visu_gene_Click(); }); });
    connect(Fermer, &QPushButton::clicked, this, [this] { gerer([this] { Fermer_Click(); }); });

    toucheEntreeEchap(*this, generer, Fermer);
    gerer([this] { Form_Load(); });
}

Dialog::~Dialog()
{
    delete visualiser_.data();
}

Visualiser *Dialog::visualiser() const { return visualiser_.data(); }

SystemeFichiers &Dialog::fichiers() const
{
    return contexte_.fichiers ? *contexte_.fichiers : systemeFichiersReel();
}

void Dialog::gerer(const std::function<void()> &gestionnaire)
{
    if (contexte_.proteger)
        contexte_.proteger(gestionnaire);
    else
        gestionnaire();
}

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
    Combo_Click();
    Combo1->setCurrentIndex(0);
    Combo1_Click();
    fichier_a_generer->clear();
    const QString configuration = FichiersProjet(contexte_.repertoireProgramme).repertoireConfiguration();
    Dir1->setPath(configuration);
    Dir->setPath(configuration);
    Drive1->blockSignals(true);
    Drive->blockSignals(true);
    Drive1->setDrive(configuration);
    Drive->setDrive(configuration);
    Drive1->blockSignals(false);
    Drive->blockSignals(false);
}

void Dialog::Drive_Change() { Dir->setPath(Drive->drive()); }

void Dialog::Drive1_Change() { Dir1->setPath(Drive1->drive()); }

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

void Dialog::generer_Click()
{
    ServiceMessages &messages = *contexte_.messages;
    const DemandeGeneration d = demande();
    BilanGeneration bilan;
    if (genererPicbasic(fichiers(), messages, d, &bilan) == IssueGeneration::Ecrite) {
        // The lists show the new target and the rewritten start file.
        for (auto [liste, nom] : {std::pair{File, File->fileName()}, std::pair{File1, File1->fileName()}}) {
            liste->definir(liste->path(), liste->pattern());
            liste->selectionner(nom);
        }
        // The closing question tells what the menu integration changed.
        const QString voir = QStringLiteral("Voulez-vous voir le fichier généré?");
        if (messages.question(bilan.entreeMenu ? messageEntreeMenu(d, *bilan.entreeMenu) + u'\n' + voir : voir))
            ouvrirVisualiser();
    }
    masquer(contexte_.panneau);
    masquer(contexte_.telecommande);
}

void Dialog::Choisir_Click()
{
    OuvGeneration &o = ouvGeneration();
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
    e->ignore();
    gerer([this] { Fermer_Click(); });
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
    visualiser_ = new Visualiser(*this);
    placerACote(*visualiser_, this);
    visualiser_->show();
    visualiser_->raise();
}

} // namespace vel
