#include "files/sortie_tamponnee.h"

#include "files/fichier_texte.h"

#include <algorithm>

namespace vel {

void SortieTamponnee::ligne(const QString &l) { ajouter(l, "\r\n"); }

void SortieTamponnee::ligneTelleQuelle(const QString &l, QByteArrayView fin) { ajouter(l, fin); }

bool SortieTamponnee::terminer()
{
    vider();
    return ok_ && ecriture_->vider();
}

void SortieTamponnee::ajouter(const QString &l, QByteArrayView fin)
{
    // One byte per character in Windows-1252; the buffer takes the room of
    // a small file at once, and doubles for a larger one, up to its
    // capacity.
    const qsizetype n = tampon_.size();
    if (tampon_.capacity() < n + l.size() + fin.size())
        tampon_.reserve(std::max(2 * (n + l.size() + fin.size()), qsizetype(1024)));
    tampon_.resize(n + l.size() + fin.size());
    char *p = versWindows1252(l, tampon_.data() + n);
    std::copy(fin.begin(), fin.end(), p);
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
