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

namespace {

// A path of the Configuration directory made in one string: the loaders
// make one for each of their files at every loading.
QString chemin(const QString &programme, QStringView projet, QStringView genre, QStringView numero)
{
    const QStringView configuration = u"/Configuration/";
    const QStringView ini = u".ini";
    QString r;
    r.reserve(programme.size() + configuration.size() + projet.size() + genre.size() + numero.size() + ini.size());
    r.append(programme).append(configuration).append(projet).append(genre).append(numero).append(ini);
    return QDir::toNativeSeparators(r);
}

} // namespace

QString FichiersProjet::dansConfiguration(const QString &nom) const
{
    return QDir::toNativeSeparators(programme_ + QStringLiteral("/Configuration/") + nom);
}

QString FichiersProjet::general() const { return dansConfiguration(QStringLiteral("Velmora.ini")); }

QString FichiersProjet::table(const QString &projet) const { return chemin(programme_, projet, u" Table", {}); }

QString FichiersProjet::robot(const QString &projet, int n) const
{
    return chemin(programme_, projet, u" Robot", QString::number(n));
}

QString FichiersProjet::trajet(const QString &projet, int n) const
{
    return chemin(programme_, projet, u" Trajet", QString::number(n));
}

bool FichiersProjet::nomAcceptable(const QString &projet)
{
    if (projet == QLatin1String(".") || projet == QLatin1String(".."))
        return false;
    return !projet.contains(u'/') && !projet.contains(u'\\') && !projet.contains(QChar(0));
}

} // namespace vel
