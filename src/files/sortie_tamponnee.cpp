#include "files/sortie_tamponnee.h"

#include "files/fichier_texte.h"

#include <algorithm>
#include <cstring>

namespace vel {

void SortieTamponnee::ligne(const QString &l)
{
    std::memcpy(versWindows1252(l, place(l.size() + 2)), "\r\n", 2);
    plein();
}

void SortieTamponnee::ligne(const QString &l, SortieTamponnee &aussi)
{
    const qsizetype n = tampon_.size();
    std::memcpy(versWindows1252(l, place(l.size() + 2)), "\r\n", 2);
    aussi.ligneTelleQuelle(QByteArrayView(tampon_).sliced(n), {});
    plein();
}

void SortieTamponnee::ligneTelleQuelle(QByteArrayView octets, QByteArrayView fin)
{
    char *p = place(octets.size() + fin.size());
    if (!octets.isEmpty())
        p = std::copy(octets.begin(), octets.end(), p);
    std::copy(fin.begin(), fin.end(), p);
    plein();
}

bool SortieTamponnee::terminer()
{
    vider();
    return ok_ && ecriture_->vider();
}

char *SortieTamponnee::place(qsizetype k)
{
    // One byte per character in Windows-1252; the buffer takes the room of
    // a small file at once, and doubles for a larger one, up to its
    // capacity.
    const qsizetype n = tampon_.size();
    if (tampon_.capacity() < n + k)
        tampon_.reserve(std::max(2 * (n + k), qsizetype(1024)));
    tampon_.resize(n + k);
    return tampon_.data() + n;
}

void SortieTamponnee::plein()
{
    if (tampon_.size() >= Capacite)
        vider();
}

void SortieTamponnee::vider()
{
    if (ok_ && !tampon_.isEmpty())
        ok_ = ecriture_->ecrire(tampon_);
    // A writer that keeps the bytes (in memory) shares the buffer: it is
    // left to it rather than copied to be emptied.
    if (tampon_.isDetached())
        tampon_.resize(0);
    else
        tampon_ = QByteArray();
}

} // namespace vel
