/*
 * Feeds the line cutter from a descriptor that the object owns and closes when destroyed.
 */
#include "files/lecteur_reel.h"

#include <cerrno>

#include <unistd.h>

namespace vel {

LecteurReel::~LecteurReel() { ::close(fd_); }

qint64 LecteurReel::lireMorceau(const char *&octets)
{
    octets = tampon_;
    for (;;) {
        const ssize_t n = ::read(fd_, tampon_, sizeof tampon_);
        // A signal came before any byte: read again.
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

} // namespace vel
