#pragma once
// A file's bytes cut into lines as the readers cut them, for the harnesses
// that check what was written against what reading it back gives.

#include "files/lecteur_lignes.h"

#include <QByteArray>
#include <cstring>

namespace vel::fuzz {

/// Calls f(debut, longueur, crlf) for each line: CR LF, LF or a lone CR
/// ends one, a last line may have no end. False, with the lines after it
/// left, when the file or a line is longer than the readers take.
template <typename F>
bool pourChaqueLigne(const QByteArray &octets, F &&f)
{
    const BornesLecture bornes;
    if (octets.size() > bornes.octetsParFichier)
        return false;
    const char *p = octets.constData(), *fin = p + octets.size();
    // The next CR is searched for again only once passed: a file of LF
    // alone is not scanned to its end at every line.
    const auto prochainCr = [fin](const char *depuis) {
        return static_cast<const char *>(std::memchr(depuis, '\r', static_cast<size_t>(fin - depuis)));
    };
    const char *cr = prochainCr(p);
    while (p < fin) {
        if (cr && cr < p)
            cr = prochainCr(p);
        const char *lf = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>((cr ? cr : fin) - p)));
        const char *bout = lf ? lf : cr ? cr : fin;
        if (bout - p > bornes.octetsParLigne)
            return false;
        const bool crlf = bout == cr && bout + 1 < fin && bout[1] == '\n';
        f(p, bout - p, crlf);
        p = crlf ? bout + 2 : bout < fin ? bout + 1 : fin;
    }
    return true;
}

} // namespace vel::fuzz
