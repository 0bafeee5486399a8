/*
 * Serves slices of the held byte array in place; once it is used up, the length is 0.
 */
#include "files/lecteur_memoire.h"

#include <algorithm>

namespace vel {

qint64 LecteurMemoire::lireMorceau(const char *&octets)
{
    const qint64 n = std::min<qint64>(64 * 1024, octets_.size() - pos_);
    octets = octets_.constData() + pos_;
    pos_ += n;
    return n;
}

} // namespace vel
