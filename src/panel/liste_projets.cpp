/*
 * Turns the table files of a directory into a sorted list of project names, dropping names that do
 * not parse or are not acceptable.
 */
#include "panel/liste_projets.h"

#include "files/fichiers_projet.h"
#include "model/texte.h"

#include <algorithm>

namespace vel {

namespace {
const QString FinTable = QStringLiteral(" Table.ini");
}

std::optional<QString> projetDuFichierTable(const QString &nomFichier)
{
    return FichiersProjet::projetDuNom(nomFichier, FinTable);
}

QStringList listerProjets(SystemeFichiers &systeme, const QString &repertoireConfiguration)
{
    QStringList projets;
    for (const QString &nom : systeme.lister(repertoireConfiguration, QStringLiteral("*") + FinTable)) {
        const std::optional<QString> projet = projetDuFichierTable(nom);
        if (projet && FichiersProjet::nomAcceptable(*projet))
            projets << *projet;
    }
    // The sort comes first because std::unique removes only neighbouring equals. That comparison
    // is exact, so two names differing only in letter case both stay.
    std::sort(projets.begin(), projets.end(), [](const QString &a, const QString &b) { return avantFrancais(a, b); });
    projets.erase(std::unique(projets.begin(), projets.end()), projets.end());
    return projets;
}

} // namespace vel
