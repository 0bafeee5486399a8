/*
 * Hands each step to the wrapped replace until the chosen one, which is noted and returns false.
 */
#include "files/ecriture_en_panne.h"

namespace vel {

bool EcritureEnPanne::ecrire(const QByteArray &octets)
{
    if (etape_ != SystemeFichiersEnPanne::Etape::DernierOctet || octets.isEmpty())
        return base_->ecrire(octets);
    // Everything but the last byte reaches the file; that one never will.
    const bool ok = (retenu_.isEmpty() || base_->ecrire(retenu_)) && base_->ecrire(octets.chopped(1));
    // The byte held back goes out before the next block: "ab" then "cd" writes "a", then "b" and
    // "c", keeping "d".
    retenu_ = octets.right(1);
    return ok;
}

bool EcritureEnPanne::vider()
{
    if (etape_ == SystemeFichiersEnPanne::Etape::DernierOctet || etape_ == SystemeFichiersEnPanne::Etape::Vidage) {
        noter_();
        return false;
    }
    return base_->vider();
}

bool EcritureEnPanne::remplacer()
{
    if (etape_ == SystemeFichiersEnPanne::Etape::Renommage) {
        noter_();
        return false;
    }
    return base_->remplacer();
}

} // namespace vel
