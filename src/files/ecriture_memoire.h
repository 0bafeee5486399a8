#pragma once

#include "files/ecriture_fichier.h"

#include <QByteArray>
#include <QString>

namespace vel {

class SystemeFichiersMemoire;

/// In memory the work file is the writer's own buffer: nothing of it is
/// seen until the replace.
class EcritureMemoire : public EcritureFichier {
public:
    EcritureMemoire(SystemeFichiersMemoire &fs, QString cible) : fs_(fs), cible_(std::move(cible)) {}
    bool ecrire(const QByteArray &octets) override
    {
        octets_ += octets;
        return true;
    }
    bool vider() override { return true; }
    bool remplacer() override;

private:
    SystemeFichiersMemoire &fs_;
    QString cible_;
    QByteArray octets_;
};

} // namespace vel
