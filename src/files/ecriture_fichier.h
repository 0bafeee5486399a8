#pragma once

#include <QByteArray>

namespace vel {

/// One atomic replace under way: the bytes go to a work file beside the
/// target, which only `remplacer` puts in place. Destroyed before that, it
/// removes its work file and the target stays as it was.
class EcritureFichier {
public:
    virtual ~EcritureFichier() = default;
    /// Writes every byte or fails.
    virtual bool ecrire(const QByteArray &octets) = 0;
    /// Puts everything written on the disk (flush and sync).
    virtual bool vider() = 0;
    /// Renames the work file over the target.
    virtual bool remplacer() = 0;
};

} // namespace vel
