#include "simulation/interpreteur.h"

#include "model/texte.h"
#include "simulation/simulateur.h"

namespace vel {

namespace {

const QString MessageErreurInterpreteur =
    QStringLiteral("Erreur majeure d'exécution : Vérifier le fichier de configuration Trajet.ini.");

} // namespace

void Interpreteur::Executer_Actions()
{
    try {
        const Entier n = reglages.Nb_Robot;
        for (int i = 1; i <= n; ++i) {
            executerRobot(i);
            // A fatal error of a drawing called at the end of the run ends everything.
            if (sortie.programmeTermine())
                return;
        }
    } catch (const std::exception &) {
        sortie.finFatale(MessageErreurInterpreteur);
    }
}

void Interpreteur::executerRobot(int i)
{
    verifierIndiceRobot(i);
    const CodeAction &code = etat.Act_Encours[i];
    const Entier p = etat.Par_Encours[i];

    if (code == codes::Fin)
        return;
    if (code == codes::Aucun) {
        prendreActionSuivante(i);
        return;
    }
    const GenreAction g = genreAction(code);
    ReglesPas regles(etat, robots, modele, reglages.Coeff, reglages.Nb_Robot, AngleEnCours, sortie);
    switch (g.regle) {
    case RegleAction::Pause:
        regles.Attendre(p, i);
        return;
    case RegleAction::Droit:
        regles.Avancer(g.sens < 0 ? neg16(p) : p, i);
        return;
    case RegleAction::Rotation:
        regles.Tourner(g.sens < 0 ? neg16(p) : p, i);
        return;
    case RegleAction::Virage:
        regles.Virage(g.sens < 0 ? neg16(p) : p, etat.Par2_Encours[i], g.decalage, i);
        return;
    case RegleAction::Balise:
        regles.Balise(g.cote, i);
        return;
    case RegleAction::Aucune:
        break;
    }
    sortie.actionInconnue(QStringLiteral("Erreur : L'action ") + QString::number(etat.Num_Action[i]) + u' '
                          + code.texte() + QStringLiteral(" du robot ") + QString::number(i)
                          + QStringLiteral(" est inconnue !"));
}

void Interpreteur::prendreActionSuivante(int i)
{
    if (i == reglages.Mode_Tele) {
        sortie.attendreTelecommande();
    } else {
        etat.Num_Action[i] = add16(etat.Num_Action[i], 1);
        if (etat.Num_Action[i] > listes.nb_actions[i]) {
            etat.Num_Action[i] = listes.nb_actions[i];
            etat.Act_Encours[i] = codes::Fin;
        } else {
            const int k = etat.Num_Action[i];
            if (k < 0 || k > ActionsMax)
                throw ErreurExecution("Indice d'action hors des listes");
            const CodeAction &code = listes.action_code[i][k];
            etat.Act_Encours[i] = code;
            etat.Par_Encours[i] = listes.action_p1[i][k];
            etat.Par2_Encours[i] = listes.action_p2[i][k];
            if (genreAction(code).deplacement())
                sortie.carreauxAuDepart(i);
        }
    }
    etat.Avancement[i] = 0;
}

// --- The simulator's side: its entry point and what the interpreter asks of it.

void Simulateur::Executer_Actions()
{
    Interpreteur(etat_, robots_, modele_, listes_, reglages_, course_.AngleEnCours, *this).Executer_Actions();
}

void Simulateur::attendreTelecommande()
{
    minuterie_.fixerIntervalle(0);
    if (tele_)
        tele_->Active_Desactive(true);
}

void Simulateur::carreauxAuDepart(int i) { predireCarreaux(i); }

void Simulateur::actionInconnue(const QString &message)
{
    messages_.information(message);
    Fin_Jeu();
}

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
    const MesurePosition m{etat_.Xm[1], etat_.Ym[1], etat_.Xextr[1], etat_.Yextr[1], true, d, dmin, d2};
    if (reglages_.affichageCourse)
        fixerInfo(m.texte());
    else
        positionDifferee_ = m;
}

} // namespace vel
