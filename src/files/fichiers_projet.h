#pragma once
// Where a project's files live: the "Configuration" directory beside the
// program, and the names of the settings, table, robot and trajectory files.

#include "files/systeme_fichiers.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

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
    /// Why the name cannot be a project's, to follow " : "; empty when it
    /// can: it reaches no path outside Configuration and reads back from
    /// Velmora.ini as it is written there (no "#", no line break, only
    /// characters of Windows-1252, no space at either end).
    static QString raisonNomRefuse(const QString &projet);

    /// The project a file's name stands for with that ending (" Table.ini",
    /// " Robot3.ini"): the part before its first occurrence, letter case
    /// ignored, without the spaces at both ends; nothing without it.
    static std::optional<QString> projetDuNom(const QString &nomFichier, QStringView fin);

    /// The project's files as they lie in Configuration: the exact name when
    /// something is there, otherwise the file whose name stands for this
    /// project, whatever the letter case of its ending and the spaces around
    /// the name (the one the project list was made from); the exact path
    /// when there is none. Several lookups in a row (a new project's
    /// nineteen files of one project) may share one listing of
    /// Configuration: the first that needs it fills `noms`. A file written in between never ends
    /// as another of the project's files does, so it changes no answer.
    using Noms = std::optional<QStringList>;
    /// `present`, when given, tells whether something exists at the path
    /// returned.
    QString tableTrouvee(SystemeFichiers &fs, const QString &projet, Noms *noms = nullptr,
                         bool *present = nullptr) const;
    QString robotTrouve(SystemeFichiers &fs, const QString &projet, int n, Noms *noms = nullptr,
                        bool *present = nullptr) const;
    QString trajetTrouve(SystemeFichiers &fs, const QString &projet, int n, Noms *noms = nullptr,
                         bool *present = nullptr) const;

private:
    QString dansConfiguration(const QString &nom) const;
    QString trouver(SystemeFichiers &fs, const QString &exact, const QString &projet, const QString &fin,
                    Noms *noms, bool *present) const;
    /// The numbered file's path, kept for the last project asked for: the
    /// loaders ask for the nine of one project at every loading.
    QString numerote(std::array<QString, 10> &faits, const QString &projet, QStringView genre, int n) const;
    QString programme_;
    QString configuration_;
    QString general_;   // asked for at every reading of the settings
    mutable QString dernierProjet_;
    mutable std::array<QString, 10> robots_, trajets_;
};

/// "Le nom « X » ne peut pas servir de nom de projet : " and why; empty
/// for a name that can.
QString messageNomProjetRefuse(const QString &projet);

} // namespace vel
