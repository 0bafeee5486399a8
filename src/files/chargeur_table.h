#pragma once
// Reader of a project's table file: the painted rectangles, discs, lines,
// dotted zones, ellipses, the title and the beacons, with the extent of
// the table taken from the elements that reach furthest.

#include "files/ligne_config.h"
#include "model/modele_table.h"

#include <QString>

namespace vel {

/// The largest extent a table may take: the drawing puts a border of 5
/// units around it in 16-bit arithmetic. An element reaching further fails
/// at its own line, so that the message names the line to mend.
constexpr Entier EtendueTableMax = 32767 - 5;

/// Reads the file into the model, which the caller has emptied first.
/// Reading stops at the first failure; what was stored before it stays,
/// and no count is ever left above its list's capacity.
/// On failure the line to report is the failing one; for an empty extent
/// the number of lines of the file.
LectureFichier lireTable(SystemeFichiers &systeme, const QString &chemin, ModeleTable &modele);

/// The title caption of an "M" record: a line break, then the text with
/// every comma turned into a line break.
QString titreTable(const QString &texte);

} // namespace vel
