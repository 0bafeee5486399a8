#include "files/fichiers_projet.h"

#include <QDir>

namespace vel {

FichiersProjet::FichiersProjet(QString repertoireProgramme)
    : programme_(std::move(repertoireProgramme))
{
}

QString FichiersProjet::repertoireConfiguration() const
{
    return QDir::toNativeSeparators(programme_ + QStringLiteral("/Configuration"));
}

QString FichiersProjet::dansConfiguration(const QString &nom) const
{
    return QDir::toNativeSeparators(programme_ + QStringLiteral("/Configuration/") + nom);
}

QString FichiersProjet::general() const { return dansConfiguration(QStringLiteral("Velmora.ini")); }

QString FichiersProjet::table(const QString &projet) const
{
    return dansConfiguration(projet + QStringLiteral(" Table.ini"));
}

QString FichiersProjet::robot(const QString &projet, int n) const
{
    return dansConfiguration(projet + QStringLiteral(" Robot") + QString::number(n) + QStringLiteral(".ini"));
}

QString FichiersProjet::trajet(const QString &projet, int n) const
{
    return dansConfiguration(projet + QStringLiteral(" Trajet") + QString::number(n) + QStringLiteral(".ini"));
}

bool FichiersProjet::nomAcceptable(const QString &projet)
{
    if (projet == QLatin1String(".") || projet == QLatin1String(".."))
        return false;
    return !projet.contains(u'/') && !projet.contains(u'\\') && !projet.contains(QChar(0));
}

} // namespace vel
