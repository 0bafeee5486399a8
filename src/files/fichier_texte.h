#pragma once
// The bytes of text files: Windows-1252, the system's 8-bit character set.
// Files themselves are read and written through a SystemeFichiers.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vel {

QByteArray versWindows1252(const QString &texte);
/// The same into `cible`, which has room for one byte per UTF-16 unit;
/// the end of what was written.
char *versWindows1252(QStringView texte, char *cible);
QString depuisWindows1252(const QByteArray &octets);
/// The same into `texte`, whose buffer is used again when it is its own:
/// a reader that hands out one line after another allocates once.
void depuisWindows1252(QByteArrayView octets, QString &texte);

} // namespace vel
