#pragma once
// The simulator's state and operations: everything the main simulator
// window owns (settings, table model, robots, lists of moves, run state)
// and the operations that load, lay out, draw and play a project. Its
// operations are short calls into the units that do the work (the clock,
// the interpreter, the step rules, the checkerboard, the loaders, the
// drawing), handing each the state it needs. It knows no widgets: it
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
#include "panel/enregistrement.h"
#include "simulation/observateur_course.h"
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

namespace vel {

class Simulateur : private SortieInterpreteur, private SortieHorloge {
public:
    /// Every file goes through `systeme`: the machine's own unless a test
    /// or the fuzzer hands another one.
    Simulateur(const QString &repertoireProgramme, ServiceMessages &messages, MinuteriePeriodique &minuterie,
               SystemeFichiers &systeme = systemeFichiersReel());

    void brancherVue(VueSimulateur *vue) { vue_ = vue; }
    void brancherPanneau(PanneauCommande *panneau) { panneau_ = panneau; }
    void brancherTelecommande(PorteTelecommande *tele) { tele_ = tele; }
    void brancherObservateur(ObservateurCourse *o) { observateur_ = o; }
    /// Called after a fatal message and before the program ends, so that
    /// recorded trajectories can be offered for saving.
    void surFinFatale(std::function<void()> rappel) { avantFinFatale_ = std::move(rappel); }

    const FichiersProjet &fichiers() const { return fichiers_; }
    SystemeFichiers &systemeFichiers() { return systeme_; }
    ServiceMessages &messages() { return messages_; }
    MinuteriePeriodique &Timer() { return minuterie_; }
    SurfaceDessin &Table() { return table_; }
    /// The table drawn, kept between ticks, with the traced paths.
    ImageTable &imageTable() { return imageTable_; }

    // --- Public state shared with the other windows ------------------------
    const QString CRLF = QStringLiteral("\r\n");
    ReglagesSimulation reglages;   // project, number of robots, driven robot, options
    OptionsGenerales options_generales{};
    ModeleTable modele;        // largeur, longueur, element lists, beacons, title
    DonneesRobots robots;      // loaded robot data
    ListesActions listes;      // lists of moves
    EtatRobots etat;           // pose, sensor frame and move state
    EtatCourse course;         // clock, incidence, tiles counted
    MiseEnPageTable miseEnPage;   // scale and redraw rectangle
    RectangleRedessin redessin() const;
    void fixerRedessin(const RectangleRedessin &r);

    // Checkerboard
    DamierCarreaux damier;

    LegendesSimulateur legendes;       // Mess, Info, logo shown
    EtatEnregistrement enregistrement;   // what the remote control recorded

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
    const QString &LNom() const { return modele.titre; }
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

    /// True when robot I, its reference point anywhere within `rayon` of
    /// (x, y), can be drawn and turned with the table in 16 bits.
    bool poseTenable(int I, double x, double y, double rayon) const;
    /// The fatal message of a drawing of robot i that left 16 bits: the
    /// file line of its start pose when a file gave it and the pose, not
    /// the outline, did it.
    QString messageDessinHorsValeurs(int i) const;

    // --- private helpers of the remote control ---
    QString refusTeleAction(int I, const QString &Act, Entier Par, Entier Par2, const SaisiesEnregistrement &saisies);
    Entier carreauxPrevus(int I, const CodeAction &code, Entier Par, Entier Par2);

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
};

} // namespace vel
