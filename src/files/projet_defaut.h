#pragma once
// The built-in default project: the contents of the settings file, the
// table file and the nine robot and trajectory files, and the installation
// that writes whichever of them is missing.

#include "files/fichiers_projet.h"
#include "files/systeme_fichiers.h"

#include <QStringList>
#include <functional>

namespace vel {

QStringList tableParDefaut();
QStringList robotParDefaut(const QString &projet, int n);
QStringList trajetParDefaut(const QString &projet, int n);

struct RappelsInstallation {
    /// Called before the default table file is written.
    std::function<void()> avantTable;
    /// Called before each default trajectory file is written.
    std::function<void()> avantTrajet;
};

/// Creates the Configuration directory and every missing file of the
/// project. Existing files are never changed, and an entry that is not a
/// regular file (a link, a FIFO...) counts as present; errors are ignored,
/// a file that could not be written whole is simply not there.
void installerProjet(SystemeFichiers &systeme, const FichiersProjet &fichiers, const QString &projet,
                     const RappelsInstallation &rappels = {});

} // namespace vel
