#pragma once

#include <QString>

namespace vel {

/// Why a write, an append or a copy did not happen, and where.
struct EchecEcriture {
    enum class Genre {
        Aucun,
        Lien,                   // a symbolic link stands at the path
        Repertoire,             // a directory stands at the path
        PasUnFichier,           // a FIFO, a device or a socket
        PermissionFichier,      // the file may not be written by this user
        PermissionRepertoire,   // nothing may be created in its directory
        RepertoireAbsent,
        DisquePlein,
        Autre,
    };
    Genre genre = Genre::Aucun;
    QString chemin;    // the entry at fault: the file or its directory
    QString detail;    // the system's own words, for Autre
};

/// The reason of a failed write in French, with the path, to follow a
/// message's " : ".
QString raisonEchec(const EchecEcriture &echec);

} // namespace vel
