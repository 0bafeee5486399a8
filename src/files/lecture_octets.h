#pragma once
// Whole files of the disk that are not made of text lines.

#include <QByteArray>
#include <QString>

namespace vel {

enum class LectureOctets { Lu, Absent, PasFichier, TropGrand, Erreur };
/// Reads a whole file of the real file system that is not made of text
/// lines (the help and its images): only a regular file (never waiting on
/// a FIFO or a device), of at most `borne` bytes. `octets` is empty unless
/// it was read whole.
LectureOctets lireOctetsFichier(const QString &chemin, qint64 borne, QByteArray &octets);

} // namespace vel
