#pragma once
// What every reader of a text file hands out: one line at a time, within
// bounds, with the way each line ended.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vel {

/// Bounds on what a reader accepts, far above anything a team writes: a
/// longer line or a bigger file is an error, like a bad line.
struct BornesLecture {
    qsizetype octetsParLigne = qsizetype(1) << 20;   // 1 MiB
    qsizetype octetsParFichier = qsizetype(64) << 20; // 64 MiB
};

/// Reads a text file one line at a time (CR LF, LF or CR ends).
class LecteurLignes {
public:
    virtual ~LecteurLignes() = default;
    /// The next line, without its end; false at the end of the file or on
    /// an error (then enErreur() is true).
    virtual bool lireLigne(QString &ligne) = 0;
    /// A read error, or a line or a file beyond the bounds we accept.
    virtual bool enErreur() const = 0;
    /// Why, in French, naming the bound that was passed; empty when no
    /// reason is known.
    virtual QString raisonErreur() const { return {}; }
    /// How the line last read ended in the file: "\r\n", "\n", "\r", or
    /// nothing for a last line without an end. With the Windows-1252 bytes
    /// of each line, the file's own bytes.
    virtual QByteArray finDeLigne() const { return QByteArrayLiteral("\r\n"); }
    /// The bytes of the line last read, without its end, as the file held
    /// them; valid until the next reading.
    virtual QByteArrayView octetsLigne() const = 0;
};

} // namespace vel
