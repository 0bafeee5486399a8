// The simulator window's part in following a run beyond the match: the
// timer interval played at the chosen speed, the warnings sent to the
// journal and counted on the panel, the run controls told of each start
// and end.

#include "panel/controle_course_window.h"
#include "panel/journal_window.h"
#include "panel/sim1_window.h"

#include "panel/foption_window.h"
#include "ui/qt_placement.h"


namespace vel {

void Sim1::brancherCourse()
{
    suivi_ = std::make_unique<SuiviCourse>(*sim_);
    // Warnings cost little and show nowhere until the journal is opened.
    suivi_->activerAvertissements(true);
    suivi_->surAvertissement([this](const Avertissement &a) {
        journal().ajouter(a.texte(), a.robot, a.autre);
        if (controle_)
            controle_->compteChange(suivi_->avertissements().nombre());
    });
    suivi_->surDepart([this] {
        if (journal_)
            journal_->vider();
        if (controle_) {
            controle_->courseChangee(true);
            controle_->compteChange(0);
        }
    });
    suivi_->surFin([this] {
        if (controle_)
            controle_->courseChangee(false);
    });
}

void Sim1::Timer_Tic()
{
    const RetenueLegendes retenue(*this);
    const int intervalle = minuterie_->intervalle();
    cadence_.jouerIntervalle(
        intervalle, [this] { sim_->Timer_Timer(); },
        [this] { return minuterie_->intervalle() != 0 && !sim_->termine(); });
}

Journal &Sim1::journal()
{
    if (!journal_) {
        journal_ = std::make_unique<Journal>();
        // Beside the control panel, inside the screen, so that both stay
        // visible during the run.
        placerACote(*journal_, panneauExiste() ? static_cast<QWidget *>(&panneau()) : this);
    }
    return *journal_;
}

} // namespace vel
