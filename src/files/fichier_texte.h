#pragma once
// Line-based text files in Windows-1252. Reading accepts CR LF, LF or CR
// line ends; writing ends every line with CR LF and replaces the file
// atomically, so that a failed write leaves the old file as it was.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vel {

QByteArray versWindows1252(const QString &texte);
QString depuisWindows1252(const QByteArray &octets);

/// The lines of a file, or nothing when it cannot be opened or read.
std::optional<QStringList> lireLignes(const QString &chemin);

/// Writes the lines (each followed by CR LF) in place of the file.
/// Returns false on any failure; the previous file is then untouched.
bool ecrireLignes(const QString &chemin, const QStringList &lignes);

/// True when a file of exactly that path exists.
bool fichierExiste(const QString &chemin);

/// Test seam: when set, called before each line is written with the path
/// and the index of the line; returning false makes the write fail there.
using PanneEcriture = std::function<bool(const QString &chemin, int ligne)>;
void fixerPanneEcriture(PanneEcriture panne);

} // namespace vel
