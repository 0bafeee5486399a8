/*
 * Follows a run as the simulator's observer. Each step can add warnings and extend the robots'
 * traced lines; each table repaint first drops lines drawn for another table, then shows or hides
 * the rest. A start clears warnings and traces, while the ghost, a recoloured copy of earlier
 * traces, outlives it only in a replay. Traces and ghost each remember the table they belong to.
 */
#include "simulation/suivi_course.h"

namespace vel {

SuiviCourse::SuiviCourse(SourceCourse &s) : s_(s) { s_.brancherObservateur(this); }

SuiviCourse::~SuiviCourse()
{
    traces_.cacher(s_.imageTable());
    // Unplugged here so that the simulator keeps no pointer to a destroyed observer.
    s_.brancherObservateur(nullptr);
}

void SuiviCourse::activerTraces(bool actif)
{
    // Only a change from off to on forgets the points; a repeated true leaves lines under way
    // alone.
    if (actif && !tracer_)
        traces_.oublierPoints();
    tracer_ = actif;
}

void SuiviCourse::finCourse()
{
    if (rappelFin_)
        rappelFin_();
}

SuiviCourse::Support SuiviCourse::support() const
{
    return {s_.reglages().Nom_Projet, s_.modele().largeur, s_.modele().longueur, s_.reglages().Option_Horizontal};
}

void SuiviCourse::garderFantome()
{
    fantome_.clear();
    if (!tracer_)
        return;
    fantome_.reserve(traces_.pixels().size());
    for (const TracesTrajets::Pixel &p : traces_.pixels())
        fantome_.push_back({p.x, p.y, couleurFantome(p.couleur)});
    // The traces' own table, not the current one, so that avantTable can still tell when the ghost
    // no longer fits.
    supportFantome_ = supportTraces_;
    // The table takes the lines again, over the ghost, at its next repaint.
    traces_.cacher(s_.imageTable());
}

bool SuiviCourse::oublierTraces()
{
    // Read before the clearing, which would make it false every time.
    const bool avait = !traces_.vide() || !fantome_.empty();
    traces_.effacer();
    fantome_.clear();
    traces_.cacher(s_.imageTable());
    return avait;
}

void SuiviCourse::departCourse()
{
    if (!rejeu_) {
        ++departsManuels_;
        if (!fantome_.empty())
            traces_.cacher(s_.imageTable());
        fantome_.clear();
    }
    avertissements_.reinitialiser();
    // Cleared before Run_Jeu repaints the table, so that the new run starts
    // on a clean floor.
    traces_.effacer();
    supportTraces_ = support();
    if (rappelDepart_)
        rappelDepart_();
}

void SuiviCourse::apresPas()
{
    if (avertir_) {
        // New warnings are taken from the list's end: with 2 before and 3 new, entries 2, 3 and 4
        // are reported.
        const int avant = avertissements_.nombre();
        const int nouveaux = avertissements_.examiner(s_.course().Temps_Ecoule, s_.reglages().Nb_Robot, s_.modele().largeur,
                                                      s_.modele().longueur, s_.robots(), s_.etat(), s_.listes());
        if (rappelAvertissement_ && !rejeu_)
            for (int k = avant; k < avant + nouveaux; ++k)
                rappelAvertissement_(avertissements_.liste()[static_cast<size_t>(k)]);
    }
    // A run played without display leaves no trace, unless it is a replay.
    if (tracer_ && (s_.reglages().affichageCourse || rejeu_))
        for (int i = 1; i <= s_.reglages().Nb_Robot && i <= RobotsMax; ++i)
            traces_.suivre(s_.surface(), i, s_.etat().X_Robot[i], s_.etat().Y_Robot[i], couleurTrace(i));
    if (rappelPas_ && !rejeu_)
        rappelPas_();
}

SuiviCourse::Instantane SuiviCourse::capturer() const { return {supportTraces_, avertissements_, traces_.etat()}; }

void SuiviCourse::restaurer(const Instantane &i)
{
    // The ghost is not part of a captured moment and stays as it is.
    supportTraces_ = i.support;
    avertissements_ = i.avertissements;
    traces_.reprendre(i.traces);
    traces_.cacher(s_.imageTable());
}

void SuiviCourse::avantTable()
{
    // The lines of a run stay on its table until the next run, but not on
    // another project's table or after a quarter turn.
    if (!traces_.vide() && !(support() == supportTraces_))
        traces_.effacer();
    if (!fantome_.empty() && !(support() == supportFantome_)) {
        fantome_.clear();
        traces_.cacher(s_.imageTable());
    }
    if (tracer_ && (!traces_.vide() || !fantome_.empty()))
        traces_.montrer(s_.surface(), s_.imageTable(), fantome_);
    else
        traces_.cacher(s_.imageTable());
}

} // namespace vel
