#pragma once
// Follows the runs of a simulator for the additions that are off by
// default: the warnings (outline leaving the table, robots touching) and
// the traced paths. Plugged into the simulator as its run observer; with
// both additions off it does nothing.

#include "simulation/avertissements.h"
#include "simulation/observateur_course.h"
#include "simulation/source_course.h"
#include "simulation/traces_trajets.h"

#include <QString>
#include <functional>

namespace vel {

class SuiviCourse : public ObservateurCourse {
public:
    explicit SuiviCourse(SourceCourse &s);
    ~SuiviCourse() override;

    void activerAvertissements(bool actif) { avertir_ = actif; }
    bool avertissementsActifs() const { return avertir_; }
    /// Tracing switched on during a run starts from where the robots are.
    void activerTraces(bool actif);
    bool tracesActives() const { return tracer_; }

    const Avertissements &avertissements() const { return avertissements_; }
    const TracesTrajets &traces() const { return traces_; }

    /// Called for each new warning, as it is found.
    void surAvertissement(std::function<void(const Avertissement &)> rappel) { rappelAvertissement_ = std::move(rappel); }
    /// Called after every interpreter pass of a tick.
    void surPas(std::function<void()> rappel) { rappelPas_ = std::move(rappel); }
    /// Called when a run starts (the warnings have just been forgotten).
    void surDepart(std::function<void()> rappel) { rappelDepart_ = std::move(rappel); }
    /// Called when Fin_Jeu has ended a run.
    void surFin(std::function<void()> rappel) { rappelFin_ = std::move(rappel); }

    /// What a moment of a run holds here: the warnings and their episodes
    /// under way, the traced lines.
    struct Instantane;
    Instantane capturer() const;
    /// The warnings and lines of that moment; the table drops the lines it
    /// shows, the next repaint shows the restored ones.
    void restaurer(const Instantane &i);
    /// While a run is replayed to a moment: the lines are traced although
    /// the run is not shown, and the callbacks of warnings and steps stay
    /// quiet (the windows read the whole list afterwards).
    void fixerRejeu(bool rejeu) { rejeu_ = rejeu; }

    /// After a reload: the lines traced so far stay drawn, paler, under
    /// those of the runs that follow, until a run is started by hand.
    void garderFantome();
    const std::vector<TracesTrajets::Pixel> &fantome() const { return fantome_; }
    /// Another project loaded: the lines and the ghost go; true when there
    /// were any, so that the table is drawn again without them.
    bool oublierTraces();
    /// Runs started other than by a replay to a moment ("Démarrer", the
    /// remote control), counted.
    int departsManuels() const { return departsManuels_; }

    // ObservateurCourse
    void departCourse() override;
    void apresPas() override;
    void avantTable() override;
    void finCourse() override;

private:
    /// What the traced lines were drawn on: another project, table or
    /// orientation makes them meaningless.
    struct Support {
        QString projet;
        int largeur = 0, longueur = 0;
        bool horizontal = false;
        bool operator==(const Support &) const = default;
    };
    Support support() const;

    SourceCourse &s_;
    Support supportTraces_;
    Support supportFantome_;
    std::vector<TracesTrajets::Pixel> fantome_;
    int departsManuels_ = 0;
    bool avertir_ = false;
    bool tracer_ = false;
    bool rejeu_ = false;
    Avertissements avertissements_;
    TracesTrajets traces_;
    std::function<void(const Avertissement &)> rappelAvertissement_;
    std::function<void()> rappelPas_;
    std::function<void()> rappelDepart_;
    std::function<void()> rappelFin_;
};

struct SuiviCourse::Instantane {
    Support support;
    Avertissements avertissements;
    TracesTrajets::Etat traces;
};

} // namespace vel
