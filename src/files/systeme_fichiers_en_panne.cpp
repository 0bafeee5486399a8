/*
 * Plays failures on chosen paths: a replace is refused at once, or gets the base's writer wrapped
 * to fail at a later step.
 */
#include "files/systeme_fichiers_en_panne.h"

#include "files/ecriture_en_panne.h"

#include <QFileInfo>

namespace vel {

void SystemeFichiersEnPanne::noterPanne(const QString &c)
{
    // Both directory reasons name the parent: a failure on "/a/b.ini" is noted for "/a".
    noterEchec(raison, raison == EchecEcriture::Genre::PermissionRepertoire || raison == EchecEcriture::Genre::RepertoireAbsent
                           ? QFileInfo(c).absolutePath()
                           : c);
    propre_ = true;
}

bool SystemeFichiersEnPanne::enPanne(const QString &c)
{
    propre_ = false;
    if (!panne || !panne(c))
        return false;
    ++pannes;
    noterPanne(c);
    return true;
}

std::unique_ptr<EcritureFichier> SystemeFichiersEnPanne::ouvrirEcriture(const QString &c)
{
    if (!enPanne(c))
        return base_.ouvrirEcriture(c);
    if (etape == Etape::Ouverture)
        return nullptr;
    auto e = base_.ouvrirEcriture(c);
    if (!e) {
        // The base itself refused: dernierEchec() must give its reason, not the played one.
        propre_ = false;
        return nullptr;
    }
    // The callback holds `this`, so the writer must not outlive this object.
    return std::make_unique<EcritureEnPanne>(std::move(e), etape, [this, c] { noterPanne(c); });
}

} // namespace vel
