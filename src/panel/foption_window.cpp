#include "panel/foption_window.h"

#include "editor/foutil_window.h"
#include "files/parametres.h"
#include "files/systeme_fichiers_reel.h"
#include "pilotage/enregistrement.h"
#include "panel/telecommande_window.h"
#include "panel/aide_window.h"
#include "panel/ouvrir_window.h"
#include "picbasic/dialog_window.h"
#include "panel/chronologie_window.h"
#include "panel/controle_course_window.h"
#include "panel/deplacements_window.h"
#include "panel/journal_window.h"
#include "panel/sim1_window.h"
#include "ui/qt_placement.h"
#include "ui/qt_services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace vel {

namespace {

QCheckBox *caseACocher(QWidget *parent, const QString &legende, const QString &bulle, bool cochee)
{
    auto *c = new QCheckBox(legende, parent);
    c->setToolTip(bulle);
    c->setChecked(cochee);
    return c;
}

QPushButton *bouton(QWidget *parent, const QString &legende, const QString &bulle)
{
    auto *b = new QPushButton(legende, parent);
    b->setToolTip(bulle);
    return b;
}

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

/// The generation window's context for this simulator and its control
/// panel. The remote control is the simulator's, when it was opened.
ContexteGeneration contexteGeneration(Sim1 &sim1)
{
    ContexteGeneration c;
    c.repertoireProgramme = sim1.sim().fichiers().repertoireProgramme();
    c.nomProjet = [&sim1] { return sim1.sim().reglages().Nom_Projet; };
    c.messages = &sim1.sim().messages();
    c.fichiers = &systemeFichiersReel();
    c.simulateur = [&sim1]() -> QWidget * { return &sim1; };
    c.panneau = [&sim1]() -> QWidget * { return sim1.panneauExiste() ? &sim1.panneau() : nullptr; };
    // The remote control is looked for, not built: a window never opened
    // needs no hiding.
    c.telecommande = []() -> QWidget * {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<Telecommande *>(w))
                return w;
        return nullptr;
    };
    c.proteger = gardeDe(sim1.sim());
    return c;
}

/// The panel's "Générer code PICBASIC": hides the control panel and shows
/// the generation window of this simulator, built at its first use and
/// kept (with its contents) until the simulator window goes.
void ouvrirGenerationPicbasic(Sim1 &sim1)
{
    // Found by its name: the keeper has no meta-object of its own to cast to.
    auto *gardien = static_cast<GardienGeneration *>(
        sim1.findChild<QObject *>(GardienGeneration::Nom, Qt::FindDirectChildrenOnly));
    if (!gardien)
        gardien = new GardienGeneration(sim1, contexteGeneration(sim1));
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


/// Width the window manager's title bar needs to show the caption whole:
/// the caption in a bold title font, the window menu icon and three
/// buttons, with their margins, as usual themes draw them.
int largeurTitre(const QWidget &w)
{
    QFont police = QApplication::font();
    police.setBold(true);
    const int bouton = std::max(w.style()->pixelMetric(QStyle::PM_TitleBarHeight), 22);
    return QFontMetrics(police).horizontalAdvance(w.windowTitle()) * 5 / 4 + 4 * bouton + 24;
}

} // namespace

CompteurVertical::CompteurVertical(QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
    setInvertedAppearance(true);
    // A scroll bar inverts keys and wheel by default; with the highest
    // value at the top they already go the right way.
    setInvertedControls(false);
    setPageStep(1);
    // Reached with Tab like every control; the arrow keys step it.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (!souris_)
            return;
        // The position has already been stepped (and held in the range):
        // step the other way from the value instead.
        switch (action) {
        case SliderSingleStepAdd:
            setSliderPosition(value() - singleStep());
            break;
        case SliderSingleStepSub:
            setSliderPosition(value() + singleStep());
            break;
        case SliderPageStepAdd:
            setSliderPosition(value() - pageStep());
            break;
        case SliderPageStepSub:
            setSliderPosition(value() + pageStep());
            break;
        default:
            break;
        }
    });
}

void CompteurVertical::paintEvent(QPaintEvent *e)
{
    QScrollBar::paintEvent(e);
    // Scroll bars draw no focus of their own: show where the keys go.
    if (hasFocus()) {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void CompteurVertical::mousePressEvent(QMouseEvent *e)
{
    souris_ = true;
    QScrollBar::mousePressEvent(e);
}

void CompteurVertical::mouseReleaseEvent(QMouseEvent *e)
{
    QScrollBar::mouseReleaseEvent(e);
    souris_ = false;
}

FOption::FOption(Sim1 &sim1, SystemeFichiers &systeme)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      sim1_(sim1), systeme_(systeme)
{
    setWindowTitle(QStringLiteral("Option"));
    construireOptions();
    construireBoutons();
    disposer();
    ordreTabulation();
    relier();

    // The panel keeps its designed height; it is widened as far as its
    // controls and its caption in the title bar need with this system's
    // fonts, so that the window manager does not cut the caption.
    setFixedSize(std::max({twips(1800), sizeHint().width(), largeurTitre(*this)}),
                 std::max(twips(6195), sizeHint().height()));
}

void FOption::construireOptions()
{
    const QString bulleRobots = QStringLiteral("Donner le nombre du robots sur l'aire de jeu");
    const QString bulleCarreaux = QStringLiteral("Donne le nombre de carreaux détectés sous l'extrémité du robot");

    Check1 = caseACocher(this, QStringLiteral("Affichage rapide"),
                         QStringLiteral("Affiche le parcours de la trajectoire rapidement"), true);
    Check2 = caseACocher(this, QStringLiteral("Traitement allégé"),
                         QStringLiteral("Décocher cette case pour les PC peu rapides"), false);
    NbRO = new CaptionLabel(QStringLiteral("1"), this);
    NbRO->setToolTip(bulleRobots);
    VScroll1 = new CompteurVertical(this);
    VScroll1->setRange(1, 9);
    VScroll1->setValue(1);
    VScroll1->setAccessibleName(QStringLiteral("Nbr de Robot"));
    Check4 = caseACocher(this, QStringLiteral("Nbr de Robot"), bulleRobots, false);
    Check3 = caseACocher(this, QStringLiteral("Table horizontale"),
                         QStringLiteral("Cocher pour changer l'orientation de l'aire de jeu"), false);
    utiliDamier = caseACocher(
        this, QStringLiteral("Util. du damier"),
        QStringLiteral("Cocher pour utiliser le damier. Dans le cas où cette option est sélectionnée, la génération "
                       "du fichier PICBASIC correspondant prendra en compte cette option."),
        false);
    lb_utilcarreaux = new QLabel(QStringLiteral("Nbre Carreaux"), this);
    lb_utilcarreaux->setToolTip(bulleCarreaux);
    nbre_carreaux = new QLineEdit(QStringLiteral("0"), this);
    nbre_carreaux->setToolTip(bulleCarreaux);
    lb_utilcarreaux->setBuddy(nbre_carreaux);
    nbre_carreaux->setAccessibleName(QStringLiteral("Nbre Carreaux"));
    NbRO->setAccessibleName(QStringLiteral("Nombre de robots"));
}

void FOption::construireBoutons()
{
    Command1 = bouton(this, QStringLiteral("Démarrer"), QStringLiteral("Démarre une trajectoire. "));
    Command2 = bouton(this, QStringLiteral("Charger"),
                      QStringLiteral("Charge un projet Si la trajectoire du projet précédemment chargé est nouvelle, "
                                     "possibilité de l'enregistrer."));
    Command5 = bouton(this, QStringLiteral("Télécommande"), QStringLiteral("Ouvre la fenêtre de création de trajectoire."));
    dessinAire = bouton(this, QStringLiteral("Créer un projet..."),
                        QStringLiteral("Crée un projet: Dessin de la table et du robot."));
    generer = bouton(this, QStringLiteral("Générer code\nPICBASIC"),
                     QStringLiteral("Ouvre la fenêtre de génération de trajectoire pour le PICBASIC."));
    generer->setAccessibleName(QStringLiteral("Générer code PICBASIC"));
    generer->setMinimumHeight(twips(600));
    Aide = bouton(this, QStringLiteral("Aide"), QStringLiteral("Ouvre l'aide du logiciel"));
    Command4 = bouton(this, QStringLiteral("Quitter"), QStringLiteral("Quitte le logiciel"));
}

/// One column; the run controls and the timeline stand above "Démarrer".
void FOption::disposer()
{
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(4, 4, 4, 4);
    colonne->setSpacing(2);
    colonne->addWidget(Check1);
    colonne->addWidget(Check2);
    auto *rangee = new QHBoxLayout;
    rangee->setSpacing(2);
    rangee->addWidget(NbRO);
    rangee->addWidget(VScroll1);
    rangee->addWidget(Check4, 1);
    VScroll1->setFixedHeight(twips(330));
    colonne->addLayout(rangee);
    colonne->addWidget(Check3);
    colonne->addWidget(utiliDamier);
    colonne->addWidget(lb_utilcarreaux);
    colonne->addWidget(nbre_carreaux);
    colonne->addStretch(1);
    for (QPushButton *b : {Command1, Command2, Command5, dessinAire, generer, Aide, Command4})
        colonne->addWidget(b);
    nommerObjets({{Check1, "Check1"}, {Check2, "Check2"}, {NbRO, "NbRO"}, {VScroll1, "VScroll1"},
                  {Check4, "Check4"}, {Check3, "Check3"}, {utiliDamier, "utiliDamier"},
                  {lb_utilcarreaux, "lb_utilcarreaux"}, {nbre_carreaux, "nbre_carreaux"}, {Command1, "Command1"},
                  {Command2, "Command2"}, {Command5, "Command5"}, {dessinAire, "dessinAire"},
                  {generer, "generer"}, {Aide, "Aide"}, {Command4, "Command4"}});
    Course = new ControleCourse(sim1_, this);
    sim1_.brancherControleCourse(Course);
    colonne->insertWidget(colonne->indexOf(Command1), Course);
    Chronologie = new BarreTemps(sim1_, *Course, this);
    colonne->insertWidget(colonne->indexOf(Command1), Chronologie);
}

void FOption::ordreTabulation()
{
    // Tab follows the column from top to bottom: the run controls were
    // made last but stand above "Démarrer".
    QWidget *avant = nullptr;
    QList<QWidget *> ordre{Check1, Check2, VScroll1, Check4, Check3, utiliDamier, nbre_carreaux};
    ordre << Course->ordreTabulation();
    ordre << Chronologie->ordreTabulation();
    ordre << QList<QWidget *>{Command1, Command2, Command5, dessinAire, generer, Aide, Command4};
    for (QWidget *w : ordre) {
        if (avant)
            setTabOrder(avant, w);
        avant = w;
    }
}

void FOption::relier()
{
    const Garde g = gardeDe(sim());
    relierProtege(Check1, &QCheckBox::toggled, this, &FOption::Check1_Click, g);
    relierProtege(Check2, &QCheckBox::toggled, this, &FOption::Check2_Click, g);
    relierProtege(Check3, &QCheckBox::toggled, this, &FOption::Check3_Click, g);
    relierProtege(utiliDamier, &QCheckBox::toggled, this, &FOption::utiliDamier_Click, g);
    relierProtege(VScroll1, &QScrollBar::valueChanged, this, &FOption::VScroll1_Change, g);
    relierProtege(NbRO, &CaptionLabel::changed, this, &FOption::NbRO_Change, g);
    relierProtege(Command1, &QPushButton::clicked, this, &FOption::Command1_Click, g);
    relierProtege(Command2, &QPushButton::clicked, this, &FOption::Command2_Click, g);
    relierProtege(Command5, &QPushButton::clicked, this, &FOption::Command5_Click, g);
    relierProtege(dessinAire, &QPushButton::clicked, this, &FOption::dessinAire_Click, g);
    relierProtege(generer, &QPushButton::clicked, this, &FOption::generer_Click, g);
    relierProtege(Aide, &QPushButton::clicked, this, &FOption::Aide_Click, g);
    relierProtege(Command4, &QPushButton::clicked, this, &FOption::quitter, g);
}

Simulateur &FOption::sim() { return sim1_.sim(); }

void FOption::appliquerOptions(const OptionsGenerales &options)
{
    Check1->setChecked(options.affichageRapide());
    Check2->setChecked(options.traitementAllege());
    VScroll1->setValue(options.nombreRobots());
    Check3->setChecked(options.tableHorizontale());
    Sauv_option = false;
}

void FOption::projetChoisi(const QString &projet)
{
    Reponse = 1;
    sim().choisirProjet(projet);
    SaveGeneral(projet);
}

void FOption::Check1_Click()
{
    sim().fixerAffichageRapide(Check1->isChecked());
    Sauv_option = true;
}

void FOption::Check2_Click()
{
    sim().fixerTraitementAllege(Check2->isChecked());
    Sauv_option = true;
}

void FOption::Check3_Click()
{
    sim().tournerTable(Check3->isChecked());
    sim().redessinerApresReglage();
    Sauv_option = true;
}

void FOption::utiliDamier_Click()
{
    bool coche = utiliDamier->isChecked();
    if (coche)
        sim().initDamier();
    lb_utilcarreaux->setVisible(coche);
    nbre_carreaux->setVisible(coche);
}

void FOption::VScroll1_Change()
{
    NbRO->setCaption(QString::number(VScroll1->value()));
    sim1_.telecommande().fixerNombreRobots(NbRO->caption().toInt());
}

void FOption::NbRO_Change()
{
    sim().fixerNombreRobots(static_cast<Entier>(NbRO->caption().toInt()));
    sim().dessiner();
    Sauv_option = true;
}

void FOption::Command1_Click()
{
    if (Command1->text() == QStringLiteral("Arrêter")) {
        sim().Fin_Jeu();
    } else {
        sim().demarrerCourse();
    }
}

void FOption::Command2_Click()
{
    Simulateur &s = sim();
    sauverEnregistrements();
    hide();
    {
        // Built anew at each opening, discarded when it closes.
        Ouvrir ouvrir(*this, s, systeme_, this);
        // Where the panel stood, beside the simulator.
        placerACote(ouvrir, &sim1_);
        executerModal(ouvrir);
    }
    if (s.termine())
        return;
    show();
    if (Reponse == 1)
        chargerProjet();
}

void FOption::chargerProjet()
{
    if (!sim().chargerProjet())
        return;
    sim1_.telecommande().projetCharge();
    Chronologie->projetCharge();
    Sauv_option = true;
}

void FOption::dessinAire_Click()
{
    // The Journal and the moves go with the simulator they are about.
    std::vector<QWidget *> compagnons{Chronologie->fenetreDeplacements()};
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<Journal *>(w))
            compagnons.push_back(w);
    ouvrirEditeurProjet(*this, sim1_, sim().fichiers().repertoireProgramme(), sim().messages(), gardeDe(sim()),
                        compagnons);
}

void FOption::generer_Click() { ouvrirGenerationPicbasic(sim1_); }

void FOption::Aide_Click() { Afficher_Aide(this, 3, QString(), sim().fichiers().repertoireProgramme()); }

void FOption::sauverEnregistrements() { sim().SauvRobot(systeme_); }

void FOption::quitter()
{
    SaveGeneral(sim().reglages().Nom_Projet);
    sauverEnregistrements();
    sim().messages().terminer();
}

void FOption::Command5_Click()
{
    hide();
    sim1_.telecommande().montrer();
}

void FOption::SaveGeneral(const QString &Projet)
{
    if (!Sauv_option)
        return;
    // A failed write leaves the settings as they were; the user is told, so
    // that a full disk does not pass for a saved choice.
    Simulateur &s = sim();
    const QString chemin = s.fichiers().general();
    if (!s.systemeFichiers().ecrireLignes(
            chemin, parametresSauves(Projet, valeur(Check1), valeur(Check2), NbRO->caption(), valeur(Check3))))
        s.messages().information(messageEcriture(chemin, s.systemeFichiers().dernierEchec()));
}

void FOption::activerOptionsCourse(bool actives)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Check1, Check2, NbRO, VScroll1})
        w->setEnabled(actives);
    Check4->setEnabled(actives);
}

void FOption::fixerLegendeCommande1(const QString &legende) { Command1->setText(legende); }

void FOption::fixerNbreCarreaux(const QString &texte) { nbre_carreaux->setText(texte); }

void FOption::closeEvent(QCloseEvent *e)
{
    // The panel is only hidden; a click on the table shows it again.
    e->ignore();
    hide();
}

} // namespace vel
