#pragma once
// The file system as the program uses it: text files read line by line and
// written whole with an atomic replace, appends, copies, deletions,
// listings and work files. Every reader and writer takes one of these, so
// that tests and fuzzing run in memory and a failing disk can be played.

#include "files/echec_ecriture.h"
#include "files/ecriture_fichier.h"
#include "files/lecteur_lignes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace vel {

class SystemeFichiers {
public:
    virtual ~SystemeFichiers() = default;

    /// Why the last write, append or copy that failed did so.
    virtual EchecEcriture dernierEchec() const { return echec_; }

    /// A reader of the file, or nullptr when it is missing or is not a
    /// regular file.
    virtual std::unique_ptr<LecteurLignes> ouvrirLecture(const QString &chemin) = 0;
    /// Replaces the file with these lines, each followed by CR LF, in
    /// Windows-1252. True only when every write, the flush and the rename
    /// succeeded; otherwise the old file is untouched and nothing new is
    /// left behind. A path holding anything but a regular file (a link, a
    /// FIFO, a device, a directory) is never written through nor replaced,
    /// nor is a file that the user may not write.
    virtual bool ecrireLignes(const QString &chemin, const QStringList &lignes);
    /// The same with the lines' bytes already made (octetsLignes), through
    /// ouvrirEcriture.
    bool ecrireOctets(const QString &chemin, const QByteArray &octets);
    /// Adds lines at the end of the file, creating it when missing. On
    /// failure the file is cut back to its former length.
    virtual bool ajouterLignes(const QString &chemin, const QStringList &lignes) = 0;
    /// True when something exists at that exact path (a file, a link, a
    /// directory...).
    virtual bool existe(const QString &chemin) = 0;
    /// True when the path is a regular file (not through a link).
    virtual bool estFichier(const QString &chemin) = 0;
    /// True when both paths name the same file once links and "." or ".."
    /// are resolved; a missing file is resolved through its directory.
    virtual bool memeFichier(const QString &a, const QString &b) = 0;
    /// Copies a regular file to a destination that does not exist yet.
    virtual bool copier(const QString &source, const QString &destination) = 0;
    virtual bool supprimer(const QString &chemin) = 0;
    virtual bool creerRepertoire(const QString &chemin) = 0;
    /// Names of the files of the directory that a reader opens (regular
    /// files and links to one, names starting with a dot included)
    /// matching a wildcard pattern ("* Table.ini"), letter case ignored;
    /// "*.*" matches every name, as on the users' other systems.
    virtual QStringList lister(const QString &repertoire, const QString &motif) = 0;
    /// Creates an empty work file of our own in the directory, whose name
    /// cannot collide with a user's file; its path, or empty on failure.
    virtual QString creerFichierTemporaire(const QString &repertoire) = 0;

    /// Why a replace of that path would be refused before anything is
    /// written: an entry that is not a regular file, a file or a directory
    /// the user may not write, a missing directory; Genre::Aucun when it
    /// would be tried. For checks made before an operation writes anything.
    virtual EchecEcriture refusRemplacement(const QString &chemin)
    {
        (void)chemin;
        return {};
    }
    /// Starts an atomic replace of the file; nullptr when the path holds
    /// something else than a regular file, the user may not write that
    /// file, or no work file can be made. Our stale work files are first
    /// removed from the directory.
    virtual std::unique_ptr<EcritureFichier> ouvrirEcriture(const QString &chemin) = 0;
    /// Removes the work files that a program of ours, no longer running,
    /// left in the directory (killed between a write and its rename).
    virtual void nettoyerTemporaires(const QString &repertoire) = 0;

    /// Every line of the file, or nothing when it cannot be read whole.
    std::optional<QStringList> lireLignes(const QString &chemin);

protected:
    /// The pattern that `lister` matches: "*.*" names every file, dotless
    /// ones too, as the users' other systems read it.
    static QString motifLu(const QString &motif);
    void noterEchec(EchecEcriture::Genre genre, const QString &chemin, const QString &detail = {});
    EchecEcriture echec_;
};

/// The bytes of the lines as they are written: Windows-1252, CR LF ends.
QByteArray octetsLignes(const QStringList &lignes);

/// Work files of ours are named "~velmora-PID-XXXXXX.tmp": the process id
/// tells a stale one from one that a running program is writing.
QString nomTemporaire(qint64 pid, const QString &hasard);
/// The process id in such a name, or nothing when it is not one of ours.
std::optional<qint64> pidTemporaire(const QString &nom);

} // namespace vel
