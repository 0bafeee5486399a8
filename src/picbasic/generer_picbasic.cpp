#include "picbasic/generer_picbasic.h"

#include "model/texte.h"
#include "picbasic/emetteur_picbasic.h"

#include "files/fichier_texte.h"
#include "files/sortie_tamponnee.h"

#include <QDir>
#include <algorithm>
#include <vector>

namespace vel {

namespace {

QString natif(const QString &chemin) { return QDir::toNativeSeparators(chemin); }

QString messageLecture(const QString &chemin) { return QStringLiteral("Erreur lors de la lecture du fichier ") + natif(chemin); }

/// The same, with the reason the reader gives (a bound passed) when it has one.
QString messageLecture(const QString &chemin, const LecteurLignes &lecteur)
{
    const QString raison = lecteur.raisonErreur();
    return raison.isEmpty() ? messageLecture(chemin) : messageLecture(chemin) + QStringLiteral(" : ") + raison;
}

QString messageLigne(const QString &chemin, const LigneFautive &f)
{
    return messageLecture(chemin) + QStringLiteral(" Ligne ") + QString::number(f.numero) + QStringLiteral(" : ") + f.raison;
}

QString messageEcriture(const QString &chemin, const EchecEcriture &echec)
{
    if (echec.genre == EchecEcriture::Genre::Aucun)
        return QStringLiteral("Erreur lors de l'écriture du fichier ") + natif(chemin)
            + QStringLiteral(" : aucun fichier n'a été modifié.");
    return QStringLiteral("Erreur lors de l'écriture du fichier ") + natif(chemin) + QStringLiteral(" : ")
        + raisonEchec(echec) + QStringLiteral(" ; aucun fichier n'a été modifié.");
}

/// The first check that fails, as its message; empty when all pass.
QString premiereFaute(SystemeFichiers &fichiers, const DemandeGeneration &d)
{
    if (d.fichierGeneration.isEmpty())
        return QStringLiteral("Sélectionner une ligne dans la liste des fichier du projet");
    if (d.fichierDepart.isEmpty())
        return QStringLiteral("Sélectionner une ligne dans la liste des Fichiers PICBASIC");
    if (vueSansEspaces(d.fichierCible).isEmpty())
        return QStringLiteral("Sélectionner Fichier à générer.");
    if (!aUneExtension(d.fichierCible))
        return QStringLiteral("Nom de fichier incorrect : ") + natif(d.fichierCible)
            + QStringLiteral(" n'a pas d'extension (un nom en .bas est attendu).");
    if (!extensionBas(d.fichierCible))
        return QStringLiteral("Nom de fichier incorrect") + d.repCourant;
    if (fichiers.memeFichier(d.fichierCible, d.fichierDepart))
        return QStringLiteral("Le fichier à générer ne peut pas être le fichier PICBASIC de départ ")
            + natif(d.fichierDepart) + QStringLiteral(" : il serait effacé. Choisir un autre fichier à générer.");
    if (fichiers.memeFichier(d.fichierCible, d.fichierGeneration))
        return QStringLiteral("Le fichier à générer ne peut pas être le fichier trajectoire du projet ")
            + natif(d.fichierGeneration) + QStringLiteral(" : il serait effacé. Choisir un autre fichier à générer.");
    // The name becomes a label, a GOSUB and a text of the menu.
    if (!etiquettePicbasic(d.nomFonction))
        return QStringLiteral("Nom de fonction incorrect : « ") + texteAffichable(d.nomFonction, 80, 1)
            + QStringLiteral(" » n'est pas une étiquette PICBASIC.\nLe nom doit commencer par une lettre (A à Z, sans "
                             "accent), suivie de lettres, de chiffres ou de « _ », sans espace.");
    return {};
}

const RecepteurLignes Rien = [](const QString &) {};

/// Makes the subroutine from the generation file, read a line at a time,
/// into `sortie` (or only checks it when there is none): the message of
/// the first fault, empty when there is none. Each line is read into `l`,
/// whose room serves every reading.
QString sousProgrammeDuFichier(SystemeFichiers &fichiers, const QString &generation, const QString &nom,
                               const RecepteurLignes *sortie, QString &l)
{
    auto lecteur = fichiers.ouvrirLecture(generation);
    if (!lecteur)
        return messageLecture(generation);
    SousProgrammeEnFlux sous(nom);
    if (sortie)
        sous.debut(*sortie);
    while (lecteur->lireLigne(l)) {
        if (sortie)
            sous.ligne(l, *sortie);
        else
            sous.verifier(l);
        if (sous.faute())
            return messageLigne(generation, *sous.faute());
    }
    if (lecteur->enErreur())
        return messageLecture(generation, *lecteur);
    if (sortie)
        sous.fin(*sortie);
    return {};
}

} // namespace

QString messageEntreeMenu(const DemandeGeneration &d, Entier entree)
{
    // The path on a line of its own, where a message box shows it whole.
    return QStringLiteral("Le menu du fichier de départ a reçu l'entrée ") + QString::number(entree)
        + QStringLiteral(" (i_menu = ") + QString::number(entree) + QStringLiteral(", ") + d.nomFonction
        + QStringLiteral(") :\n") + natif(d.fichierDepart);
}

IssueGeneration genererPicbasic(SystemeFichiers &fichiers, ServiceMessages &messages, const DemandeGeneration &d,
                                BilanGeneration *bilan)
{
    auto refuser = [&](const QString &message) {
        messages.information(message);
        return IssueGeneration::Refusee;
    };
    if (const QString faute = premiereFaute(fichiers, d); !faute.isEmpty())
        return refuser(faute);

    // A target that may not be replaced (read-only, a link, a directory)
    // is refused before anything is written.
    const QString &cible = d.fichierCible;
    if (const EchecEcriture e = fichiers.refusRemplacement(cible); e.genre != EchecEcriture::Genre::Aucun)
        return refuser(QStringLiteral("Le fichier à générer ne peut pas être écrit : ") + raisonEchec(e)
                       + QStringLiteral(". Aucun fichier n'a été modifié."));
    const QString &depart = d.fichierDepart;
    const QString &generation = d.fichierGeneration;

    // First reading: every fault found and every question asked before
    // anything is written. Nothing is kept but the answers.
    auto lecteurDepart = fichiers.ouvrirLecture(depart);
    if (!lecteurDepart)
        return refuser(messageLecture(depart));
    QString l;
    if (const QString faute = sousProgrammeDuFichier(fichiers, generation, d.nomFonction, nullptr, l); !faute.isEmpty())
        return refuser(faute);
    std::vector<bool> reponses;
    RetraitEnFlux retrait(d.nomFonction, [&](const QString &q) {
        reponses.push_back(messages.question(q));
        return reponses.back();
    });
    // The menu runs only when nothing was removed, that is on the start
    // program as read: whether it holds this entry already is seen there.
    MenuEnFlux menu(d.nomFonction);
    EntreeMenuExistante existante(d.nomFonction);
    const RecepteurLignes versMenu = [&](const QString &x) { menu.verifier(x); };
    while (lecteurDepart->lireLigne(l)) {
        if (d.menu) {
            existante.ligne(l);
            retrait.ligne(l, versMenu);
        } else {
            retrait.ligne(l, Rien);
        }
    }
    if (lecteurDepart->enErreur())
        return refuser(messageLecture(depart, *lecteurDepart));
    lecteurDepart.reset();
    menu.finVerifiee();
    // Generating again under the same name leaves the menu as it is.
    const bool avecMenu = d.menu && !retrait.retire() && !existante.trouvee();
    if (avecMenu && menu.faute())
        return refuser(messageLigne(depart, *menu.faute()));
    const bool departChange = retrait.retire() || (avecMenu && menu.modifie());

    // Second reading: the target, and the start program when it changes,
    // go to work files that are put in place only once all is written.
    if (departChange && !fichiers.estFichier(depart))
        return refuser(QStringLiteral("Le fichier de départ n'est pas un fichier ordinaire : ") + natif(depart));
    auto ecritureCible = fichiers.ouvrirEcriture(cible);
    if (!ecritureCible)
        return refuser(messageEcriture(cible, fichiers.dernierEchec()));
    // The start program's own bytes are kept ready beside it, so that it
    // can be put back as it was if the target cannot be put in place.
    std::unique_ptr<EcritureFichier> ecritureDepart, retourDepart;
    if (departChange) {
        if (const EchecEcriture e = fichiers.refusRemplacement(depart); e.genre != EchecEcriture::Genre::Aucun)
            return refuser(QStringLiteral("Le fichier de départ ne peut pas être réécrit : ") + raisonEchec(e)
                           + QStringLiteral(". Aucun fichier n'a été modifié."));
        ecritureDepart = fichiers.ouvrirEcriture(depart);
        retourDepart = ecritureDepart ? fichiers.ouvrirEcriture(depart) : nullptr;
        if (!retourDepart)
            return refuser(messageEcriture(depart, fichiers.dernierEchec()));
    }
    SortieTamponnee sortieCible(ecritureCible.get()), sortieDepart(ecritureDepart.get()),
        sortieRetour(retourDepart.get());
    lecteurDepart = fichiers.ouvrirLecture(depart);
    if (!lecteurDepart)
        return refuser(messageLecture(depart));
    std::size_t reponse = 0;
    RetraitEnFlux retraitEcrit(d.nomFonction, [&](const QString &) {
        return reponse < reponses.size() && reponses[reponse++];
    });
    MenuEnFlux menuEcrit(d.nomFonction);
    const RecepteurLignes ecrire = [&](const QString &x) {
        if (departChange)
            sortieCible.ligne(x, sortieDepart);
        else
            sortieCible.ligne(x);
    };
    const RecepteurLignes versMenuEcrit = [&](const QString &x) { menuEcrit.ligne(x, ecrire); };
    const RecepteurLignes &apresRetrait = avecMenu ? versMenuEcrit : ecrire;
    while (lecteurDepart->lireLigne(l)) {
        if (departChange)
            sortieRetour.ligneTelleQuelle(lecteurDepart->octetsLigne(), lecteurDepart->finDeLigne());
        retraitEcrit.ligne(l, apresRetrait);
    }
    if (lecteurDepart->enErreur())
        return refuser(messageLecture(depart, *lecteurDepart));
    if (avecMenu) {
        menuEcrit.fin(ecrire);
        if (menuEcrit.faute())
            return refuser(messageLigne(depart, *menuEcrit.faute()));
    }
    const RecepteurLignes versCible = [&](const QString &x) { sortieCible.ligne(x); };
    if (const QString faute = sousProgrammeDuFichier(fichiers, generation, d.nomFonction, &versCible, l); !faute.isEmpty())
        return refuser(faute);
    if (!sortieCible.terminer())
        return refuser(messageEcriture(cible, fichiers.dernierEchec()));
    if (departChange && !(sortieDepart.terminer() && sortieRetour.terminer() && ecritureDepart->remplacer()))
        return refuser(messageEcriture(depart, fichiers.dernierEchec()));
    if (!ecritureCible->remplacer()) {
        const EchecEcriture echec = fichiers.dernierEchec();
        if (departChange && !retourDepart->remplacer())
            return refuser(QStringLiteral("Erreur lors de l'écriture du fichier ") + natif(cible)
                           + QStringLiteral(" ; le fichier de départ ") + natif(depart)
                           + QStringLiteral(" n'a pas pu être remis dans son état d'origine."));
        return refuser(messageEcriture(cible, echec));
    }
    if (bilan && avecMenu && menuEcrit.modifie())
        bilan->entreeMenu = menuEcrit.num_menu();
    return IssueGeneration::Ecrite;
}

} // namespace vel
