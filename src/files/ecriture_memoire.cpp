/*
 * Stores the gathered bytes as a file entry at the target, if the memory file system allows it.
 */
#include "files/ecriture_memoire.h"

#include "files/systeme_fichiers_memoire.h"

namespace vel {

bool EcritureMemoire::remplacer()
{
    if (!fs_.remplacable(cible_))
        return false;
    fs_.inserer(cible_, SystemeFichiersMemoire::Entree{SystemeFichiersMemoire::Genre::Fichier, octets_});
    return true;
}

} // namespace vel
