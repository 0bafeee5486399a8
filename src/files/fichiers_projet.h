#pragma once
// Where a project's files live: the "Configuration" directory beside the
// program, and the names of the settings, table, robot and trajectory files.

#include <QString>

namespace vel {

class FichiersProjet {
public:
    explicit FichiersProjet(QString repertoireProgramme);

    QString repertoireProgramme() const { return programme_; }
    QString repertoireConfiguration() const;
    QString general() const;
    QString table(const QString &projet) const;
    QString robot(const QString &projet, int n) const;
    QString trajet(const QString &projet, int n) const;

    /// A project name becomes part of file paths: one holding a path
    /// separator, or "." or "..", could reach outside the directory.
    static bool nomAcceptable(const QString &projet);

private:
    QString dansConfiguration(const QString &nom) const;
    QString programme_;
};

} // namespace vel
