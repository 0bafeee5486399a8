/*
 * Holds the state of a simulation and joins file reading, layout, drawing, clock and interpreter
 * around it. Loading fills the table model, the robots' data and the move lists; Init_Jeu copies
 * the start poses into the running state, and Run_Jeu resets that state and starts the timer. A
 * tick goes to HorlogeCourse, which calls back here to play the actions, draw and end the match,
 * while the interpreter reports positions and unknown actions. View, panel, observer and remote
 * control may be absent, so they are tested before use. After a fatal error termine_ stops further
 * drawing.
 */
#include "simulation/simulateur.h"

#include "files/chargeur_robot.h"
#include "files/chargeur_table.h"
#include "files/chargeur_trajet.h"
#include "files/projet_defaut.h"
#include "model/texte.h"
#include "play_area/disposition_table.h"
#include "pilotage/regles_telecommande.h"
#include "play_area/dessin_robot.h"
#include "play_area/orientation_table.h"
#include "simulation/ligne_etat.h"
#include "ui/twips.h"

#include <algorithm>
#include <cmath>

namespace vel {

// Sets the default title and the filling style; no project is loaded until demarrer, chargerProjet
// or the loading methods are called.
Simulateur::Simulateur(const QString &repertoireProgramme, ServiceMessages &messages,
                       MinuteriePeriodique &minuterie, SystemeFichiers &systeme)
    : fichiers_(repertoireProgramme), systeme_(systeme), messages_(messages), minuterie_(minuterie)
{
    modele_.titre = titreParDefaut();
    titreAffiche_ = texteAffichable(modele_.titre);
    table_.fixerStyleRemplissage(SurfaceDessin::StyleRemplissage::Plein);
}

QString Simulateur::messageLecture(const QString &chemin, int ligne) const
{
    return QStringLiteral("Erreur lors de la lecture du fichier ") + chemin + QStringLiteral(" Ligne ")
        + QString::number(ligne);
}

void Simulateur::Installe()
{
    RappelsInstallation rappels;
    // Through these callbacks the installation can put the built-in table size and lists holding a
    // lone end move into the model. Installe may thus change what is loaded, which is why demarrer
    // and chargerProjet read the project's files after it.
    rappels.avantTable = [this] { Init_Table_Old(); };
    rappels.avantTrajet = [this] { Init_Jeu_Old(); };
    // Work files left by a program of ours that was killed mid-write.
    systeme_.nettoyerTemporaires(fichiers_.repertoireConfiguration());
    installerProjet(systeme_, fichiers_, reglages_.Nom_Projet, rappels);
}

void Simulateur::LoadGeneral() { lireReglagesGeneraux(true); }

// Takes the project name from the settings file, even when the reading reports a failure. If
// installer is set and the name differs from the one in use, the newly named project is installed
// too: the earlier Installe worked on the old name.
void Simulateur::lireReglagesGeneraux(bool installer)
{
    const QString precedent = reglages_.Nom_Projet;
    LectureParametres lu = lireParametres(systeme_, fichiers_.general(), optionsGenerales_);
    reglages_.Nom_Projet = lu.nomProjet;
    if (lu.echec)
        messages_.information(messageLecture(fichiers_.general(), lu.ligneEchec));
    if (installer && reglages_.Nom_Projet != precedent)
        Installe();
}

// Start without the window's own sequence. Returns false, with no project file loaded, when the
// caller's avantChargement refuses or the project name is not acceptable; the general settings may
// already have been read by then.
bool Simulateur::demarrer(const Demarrage &d)
{
    if (d.installer)
        Installe();
    // Without installing, a missing settings file leaves the default
    // project and options.
    if (d.installer || systeme_.existe(fichiers_.general()))
        lireReglagesGeneraux(d.installer);
    // After the settings file, so that the caller's project wins over the one named there.
    if (d.projet)
        reglages_.Nom_Projet = *d.projet;
    if (d.avantChargement && !d.avantChargement())
        return false;
    if (!FichiersProjet::nomAcceptable(reglages_.Nom_Projet))
        return false;
    // The installs above ran before this name was chosen or under the file's name; this one waits
    // for the name check, so a refused name creates nothing.
    if (d.projet && d.installer)
        Installe();
    chargerFichiersProjet(d.avantDisposition);
    return true;
}

void Simulateur::choisirProjet(const QString &nom) { reglages_.Nom_Projet = nom; }

bool Simulateur::chargerProjet()
{
    // A name from the settings file that would reach outside the
    // Configuration directory is never loaded.
    if (!FichiersProjet::nomAcceptable(reglages_.Nom_Projet))
        return false;
    Installe();
    // Stops the timer before the models are replaced, so that no tick plays the old moves on the
    // new data.
    Fin_Jeu();
    // The robots go back to their start: so does the clock.
    course_.Temps_Ecoule = 0;
    chargerFichiersProjet();
    dessiner();
    return true;
}

// The order matters. Init_Robot leaves each list with a lone end move, so it comes before
// Init_Jeu, which reads the trajectories into those lists. The quarter turn waits until table,
// robots and poses are all loaded, since it turns them together, and Init_Table comes after it to
// lay out the turned sizes.
void Simulateur::chargerFichiersProjet(const std::function<void()> &avantDisposition)
{
    LoadTable();
    Init_Robot();
    Init_Jeu();
    if (reglages_.Option_Horizontal)
        horizontal();
    if (avantDisposition)
        avantDisposition();
    Init_Table();
    initDamier();
}

void Simulateur::appliquerOptionsSauvees()
{
    const OptionsGenerales &o = optionsGenerales_;
    fixerAffichageRapide(o.affichageRapide());
    fixerTraitementAllege(o.traitementAllege());
    fixerNombreRobots(o.nombreRobots());
    if (o.tableHorizontale())
        tournerTable(true);
}

// The turn rewrites the table, the robots' data and their state, not just the picture, so the
// layout has to be computed again from the new sizes.
void Simulateur::tournerTable(bool horizontale)
{
    reglages_.Option_Horizontal = horizontale;
    if (horizontale)
        horizontal();
    else
        vertical();
    Init_Table();
}

// The table is drawn with persistence on. When Option_AutoRedraw is off, persistence goes off
// again before the robots are drawn, so that only the table is drawn under it.
void Simulateur::redessinerApresReglage()
{
    table_.fixerPersistance(true);
    Dessine_Table();
    if (!reglages_.Option_AutoRedraw)
        table_.fixerPersistance(false);
    Dessine_Robot();
}

void Simulateur::dessiner()
{
    Dessine_Table();
    Dessine_Robot();
}

// The stored option is the reverse of the panel's: a fast display means Option_AutoRedraw false,
// and Run_Jeu then turns persistence off.
void Simulateur::fixerAffichageRapide(bool rapide) { reglages_.Option_AutoRedraw = !rapide; }

// The factor also stretches the timer: 5 gives an interval of 50 instead of 10.
void Simulateur::fixerTraitementAllege(bool allege) { reglages_.Coeff = allege ? 5 : 1; }

void Simulateur::fixerNombreRobots(Entier n) { reglages_.Nb_Robot = n; }

void Simulateur::fixerAffichageCourse(bool affiche) { reglages_.affichageCourse = affiche; }

void Simulateur::demarrerCourse()
{
    reglages_.Mode_Tele = 0;
    Run_Jeu();
}

void Simulateur::poserTable(const ModeleTable &modele)
{
    modele_ = modele;
    titreAffiche_ = texteAffichable(modele_.titre);
    if (vue_)
        vue_->legendesChangees();
}

// Replaces the start data alone. The current poses in etat_ stay as they are until Run_Jeu or
// placerRobot sets them.
void Simulateur::poserRobots(const DonneesRobots &robots) { robots_ = robots; }

void Simulateur::poserListes(const ListesActions &listes) { listes_ = listes; }

// Moves the current pose and leaves the start pose in robots_, so the next Run_Jeu puts a robot
// numbered up to Nb_Robot back to its start.
void Simulateur::placerRobot(Entier i, float x, float y, float a)
{
    verifierIndiceRobot(i);
    etat_.X_Robot[i] = x;
    etat_.Y_Robot[i] = y;
    etat_.A_Robot[i] = a;
}

// Takes over what another simulator has loaded. Of the settings only the robot count and the
// project name come across: speed factor, display and orientation options stay this simulator's
// own. Nothing is laid out or drawn here.
void Simulateur::reprendreChargement(const Simulateur &neuf, ListesReprises listes)
{
    reglages_.Nb_Robot = neuf.reglages_.Nb_Robot;
    reglages_.Nom_Projet = neuf.reglages_.Nom_Projet;
    optionsGenerales_ = neuf.optionsGenerales_;
    modele_ = neuf.modele_;
    robots_ = neuf.robots_;
    etat_ = neuf.etat_;
    // The lists are the largest part: Installe's fallback writes only the
    // first move of each robot.
    switch (listes) {
    case ListesReprises::Aucune:
        break;
    case ListesReprises::PremiersMouvements:
        // Copies all the counts but only move 1 of each list. This holds as long as the new counts
        // do not go past 1; a list with two moves would show an old second one and needs Toutes.
        listes_.nb_actions = neuf.listes_.nb_actions;
        for (int n = 0; n < IndicesRobots; ++n) {
            listes_.action_code[n][1] = neuf.listes_.action_code[n][1];
            listes_.action_p1[n][1] = neuf.listes_.action_p1[n][1];
            listes_.action_p2[n][1] = neuf.listes_.action_p2[n][1];
        }
        break;
    case ListesReprises::Toutes:
        listes_ = neuf.listes_;
        break;
    }
}

// The vel:: prefix reaches the free function; without it the name would be looked up in the class
// first and find this method.
void Simulateur::Set_Sauv_Robot(Entier I) { vel::Set_Sauv_Robot(enregistrement_, I); }

void Simulateur::SauvRobot(SystemeFichiers &fs)
{
    const ProjetEnregistre projet{fichiers_, reglages_.Nom_Projet, modele_, robots_, listes_,
                                  reglages_.Option_Horizontal};
    vel::SauvRobot(enregistrement_, projet, fs, messages_, [this](const QString &texte) { fixerMess(texte); });
}

// The trajectories are read first because reading them may replace the start pose in robots_,
// which is then copied for every robot, even those above Nb_Robot.
void Simulateur::Init_Jeu()
{
    LoadTrajet();
    for (int i = 1; i <= RobotsMax; ++i) {
        etat_.A_Robot[i] = robots_.angle_init[i];
        etat_.X_Robot[i] = robots_.x_init[i];
        etat_.Y_Robot[i] = robots_.y_init[i];
    }
}

void Simulateur::Init_Jeu_Old()
{
    for (int i = 1; i <= RobotsMax; ++i) {
        listes_.nb_actions[i] = 1;
        listes_.action_code[i][1] = codes::Fin;
        listes_.action_p1[i][1] = 0;
    }
}

// Starts a run from the start poses. The timer is set last, so that the first tick finds the
// state, the rectangle and the panel ready.
void Simulateur::Run_Jeu()
{
    if (observateur_)
        observateur_->departCourse();
    if (panneau_) {
        panneau_->fixerNbreCarreaux(QStringLiteral("0"));
    }
    course_.nombreCarreauxComptes = 0;
    if (panneau_) {
        panneau_->activerOptionsCourse(false);
        panneau_->fixerLegendeCommande1(QStringLiteral("Arrêter"));
    }
    // Persistence is normally on here, as Fin_Jeu turns it back on: the table is drawn under it
    // before the run goes on without it.
    if (!reglages_.Option_AutoRedraw) {
        Dessine_Table();
        table_.fixerPersistance(false);
    }
    // This flag also tells whether a run is under way: reprendreCourse, restaurer and tele_action
    // read it so.
    legendes_.logoAffiche = false;
    if (vue_)
        vue_->logoVisible(false);
    course_.Temps_Ecoule = 0;
    // Nb_Robot is stored as given by the settings or the caller, so the second test keeps the loop
    // inside the arrays.
    for (int i = 1; i <= reglages_.Nb_Robot && i <= RobotsMax; ++i) {
        // Moves are numbered from 1; 0 means that none has been taken yet.
        etat_.Num_Action[i] = 0;
        etat_.Act_Encours[i] = codes::Aucun;
        etat_.Par_Encours[i] = 0;
        etat_.Par2_Encours[i] = 0;
        etat_.A_Robot[i] = robots_.angle_init[i];
        etat_.X_Robot[i] = robots_.x_init[i];
        etat_.Y_Robot[i] = robots_.y_init[i];
        etat_.Xm[i] = robots_.centre_x_fichier[i];
        etat_.Ym[i] = robots_.centre_y_fichier[i];
        etat_.Xextr[i] = robots_.extr_x_fichier[i];
        etat_.Yextr[i] = robots_.extr_y_fichier[i];
        course_.AngleEnCours = 0;
    }
    // The robots have jumped back to their start, so the whole table must be redrawn to wipe them
    // from where they stood.
    fixerRedessin(rectangleTableEntiere(modele_));
    minuterie_.fixerIntervalle(mul16(reglages_.Coeff, 10));
}

// Ends the run: the timer stops, the logo returns and the panel gets its start caption back. It is
// reached at the end of the match, on an unknown action and before a project is loaded.
void Simulateur::Fin_Jeu()
{
    etat_.Act_Encours[1] = codes::Fin;
    etat_.Par_Encours[1] = 0;
    etat_.Par2_Encours[1] = 0;
    etat_.Avancement[1] = 0;
    minuterie_.fixerIntervalle(0);
    legendes_.logoAffiche = true;
    if (vue_)
        vue_->logoVisible(true);
    // A run without persistence leaves no kept picture. Turning it on and drawing everything once
    // more over the full rectangle keeps the final scene; with persistence already on, nothing
    // needs redrawing.
    if (!table_.persistance()) {
        table_.fixerPersistance(true);
        fixerRedessin(rectangleTableEntiere(modele_));
        Dessine_Table();
        Dessine_Robot();
    }
    if (panneau_) {
        panneau_->activerOptionsCourse(true);
        panneau_->fixerLegendeCommande1(QStringLiteral("Démarrer"));
    }
    if (observateur_)
        observateur_->finCourse();
}

// The snapshot holds the running state, layout, legends, timer interval and persistence, but not
// the table, the robots' data, the lists or the settings. It can therefore be restored only over
// the same loaded project.
Simulateur::Instantane Simulateur::capturer() const
{
    return {etat_, course_, miseEnPage_, legendes_, positionDifferee_, minuterie_.intervalle(), table_.persistance()};
}

void Simulateur::restaurer(const Instantane &i)
{
    etat_ = i.etat;
    course_ = i.course;
    miseEnPage_ = i.miseEnPage;
    legendes_ = i.legendes;
    positionDifferee_ = i.positionDifferee;
    // An interval other than 0 sets the run going again at once; a snapshot taken at rest holds 0
    // and leaves the timer stopped.
    minuterie_.fixerIntervalle(i.intervalle);
    table_.fixerPersistance(i.persistance);
    if (vue_) {
        vue_->logoVisible(legendes_.logoAffiche);
        vue_->legendesChangees();
    }
    // The panel is not in the snapshot: its count, options and caption are rebuilt from the
    // restored run and logo flag.
    if (panneau_) {
        panneau_->fixerNbreCarreaux(QString::number(course_.nombreCarreauxComptes));
        panneau_->activerOptionsCourse(legendes_.logoAffiche);
        panneau_->fixerLegendeCommande1(legendes_.logoAffiche ? QStringLiteral("Démarrer") : QStringLiteral("Arrêter"));
    }
}

// Restarts the timer only for a run still under way: no fatal error, logo hidden and match time
// not used up. Otherwise the timer is left as it is.
void Simulateur::reprendreCourse()
{
    if (!termine_ && !legendes_.logoAffiche && course_.Temps_Ecoule <= DureeMatch)
        minuterie_.fixerIntervalle(mul16(reglages_.Coeff, 10));
}

void Simulateur::montrerLignePosition()
{
    // The text is built before fixerInfo clears positionDifferee_, so the line is shown once and a
    // second call does nothing.
    if (positionDifferee_)
        fixerInfo(positionDifferee_->texte());
}

QString Simulateur::MesurePosition::texte() const
{
    QString t = QStringLiteral("Xm=") + formatZeroZero(xm) + QStringLiteral(" Ym=") + formatZeroZero(ym)
        + QStringLiteral(" Xextr=") + formatZeroZero(xextr) + QStringLiteral(" Yextr=") + formatZeroZero(yextr);
    if (balise)
        t += QStringLiteral("d=") + formatZeroZero(d) + QStringLiteral(" dmin=") + formatZeroZero(dmin)
            + QStringLiteral(" d2=") + formatZeroZero(d2);
    return t;
}

void Simulateur::fixerInfo(const QString &texte)
{
    legendes_.Info = texte;
    // A line written now is newer than any kept one, which must not come back over it later.
    positionDifferee_.reset();
    if (vue_)
        vue_->legendesChangees();
}

void Simulateur::fixerMess(const QString &texte)
{
    legendes_.Mess = texte;
    if (vue_)
        vue_->legendesChangees();
}

// Reports the error once: a second call returns at once when termine_ is set. The timer stops
// before the message, so that no tick goes on while it is shown.
void Simulateur::erreurFatale(const QString &message)
{
    if (termine_)
        return;
    minuterie_.fixerIntervalle(0);
    messages_.information(message);
    if (avantFinFatale_)
        avantFinFatale_();
    termine_ = true;
    messages_.terminer();
}

// --- Table: loading the table file, then short calls into the layout, the
// drawing and the quarter turn of play_area.

void Simulateur::LoadTable()
{
    // Counts, sizes and title are emptied first, so that what the new file leaves out does not
    // remain from the previous table.
    ModeleTable &m = modele_;
    m.nb_rectangles = 0;
    m.nb_disques = 0;
    m.nb_lignes = 0;
    m.nb_zones = 0;
    m.nb_ellipses = 0;
    m.largeur = 0;
    m.longueur = 0;
    m.titre.clear();

    const QString chemin = fichiers_.tableTrouvee(systeme_, reglages_.Nom_Projet);
    const LectureFichier lu = lireTable(systeme_, chemin, m);
    titreAffiche_ = texteAffichable(m.titre);
    if (lu.echec) {
        messages_.information(messageLecture(chemin, lu.ligneEchec));
        // Gives a table of 200 by 320. Otherwise a failed reading could leave the 0 set above, and
        // the layout would be computed for a table without extent.
        Init_Table_Old();
    }
    if (vue_)
        vue_->legendesChangees();
}

void Simulateur::Init_Table_Old()
{
    modele_.largeur = 200;
    modele_.longueur = 320;
    modele_.nb_rectangles = 0;
}

void Simulateur::Init_Table()
{
    // Without a window the measures come from mesuresSansFenetre, so a run can be laid out and
    // drawn with no view.
    const MesuresFenetre m = vue_ ? vue_->mesures() : mesuresSansFenetre();
    const ResultatDisposition r = calculerDisposition(m, modele_.largeur, modele_.longueur);
    miseEnPage_.echelle = r.echelle;

    const Disposition &d = r.disposition;
    table_.redimensionner(QSize(twipsVersPixels(d.largeurTable, m.dpi), twipsVersPixels(d.hauteurTable, m.dpi)));
    // Leaves a margin of 5 units around the table: one of 200 by 320 covers -5 to 205 across and
    // -5 to 325 along.
    table_.fixerEchelle(-5.0, modele_.longueur + 5.0, modele_.largeur + 5.0, -5.0);
    // The window places the logo and the title through the surface's
    // coordinates, so the surface is laid out first.
    if (vue_)
        vue_->appliquerDisposition(d);

    // The old rectangle was measured on the former sizes, so the next drawing covers the whole
    // table.
    fixerRedessin(rectangleTableEntiere(modele_));
}

void Simulateur::Dessine_Table()
{
    // From the image of the table kept between ticks: the same picture as
    // drawing every element again.
    if (observateur_)
        observateur_->avantTable();
    imageTable_.dessiner(modele_, miseEnPage_.echelle, redessin(), table_);
}

// The rectangle links one drawing to the next: Dessine_Table redraws inside it, then Dessine_Robot
// stores the one obtained while drawing the robots, for the table's next turn.
RectangleRedessin Simulateur::redessin() const
{
    return {miseEnPage_.redessin_xmin, miseEnPage_.redessin_xmax, miseEnPage_.redessin_ymin, miseEnPage_.redessin_ymax};
}

void Simulateur::fixerRedessin(const RectangleRedessin &r)
{
    miseEnPage_.redessin_xmin = r.xmin;
    miseEnPage_.redessin_xmax = r.xmax;
    miseEnPage_.redessin_ymin = r.ymin;
    miseEnPage_.redessin_ymax = r.ymax;
}

void Simulateur::horizontal() { tournerHorizontal(modele_, robots_, etat_); }

void Simulateur::vertical() { tournerVertical(modele_, robots_, etat_); }

// --- Robots and trajectories: the nine robot and trajectory files, the
// built-in robot, and the drawing of the robots.

void Simulateur::lireNeufFichiers(QString (FichiersProjet::*trouve)(SystemeFichiers &, const QString &, int, FichiersProjet::Noms *, bool *) const,
                                  const std::function<LectureFichier(const QString &, int)> &lire,
                                  void (Simulateur::*repli)())
{
    // Reads the files in number order and stops at the first failure, with a message and the
    // fallback for the whole set. If file 4 fails, files 5 and up are not read, and the fallback
    // also replaces what files 1 to 3 gave.
    for (int n = 1; n <= RobotsMax; ++n) {
        // A call through a pointer to a member gets no default arguments, so the two optional
        // outputs are passed as null.
        const QString chemin = (fichiers_.*trouve)(systeme_, reglages_.Nom_Projet, n, nullptr, nullptr);
        const LectureFichier lu = lire(chemin, n);
        if (lu.echec) {
            messages_.information(messageLecture(chemin, lu.ligneEchec));
            (this->*repli)();
            return;
        }
    }
}

void Simulateur::LoadRobot()
{
    // Files without an "A" record are converted around the last centre read
    // by this loading, or around (0, 0) before any.
    PoleRobot pole;
    lireNeufFichiers(
        &FichiersProjet::robotTrouve,
        [&](const QString &chemin, int n) {
            // Cleared before the reading: 0 means that no file line gave the start pose, and
            // messageDessinHorsValeurs relies on it.
            robots_.ligne_init[n] = 0;
            return lireFichierRobot(systeme_, chemin, n, robots_, etat_, pole);
        },
        &Simulateur::Init_Robot_Old);
}

void Simulateur::Init_Robot()
{
    LoadRobot();
    for (int i = 1; i <= RobotsMax; ++i) {
        listes_.nb_actions[i] = 1;
        listes_.action_code[i][1] = codes::Fin;
        listes_.action_p1[i][1] = 0;
    }
}

void Simulateur::Init_Robot_Old()
{
    // Two sides along the heading joined by two cross bars; the sensor
    // frame values are left as the files set them.
    struct Point {
        float distance;
        float angle;
    };
    // Points are polar, in radians from the heading, and go in pairs. 22.4 at 0.46 lies about 20
    // ahead and 10 aside, and at 2.68 about 20 behind, which makes sides 40 long and 20 apart.
    // 18.0 at 0.59 and 2.55 puts the cross bars about 15 ahead and behind.
    static constexpr Point Contour[8] = {
        {22.4f, -2.68f}, {22.4f, -0.46f}, {22.4f, 2.68f}, {22.4f, 0.46f},
        {18.0f, -2.55f}, {18.0f, 2.55f},  {18.0f, -0.59f}, {18.0f, 0.59f},
    };
    for (int i = 1; i <= RobotsMax; ++i) {
        for (int k = 1; k <= 8; ++k) {
            robots_.dist_point[i][k] = Contour[k - 1].distance;
            robots_.angle_point[i][k] = Contour[k - 1].angle;
        }
        robots_.nb_points_robot[i] = 8;
        robots_.angle_init[i] = 180;
        robots_.x_init[i] = 100;
        robots_.y_init[i] = 22;
        // This pose comes from no file, so an error message must not quote a line for it.
        robots_.ligne_init[i] = 0;
        robots_.vitesse_rotation[i] = static_cast<float>(100 / 100.0);
        robots_.vitesse_lineaire[i] = static_cast<float>(100 / 100.0);
        robots_.axe_a3[i] = 10.0f;
    }
}

void Simulateur::LoadTrajet()
{
    // The first working value runs on from one file to the next.
    Entier premiereValeur = 0;
    lireNeufFichiers(
        &FichiersProjet::trajetTrouve,
        [&](const QString &chemin, int n) {
            return lireFichierTrajet(systeme_, chemin, n, listes_, robots_, premiereValeur);
        },
        &Simulateur::Init_Jeu_Old);
}

void Simulateur::Dessine_Robot()
{
    // After a fatal error nothing is drawn, which also keeps a failing pose from raising the error
    // again.
    if (termine_)
        return;
    RectangleRedessin r = redessin();
    const std::optional<int> echec =
        dessinerRobots(table_, robots_, etat_, reglages_.Nb_Robot, modele_.largeur, modele_.longueur, r);
    fixerRedessin(r);
    // The value is the number of the robot that could not be drawn; it chooses the file and line
    // quoted in the message.
    if (echec)
        erreurFatale(messageDessinHorsValeurs(*echec));
}

// Chooses which file to blame. On a table of 200 by 320, an outline reaching 30 units gives 32
// against 32767 - 320 = 32447, so the outline is fine and the start pose is quoted, provided a
// file line gave it. A larger outline, or a pose from no file, points to the Robot.ini files.
QString Simulateur::messageDessinHorsValeurs(int i) const
{
    const QString debut = QStringLiteral("Erreur majeure d'exécution : ");
    // When the outline fits anywhere on the table, the pose took it out:
    // from the start pose a file gave, when one gave it.
    if (i < 1 || i > RobotsMax || robots_.ligne_init[i] <= 0
        || porteeContour(robots_, i) + 2 > 32767 - std::max(modele_.largeur, modele_.longueur))
        return debut + QStringLiteral("Vérifier les fichiers de configuration Robot.ini");
    // The line number belongs to the trajectory file when that file set the start pose, and to the
    // robot file otherwise.
    const QString fichier = robots_.init_du_trajet[i] ? fichiers_.trajet(reglages_.Nom_Projet, i)
                                                     : fichiers_.robot(reglages_.Nom_Projet, i);
    return debut + QStringLiteral("Vérifier le fichier de configuration") + CRLF + fichier + QStringLiteral(" Ligne ")
        + QString::number(robots_.ligne_init[i]) + CRLF + QStringLiteral("Parti de cette position de départ, le robot ")
        + QString::number(i) + QStringLiteral(" sort des coordonnées possibles (de -32768 à 32767).");
}

// --- The remote control: the start pose shown and typed in the trajectory
// file's frame, and one driven move played, appended and recorded.

Simulateur::PoseTexte Simulateur::tele_get_xya(Entier I) const
{
    verifierIndiceRobot(I);
    double A = arrondiPair(robots_.angle_init[I]);
    float X = robots_.x_init[I];
    float Y = robots_.y_init[I];
    // Reverse of the turn in tele_set_xya. With a length of 320, a stored pose of 100, 22, 180 is
    // shown as 298, 100, 270; typed back, it gives 100, 320 - 298 = 22 and 180 again.
    if (reglages_.Option_Horizontal) {
        // X is overwritten on the next line while Y still needs its old value.
        const float ancienX = X;
        X = verifieFloat(double(modele_.longueur) - Y);
        Y = static_cast<float>(arrondiPair(ancienX));
        A += 90;
    }
    return {texteFloat(X), texteFloat(Y), texteDouble(A)};
}

QString Simulateur::refusPoseTelecommande(Entier I, Entier X, Entier Y, Entier A) const
{
    return refusPose(robots_, modele_, reglages_.Option_Horizontal, I, X, Y, A);
}

void Simulateur::tele_set_xya(Entier I, Entier X, Entier Y, Entier A)
{
    verifierIndiceRobot(I);
    if (reglages_.Option_Horizontal) {
        // The quarter turn of `horizontal`, before anything is stored.
        const Entier x = Y;
        const Entier y = sub16(modele_.longueur, X);
        A = sub16(A, 90);
        X = x;
        Y = y;
    }
    robots_.x_init[I] = X;
    robots_.y_init[I] = Y;
    robots_.angle_init[I] = A;
    robots_.ligne_init[I] = 0;   // typed, no longer the file's
    etat_.X_Robot[I] = X;
    etat_.Y_Robot[I] = Y;
    etat_.A_Robot[I] = A;
    reglages_.Mode_Tele = I;
    // A recording replaces the list: one with no move leaves it empty, not
    // the previous moves under the new start pose.
    listes_.nb_actions[I] = 0;
    Run_Jeu();
    Dessine_Table();
    Dessine_Robot();
}

// Plays one remote move: it is checked first, and a refusal gives a message and false before any
// run starts or any move is added. An accepted move starts or wakes the run, joins the robot's
// list, updates the square count if the checkerboard is in use, and is recorded.
bool Simulateur::tele_action(Entier I, const QString &Act, Entier Par, Entier Par2,
                             const SaisiesEnregistrement &saisies)
{
    verifierIndiceRobot(I);
    const CodeAction code = CodeAction::depuis(majuscules(Act));
    // With no run under way, Run_Jeu puts the robot back to its start.
    const bool depart = legendes_.logoAffiche && I <= reglages_.Nb_Robot;
    // The check must start from where the move will start: move 0 and the start pose when Run_Jeu
    // is about to reset the robot, its present move and pose during a run. A robot above Nb_Robot
    // is not reset, so its present pose counts.
    const DepartMouvement d = depart ? DepartMouvement{0, robots_.x_init[I], robots_.y_init[I]}
                                     : DepartMouvement{etat_.Num_Action[I], etat_.X_Robot[I], etat_.Y_Robot[I]};
    // The square count is passed as a function, so it is worked out only if the check asks for it.
    const QString refus = refusMouvement(enregistrement_, robots_, modele_, I, d, Act, Par, Par2, saisies, [&] {
        return carreauxPrevus(damier_, etat_, course_, robots_, reglages_.Nb_Robot, legendes_.logoAffiche, I, code,
                              Par, Par2);
    });
    if (!refus.isEmpty()) {
        messages_.information(refus);
        return false;
    }

    if (legendes_.logoAffiche)
        Run_Jeu();
    else
        minuterie_.fixerIntervalle(mul16(reglages_.Coeff, 10));   // stopped when the previous move ended
    reglages_.Mode_Tele = I;
    // The recording replaces the list: Run_Jeu started it again at 0.
    ajouterMouvement(etat_, listes_, I, code, Par, Par2);

    if (saisies.utiliDamier) {
        // A move that displaces the robot is predicted, which updates and shows the count; for the
        // others the count stays and is just shown again.
        if (genreAction(code).deplacement())
            predireCarreaux(I);
        else if (panneau_)
            panneau_->fixerNbreCarreaux(QString::number(course_.nombreCarreauxComptes));
    }

    // Comes after the prediction, because the count recorded with the move must include the
    // squares of this move.
    enregistrerPourGeneration(enregistrement_.tableau_a_generer, enregistrement_.nbre_a_generer, Act, saisies,
                              QString::number(course_.nombreCarreauxComptes), messages_);
    return true;
}

// --- Checkerboard

void Simulateur::initDamier() { damier_.initDamier(); }

void Simulateur::detecterCouleur(std::uint8_t I, std::uint8_t j, bool &nouvelle, bool &Couleur)
{
    damier_.detecterCouleur(I, j, nouvelle, Couleur);
}

// Angle, count and colour flag live in course_, so counting carries on from one segment to the
// next; Run_Jeu sets the count back to 0.
void Simulateur::calculer_nbre_carreaux(float X_depart, float Y_depart, float X_arrivee, float Y_arrivee)
{
    damier_.compter(X_depart, Y_depart, X_arrivee, Y_arrivee, course_.AngleEnCours, course_.nombreCarreauxComptes,
                   course_.nouvelleCouleurDetectee);
}

void Simulateur::predireCarreaux(int i)
{
    vel::predireCarreaux(damier_, etat_, i, course_);
    if (panneau_)
        panneau_->fixerNbreCarreaux(QString::number(course_.nombreCarreauxComptes));
}

// --- The simulator's side: its entry point and what a tick asks of it.

void Simulateur::Timer_Timer() { HorlogeCourse(course_, reglages_, etat_, listes_, minuterie_, *this).Timer_Timer(); }

// HorlogeCourse and Interpreteur are built anew for each call, so whatever must last from one tick
// to the next has to sit in the state they are handed.
void Simulateur::executerActions() { Executer_Actions(); }

void Simulateur::apresPas()
{
    if (observateur_)
        observateur_->apresPas();
}

void Simulateur::dessinerPas()
{
    // Table before robots: it covers the rectangle left by the previous drawing, and the robots
    // are then drawn over it.
    Dessine_Table();
    Dessine_Robot();
}

void Simulateur::finDuMatch() { Fin_Jeu(); }

void Simulateur::ecrireMess(const QString &texte) { fixerMess(texte); }

bool Simulateur::programmeTermine() const { return termine_; }

void Simulateur::finFatale(const QString &message) { erreurFatale(message); }

// --- The simulator's side: its entry point and what the interpreter asks of it.

void Simulateur::Executer_Actions()
{
    Interpreteur(etat_, robots_, modele_, listes_, reglages_, course_.AngleEnCours, *this).Executer_Actions();
}

// The driven robot has finished its move: the timer stops, which freezes the whole run, and the
// remote control is enabled. The next tele_action sets the interval again.
void Simulateur::attendreTelecommande()
{
    minuterie_.fixerIntervalle(0);
    if (tele_)
        tele_->Active_Desactive(true);
}

void Simulateur::carreauxAuDepart(int i) { predireCarreaux(i); }

// Ends the run but not the program: termine_ stays false, so another run can be started.
void Simulateur::actionInconnue(const QString &message)
{
    messages_.information(message);
    Fin_Jeu();
}

// The line describes robot 1 alone, whatever the number of robots.
QString Simulateur::lignePosition() const { return MesurePosition{etat_.Xm[1], etat_.Ym[1], etat_.Xextr[1], etat_.Yextr[1]}.texte(); }

// A run not shown keeps what the line would say, for a moment shown later.
void Simulateur::ecrireLignePosition()
{
    if (reglages_.affichageCourse)
        fixerInfo(lignePosition());
    else
        positionDifferee_ = MesurePosition{etat_.Xm[1], etat_.Ym[1], etat_.Xextr[1], etat_.Yextr[1]};
}

void Simulateur::positionChangee() { ecrireLignePosition(); }

void Simulateur::mesureBalise(float d, float dmin, float d2)
{
    // The flag set to true makes texte add the three distances. As with a plain position, the
    // latest measure replaces the line or the kept values.
    const MesurePosition m{etat_.Xm[1], etat_.Ym[1], etat_.Xextr[1], etat_.Yextr[1], true, d, dmin, d2};
    if (reglages_.affichageCourse)
        fixerInfo(m.texte());
    else
        positionDifferee_ = m;
}

} // namespace vel
