#pragma once
// The simulator's state and operations: everything the main simulator
// window owns (settings, table model, robots, lists of moves, run state)
// and the operations that load, lay out, draw and play a project. Its
// operations are short calls into the units that do the work (the clock,
// the interpreter, the step rules, the checkerboard, the loaders, the
// drawing), handing each the state it needs. Callers read the state
// through const views and change it only through the operations, whole
// ones for what a window, a tool or a test does (start up, load a
// project, apply the saved options, turn the table, play a tick, drive a
// move, save what was recorded). It knows no widgets: it
// reaches its windows through the ports of ports.h, so a whole match can be
// played and checked without a display.

#include "files/fichiers_projet.h"
#include "files/parametres.h"
#include "files/systeme_fichiers.h"
#include "files/systeme_fichiers_reel.h"
#include "model/modele_table.h"
#include "model/robots.h"
#include "simulation/damier.h"
#include "simulation/etat_simulateur.h"
#include "pilotage/enregistrement.h"
#include "simulation/observateur_course.h"
#include "simulation/source_course.h"
#include "play_area/dessin_table.h"
#include "play_area/image_table.h"
#include "simulation/ports.h"
#include "simulation/horloge.h"
#include "simulation/interpreteur.h"
#include "ui/surface_dessin.h"
#include "ui/services.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace vel {

class Simulateur final : public SourceCourse, private SortieInterpreteur, private SortieHorloge {
public:
    /// Every file goes through `systeme`: the machine's own unless a test
    /// or the fuzzer hands another one.
    Simulateur(const QString &repertoireProgramme, ServiceMessages &messages, MinuteriePeriodique &minuterie,
               SystemeFichiers &systeme = systemeFichiersReel());

    void brancherVue(VueSimulateur *vue) { vue_ = vue; }
    void brancherPanneau(PanneauCommande *panneau) { panneau_ = panneau; }
    void brancherTelecommande(PorteTelecommande *tele) { tele_ = tele; }
    void brancherObservateur(ObservateurCourse *o) override { observateur_ = o; }
    /// Called after a fatal message and before the program ends, so that
    /// recorded trajectories can be offered for saving.
    void surFinFatale(std::function<void()> rappel) { avantFinFatale_ = std::move(rappel); }

    const FichiersProjet &fichiers() const { return fichiers_; }
    SystemeFichiers &systemeFichiers() { return systeme_; }
    ServiceMessages &messages() { return messages_; }
    const MinuteriePeriodique &Timer() const { return minuterie_; }
    /// The drawing surface of the table, which the window shows.
    SurfaceDessin &surface() override { return table_; }
    const SurfaceDessin &surface() const { return table_; }
    /// The table drawn, kept between ticks, with the traced paths.
    ImageTable &imageTable() override { return imageTable_; }

    // --- Reading the state, group by group ----------------------------------
    const ReglagesSimulation &reglages() const override { return reglages_; }
    /// The four options read from Velmora.ini, as the file gives them.
    const OptionsGenerales &optionsGenerales() const { return optionsGenerales_; }
    /// The table's model: extents, elements, beacons, title.
    const ModeleTable &modele() const override { return modele_; }
    const DonneesRobots &robots() const override { return robots_; }
    const ListesActions &listes() const override { return listes_; }
    const EtatRobots &etat() const override { return etat_; }
    const EtatCourse &course() const override { return course_; }
    const MiseEnPageTable &miseEnPage() const { return miseEnPage_; }
    const DamierCarreaux &damier() const { return damier_; }
    const LegendesSimulateur &legendes() const { return legendes_; }
    const EtatEnregistrement &enregistrement() const { return enregistrement_; }

    // --- Whole operations: what the windows, the tools and the tests call ---

    /// How a start-up finds its project.
    struct Demarrage {
        /// Played instead of the project Velmora.ini names.
        std::optional<QString> projet;
        /// False: nothing is written, the default project is not installed
        /// and a missing Velmora.ini is no error: a project given by the user
        /// is only read.
        bool installer = true;
        /// Called once the settings are read and the project is chosen,
        /// before anything of it is loaded; false stops the start-up there.
        std::function<bool()> avantChargement;
        /// Called once the project's files are read, before the table is laid
        /// out in the window (a window may wait for its frame there).
        std::function<void()> avantDisposition;
    };
    /// The start-up: the settings file, the default project's missing files,
    /// then the project loaded (table, robots, trajectories, layout,
    /// checkerboard). The saved options are not applied: see
    /// appliquerOptionsSauvees. False when it stopped before the loading.
    bool demarrer(const Demarrage &d);
    bool demarrer() { return demarrer(Demarrage{}); }
    /// The project that chargerProjet loads and the settings file names.
    void choisirProjet(const QString &nom);
    /// Loads the chosen project (the "Charger" path): ends a run, installs
    /// its missing files, loads it in the table's current orientation and
    /// draws it. False, nothing done, for a name reaching outside the
    /// Configuration directory.
    bool chargerProjet();
    /// Choose then load.
    bool ouvrirProjet(const QString &nom)
    {
        choisirProjet(nom);
        return chargerProjet();
    }

    /// The saved options as the control panel applies them, without a
    /// window: fast display, light processing, number of robots, and the
    /// table turned (and laid out again) when the file says so. Nothing is
    /// drawn: see redessinerApresReglage.
    void appliquerOptionsSauvees();
    /// Turns the table horizontal or back upright and lays it out again.
    void tournerTable(bool horizontale);
    /// The whole table and the robots drawn again after a setting changed,
    /// leaving the surface persistent only with the fast display.
    void redessinerApresReglage();
    /// The table's redraw rectangle, then the robots over it.
    void dessiner();

    // Settings of the control panel.
    /// "Affichage rapide": the robots' moves drawn on a persistent surface.
    void fixerAffichageRapide(bool rapide);
    /// "Traitement allégé": five hundredths of a second per tick instead of one.
    void fixerTraitementAllege(bool allege);
    void fixerNombreRobots(Entier n);
    /// False: runs play for their numbers only (see ReglagesSimulation).
    void fixerAffichageCourse(bool affiche);

    /// Starts a run of every robot from its start, none driven ("Démarrer").
    void demarrerCourse();
    /// Ends the run ("Arrêter"): Fin_Jeu.
    void arreterCourse() { Fin_Jeu(); }

    /// A project given in memory instead of its files (a tool trying
    /// variants, a test): the table, the robots' data or the lists of moves
    /// as a loader leaves them.
    void poserTable(const ModeleTable &modele);
    void poserRobots(const DonneesRobots &robots);
    void poserListes(const ListesActions &listes);
    /// Puts robot i at a pose (table frame), as a move leaves it.
    void placerRobot(Entier i, float x, float y, float a);

    /// How much of the lists of moves reprendreChargement takes back.
    enum class ListesReprises { Aucune, PremiersMouvements, Toutes };
    /// Takes back what the loaders write (project, options, number of
    /// robots, table, robots, poses, and the lists as asked) from another
    /// simulator: each input of a fuzzer starts from a fresh simulator's
    /// state without building one.
    void reprendreChargement(const Simulateur &neuf, ListesReprises listes);

    /// Marks robot I's list of moves to be offered for saving.
    void Set_Sauv_Robot(Entier I);
    /// Offers the marked lists for saving, then the generation file, written
    /// through `fs` (by default the simulator's own file system).
    void SauvRobot(SystemeFichiers &fs);
    void SauvRobot() { SauvRobot(systeme_); }

    // --- Moments of a run: what a seek restores ----------------------------
    /// Robot 1's sensor frame at the last step that moved a robot while the
    /// run was not shown, and the distances of a beacon step: the position
    /// line a shown run would have written.
    struct MesurePosition {
        float xm = 0, ym = 0, xextr = 0, yextr = 0;
        bool balise = false;
        float d = 0, dmin = 0, d2 = 0;
        QString texte() const;
    };
    /// Everything a run changes: the robots, the clock, the redraw
    /// rectangle, the captions, the timer's interval and the surface's
    /// persistence. The table, the robots' data, the lists and the settings
    /// stay as loaded while a run plays.
    struct Instantane {
        EtatRobots etat;
        EtatCourse course;
        MiseEnPageTable miseEnPage;
        LegendesSimulateur legendes;
        std::optional<MesurePosition> positionDifferee;
        int intervalle = 0;
        bool persistance = true;
    };
    Instantane capturer() const;
    /// The run as it was captured; the windows are told (captions, logo,
    /// panel), nothing is drawn.
    void restaurer(const Instantane &i);
    /// Stops the clock of a run without ending it (a moment shown).
    void suspendreCourse() { minuterie_.fixerIntervalle(0); }
    /// Starts the clock again at the run's pace, unless no run is under way
    /// (the logo shows) or the match is over.
    void reprendreCourse();
    /// Writes the position line that the steps played without showing
    /// would have written, if any.
    void montrerLignePosition();

    // --- The state, written only by the operations -----------------------
    const QString CRLF = QStringLiteral("\r\n");
    /// The rectangle (table units) that the next repaint covers.
    RectangleRedessin redessin() const;
    void fixerRedessin(const RectangleRedessin &r);

    /// True once the program has been ended (after a fatal error): nothing
    /// else may run.
    bool termine() const { return termine_; }

    // --- Settings and default project --------------------------------------
    void Installe();
    void LoadGeneral();

    // --- Table -------------------------------------------------------------
    void LoadTable();
    void Init_Table_Old();
    void Init_Table();
    void Dessine_Table();
    void horizontal();
    void vertical();

    // --- Robots and lists of moves -----------------------------------------
    void LoadRobot();
    void Init_Robot();
    void Init_Robot_Old();
    void LoadTrajet();
    void Init_Jeu();
    void Init_Jeu_Old();
    void Dessine_Robot();

    // --- Run control, clock, interpreter -----------------------------------
    void Run_Jeu();
    void Fin_Jeu();
    /// One tick of the timer (HorlogeCourse).
    void Timer_Timer();
    /// One step of every robot (Interpreteur).
    void Executer_Actions();

    // --- Checkerboard ------------------------------------------------------
    void initDamier();
    void detecterCouleur(std::uint8_t I, std::uint8_t j, bool &nouvelle, bool &Couleur);
    void calculer_nbre_carreaux(float X_depart, float Y_depart, float X_arrivee, float Y_arrivee);
    /// The prediction made when robot i takes a new move.
    void predireCarreaux(int i);

    /// The caption of LNom (the table's title).
    const QString &LNom() const { return modele_.titre; }
    /// The title as the window shows it: line breaks as "\n", cut to what
    /// a window can show. Worked out once per loading, not at every tick.
    const QString &titreAffiche() const { return titreAffiche_; }
    void fixerInfo(const QString &texte);
    void fixerMess(const QString &texte);

    // --- Remote control ----------------------------------------------------
    /// Robot I's start pose as the remote control's boxes show it: in the
    /// frame of the trajectory file.
    struct PoseTexte {
        QString x, y, a;
    };
    PoseTexte tele_get_xya(Entier I) const;
    /// Gives robot I a new start pose (typed in the file's frame), makes it
    /// the driven robot and starts a run.
    void tele_set_xya(Entier I, Entier X, Entier Y, Entier A);
    /// Why a start pose typed for robot I cannot be given (its turn into the
    /// rotated table's frame leaves 16 bits, or the robot there could not be
    /// drawn or turned with the table in 16 bits), or empty.
    QString refusPoseTelecommande(Entier I, Entier X, Entier Y, Entier A) const;
    /// Plays, appends and records one move of robot I. A move whose values
    /// cannot be recorded, or for which the list or the generation table has
    /// no room left, is refused with a message: false, and nothing changed.
    bool tele_action(Entier I, const QString &Act, Entier Par, Entier Par2, const SaisiesEnregistrement &saisies);

    /// Shows a fatal message, offers to save what was recorded, then ends.
    void erreurFatale(const QString &message);

    /// Runs a handler of a window. A run-time error that no operation
    /// handled ends the program with a message, as an error reaching no
    /// handler must, instead of unwinding through the toolkit.
    template <typename F>
    void proteger(F &&gestionnaire)
    {
        if (termine_)
            return;
        try {
            gestionnaire();
        } catch (const ErreurExecution &e) {
            erreurFatale(QStringLiteral("Erreur d'exécution : ") + QString::fromUtf8(e.what()));
        } catch (const std::exception &) {
            erreurFatale(QStringLiteral("Erreur d'exécution"));
        }
    }

    /// Message of a loader failure.
    QString messageLecture(const QString &chemin, int ligne) const;

private:
    /// Velmora.ini read; a project it names anew is installed when `installer`.
    void lireReglagesGeneraux(bool installer);
    /// Reads the file of each robot 1 to 9 found by `trouve`; the first
    /// that fails is reported and `repli` gives back the built-in values.
    void lireNeufFichiers(QString (FichiersProjet::*trouve)(SystemeFichiers &, const QString &, int, FichiersProjet::Noms *, bool *) const,
                          const std::function<LectureFichier(const QString &, int)> &lire,
                          void (Simulateur::*repli)());
    /// Table, robots, trajectories, the turn of a horizontal table, layout
    /// and checkerboard of the chosen project.
    void chargerFichiersProjet(const std::function<void()> &avantDisposition = {});

    /// The diagnostic line of robot 1's sensor frame and tip.
    QString lignePosition() const;
    void ecrireLignePosition();
    // SortiePas: the diagnostic lines of the step rules.
    void positionChangee() override;
    void mesureBalise(float d, float dmin, float d2) override;
    // SortieInterpreteur
    void attendreTelecommande() override;
    void carreauxAuDepart(int i) override;
    void actionInconnue(const QString &message) override;
    // SortieInterpreteur and SortieHorloge
    bool programmeTermine() const override;
    void finFatale(const QString &message) override;
    // SortieHorloge
    void executerActions() override;
    void apresPas() override;
    void dessinerPas() override;
    void finDuMatch() override;
    void ecrireMess(const QString &texte) override;

    /// The fatal message of a drawing of robot i that left 16 bits: the
    /// file line of its start pose when a file gave it and the pose, not
    /// the outline, did it.
    QString messageDessinHorsValeurs(int i) const;

    // The state, written only by the operations.
    ReglagesSimulation reglages_;          // project, number of robots, driven robot, options
    OptionsGenerales optionsGenerales_{};
    ModeleTable modele_;                   // largeur, longueur, element lists, beacons, title
    DonneesRobots robots_;                 // loaded robot data
    ListesActions listes_;                 // lists of moves
    EtatRobots etat_;                      // pose, sensor frame and move state
    EtatCourse course_;                    // clock, incidence, tiles counted
    MiseEnPageTable miseEnPage_;           // scale and redraw rectangle
    DamierCarreaux damier_;
    LegendesSimulateur legendes_;          // Mess, Info, logo shown
    EtatEnregistrement enregistrement_;    // what the remote control recorded

    FichiersProjet fichiers_;
    SystemeFichiers &systeme_;
    QString titreAffiche_;
    ServiceMessages &messages_;
    MinuteriePeriodique &minuterie_;
    VueSimulateur *vue_ = nullptr;
    PanneauCommande *panneau_ = nullptr;
    PorteTelecommande *tele_ = nullptr;
    ObservateurCourse *observateur_ = nullptr;
    std::function<void()> avantFinFatale_;
    SurfaceDessin table_;
    ImageTable imageTable_;   // the drawn table, kept between ticks
    bool termine_ = false;
    std::optional<MesurePosition> positionDifferee_;
};

} // namespace vel
