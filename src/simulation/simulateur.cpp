#include "simulation/simulateur.h"

#include "files/projet_defaut.h"
#include "model/texte.h"

namespace vel {

Simulateur::Simulateur(const QString &repertoireProgramme, ServiceMessages &messages,
                       MinuteriePeriodique &minuterie, SystemeFichiers &systeme)
    : fichiers_(repertoireProgramme), systeme_(systeme), messages_(messages), minuterie_(minuterie)
{
    modele_.titre = titreParDefaut();
    titreAffiche_ = texteAffichable(modele_.titre);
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
    installerProjet(systeme_, fichiers_, reglages_.Nom_Projet, rappels);
}

void Simulateur::LoadGeneral() { lireReglagesGeneraux(true); }

void Simulateur::lireReglagesGeneraux(bool installer)
{
    const QString precedent = reglages_.Nom_Projet;
    LectureParametres lu = lireParametres(systeme_, fichiers_.general(), optionsGenerales_);
    reglages_.Nom_Projet = lu.nomProjet;
    if (lu.echec)
        messages_.information(messageLecture(fichiers_.general(), lu.ligneEchec));
    if (installer && reglages_.Nom_Projet != precedent)
        Installe();
}

bool Simulateur::demarrer(const Demarrage &d)
{
    if (d.installer)
        Installe();
    // Without installing, a missing settings file leaves the default
    // project and options.
    if (d.installer || systeme_.existe(fichiers_.general()))
        lireReglagesGeneraux(d.installer);
    if (d.projet)
        reglages_.Nom_Projet = *d.projet;
    if (d.avantChargement && !d.avantChargement())
        return false;
    if (!FichiersProjet::nomAcceptable(reglages_.Nom_Projet))
        return false;
    if (d.projet && d.installer)
        Installe();
    chargerFichiersProjet();
    return true;
}

void Simulateur::choisirProjet(const QString &nom) { reglages_.Nom_Projet = nom; }

bool Simulateur::chargerProjet()
{
    // A name from the settings file that would reach outside the
    // Configuration directory is never loaded.
    if (!FichiersProjet::nomAcceptable(reglages_.Nom_Projet))
        return false;
    Installe();
    Fin_Jeu();
    chargerFichiersProjet();
    dessiner();
    return true;
}

void Simulateur::chargerFichiersProjet()
{
    LoadTable();
    Init_Robot();
    Init_Jeu();
    if (reglages_.Option_Horizontal)
        horizontal();
    Init_Table();
    initDamier();
}

void Simulateur::appliquerOptionsSauvees()
{
    const OptionsGenerales &o = optionsGenerales_;
    fixerAffichageRapide(o.affichageRapide());
    fixerTraitementAllege(o.traitementAllege());
    fixerNombreRobots(o.nombreRobots());
    if (o.tableHorizontale())
        tournerTable(true);
}

void Simulateur::tournerTable(bool horizontale)
{
    reglages_.Option_Horizontal = horizontale;
    if (horizontale)
        horizontal();
    else
        vertical();
    Init_Table();
}

void Simulateur::redessinerApresReglage()
{
    table_.fixerPersistance(true);
    Dessine_Table();
    if (!reglages_.Option_AutoRedraw)
        table_.fixerPersistance(false);
    Dessine_Robot();
}

void Simulateur::dessiner()
{
    Dessine_Table();
    Dessine_Robot();
}

void Simulateur::fixerAffichageRapide(bool rapide) { reglages_.Option_AutoRedraw = !rapide; }

void Simulateur::fixerTraitementAllege(bool allege) { reglages_.Coeff = allege ? 5 : 1; }

void Simulateur::fixerNombreRobots(Entier n) { reglages_.Nb_Robot = n; }

void Simulateur::fixerAffichageCourse(bool affiche) { reglages_.affichageCourse = affiche; }

void Simulateur::demarrerCourse()
{
    reglages_.Mode_Tele = 0;
    Run_Jeu();
}

void Simulateur::reprendreChargement(const Simulateur &neuf, ListesReprises listes)
{
    reglages_.Nb_Robot = neuf.reglages_.Nb_Robot;
    reglages_.Nom_Projet = neuf.reglages_.Nom_Projet;
    optionsGenerales_ = neuf.optionsGenerales_;
    modele_ = neuf.modele_;
    robots_ = neuf.robots_;
    etat_ = neuf.etat_;
    // The lists are the largest part: Installe's fallback writes only the
    // first move of each robot.
    switch (listes) {
    case ListesReprises::Aucune:
        break;
    case ListesReprises::PremiersMouvements:
        listes_.nb_actions = neuf.listes_.nb_actions;
        for (int n = 0; n < IndicesRobots; ++n) {
            listes_.action_code[n][1] = neuf.listes_.action_code[n][1];
            listes_.action_p1[n][1] = neuf.listes_.action_p1[n][1];
            listes_.action_p2[n][1] = neuf.listes_.action_p2[n][1];
        }
        break;
    case ListesReprises::Toutes:
        listes_ = neuf.listes_;
        break;
    }
}

void Simulateur::Set_Sauv_Robot(Entier I) { vel::Set_Sauv_Robot(enregistrement_, I); }

void Simulateur::SauvRobot(SystemeFichiers &fs)
{
    const ProjetEnregistre projet{fichiers_, reglages_.Nom_Projet, modele_, robots_, listes_,
                                  reglages_.Option_Horizontal};
    vel::SauvRobot(enregistrement_, projet, fs, messages_, [this](const QString &texte) { fixerMess(texte); });
}

void Simulateur::Init_Jeu()
{
    LoadTrajet();
    for (int i = 1; i <= RobotsMax; ++i) {
        etat_.A_Robot[i] = robots_.angle_init[i];
        etat_.X_Robot[i] = robots_.x_init[i];
        etat_.Y_Robot[i] = robots_.y_init[i];
    }
}

void Simulateur::Init_Jeu_Old()
{
    for (int i = 1; i <= RobotsMax; ++i) {
        listes_.nb_actions[i] = 1;
        listes_.action_code[i][1] = codes::Fin;
        listes_.action_p1[i][1] = 0;
    }
}

void Simulateur::Run_Jeu()
{
    if (observateur_)
        observateur_->departCourse();
    if (panneau_) {
        panneau_->fixerNbreCarreaux(QStringLiteral("0"));
    }
    course_.nombreCarreauxComptes = 0;
    if (panneau_) {
        panneau_->activerOptionsCourse(false);
        panneau_->fixerLegendeCommande1(QStringLiteral("Arrêter"));
    }
    if (!reglages_.Option_AutoRedraw) {
        Dessine_Table();
        table_.fixerPersistance(false);
    }
    legendes_.logoAffiche = false;
    if (vue_)
        vue_->logoVisible(false);
    course_.Temps_Ecoule = 0;
    for (int i = 1; i <= reglages_.Nb_Robot && i <= RobotsMax; ++i) {
        etat_.Num_Action[i] = 0;
        etat_.Act_Encours[i] = codes::Aucun;
        etat_.Par_Encours[i] = 0;
        etat_.Par2_Encours[i] = 0;
        etat_.A_Robot[i] = robots_.angle_init[i];
        etat_.X_Robot[i] = robots_.x_init[i];
        etat_.Y_Robot[i] = robots_.y_init[i];
        etat_.Xm[i] = robots_.centre_x_fichier[i];
        etat_.Ym[i] = robots_.centre_y_fichier[i];
        etat_.Xextr[i] = robots_.extr_x_fichier[i];
        etat_.Yextr[i] = robots_.extr_y_fichier[i];
        course_.AngleEnCours = 0;
    }
    fixerRedessin(rectangleTableEntiere(modele_));
    minuterie_.fixerIntervalle(mul16(reglages_.Coeff, 10));
}

void Simulateur::Fin_Jeu()
{
    etat_.Act_Encours[1] = codes::Fin;
    etat_.Par_Encours[1] = 0;
    etat_.Par2_Encours[1] = 0;
    etat_.Avancement[1] = 0;
    minuterie_.fixerIntervalle(0);
    legendes_.logoAffiche = true;
    if (vue_)
        vue_->logoVisible(true);
    if (!table_.persistance()) {
        table_.fixerPersistance(true);
        fixerRedessin(rectangleTableEntiere(modele_));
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
    legendes_.Info = texte;
    if (vue_)
        vue_->legendesChangees();
}

void Simulateur::fixerMess(const QString &texte)
{
    legendes_.Mess = texte;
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
