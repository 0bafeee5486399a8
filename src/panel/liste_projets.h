#pragma once
// The projects present in the Configuration directory, as the opening
// window lists them: one per table file.

#include "files/systeme_fichiers.h"

#include <QString>
#include <QStringList>

namespace vel {

/// The project name a table file's name stands for: the part before its
/// first " Table.ini" (letter case ignored), without the spaces at both
/// ends; nothing when the name does not hold " Table.ini".
std::optional<QString> projetDuFichierTable(const QString &nomFichier);

/// The names of the projects whose table files ("* Table.ini") the
/// directory holds, as a French reader sorts them (letter case and
/// accents ignored), each once. A name that could lead outside the
/// directory is left out.
QStringList listerProjets(SystemeFichiers &systeme, const QString &repertoireConfiguration);

} // namespace vel
