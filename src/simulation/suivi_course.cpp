#include "simulation/suivi_course.h"

namespace vel {

SuiviCourse::SuiviCourse(SourceCourse &s) : s_(s) { s_.brancherObservateur(this); }

SuiviCourse::~SuiviCourse()
{
    traces_.cacher(s_.imageTable());
    s_.brancherObservateur(nullptr);
}

void SuiviCourse::activerTraces(bool actif)
{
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

void SuiviCourse::departCourse()
{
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
        const int avant = avertissements_.nombre();
        const int nouveaux = avertissements_.examiner(s_.course().Temps_Ecoule, s_.reglages().Nb_Robot, s_.modele().largeur,
                                                      s_.modele().longueur, s_.robots(), s_.etat(), s_.listes());
        if (rappelAvertissement_)
            for (int k = avant; k < avant + nouveaux; ++k)
                rappelAvertissement_(avertissements_.liste()[static_cast<size_t>(k)]);
    }
    if (tracer_ && s_.reglages().affichageCourse)
        for (int i = 1; i <= s_.reglages().Nb_Robot && i <= RobotsMax; ++i)
            traces_.suivre(s_.surface(), i, s_.etat().X_Robot[i], s_.etat().Y_Robot[i], couleurTrace(i));
    if (rappelPas_)
        rappelPas_();
}

void SuiviCourse::avantTable()
{
    // The lines of a run stay on its table until the next run, but not on
    // another project's table or after a quarter turn.
    if (!traces_.vide() && !(support() == supportTraces_))
        traces_.effacer();
    if (tracer_ && !traces_.vide())
        traces_.montrer(s_.surface(), s_.imageTable());
    else
        traces_.cacher(s_.imageTable());
}

} // namespace vel
