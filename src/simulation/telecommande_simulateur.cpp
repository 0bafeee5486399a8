#include "simulation/simulateur.h"

#include "model/texte.h"

#include <cmath>

// The remote control's operations on the simulator: the start pose shown
// and typed in the trajectory file's frame, and one driven move played,
// appended to the robot's list and recorded for generation.

namespace vel {

namespace {

void verifierIndice(int I)
{
    if (I < 0 || I >= IndicesRobots)
        throw ErreurExecution("Indice de robot hors des tableaux");
}

bool avecPrediction(const CodeAction &c)
{
    using namespace codes;
    return c == Avance || c == Recule || c == Gauche || c == Droite || c == VirAvDr || c == VirAvGa || c == VirArDr
        || c == VirArGa;
}

// How far the robot's reference point may go from where a move starts:
// along a straight move its length, along a curve the circle's diameter.
double etendueMouvement(const CodeAction &c, Entier Par, Entier Par2)
{
    using namespace codes;
    if (c == Avance || c == Recule)
        return std::abs(double(Par));
    if (c == VirAvDr || c == VirAvGa || c == VirArDr || c == VirArGa)
        return 2 * std::abs(double(Par2));
    return 0;
}

} // namespace

Simulateur::PoseTexte Simulateur::tele_get_xya(Entier I) const
{
    verifierIndice(I);
    double A = arrondiPair(robots_.angle_init[I]);
    float X = robots_.x_init[I];
    float Y = robots_.y_init[I];
    if (reglages_.Option_Horizontal) {
        const float ancienX = X;
        X = verifieFloat(double(modele_.longueur) - Y);
        Y = static_cast<float>(arrondiPair(ancienX));
        A += 90;
    }
    return {texteFloat(X), texteFloat(Y), texteDouble(A)};
}

QString Simulateur::refusPoseTelecommande(Entier I, Entier X, Entier Y, Entier A) const
{
    verifierIndice(I);
    double x = X, y = Y;
    if (reglages_.Option_Horizontal) {
        const long ty = long(modele_.longueur) - X, ta = long(A) - 90;
        if (ty < -32768 || ty > 32767 || ta < -32768 || ta > 32767)
            return QStringLiteral("La position initiale ne peut pas être tournée avec la table : "
                                  "les valeurs de X et de A doivent rester de -32768 à 32767 après la rotation.");
        x = Y;
        y = double(ty);
    }
    if (!poseTenable(I, x, y, 0))
        return QStringLiteral("Position initiale X = ") + QString::number(X) + QStringLiteral(", Y = ")
            + QString::number(Y) + QStringLiteral(" : le robot ") + QString::number(I)
            + QStringLiteral(" sortirait des coordonnées possibles (-32768 à 32767).");
    return QString();
}

void Simulateur::tele_set_xya(Entier I, Entier X, Entier Y, Entier A)
{
    verifierIndice(I);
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

Entier Simulateur::carreauxPrevus(int I, const CodeAction &code, Entier Par, Entier Par2)
{
    // Plays the prediction of tele_action on the values it will meet, then
    // puts everything back: the walk only adds to the count.
    struct Sauvegarde {
        Simulateur &s;
        int I;
        Entier compte = s.course_.nombreCarreauxComptes;
        bool nouvelle = s.course_.nouvelleCouleurDetectee;
        float angle = s.course_.AngleEnCours;
        float xextr = s.etat_.Xextr[1], yextr = s.etat_.Yextr[1], cap = s.etat_.A_Robot[I];
        CodeAction act = s.etat_.Act_Encours[I];
        Entier p = s.etat_.Par_Encours[I], p2 = s.etat_.Par2_Encours[I];
        PanneauCommande *panneau = s.panneau_;
        ~Sauvegarde()
        {
            s.course_.nombreCarreauxComptes = compte;
            s.course_.nouvelleCouleurDetectee = nouvelle;
            s.course_.AngleEnCours = angle;
            s.etat_.Xextr[1] = xextr;
            s.etat_.Yextr[1] = yextr;
            s.etat_.A_Robot[I] = cap;
            s.etat_.Act_Encours[I] = act;
            s.etat_.Par_Encours[I] = p;
            s.etat_.Par2_Encours[I] = p2;
            s.panneau_ = panneau;
        }
    } sauvegarde{*this, I};

    if (legendes_.logoAffiche) {
        // The values Run_Jeu will give them before the move is taken.
        course_.nombreCarreauxComptes = 0;
        if (reglages_.Nb_Robot >= 1) {
            course_.AngleEnCours = 0;
            etat_.Xextr[1] = robots_.extr_x_fichier[1];
            etat_.Yextr[1] = robots_.extr_y_fichier[1];
        }
        if (I <= reglages_.Nb_Robot)
            etat_.A_Robot[I] = robots_.angle_init[I];
    }
    if (avecPrediction(code)) {
        etat_.Act_Encours[I] = code;
        etat_.Par_Encours[I] = Par;
        etat_.Par2_Encours[I] = Par2;
        panneau_ = nullptr;
        predireCarreaux(I);
    }
    return course_.nombreCarreauxComptes;
}

QString Simulateur::refusTeleAction(int I, const QString &Act, Entier Par, Entier Par2,
                                    const SaisiesEnregistrement &saisies)
{
    // With no run under way, Run_Jeu puts the robot back to its start.
    const bool depart = legendes_.logoAffiche && I <= reglages_.Nb_Robot;
    const int numero = depart ? 0 : etat_.Num_Action[I];
    const QString robot = QStringLiteral("Le trajet du robot ") + QString::number(I) + QStringLiteral(" compte déjà ");
    if (numero >= ActionsMax)
        return robot + QString::number(ActionsMax) + QStringLiteral(" mouvements : ce mouvement n'est pas enregistré.");
    // The saved file ends with "FIN": the last place is kept for it, so that
    // the file stays within what the loader reads.
    if (numero >= ActionsMax - 1 && CodeAction::depuis(majuscules(Act)) != codes::Fin)
        return robot + QString::number(ActionsMax - 1)
            + QStringLiteral(" mouvements : seul « Fin » peut encore être enregistré.");
    if (enregistrement_.nbre_a_generer + lignesPourAction(Act, saisies.utiliDamier) > LignesGeneration)
        return QStringLiteral("Le tableau à générer est plein (") + QString::number(LignesGeneration)
            + QStringLiteral(" lignes) : ce mouvement n'est pas enregistré.");
    QString refus = refusValeursGeneration(Act, saisies);
    if (!refus.isEmpty())
        return refus;
    if (!poseTenable(I, depart ? robots_.x_init[I] : etat_.X_Robot[I], depart ? robots_.y_init[I] : etat_.Y_Robot[I],
                     etendueMouvement(CodeAction::depuis(majuscules(Act)), Par, Par2)))
        return QStringLiteral("Ce mouvement mènerait le robot ") + QString::number(I)
            + QStringLiteral(" hors des coordonnées possibles (-32768 à 32767) : il n'est pas joué.");
    if (lignesPourAction(Act, saisies.utiliDamier) == 2) {
        const Entier n = carreauxPrevus(I, CodeAction::depuis(majuscules(Act)), Par, Par2);
        if (n < 0 || n > 255)
            return QStringLiteral("Le nombre de carreaux comptés serait ") + QString::number(n)
                + QStringLiteral(" : pour être enregistré, il doit aller de 0 à 255. Ce mouvement n'est pas joué.");
    }
    return QString();
}

bool Simulateur::tele_action(Entier I, const QString &Act, Entier Par, Entier Par2,
                             const SaisiesEnregistrement &saisies)
{
    verifierIndice(I);
    const QString refus = refusTeleAction(I, Act, Par, Par2, saisies);
    if (!refus.isEmpty()) {
        messages_.information(refus);
        return false;
    }

    if (legendes_.logoAffiche)
        Run_Jeu();
    else
        minuterie_.fixerIntervalle(mul16(reglages_.Coeff, 10));   // stopped when the previous move ended
    const CodeAction code = CodeAction::depuis(majuscules(Act));
    etat_.Act_Encours[I] = code;
    etat_.Par_Encours[I] = Par;
    etat_.Par2_Encours[I] = Par2;
    etat_.Avancement[I] = 0;
    reglages_.Mode_Tele = I;

    // The recording replaces the list: Run_Jeu started it again at 0.
    const Entier k = add16(etat_.Num_Action[I], 1);
    if (k < 1 || k > ActionsMax)
        throw ErreurExecution("Indice d'action hors des listes");
    etat_.Num_Action[I] = k;
    listes_.action_code[I][k] = code;
    listes_.action_p1[I][k] = Par;
    listes_.action_p2[I][k] = Par2;
    listes_.nb_actions[I] = k;

    if (saisies.utiliDamier) {
        if (avecPrediction(code))
            predireCarreaux(I);
        else if (panneau_)
            panneau_->fixerNbreCarreaux(QString::number(course_.nombreCarreauxComptes));
    }

    enregistrerPourGeneration(enregistrement_.tableau_a_generer, enregistrement_.nbre_a_generer, Act, saisies,
                              QString::number(course_.nombreCarreauxComptes), messages_);
    return true;
}

} // namespace vel
