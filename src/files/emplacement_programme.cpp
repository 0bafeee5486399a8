#include "files/emplacement_programme.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vel {

QString repertoireProgramme(const QString &dossierExecutable)
{
    const QFileInfo info(dossierExecutable);
    const QString absolu = QDir::cleanPath(info.absoluteFilePath());
    const bool systeme = absolu == QLatin1String("/usr") || absolu.startsWith(QLatin1String("/usr/"));
    if (info.isDir() && info.isWritable() && !systeme)
        return dossierExecutable;
    const QString donnees = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (donnees.isEmpty())
        return dossierExecutable;
    // Installe makes Configuration alone, not its parents; a failure here
    // shows as the loaders' message about the missing files.
    QDir().mkpath(donnees);
    return QDir::toNativeSeparators(donnees);
}

} // namespace vel
