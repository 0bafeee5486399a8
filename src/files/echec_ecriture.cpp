/*
 * Turns a write failure into a French clause, with no capital or final stop, that names the path
 * in quotes; the kind of failure chooses the wording.
 */
#include "files/echec_ecriture.h"

namespace vel {

QString raisonEchec(const EchecEcriture &e)
{
    using G = EchecEcriture::Genre;
    const QString c = QStringLiteral("« ") + e.chemin + QStringLiteral(" »");
    switch (e.genre) {
    case G::Lien:
        return c + QStringLiteral(" est un lien symbolique, et aucun fichier n'est écrit à travers un lien");
    case G::Repertoire:
        return c + QStringLiteral(" est un répertoire");
    case G::PasUnFichier:
        return c + QStringLiteral(" n'est pas un fichier ordinaire (tube, périphérique ou socket)");
    case G::PermissionFichier:
        return QStringLiteral("vous n'avez pas le droit d'écrire le fichier ") + c
            + QStringLiteral(" (il est en lecture seule)");
    case G::PermissionRepertoire:
        return QStringLiteral("vous n'avez pas le droit d'écrire dans le répertoire ") + c;
    case G::RepertoireAbsent:
        return QStringLiteral("le répertoire ") + c + QStringLiteral(" n'existe pas");
    case G::DisquePlein:
        return QStringLiteral("le disque qui contient ") + c + QStringLiteral(" est plein");
    // There is no default label, so a compiler can warn when a new kind is left out; these two
    // share the general sentence below.
    case G::Aucun:
    case G::Autre:
        break;
    }
    // Brackets appear only with a detail: path a.ini and detail E/S end in "d'écrire « a.ini »
    // (E/S)".
    return QStringLiteral("le système a refusé d'écrire ") + c
        + (e.detail.isEmpty() ? QString() : QStringLiteral(" (") + e.detail + QStringLiteral(")"));
}

} // namespace vel
