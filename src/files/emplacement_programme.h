#pragma once
// Where the program keeps its Configuration directory. A copy run from its
// build or from a folder of its own keeps it beside the executable, as
// always; an installed copy cannot write there, so it uses the user's data
// directory instead.

#include <QString>

namespace vel {

/// The directory to hold Configuration for an executable lying in
/// dossierExecutable: that directory when it is writable and not under
/// /usr (where even root must not leave user files), else the user's
/// application data directory (~/.local/share/Velmora for the
/// application name "Velmora" and no organization name), created if
/// missing. Falls back on dossierExecutable when there is no data
/// directory at all.
QString repertoireProgramme(const QString &dossierExecutable);

} // namespace vel
