/*
 * Wraps the POSIX calls for looking at, opening and writing files, and translates their errors
 * into EchecEcriture kinds. Paths go through natif before they reach a system call, while
 * noterErrno takes the QString path and hands the caller's callback a kind, the path to blame and
 * the system's message.
 */
#include "files/appels_posix.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vel::posix {

namespace {

/// What an errno of a write says, for the file or for its directory.
EchecEcriture::Genre genreErrno(int e, bool repertoire)
{
    using G = EchecEcriture::Genre;
    switch (e) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return G::DisquePlein;
    case EACCES:
    case EPERM:
    case EROFS:
        return repertoire ? G::PermissionRepertoire : G::PermissionFichier;
    case ENOENT:
    case ENOTDIR:
        return G::RepertoireAbsent;
    case ELOOP:
        return G::Lien;
    default:
        return G::Autre;
    }
}

} // namespace

QByteArray natif(const QString &chemin) { return QFile::encodeName(chemin); }

mode_t genre(const QByteArray &chemin)
{
    struct stat st;
    // lstat does not follow a symbolic link, so a link is reported as itself, which
    // genreNonFichier relies on.
    if (::lstat(chemin.constData(), &st) != 0)
        return 0;
    return st.st_mode;
}

bool ecrireTout(int fd, const char *octets, qsizetype n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, octets, static_cast<size_t>(n));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (w == 0)
            return false;
        // A write may take only part of the bytes: if 4 of 10 go out, the next turn starts at the
        // fifth with 6 left.
        octets += w;
        n -= w;
    }
    return true;
}

int ouvrirFichierRegulier(const QByteArray &chemin)
{
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait for one.
    const int fd = ::open(chemin.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    // Checked on the descriptor, so the answer concerns the very file opened even if the path has
    // since changed.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

EchecEcriture::Genre genreNonFichier(mode_t mode)
{
    return S_ISLNK(mode)  ? EchecEcriture::Genre::Lien
           : S_ISDIR(mode) ? EchecEcriture::Genre::Repertoire
                           : EchecEcriture::Genre::PasUnFichier;
}

QString repertoireDe(const QString &chemin) { return QFileInfo(chemin).absolutePath(); }

void noterErrno(const NoterEchec &noter, int e, const QString &chemin, bool surRepertoire)
{
    const EchecEcriture::Genre g = genreErrno(e, surRepertoire);
    // A missing directory is blamed on the directory even when the failing call was on the file.
    const bool dossier = surRepertoire || g == EchecEcriture::Genre::RepertoireAbsent;
    noter(g, dossier ? repertoireDe(chemin) : chemin, QString::fromLocal8Bit(std::strerror(e)));
}

} // namespace vel::posix
