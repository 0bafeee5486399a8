#include "picbasic/generer_picbasic.h"

#include "model/texte.h"
#include "picbasic/emetteur_picbasic.h"

#include <QDir>

namespace vel {

namespace {

QString natif(const QString &chemin) { return QDir::toNativeSeparators(chemin); }

QString messageLecture(const QString &chemin) { return QStringLiteral("Erreur lors de la lecture du fichier ") + natif(chemin); }

QString messageLigne(const QString &chemin, const LigneFautive &f)
{
    return messageLecture(chemin) + QStringLiteral(" Ligne ") + QString::number(f.numero) + QStringLiteral(" : ") + f.raison;
}

QString messageEcriture(const QString &chemin, const EchecEcriture &echec)
{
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
    if (sansEspaces(d.fichierCible).isEmpty())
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
    return {};
}

} // namespace

IssueGeneration genererPicbasic(SystemeFichiers &fichiers, ServiceMessages &messages, const DemandeGeneration &d)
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

    // Everything is read and made in memory first, so that a fault found
    // on the way leaves every file as it was.
    const auto depart = fichiers.lireLignes(d.fichierDepart);
    if (!depart)
        return refuser(messageLecture(d.fichierDepart));
    const auto generation = fichiers.lireLignes(d.fichierGeneration);
    if (!generation)
        return refuser(messageLecture(d.fichierGeneration));
    const SousProgramme sous = sousProgrammeGenere(*generation, d.nomFonction);
    if (sous.faute)
        return refuser(messageLigne(d.fichierGeneration, *sous.faute));

    const Retrait retrait =
        retirerSousProgramme(*depart, d.nomFonction, [&](const QString &q) { return messages.question(q); });
    QStringList nouveauDepart = retrait.lignes;
    if (d.menu && !retrait.retire) {
        const Menu menu = integrerMenu(nouveauDepart, d.nomFonction);
        if (menu.faute)
            return refuser(messageLigne(d.fichierDepart, *menu.faute));
        nouveauDepart = menu.lignes;
    }

    const bool departChange = nouveauDepart != *depart;
    if (departChange) {
        if (const EchecEcriture e = fichiers.refusRemplacement(d.fichierDepart); e.genre != EchecEcriture::Genre::Aucun)
            return refuser(QStringLiteral("Le fichier de départ ne peut pas être réécrit : ") + raisonEchec(e)
                           + QStringLiteral(". Aucun fichier n'a été modifié."));
        if (!fichiers.ecrireLignes(d.fichierDepart, nouveauDepart))
            return refuser(messageEcriture(d.fichierDepart, fichiers.dernierEchec()));
    }
    if (!fichiers.ecrireLignes(cible, nouveauDepart + sous.lignes)) {
        const EchecEcriture echec = fichiers.dernierEchec();
        if (departChange && !fichiers.ecrireLignes(d.fichierDepart, *depart))
            return refuser(QStringLiteral("Erreur lors de l'écriture du fichier ") + natif(cible)
                           + QStringLiteral(" ; le fichier de départ ") + natif(d.fichierDepart)
                           + QStringLiteral(" n'a pas pu être remis dans son état d'origine."));
        return refuser(messageEcriture(cible, echec));
    }
    return IssueGeneration::Ecrite;
}

} // namespace vel
