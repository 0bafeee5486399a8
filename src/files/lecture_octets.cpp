#include "files/lecture_octets.h"

#include "files/appels_posix.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vel {

LectureOctets lireOctetsFichier(const QString &chemin, qint64 borne, QByteArray &octets)
{
    octets.clear();
    const int fd = ::open(posix::natif(chemin).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? LectureOctets::Absent : LectureOctets::Erreur;
    struct stat st;
    LectureOctets r = LectureOctets::Lu;
    if (::fstat(fd, &st) != 0)
        r = LectureOctets::Erreur;
    else if (!S_ISREG(st.st_mode))
        r = LectureOctets::PasFichier;
    else if (st.st_size > borne)
        r = LectureOctets::TropGrand;
    // The size is read again as it goes: a file that grows while it is read
    // is refused at the bound, never read on.
    char tampon[64 * 1024];
    while (r == LectureOctets::Lu) {
        const ssize_t n = ::read(fd, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            r = LectureOctets::Erreur;
        else if (n == 0)
            break;
        else if (octets.size() + n > borne)
            r = LectureOctets::TropGrand;
        else
            octets.append(tampon, n);
    }
    ::close(fd);
    if (r != LectureOctets::Lu)
        octets.clear();
    return r;
}

} // namespace vel
