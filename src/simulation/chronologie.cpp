/*
 * Replays a simulation to reach any moment of it, driving the simulator's own tick handler.
 * preparer starts a first pass when the settings key has changed, and etendre pushes it forward,
 * filling the start times in listes_ and the snapshots in reperes_. aller restores one of those
 * snapshots and plays the rest; deplacements asks for the whole pass, then puts the shown state
 * back. Both work on the one simulator s_, so whatever preparer leaves in it has to be replaced by
 * a restore.
 */
#include "simulation/chronologie.h"

#include "files/chargeur_trajet.h"
#include "simulation/avertissements.h"

#include <algorithm>
#include <memory>

namespace vel {

QString Deplacement::texte() const
{
    QString t = code.sansEspaces();
    switch (genreAction(code).enregistrement) {
    case EnregistrementTrajet::UnParametre:
        return t + u' ' + QString::number(p1);
    case EnregistrementTrajet::DeuxParametres:
        return t + u' ' + QString::number(p1) + u' ' + QString::number(p2);
    default:
        return t;
    }
}

QString ListeDeplacements::texteFin(QChar separateur) const
{
    if (finListe >= 0)
        return QStringLiteral("fin de liste à ") + texteSecondes(finListe, separateur) + QStringLiteral(" s");
    return QStringLiteral("non terminée à 90 s : action ") + QString::number(actionFinMatch) + u'/'
        + QString::number(nombreActions);
}

int ListeDeplacements::indiceA(qint32 t) const
{
    int k = -1;
    // The scan does not stop at the first match, so among moves started by t the highest index
    // wins, even when several share a start time. Moves still at -1 are skipped.
    for (int j = 0; j < static_cast<int>(deplacements.size()); ++j)
        if (deplacements[static_cast<size_t>(j)].debut >= 0 && deplacements[static_cast<size_t>(j)].debut <= t)
            k = j;
    return k;
}

// The interval is rounded up to a multiple of 5 and is at least 5, so etendre and aller never
// divide by zero: 501 gives 505, 0 gives 5.
Chronologie::Chronologie(Simulateur &s, SuiviCourse *suivi, qint32 ecart)
    // A kept state falls on a tick at either Coeff.
    : s_(s), suivi_(suivi), ecart_(std::max<qint32>((ecart + 4) / 5 * 5, 5))
{
}

void Chronologie::oublier()
{
    cle_.reset();
    reperes_.clear();
    listes_.clear();
    front_.reset();
    complet_ = false;
    prises_.fill(0);
}

Chronologie::Cle Chronologie::cle() const
{
    const ReglagesSimulation &r = s_.reglages();
    return {r.Nom_Projet, r.Nb_Robot, r.Coeff, r.Option_Horizontal, s_.modele().largeur, s_.modele().longueur,
            s_.surface().taille(), suivi_ && suivi_->avertissementsActifs(), suivi_ && suivi_->tracesActives()};
}

Chronologie::Repere Chronologie::capturer() const
{
    Repere r{s_.capturer(), std::nullopt};
    if (suivi_)
        r.suivi = suivi_->capturer();
    return r;
}

void Chronologie::restaurer(const Repere &r)
{
    s_.restaurer(r.sim);
    if (suivi_ && r.suivi)
        suivi_->restaurer(*r.suivi);
}

void Chronologie::commencer()
{
    // The lists must have their size before lireLignes fills them, and the run must be started
    // before the state at time 0 is captured. The key comes last, once everything it vouches for
    // exists.
    oublier();
    listes_.assign(static_cast<size_t>(std::clamp<int>(s_.reglages().Nb_Robot, 0, RobotsMax)), {});
    lireLignes();
    s_.demarrerCourse();
    reperes_.push_back(capturer());
    front_ = reperes_.back();
    cle_ = cle();
}

void Chronologie::etendre(qint32 t)
{
    if (complet_ || front_->sim.course.Temps_Ecoule >= t)
        return;
    // The simulator may be showing another moment, so the pass resumes from its own front.
    restaurer(*front_);
    const int n = static_cast<int>(listes_.size());
    while (s_.course().Temps_Ecoule < t && s_.Timer().intervalle() != 0 && !s_.termine()) {
        s_.Timer_Timer();
        const qint32 temps = s_.course().Temps_Ecoule;
        // The tick at fin() lies past DureeMatch: a move first seen there keeps -1.
        if (temps <= DureeMatch)
            for (int i = 1; i <= n; ++i) {
                ListeDeplacements &l = listes_[static_cast<size_t>(i - 1)];
                const Entier num = s_.etat().Num_Action[i];
                // A robot can take several moves within one tick. With 2 taken so far and
                // Num_Action at 4, moves 3 and 4 both get this tick's time.
                for (int k = prises_[i] + 1; k <= num && k <= static_cast<int>(l.deplacements.size()); ++k)
                    l.deplacements[static_cast<size_t>(k - 1)].debut = temps;
                prises_[i] = std::max(prises_[i], num);
                l.actionFinMatch = num;
                if (l.finListe < 0 && s_.etat().Act_Encours[i] == codes::Fin)
                    l.finListe = temps;
            }
        // Snapshot k must be the state at k * ecart_, since aller finds it by division alone. A
        // stopped timer adds none.
        if (temps % ecart_ == 0 && s_.Timer().intervalle() != 0)
            reperes_.push_back(capturer());
    }
    complet_ = s_.Timer().intervalle() == 0;
    front_ = capturer();
}

void Chronologie::preparer(qint32 t)
{
    const bool affiche = s_.reglages().affichageCourse;
    s_.fixerAffichageCourse(false);
    if (suivi_)
        suivi_->fixerRejeu(true);
    if (!cle_ || !(*cle_ == cle()))
        commencer();
    etendre(t);
    s_.fixerAffichageCourse(affiche);
    if (suivi_)
        suivi_->fixerRejeu(false);
}

void Chronologie::lireLignes()
{
    // Read again for the lines alone: the values are those the simulator
    // holds, read by the same reader.
    auto listes = std::make_unique<ListesActions>();
    auto robots = std::make_unique<DonneesRobots>();
    Entier premiere = 0;
    std::vector<int> lignes;
    SystemeFichiers &fs = s_.systemeFichiers();
    for (int i = 1; i <= static_cast<int>(listes_.size()); ++i) {
        const QString chemin = s_.fichiers().trajetTrouve(fs, s_.reglages().Nom_Projet, i);
        const bool lu = !lireFichierTrajet(fs, chemin, i, *listes, *robots, premiere, &lignes).echec;
        ListeDeplacements &l = listes_[static_cast<size_t>(i - 1)];
        l.nombreActions = s_.listes().nb_actions[i];
        // Line numbers are used only if the file was read and gives as many moves as the simulator
        // holds; otherwise each is 0, unknown.
        const bool memes = lu && static_cast<int>(lignes.size()) == l.nombreActions;
        for (int k = 1; k <= l.nombreActions && k <= ActionsMax; ++k)
            l.deplacements.push_back({memes ? lignes[static_cast<size_t>(k - 1)] : 0, s_.listes().action_code[i][k],
                                      s_.listes().action_p1[i][k], s_.listes().action_p2[i][k], -1});
    }
}

void Chronologie::jouerJusqua(qint32 t)
{
    while (s_.course().Temps_Ecoule < t && s_.Timer().intervalle() != 0 && !s_.termine())
        s_.Timer_Timer();
}

void Chronologie::aller(qint32 t)
{
    if (s_.termine())
        return;
    const qint32 p = pas();
    t = std::clamp<qint32>(t, 0, fin());
    // Down to a whole tick: with a tick of 10, 1237 becomes 1230.
    t -= t % p;
    // The last tick is played shown, from the kept state before it.
    const qint32 avantDernier = std::max<qint32>(t - p, 0);
    preparer(avantDernier);

    const bool affiche = s_.reglages().affichageCourse;
    if (suivi_)
        suivi_->fixerRejeu(true);
    // With ecart_ 500 and avantDernier 1295, k is 2: the state at 1000 is restored and 295
    // hundredths are played. The bound covers a pass that ended before reaching that snapshot.
    const size_t k = std::min(static_cast<size_t>(avantDernier / ecart_), reperes_.size() - 1);
    restaurer(reperes_[k]);
    s_.fixerAffichageCourse(false);
    jouerJusqua(avantDernier);
    s_.montrerLignePosition();
    s_.fixerAffichageCourse(true);
    // The surface holds another moment: the whole table is repainted.
    s_.fixerRedessin(rectangleTableEntiere(s_.modele()));
    // At time 0 no tick is left to play, so nothing else would draw the picture.
    if (t == 0)
        s_.dessiner();
    else
        jouerJusqua(t);
    s_.fixerAffichageCourse(affiche);
    if (suivi_)
        suivi_->fixerRejeu(false);
    s_.suspendreCourse();
}

std::optional<qint32> Chronologie::deplacementSuivant(int i)
{
    const ListeDeplacements &l = deplacements(i);
    for (const Deplacement &d : l.deplacements)
        if (d.debut > moment())
            return d.debut;
    return std::nullopt;
}

std::optional<qint32> Chronologie::deplacementPrecedent(int i)
{
    const ListeDeplacements &l = deplacements(i);
    std::optional<qint32> r;
    // No early exit: the last match is kept, which is the nearest earlier start as starts follow
    // list order.
    for (const Deplacement &d : l.deplacements)
        if (d.debut >= 0 && d.debut < moment())
            r = d.debut;
    return r;
}

const ListeDeplacements &Chronologie::deplacements(int i)
{
    static const ListeDeplacements Aucune;
    if (!cle_ || !(*cle_ == cle()) || !complet_) {
        // The first pass leaves the run at its end: what was shown comes back.
        const Repere avant = capturer();
        preparer(fin());
        restaurer(avant);
        s_.fixerRedessin(rectangleTableEntiere(s_.modele()));
        s_.dessiner();
    }
    if (i < 1 || i > static_cast<int>(listes_.size()))
        return Aucune;
    // The reference points into listes_, which oublier clears and a new first pass refills, so it
    // should not be kept across those.
    return listes_[static_cast<size_t>(i - 1)];
}

QStringList Chronologie::journal() const
{
    QStringList r;
    if (suivi_)
        for (const Avertissement &a : suivi_->avertissements().liste())
            r << a.texte();
    return r;
}

} // namespace vel
