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
    /// The same line to `aussi` too, converted once.
    void ligne(const QString &l, SortieTamponnee &aussi);
    /// A line as the file held it: its bytes and its own end.
    void ligneTelleQuelle(QByteArrayView octets, QByteArrayView fin);
    /// Everything written and put on the disk.
    bool terminer();

private:
    static constexpr qsizetype Capacite = qsizetype(256) << 10;
    /// Room for `n` more bytes at the end of the buffer.
    char *place(qsizetype n);
    /// Handed to the writer once the buffer holds a piece.
    void plein();
    void vider();
    EcritureFichier *ecriture_;
    QByteArray tampon_;
    bool ok_ = true;
};

} // namespace vel
