/*
 * Carries a replace through write, fsync, close and rename, and goes no further once a write or
 * the sync has failed. The object owns the descriptor and the work file, and its destructor
 * releases whichever is left.
 */
#include "files/ecriture_reelle.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vel {

using namespace posix;

EcritureReelle::~EcritureReelle()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!remplace_)
        ::unlink(temporaire_.constData());
}

bool EcritureReelle::ecrire(const QByteArray &octets)
{
    // Unbuffered: an error is seen here, at the byte where it happens.
    if (echec_ || fd_ < 0)
        return false;
    if (!ecrireTout(fd_, octets.constData(), octets.size())) {
        // A failure that left errno at zero is reported as a full disk.
        noterErrno(noter_, errno ? errno : ENOSPC, QFile::decodeName(cible_), false);
        echec_ = true;
    }
    return !echec_;
}

bool EcritureReelle::vider()
{
    if (echec_ || fd_ < 0)
        return false;
    const bool ok = ::fsync(fd_) == 0;
    // errno is saved before close can overwrite it; the error of close counts only when fsync
    // succeeded.
    int e = ok ? 0 : errno;
    const bool fermeOk = ::close(fd_) == 0;
    if (ok && !fermeOk)
        e = errno;
    // Cleared even when close failed, so that the destructor never closes the same number twice.
    fd_ = -1;
    echec_ = !(ok && fermeOk);
    if (echec_)
        noterErrno(noter_, e, QFile::decodeName(cible_), false);
    vide_ = !echec_;
    return vide_;
}

bool EcritureReelle::remplacer()
{
    // A caller may skip vider, but unsynced bytes must not replace the target.
    if (!vide_ && !vider())
        return false;
    // The target may have been replaced by a link since we looked.
    const mode_t g = genre(cible_);
    if (g != 0 && !S_ISREG(g)) {
        noter_(genreNonFichier(g), QFile::decodeName(cible_), {});
        return false;
    }
    if (::rename(temporaire_.constData(), cible_.constData()) != 0) {
        noterErrno(noter_, errno, QFile::decodeName(cible_), true);
        return false;
    }
    remplace_ = true;
    const QByteArray dossier = QFile::encodeName(QFileInfo(QFile::decodeName(cible_)).absolutePath());
    // Syncing the directory makes the rename itself durable; a failure here is ignored, since the
    // target is already replaced.
    const int d = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return true;
}

} // namespace vel
