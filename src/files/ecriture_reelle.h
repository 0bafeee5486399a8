#pragma once

#include "files/appels_posix.h"
#include "files/ecriture_fichier.h"

#include <QByteArray>

namespace vel {

/// An atomic replace on the disk: the bytes go unbuffered to our work file,
/// which `remplacer` renames over the target.
class EcritureReelle : public EcritureFichier {
public:
    EcritureReelle(QByteArray cible, QByteArray temporaire, int fd, posix::NoterEchec noter)
        : cible_(std::move(cible)), temporaire_(std::move(temporaire)), fd_(fd), noter_(std::move(noter))
    {
    }
    ~EcritureReelle() override;
    bool ecrire(const QByteArray &octets) override;
    bool vider() override;
    bool remplacer() override;

private:
    QByteArray cible_;
    QByteArray temporaire_;
    int fd_;
    posix::NoterEchec noter_;
    bool echec_ = false;
    bool vide_ = false;
    bool remplace_ = false;
};

} // namespace vel
