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
    const qsizetype p = nomFichier.indexOf(FinTable, 0, Qt::CaseInsensitive);
    if (p < 0)
        return std::nullopt;
    // Only spaces are trimmed: a tab or another blank is part of the name.
    return sansEspaces(nomFichier.left(p));
}

QStringList listerProjets(SystemeFichiers &systeme, const QString &repertoireConfiguration)
{
    QStringList projets;
    for (const QString &nom : systeme.lister(repertoireConfiguration, QStringLiteral("*") + FinTable)) {
        const std::optional<QString> projet = projetDuFichierTable(nom);
        if (projet && FichiersProjet::nomAcceptable(*projet))
            projets << *projet;
    }
    std::sort(projets.begin(), projets.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    projets.erase(std::unique(projets.begin(), projets.end()), projets.end());
    return projets;
}

} // namespace vel
