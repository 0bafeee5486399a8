#include "panel/foption_window.h"

#include "files/fichier_texte.h"
#include "simulation/controle_course_window.h"
#include "simulation/sim1_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vel {

FOption::FOption(Sim1 &sim1) : QWidget(nullptr, Qt::Window), sim1_(sim1)
{
    setWindowTitle(QStringLiteral("Option"));

    auto caseACocher = [this](const QString &legende, const QString &bulle, bool cochee) {
        auto *c = new QCheckBox(legende, this);
        c->setToolTip(bulle);
        c->setChecked(cochee);
        return c;
    };
    auto bouton = [this](const QString &legende, const QString &bulle) {
        auto *b = new QPushButton(legende, this);
        b->setToolTip(bulle);
        return b;
    };
    const QString bulleRobots = QStringLiteral("Donner le nombre du robots sur l'aire de jeu");
    const QString bulleCarreaux = QStringLiteral("Donne le nombre de carreaux détectés sous l'extrémité du robot");

    Check1 = caseACocher(QStringLiteral("Affichage rapide"),
                         QStringLiteral("Affiche le parcours de la trajectoire rapidement"), true);
    Check2 = caseACocher(QStringLiteral("Traitement allégé"),
                         QStringLiteral("Décocher cette case pour les PC peu rapides"), false);
    NbRO = new CaptionLabel(QStringLiteral("1"), this);
    NbRO->setToolTip(bulleRobots);
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setRange(1, 9);
    VScroll1->setValue(1);
    VScroll1->setInvertedAppearance(true);
    VScroll1->setInvertedControls(false);
    Check4 = caseACocher(QStringLiteral("Nbr de Robot"), bulleRobots, false);
    Check3 = caseACocher(QStringLiteral("Table horizontale"),
                         QStringLiteral("Cocher pour changer l'orientation de l'aire de jeu"), false);
    utiliDamier = caseACocher(
        QStringLiteral("Util. du damier"),
        QStringLiteral("Cocher pour utiliser le damier. Dans le cas où cette option est sélectionnée, la génération "
                       "du fichier PICBASIC correspondant prendra en compte cette option."),
        false);
    lb_utilcarreaux = new QLabel(QStringLiteral("Nbre Carreaux"), this);
    lb_utilcarreaux->setToolTip(bulleCarreaux);
    nbre_carreaux = new QLineEdit(QStringLiteral("0"), this);
    nbre_carreaux->setToolTip(bulleCarreaux);
    Command1 = bouton(QStringLiteral("Démarrer"), QStringLiteral("Démarre une trajectoire. "));
    Command2 = bouton(QStringLiteral("Charger"),
                      QStringLiteral("Charge un projet Si la trajectoire du projet précédemment chargé est nouvelle, "
                                     "possibilité de l'enregistrer."));
    Command5 = bouton(QStringLiteral("Télécommande"), QStringLiteral("Ouvre la fenêtre de création de trajectoire."));
    dessinAire = bouton(QStringLiteral("Créer un projet..."),
                        QStringLiteral("Crée un projet: Dessin de la table et du robot."));
    generer = bouton(QStringLiteral("Générer code\nPICBASIC"),
                     QStringLiteral("Ouvre la fenêtre de génération de trajectoire pour le PICBASIC."));
    generer->setMinimumHeight(twips(600));
    Aide = bouton(QStringLiteral("Aide"), QStringLiteral("Ouvre l'aide du logiciel"));
    Command4 = bouton(QStringLiteral("Quitter"), QStringLiteral("Quitte le logiciel"));

    // The windows these buttons open come with later work.
    for (QPushButton *b : {Command2, Command5, dessinAire, generer, Aide})
        b->setEnabled(false);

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
    Course = new ControleCourse(sim1_, this);
    sim1_.brancherControleCourse(Course);
    colonne->insertWidget(colonne->indexOf(Command1), Course);

    connect(Check1, &QCheckBox::toggled, this, [this] { sim().proteger([this] { Check1_Click(); }); });
    connect(Check2, &QCheckBox::toggled, this, [this] { sim().proteger([this] { Check2_Click(); }); });
    connect(Check3, &QCheckBox::toggled, this, [this] { sim().proteger([this] { Check3_Click(); }); });
    connect(utiliDamier, &QCheckBox::toggled, this, [this] { sim().proteger([this] { utiliDamier_Click(); }); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { sim().proteger([this] { VScroll1_Change(); }); });
    connect(NbRO, &CaptionLabel::changed, this, [this] { sim().proteger([this] { NbRO_Change(); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { sim().proteger([this] { Command1_Click(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { sim().proteger([this] { Command4_Click(); }); });

    // The panel keeps its designed height; it is widened only as far as its
    // captions need with the fonts of this system.
    setFixedSize(std::max(twips(1800), sizeHint().width()), twips(6195) + Course->sizeHint().height());
}

Simulateur &FOption::sim() { return sim1_.sim(); }

void FOption::appliquerOptions(const OptionsGenerales &options)
{
    // Any value other than 0 ticks a box; the robot count is brought into
    // the scroll bar's range, to the nearest bound.
    Check1->setChecked(options[1] != 0);
    Check2->setChecked(options[2] != 0);
    VScroll1->setValue(std::clamp<int>(options[3], 1, 9));
    Check3->setChecked(options[4] != 0);
}

void FOption::Check1_Click()
{
    sim().Option_AutoRedraw = !Check1->isChecked();
    Sauv_option = true;
}

void FOption::Check2_Click()
{
    sim().Coeff = Check2->isChecked() ? 5 : 1;
    Sauv_option = true;
}

void FOption::Check3_Click()
{
    Simulateur &s = sim();
    if (Check3->isChecked()) {
        s.Option_Horizontal = true;
        s.horizontal();
    } else {
        s.Option_Horizontal = false;
        s.vertical();
    }
    s.Init_Table();
    s.Table().fixerPersistance(true);
    s.Dessine_Table();
    if (!s.Option_AutoRedraw)
        s.Table().fixerPersistance(false);
    s.Dessine_Robot();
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
    // The remote control's robot selector follows once that window exists.
}

void FOption::NbRO_Change()
{
    Simulateur &s = sim();
    s.Nb_Robot = static_cast<Entier>(NbRO->caption().toInt());
    s.Dessine_Table();
    s.Dessine_Robot();
    Sauv_option = true;
}

void FOption::Command1_Click()
{
    if (Command1->text() == QStringLiteral("Arrêter")) {
        sim().Fin_Jeu();
    } else {
        sim().Mode_Tele = 0;
        sim().Run_Jeu();
    }
}

void FOption::Command4_Click()
{
    SaveGeneral(sim().Nom_Projet);
    // Recorded trajectories are offered for saving here once recording exists.
    sim().messages().terminer();
}

void FOption::SaveGeneral(const QString &Projet)
{
    if (!Sauv_option)
        return;
    // Write errors are silent: the settings simply stay as they were.
    ecrireLignes(sim().fichiers().general(),
                 parametresSauves(Projet, valeur(Check1), valeur(Check2), NbRO->caption(), valeur(Check3)));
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
