#pragma once
// The system calls under the real file system, its reader and its writer.

#include "files/echec_ecriture.h"

#include <QByteArray>
#include <QString>
#include <functional>

#include <sys/types.h>

namespace vel::posix {

QByteArray natif(const QString &chemin);

/// lstat of the path: 0 when nothing is there.
mode_t genre(const QByteArray &chemin);

/// Writes every byte, again after an interruption; false on an error.
bool ecrireTout(int fd, const char *octets, qsizetype n);

/// Opens a regular file for reading; a FIFO, a device or a directory is
/// refused without blocking on it.
int ouvrirFichierRegulier(const QByteArray &chemin);

/// Why an entry of that mode (not a regular file) is not written.
EchecEcriture::Genre genreNonFichier(mode_t mode);

QString repertoireDe(const QString &chemin);

/// Notes the failure of the errno just set on that file (or its directory).
using NoterEchec = std::function<void(EchecEcriture::Genre, const QString &, const QString &)>;
void noterErrno(const NoterEchec &noter, int e, const QString &chemin, bool surRepertoire);

} // namespace vel::posix
