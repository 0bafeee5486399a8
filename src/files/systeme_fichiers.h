#pragma once
// The file system as the program uses it: text files read line by line and
// written whole with an atomic replace, appends, copies, deletions,
// listings and work files. Every reader and writer takes one of these, so
// that tests and fuzzing run in memory and a failing disk can be played.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace vel {

/// Reads a text file one line at a time (CR LF, LF or CR ends).
class LecteurLignes {
public:
    virtual ~LecteurLignes() = default;
    /// The next line, without its end; false at the end of the file or on
    /// an error (then enErreur() is true).
    virtual bool lireLigne(QString &ligne) = 0;
    /// A read error, or a line or a file beyond the bounds we accept.
    virtual bool enErreur() const = 0;
};

class SystemeFichiers {
public:
    virtual ~SystemeFichiers() = default;

    /// A reader of the file, or nullptr when it is missing or is not a
    /// regular file.
    virtual std::unique_ptr<LecteurLignes> ouvrirLecture(const QString &chemin) = 0;
    /// Replaces the file with these lines, each followed by CR LF, in
    /// Windows-1252. True only when every write, the flush and the rename
    /// succeeded; otherwise the old file is untouched and nothing new is
    /// left behind.
    virtual bool ecrireLignes(const QString &chemin, const QStringList &lignes) = 0;
    /// Adds lines at the end of the file, creating it when missing.
    virtual bool ajouterLignes(const QString &chemin, const QStringList &lignes) = 0;
    /// True when something exists at that exact path (a file, a link, a
    /// directory...).
    virtual bool existe(const QString &chemin) = 0;
    /// True when the path is a regular file (not through a link).
    virtual bool estFichier(const QString &chemin) = 0;
    virtual bool copier(const QString &source, const QString &destination) = 0;
    virtual bool supprimer(const QString &chemin) = 0;
    virtual bool creerRepertoire(const QString &chemin) = 0;
    /// Names of the regular files of the directory matching a wildcard
    /// pattern ("* Table.ini"), letter case ignored.
    virtual QStringList lister(const QString &repertoire, const QString &motif) = 0;
    /// Creates an empty work file of our own in the directory, whose name
    /// cannot collide with a user's file; its path, or empty on failure.
    virtual QString creerFichierTemporaire(const QString &repertoire) = 0;

    /// Every line of the file, or nothing when it cannot be read whole.
    std::optional<QStringList> lireLignes(const QString &chemin);
};

/// The real file system of the machine.
SystemeFichiers &systemeFichiersReel();

/// Another file system whose writes fail on demand: a write, append, copy
/// or temporary file whose path makes `panne` return true fails and
/// changes nothing. For tests of a failing disk.
class SystemeFichiersEnPanne : public SystemeFichiers {
public:
    explicit SystemeFichiersEnPanne(SystemeFichiers &base) : base_(base) {}
    std::function<bool(const QString &chemin)> panne;

    std::unique_ptr<LecteurLignes> ouvrirLecture(const QString &c) override { return base_.ouvrirLecture(c); }
    bool ecrireLignes(const QString &c, const QStringList &l) override { return !enPanne(c) && base_.ecrireLignes(c, l); }
    bool ajouterLignes(const QString &c, const QStringList &l) override { return !enPanne(c) && base_.ajouterLignes(c, l); }
    bool existe(const QString &c) override { return base_.existe(c); }
    bool estFichier(const QString &c) override { return base_.estFichier(c); }
    bool copier(const QString &s, const QString &d) override { return !enPanne(d) && base_.copier(s, d); }
    bool supprimer(const QString &c) override { return base_.supprimer(c); }
    bool creerRepertoire(const QString &c) override { return base_.creerRepertoire(c); }
    QStringList lister(const QString &r, const QString &m) override { return base_.lister(r, m); }
    QString creerFichierTemporaire(const QString &r) override
    {
        return enPanne(r) ? QString() : base_.creerFichierTemporaire(r);
    }

private:
    bool enPanne(const QString &c) const { return panne && panne(c); }
    SystemeFichiers &base_;
};

} // namespace vel
