#pragma once
// The moments of a match: the whole state at any simulated time, and each
// robot's moves with their file lines and the time each one starts.
//
// The match is deterministic, so a moment is found by playing it from its
// start on the core without drawing, then drawing once. A first pass plays
// the match as far as it is asked, keeping the state every few seconds
// (and the start of every move); a seek then starts from the last kept
// state before the moment, so that it never plays more than those few
// seconds again. The lists of moves need the whole first pass. The state
// after a seek is the state a run shown on screen has at that moment: the
// robots, the clock, the status and position lines, the warnings, the
// traced lines and the picture, the last tick being played shown.
//
// The windows (timeline, list of moves) call it directly; it knows no
// widgets.

#include "model/code_action.h"
#include "model/num16.h"
#include "simulation/simulateur.h"
#include "simulation/suivi_course.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vel {

/// One move of a robot's list, as its trajectory file gives it.
struct Deplacement {
    int ligne = 0;        // line in the trajectory file, 0 when unknown
    CodeAction code;
    Entier p1 = 0, p2 = 0;
    /// Simulated time (hundredths) of the first moment the move is under
    /// way; -1 when the match does not reach it.
    qint32 debut = -1;
    /// "AVANCE 50", "VIRAVDR 90 40", "FIN": the code and the values it takes.
    QString texte() const;
};

/// A robot's list of moves and how it ends against the match.
struct ListeDeplacements {
    std::vector<Deplacement> deplacements;
    /// When the list ended (its robot at "FIN"), -1 when not within the match.
    qint32 finListe = -1;
    /// The move under way at the end of the match, and the list's length.
    Entier actionFinMatch = 0, nombreActions = 0;
    /// "fin de liste à 74,30 s", or "non terminée à 90 s : action 28/33".
    QString texteFin(QChar separateur = separateurDecimal()) const;
    /// Index of the move under way at time t (the last one started by
    /// then), -1 before the first.
    int indiceA(qint32 t) const;
};

class Chronologie {
public:
    /// `suivi`, when given, is the run's follower: its warnings and traced
    /// lines are part of each moment. `ecart`: hundredths between two kept
    /// states.
    explicit Chronologie(Simulateur &s, SuiviCourse *suivi = nullptr, qint32 ecart = 500);

    /// The kept states and moves no longer hold (a project loaded again, a
    /// run started by hand). Changes of the project's name, number of
    /// robots, Coeff, orientation, layout or followers are seen without it.
    void oublier();

    /// The state at time t (hundredths, clamped to 0..fin(), down to a
    /// tick), the run paused there. Drawn once.
    void aller(qint32 t);
    /// The simulated time shown.
    qint32 moment() const { return s_.course().Temps_Ecoule; }
    /// Hundredths of a tick (Coeff).
    qint32 pas() const { return s_.reglages().Coeff; }
    /// The time of the tick that ends the match.
    qint32 fin() const { return DureeMatch + pas(); }
    void tickSuivant() { aller(moment() + pas()); }
    void tickPrecedent() { aller(moment() - pas()); }
    /// The start of robot i's next move after the moment shown, or of the
    /// move before: none when there is no such move.
    std::optional<qint32> deplacementSuivant(int i);
    std::optional<qint32> deplacementPrecedent(int i);
    /// "Reprendre": the run goes on from the moment shown.
    void reprendre() { s_.reprendreCourse(); }

    /// Robot i's moves (1 to the number of robots), their start times from
    /// the first pass.
    const ListeDeplacements &deplacements(int i);
    /// The warnings of the moment shown, one line each, as the journal
    /// shows them.
    QStringList journal() const;

private:
    struct Repere {
        Simulateur::Instantane sim;
        std::optional<SuiviCourse::Instantane> suivi;
    };
    /// What the kept states were played with.
    struct Cle {
        QString projet;
        Entier robots = 0, coeff = 0;
        bool horizontal = false;
        int largeur = 0, longueur = 0;
        QSize surface;
        bool avertir = false, tracer = false;
        bool operator==(const Cle &) const = default;
    };
    Cle cle() const;
    /// The run started anew for the first pass.
    void commencer();
    /// The first pass played on to time t, unless it has been.
    void etendre(qint32 t);
    /// Started and played to t, without drawing and with the followers quiet.
    void preparer(qint32 t);
    void lireLignes();
    Repere capturer() const;
    void restaurer(const Repere &r);
    /// Ticks played without drawing up to time t.
    void jouerJusqua(qint32 t);

    Simulateur &s_;
    SuiviCourse *suivi_;
    qint32 ecart_;
    std::optional<Cle> cle_;
    std::vector<Repere> reperes_;   // at 0, ecart, 2 ecart...
    // Where the first pass stands, and whether it reached the end.
    std::optional<Repere> front_;
    bool complet_ = false;
    ParRobot<Entier> prises_{};   // moves taken so far by the first pass
    std::vector<ListeDeplacements> listes_;   // robots 1 to n at 0 to n-1
};

} // namespace vel
