/*
 * Seeks any moment of the match on the core and keeps the panel's controls in step with it. The
 * slider, the tick buttons, the move buttons and the moves window all end in aller, which has the
 * Chronologie play to a time and then calls apresChronologie: relire renews the lists, the journal
 * and the run controls, and suivre renews the timeline. A timer also calls suivre, so the same
 * code follows a run that plays by itself. Reloading edited files uses the same path, after
 * dropping the moments kept from the old files. Seeks and reloads are both held back while the run
 * is driven by hand.
 */
#include "panel/chronologie_window.h"

#include "panel/controle_course_window.h"
#include "panel/deplacements_window.h"
#include "panel/journal_window.h"
#include "panel/sim1_window.h"
#include "panel/telecommande_window.h"
#include "play_area/dessin_table.h"
#include "simulation/avertissements.h"
#include "simulation/rechargement.h"
#include "ui/qt_placement.h"

#include <QEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <vector>

namespace vel {

// The order of the steps matters: the control pointers are null until construire has run, and both
// disposer and relier use them. The Chronologie works on the simulator and the run follower of the
// same Sim1, which must outlive this widget.
BarreTemps::BarreTemps(Sim1 &sim1, ControleCourse &controle, QWidget *parent)
    : QWidget(parent), sim1_(sim1), controle_(controle),
      chronologie_(std::make_unique<Chronologie>(sim1.sim(), &sim1.suivi()))
{
    construire();
    disposer();
    relier();

    // A few looks a second are enough for a slider and a highlighted line,
    // and cost the run nothing.
    suivi_.setInterval(100);
    suivi_.start();
    // Done after relier on purpose: a saved true makes the box emit toggled, so Recharger_Click
    // runs and starts watching the project. A saved false changes nothing, as the box starts
    // unchecked, and no signal is sent.
    Recharger->setChecked(ControleCourse::reglagesUtilisateur().value(ControleCourse::CleRecharger, false).toBool());
    suivre();
    // Once the panel stands: the journal, opened beside it, may come over
    // the moves window.
    QTimer::singleShot(0, this, [this] { sim1_.journal().installEventFilter(this); });
}

void BarreTemps::construire()
{
    auto bouton = [this](const QString &legende, const QString &nom, const QString &bulle) {
        auto *b = new QPushButton(legende, this);
        b->setAccessibleName(nom);
        b->setToolTip(bulle);
        return b;
    };
    Temps = new QLabel(this);
    Temps->setAlignment(Qt::AlignHCenter);
    Curseur = new QSlider(Qt::Horizontal, this);
    Curseur->setObjectName(QStringLiteral("chronologie"));
    Curseur->setAccessibleName(QStringLiteral("Temps du match"));
    Curseur->setToolTip(QStringLiteral("Montre le match à ce moment ; « Reprendre » le poursuit"));
    Temps->setBuddy(Curseur);
    TickPrecedent = bouton(QStringLiteral("◀"), QStringLiteral("Pas précédent"), QStringLiteral("Un pas en arrière"));
    TickSuivant = bouton(QStringLiteral("▶"), QStringLiteral("Pas suivant"), QStringLiteral("Un pas en avant"));
    lbRobot = new QLabel(QStringLiteral("Robot"), this);
    Robot = new QSpinBox(this);
    // A range of one robot until suivre raises the maximum to the number in the settings.
    Robot->setRange(1, 1);
    Robot->setAccessibleName(lbRobot->text());
    Robot->setToolTip(QStringLiteral("Le robot dont on parcourt les déplacements"));
    lbRobot->setBuddy(Robot);
    DeplacementPrecedent = bouton(QStringLiteral("«"), QStringLiteral("Déplacement précédent"),
                                  QStringLiteral("Début du déplacement précédent du robot"));
    DeplacementSuivant = bouton(QStringLiteral("»"), QStringLiteral("Déplacement suivant"),
                                QStringLiteral("Début du déplacement suivant du robot"));
    BoutonDeplacements = bouton(QStringLiteral("Déplacements"), QStringLiteral("Déplacements"),
                                QStringLiteral("Ouvre la liste des déplacements de chaque robot"));
    Recharger = new QCheckBox(QStringLiteral("Recharger automatiquement"), this);
    Recharger->setAccessibleName(Recharger->text());
    Recharger->setToolTip(QStringLiteral("Recharge le projet dès qu'un de ses fichiers change sur le disque"));
    nommerObjets({{Temps, "Temps"}, {TickPrecedent, "TickPrecedent"}, {TickSuivant, "TickSuivant"},
                  {lbRobot, "lbRobot"}, {Robot, "Robot"}, {DeplacementPrecedent, "DeplacementPrecedent"},
                  {DeplacementSuivant, "DeplacementSuivant"}, {BoutonDeplacements, "BoutonDeplacements"},
                  {Recharger, "Recharger"}});
    // The arrows are short, so their buttons are cut down to the text plus 12 pixels, with a floor
    // of 24: a text 9 wide gives 24, not 21, and one 16 wide gives 28.
    for (QPushButton *b : {TickPrecedent, TickSuivant, DeplacementPrecedent, DeplacementSuivant})
        b->setFixedWidth(std::max(24, b->fontMetrics().horizontalAdvance(b->text()) + 12));
}

void BarreTemps::disposer()
{
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(2);
    colonne->addWidget(Temps);
    colonne->addWidget(Curseur);
    auto *robot = new QHBoxLayout;
    robot->setSpacing(2);
    robot->addWidget(lbRobot);
    robot->addWidget(Robot, 1);
    colonne->addLayout(robot);
    // Ticks on the left, the chosen robot's moves on the right.
    auto *pas = new QHBoxLayout;
    pas->setSpacing(2);
    pas->addWidget(TickPrecedent);
    pas->addWidget(TickSuivant);
    pas->addStretch(1);
    pas->addWidget(DeplacementPrecedent);
    pas->addWidget(DeplacementSuivant);
    colonne->addLayout(pas);
    colonne->addWidget(BoutonDeplacements);
    colonne->addWidget(Recharger);
}

void BarreTemps::relier()
{
    const Garde g = gardeDe(sim1_.sim());
    relierProtege(Curseur, &QSlider::valueChanged, this, &BarreTemps::aller, g);
    relierProtege(TickPrecedent, &QPushButton::clicked, this, &BarreTemps::TickPrecedent_Click, g);
    relierProtege(TickSuivant, &QPushButton::clicked, this, &BarreTemps::TickSuivant_Click, g);
    relierProtege(DeplacementPrecedent, &QPushButton::clicked, this, &BarreTemps::DeplacementPrecedent_Click, g);
    relierProtege(DeplacementSuivant, &QPushButton::clicked, this, &BarreTemps::DeplacementSuivant_Click, g);
    relierProtege(BoutonDeplacements, &QPushButton::clicked, this, &BarreTemps::BoutonDeplacements_Click, g);
    relierProtege(Recharger, &QCheckBox::toggled, this, &BarreTemps::Recharger_Click, g);
    // The watcher calls back through a plain function, not a Qt signal, so the guard that
    // relierProtege is given for the other handlers is applied by hand here.
    surveillance_.surChangement([this, g] { proteger(g, [this] { fichiersChanges(); }); });
    relierProtege(&suivi_, &QTimer::timeout, this, &BarreTemps::suivre, g);
}

// Watches the journal being shown and moves the moves window away if the two overlap. The event is
// passed on, not consumed, so the journal still opens as usual.
bool BarreTemps::eventFilter(QObject *objet, QEvent *e)
{
    if (e->type() == QEvent::Show && deplacements_ && objet == &sim1_.journal())
        // After the window manager has framed the journal where it goes.
        QTimer::singleShot(200, this, [this] {
            // Looked at again when the delay is over, since either window may have been closed in
            // the meantime and the overlap is known only then.
            if (deplacements_->isVisible() && sim1_.journal().isVisible()
                && deplacements_->frameGeometry().intersects(sim1_.journal().frameGeometry()))
                placerDeplacements(*deplacements_);
        });
    return QWidget::eventFilter(objet, e);
}

// Defined here, where Deplacements is a complete type: the header only declares it, and the
// unique_ptr could not delete it from there.
BarreTemps::~BarreTemps() = default;

QList<QWidget *> BarreTemps::ordreTabulation() const
{
    return {Curseur, Robot, TickPrecedent, TickSuivant, DeplacementPrecedent, DeplacementSuivant, BoutonDeplacements,
            Recharger};
}

bool BarreTemps::teleguidee() const { return sim1_.sim().reglages().Mode_Tele != 0; }

// The one way to a moment for the controls. A seek replaces the state of the run, so it is ignored
// while the run is driven by hand. The run is left paused at t, ready for « Reprendre ».
void BarreTemps::aller(qint32 t)
{
    if (teleguidee())
        return;
    sim1_.legendesUneFois([&] { chronologie_->aller(t); });
    apresChronologie(true);
}

// The target is not bounded here: at moment 0, the time handed to Chronologie::aller is minus one
// step.
void BarreTemps::TickPrecedent_Click() { aller(chronologie_->moment() - chronologie_->pas()); }

void BarreTemps::TickSuivant_Click() { aller(chronologie_->moment() + chronologie_->pas()); }

void BarreTemps::DeplacementPrecedent_Click() { allerDeplacement(&Chronologie::deplacementPrecedent); }

void BarreTemps::DeplacementSuivant_Click() { allerDeplacement(&Chronologie::deplacementSuivant); }

// Shared by both move buttons, which differ only in the Chronologie method they pass. The pause is
// read before the search, because the search may play the match and disturb it. With no move found
// there is nowhere to go, yet the controls are still refreshed, with that earlier pause put back.
void BarreTemps::allerDeplacement(std::optional<qint32> (Chronologie::*debut)(int))
{
    // Finding the moves may play the match: the run controls hear of it.
    const bool pause = sim1_.cadence().enPause();
    std::optional<qint32> t;
    sim1_.legendesUneFois([&] { t = (chronologie_.get()->*debut)(Robot->value()); });
    if (t)
        aller(*t);
    else
        apresChronologie(pause);
}

void BarreTemps::BoutonDeplacements_Click()
{
    const bool nouvelle = !deplacements_;
    if (nouvelle)
        deplacements_ = std::make_unique<Deplacements>(*chronologie_, [this](qint32 t) {
            // This call comes from the other window rather than from a connection made in relier,
            // so it goes through the simulator's own guard.
            sim1_.sim().proteger([this, t] { aller(t); });
        });
    Deplacements &d = *deplacements_;
    // Reading the lists plays the match: the run controls hear of it.
    const bool pause = sim1_.cadence().enPause();
    // A window already open stays where the user put it and is just raised; its lists are renewed
    // by apresChronologie at the end.
    if (!d.isVisible()) {
        sim1_.legendesUneFois([&] { d.remplir(sim1_.sim().reglages().Nb_Robot); });
        placerDeplacements(d);
    }
    d.show();
    d.raise();
    apresChronologie(pause);
}

// Builds candidate rectangles around the panel and the journal, drops those that are too small,
// off the screen or over another window, and takes the widest left. Rectangles here include the
// window frame; sizes given to resize do not.
void BarreTemps::placerDeplacements(Deplacements &d)
{
    QWidget &panneau = *window();
    const QSize voulu = d.tailleVoulue();
    const QScreen *ecran = panneau.screen();
    if (!ecran) {
        d.resize(voulu);
        placerACote(d, &panneau);
        return;
    }
    const QRect e = ecran->availableGeometry();
    // The window manager frames it as it frames the panel.
    const QRect cp = panneau.frameGeometry();
    // What the frame adds to the contents: a panel of 200 by 600 framed as 216 by 639 gives 16 by
    // 39.
    const QSize cadre = cp.size() - panneau.size();
    std::vector<QRect> voisins{cp};
    if (sim1_.journal().isVisible())
        voisins.push_back(sim1_.journal().frameGeometry());
    // The table's window is an obstacle but not a neighbour: no place is sought beside it.
    std::vector<QRect> occupes = voisins;
    occupes.push_back(sim1_.frameGeometry());
    // A place must hold the usable width and 240 pixels of height inside the frame. A candidate
    // with no room left has a zero or negative size and fails here too.
    auto convient = [&](const QRect &r) {
        const QSize dedans = r.size() - cadre;
        if (dedans.width() < d.largeurUtile() || dedans.height() < 240 || !e.contains(r))
            return false;
        return std::none_of(occupes.begin(), occupes.end(), [&](const QRect &o) { return o.intersects(r); });
    };
    const QSize plein = voulu + cadre;
    // Right of the panel or of the journal, at its top, or under them in
    // their column, as wide as its lists or as the room there: the table and
    // the other windows stay in view, and of those places the one that shows
    // the most lists side by side.
    std::vector<QRect> places;
    // QRect::right() and bottom() are the last pixel inside. With a panel ending at 199 on a
    // screen ending at 1919, the place starts at 200 and is 1919 - 199 = 1720 wide at most.
    for (const QRect &v : voisins)
        places.emplace_back(v.right() + 1, v.top(), std::min(plein.width(), e.right() - v.right()),
                            std::min(plein.height(), e.bottom() - v.top() + 1));
    // Taken in reverse, so the place under the journal comes before the one under the panel. The
    // choice below needs a strictly greater width, so between equal widths the earlier candidate
    // wins.
    for (auto v = voisins.rbegin(); v != voisins.rend(); ++v)
        places.emplace_back(v->left(), v->bottom() + 1, std::min(plein.width(), e.right() - v->left() + 1),
                            std::min(plein.height(), e.bottom() - v->bottom()));
    const QRect *choisie = nullptr;
    for (const QRect &r : places)
        if (convient(r) && (!choisie || r.width() > choisie->width()))
            choisie = &r;
    if (choisie) {
        // resize counts the contents alone while move places the frame, hence the frame is taken
        // off the size but not off the corner.
        d.resize(choisie->size() - cadre);
        d.move(choisie->topLeft());
        garderDansEcran(d);
        return;
    }
    // No free room: beside the last window, narrowed down to its usable
    // width rather than laid over it.
    d.resize(voulu.boundedTo(e.size() - cadre));
    placerACote(d, sim1_.journal().isVisible() ? &sim1_.journal() : &panneau, d.largeurUtile() + cadre.width());
}

// relire goes first because it may replay the match; suivre then reads the time and the end that
// result. suivre may itself call relire, but relire does not call back, so there is no loop.
void BarreTemps::apresChronologie(bool pause)
{
    relire(pause);
    suivre();
}

void BarreTemps::relire(bool pause)
{
    const Simulateur &s = sim1_.sim();
    // Set even when the window is hidden. suivre compares this value with the settings and calls
    // relire when they differ, so it has to be brought level here.
    if (deplacements_)
        deplacements_->fixerPilote(s.reglages().Mode_Tele);
    // The lists first: reading them may play the match to its end.
    if (deplacements_ && deplacements_->isVisible())
        sim1_.legendesUneFois([&] { deplacements_->remplir(s.reglages().Nb_Robot); });
    // The core replayed other runs: the journal and the run controls heard
    // of their starts and ends.
    reconstruireJournal();
    // With the logo shown there is no run to pause: retablir then disables the button and drops
    // the pause, whatever was passed.
    controle_.retablir(!s.legendes().logoAffiche, pause);
}

// Makes the journal match the list of warnings by keeping the lines they have in common at the
// start. From A, B, C to A, B, C, D only D is added. From A, B, C to A, B the third line is too
// many, so the journal is emptied and A and B are written again.
void BarreTemps::reconstruireJournal()
{
    Journal &j = sim1_.journal();
    const auto &liste = sim1_.suivi().avertissements().liste();
    // Most seeks move a little: keep the lines that stay.
    const QStringList avant = j.lignes();
    int gardees = 0;
    while (gardees < avant.size() && gardees < static_cast<int>(liste.size())
           && avant[gardees] == liste[static_cast<size_t>(gardees)].texte())
        ++gardees;
    if (gardees < avant.size()) {
        j.vider();
        gardees = 0;
    }
    for (size_t k = static_cast<size_t>(gardees); k < liste.size(); ++k)
        j.ajouter(liste[k].texte(), liste[k].robot, liste[k].autre);
    controle_.compteChange(static_cast<int>(liste.size()));
}

// Runs about ten times a second, so controls are compared with the new value before being set,
// sparing needless repaints.
void BarreTemps::suivre()
{
    const Simulateur &s = sim1_.sim();
    SuiviCourse &suivi = sim1_.suivi();
    // A run started by hand plays the files as they are now.
    if (suivi.departsManuels() != departsVus_) {
        // Noted at once, so that one start by hand drops the kept moments one time and not at each
        // tick of the timer.
        departsVus_ = suivi.departsManuels();
        chronologie_->oublier();
        if (deplacements_ && deplacements_->isVisible())
            relire(sim1_.cadence().enPause());
    }
    const bool actif = !teleguidee();
    for (QWidget *w : std::initializer_list<QWidget *>{Curseur, TickPrecedent, TickSuivant, DeplacementPrecedent,
                                                       DeplacementSuivant, Robot})
        if (w->isEnabled() != actif)
            w->setEnabled(actif);
    // Kept to at least 1, so that the chooser's range stays valid even if the settings give no
    // robot.
    const int n = std::clamp<int>(s.reglages().Nb_Robot, 1, RobotsMax);
    if (Robot->maximum() != n)
        Robot->setMaximum(n);
    const qint32 t = s.course().Temps_Ecoule;
    const qint32 fin = chronologie_->fin();
    if (Curseur->maximum() != fin || Curseur->singleStep() != chronologie_->pas() || Curseur->value() != t) {
        // Without this, moving the slider to follow the run would emit valueChanged, which calls
        // aller and would pause the run. While the user holds the handle its position is left
        // alone.
        const QSignalBlocker bloque(Curseur);
        Curseur->setRange(0, fin);
        Curseur->setSingleStep(chronologie_->pas());
        Curseur->setPageStep(100);
        if (!Curseur->isSliderDown())
            Curseur->setValue(std::min(t, fin));
    }
    const QString texte = texteSecondes(std::min(t, DureeMatch)) + QStringLiteral(" s / 90 s");
    if (Temps->text() != texte)
        Temps->setText(texte);
    // Lists filled for another number of robots are not followed; they wait until relire fills
    // them again.
    if (deplacements_ && deplacements_->isVisible() && deplacements_->nombreListes() == n) {
        if (deplacements_->pilote() != s.reglages().Mode_Tele)
            relire(sim1_.cadence().enPause());
        deplacements_->suivre(t);
    }
    // Another project has been loaded since the watch was set: its files are watched instead.
    if (Recharger->isChecked() && s.reglages().Nom_Projet != projetSurveille_)
        surveillerProjet();
    // A reload put off during a run driven by hand is made here, at the first look after that run;
    // fichiersChanges clears the flag.
    if (rechargementEnAttente_ && actif && Recharger->isChecked())
        fichiersChanges();
}

void BarreTemps::Recharger_Click()
{
    ControleCourse::reglagesUtilisateur().setValue(ControleCourse::CleRecharger, Recharger->isChecked());
    if (Recharger->isChecked())
        surveillerProjet();
    else {
        surveillance_.arreter();
        projetSurveille_.clear();
    }
}

// The list of files is worked out afresh at each call, since a loaded or edited project may name
// other files than before.
void BarreTemps::surveillerProjet()
{
    Simulateur &s = sim1_.sim();
    projetSurveille_ = s.reglages().Nom_Projet;
    surveillance_.surveiller(fichiersDuProjet(s.fichiers(), s.systemeFichiers(), projetSurveille_));
}

// The traces are dropped before the redraw, and the whole table is marked because they may have
// crossed any part of it. The run controls are then set without a pause.
void BarreTemps::projetCharge()
{
    // A project loaded, not a reload of edited files: no ghost, no lines.
    if (sim1_.suivi().oublierTraces()) {
        sim1_.sim().fixerRedessin(rectangleTableEntiere(sim1_.sim().modele()));
        sim1_.sim().dessiner();
    }
    chronologie_->oublier();
    apresChronologie(false);
}

// Tries the files first and loads them only if the trial reports no error, then brings the match
// back to the time it showed. A run that was playing at 30 s is sought at 3000 with the new files
// and goes on from there; a paused one stays paused.
void BarreTemps::fichiersChanges()
{
    Simulateur &s = sim1_.sim();
    if (s.termine())
        return;
    // A run driven by hand is not taken away: the reload waits for its end.
    rechargementEnAttente_ = teleguidee();
    if (rechargementEnAttente_)
        return;
    const QStringList erreurs = essayerProjet(s.fichiers().repertoireProgramme(), s.systemeFichiers(),
                                              s.reglages().Nom_Projet);
    if (!erreurs.isEmpty()) {
        // Mid-edit: told where, without a box, and the project shown stays.
        const QString texte = QStringLiteral("Rechargement impossible : ") + erreurs.first();
        sim1_.journal().ajouterNote(texte);
        s.fixerMess(texte);
        return;
    }
    // These three are read before the load and the seek, which change them: aller, for one, leaves
    // the run paused.
    const qint32 t = s.course().Temps_Ecoule;
    const bool montre = !s.legendes().logoAffiche || t > 0;
    const bool enMarche = s.Timer().intervalle() != 0 && !sim1_.cadence().enPause();
    sim1_.suivi().garderFantome();
    if (!s.chargerProjet())
        return;
    sim1_.telecommande().projetCharge();
    // Must come before aller, or the seek could start from moments played with the old files.
    chronologie_->oublier();
    if (montre) {
        aller(t);
        if (enMarche) {
            controle_.retablir(true, false);
            chronologie_->reprendre();
        }
    } else
        apresChronologie(false);
    // Watched again after the load, as the edited project may now use other files.
    surveillerProjet();
}

} // namespace vel
