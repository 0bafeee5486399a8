#include "simulation/simulateur.h"

#include "files/projet_defaut.h"
#include "model/texte.h"

namespace vel {

Simulateur::Simulateur(const QString &repertoireProgramme, ServiceMessages &messages,
                       MinuteriePeriodique &minuterie, SystemeFichiers &systeme)
    : fichiers_(repertoireProgramme), systeme_(systeme), messages_(messages), minuterie_(minuterie)
{
    modele.titre = titreParDefaut();
    titreAffiche_ = texteAffichable(modele.titre);
    table_.fixerStyleRemplissage(SurfaceDessin::StyleRemplissage::Plein);
}

QString Simulateur::messageLecture(const QString &chemin, int ligne) const
{
    return QStringLiteral("Erreur lors de la lecture du fichier ") + chemin + QStringLiteral(" Ligne ")
        + QString::number(ligne);
}

void Simulateur::Installe()
{
    RappelsInstallation rappels;
    rappels.avantTable = [this] { Init_Table_Old(); };
    rappels.avantTrajet = [this] { Init_Jeu_Old(); };
    // Work files left by a program of ours that was killed mid-write.
    systeme_.nettoyerTemporaires(fichiers_.repertoireConfiguration());
    installerProjet(systeme_, fichiers_, reglages.Nom_Projet, rappels);
}

void Simulateur::LoadGeneral()
{
    const QString precedent = reglages.Nom_Projet;
    LectureParametres lu = lireParametres(systeme_, fichiers_.general(), options_generales);
    reglages.Nom_Projet = lu.nomProjet;
    if (lu.echec)
        messages_.information(messageLecture(fichiers_.general(), lu.ligneEchec));
    if (reglages.Nom_Projet != precedent)
        Installe();
}

void Simulateur::Init_Jeu()
{
    LoadTrajet();
    for (int i = 1; i <= RobotsMax; ++i) {
        etat.A_Robot[i] = robots.angle_init[i];
        etat.X_Robot[i] = robots.x_init[i];
        etat.Y_Robot[i] = robots.y_init[i];
    }
}

void Simulateur::Init_Jeu_Old()
{
    for (int i = 1; i <= RobotsMax; ++i) {
        listes.nb_actions[i] = 1;
        listes.action_code[i][1] = codes::Fin;
        listes.action_p1[i][1] = 0;
    }
}

void Simulateur::Run_Jeu()
{
    if (observateur_)
        observateur_->departCourse();
    if (panneau_) {
        panneau_->fixerNbreCarreaux(QStringLiteral("0"));
    }
    course.nombreCarreauxComptes = 0;
    if (panneau_) {
        panneau_->activerOptionsCourse(false);
        panneau_->fixerLegendeCommande1(QStringLiteral("Arrêter"));
    }
    if (!reglages.Option_AutoRedraw) {
        Dessine_Table();
        table_.fixerPersistance(false);
    }
    legendes.logoAffiche = false;
    if (vue_)
        vue_->logoVisible(false);
    course.Temps_Ecoule = 0;
    for (int i = 1; i <= reglages.Nb_Robot && i <= RobotsMax; ++i) {
        etat.Num_Action[i] = 0;
        etat.Act_Encours[i] = codes::Aucun;
        etat.Par_Encours[i] = 0;
        etat.Par2_Encours[i] = 0;
        etat.A_Robot[i] = robots.angle_init[i];
        etat.X_Robot[i] = robots.x_init[i];
        etat.Y_Robot[i] = robots.y_init[i];
        etat.Xm[i] = robots.centre_x_fichier[i];
        etat.Ym[i] = robots.centre_y_fichier[i];
        etat.Xextr[i] = robots.extr_x_fichier[i];
        etat.Yextr[i] = robots.extr_y_fichier[i];
        course.AngleEnCours = 0;
    }
    fixerRedessin(rectangleTableEntiere(modele));
    minuterie_.fixerIntervalle(mul16(reglages.Coeff, 10));
}

void Simulateur::Fin_Jeu()
{
    etat.Act_Encours[1] = codes::Fin;
    etat.Par_Encours[1] = 0;
    etat.Par2_Encours[1] = 0;
    etat.Avancement[1] = 0;
    minuterie_.fixerIntervalle(0);
    legendes.logoAffiche = true;
    if (vue_)
        vue_->logoVisible(true);
    if (!table_.persistance()) {
        table_.fixerPersistance(true);
        fixerRedessin(rectangleTableEntiere(modele));
        Dessine_Table();
        Dessine_Robot();
    }
    if (panneau_) {
        panneau_->activerOptionsCourse(true);
        panneau_->fixerLegendeCommande1(QStringLiteral("Démarrer"));
    }
    if (observateur_)
        observateur_->finCourse();
}

void Simulateur::fixerInfo(const QString &texte)
{
    legendes.Info = texte;
    if (vue_)
        vue_->legendesChangees();
}

void Simulateur::fixerMess(const QString &texte)
{
    legendes.Mess = texte;
    if (vue_)
        vue_->legendesChangees();
}

void Simulateur::erreurFatale(const QString &message)
{
    if (termine_)
        return;
    minuterie_.fixerIntervalle(0);
    messages_.information(message);
    if (avantFinFatale_)
        avantFinFatale_();
    termine_ = true;
    messages_.terminer();
}

} // namespace vel
