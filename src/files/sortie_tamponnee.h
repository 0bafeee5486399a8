#pragma once

#include "files/ecriture_fichier.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vel {

/// Lines on their way to a work file, in pieces of a few hundred
/// kilobytes: Windows-1252 and CR LF, as every file is written. For a
/// writer that makes its lines one at a time and never holds them all.
class SortieTamponnee {
public:
    explicit SortieTamponnee(EcritureFichier *ecriture) : ecriture_(ecriture) {}
    void ligne(const QString &l);
    /// A line as the file held it: its bytes and its own end.
    void ligneTelleQuelle(const QString &l, QByteArrayView fin);
    /// Everything written and put on the disk.
    bool terminer();

private:
    static constexpr qsizetype Capacite = qsizetype(256) << 10;
    void ajouter(const QString &l, QByteArrayView fin);
    void vider();
    EcritureFichier *ecriture_;
    QByteArray tampon_;
    bool ok_ = true;
};

} // namespace vel
