#pragma once

#include "files/ecriture_fichier.h"
#include "files/systeme_fichiers_en_panne.h"

#include <QByteArray>
#include <functional>
#include <memory>

namespace vel {

/// A replace that fails at the chosen step and notes it; the steps before
/// it reach the replace it wraps.
class EcritureEnPanne : public EcritureFichier {
public:
    EcritureEnPanne(std::unique_ptr<EcritureFichier> base, SystemeFichiersEnPanne::Etape etape,
                    std::function<void()> noter)
        : base_(std::move(base)), etape_(etape), noter_(std::move(noter))
    {
    }
    bool ecrire(const QByteArray &octets) override;
    bool vider() override;
    bool remplacer() override;

private:
    std::unique_ptr<EcritureFichier> base_;
    SystemeFichiersEnPanne::Etape etape_;
    std::function<void()> noter_;
    QByteArray retenu_;
};

} // namespace vel
