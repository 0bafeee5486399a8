#pragma once
// The file system as the program uses it: text files read line by line and
// written whole with an atomic replace, appends, copies, deletions,
// listings and work files. Every reader and writer takes one of these, so
// that tests and fuzzing run in memory and a failing disk can be played.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace vel {

/// Bounds on what a reader accepts, far above anything a team writes: a
/// longer line or a bigger file is an error, like a bad line.
struct BornesLecture {
    qsizetype octetsParLigne = qsizetype(1) << 20;   // 1 MiB
    qsizetype octetsParFichier = qsizetype(64) << 20; // 64 MiB
};

/// Reads a text file one line at a time (CR LF, LF or CR ends).
class LecteurLignes {
public:
    virtual ~LecteurLignes() = default;
    /// The next line, without its end; false at the end of the file or on
    /// an error (then enErreur() is true).
    virtual bool lireLigne(QString &ligne) = 0;
    /// A read error, or a line or a file beyond the bounds we accept.
    virtual bool enErreur() const = 0;
    /// Why, in French, naming the bound that was passed; empty when no
    /// reason is known.
    virtual QString raisonErreur() const { return {}; }
    /// How the line last read ended in the file: "\r\n", "\n", "\r", or
    /// nothing for a last line without an end. With the Windows-1252 bytes
    /// of each line, the file's own bytes.
    virtual QByteArray finDeLigne() const { return QByteArrayLiteral("\r\n"); }
};

/// One atomic replace under way: the bytes go to a work file beside the
/// target, which only `remplacer` puts in place. Destroyed before that, it
/// removes its work file and the target stays as it was.
class EcritureFichier {
public:
    virtual ~EcritureFichier() = default;
    /// Writes every byte or fails.
    virtual bool ecrire(const QByteArray &octets) = 0;
    /// Puts everything written on the disk (flush and sync).
    virtual bool vider() = 0;
    /// Renames the work file over the target.
    virtual bool remplacer() = 0;
};

/// Why a write, an append or a copy did not happen, and where.
struct EchecEcriture {
    enum class Genre {
        Aucun,
        Lien,                   // a symbolic link stands at the path
        Repertoire,             // a directory stands at the path
        PasUnFichier,           // a FIFO, a device or a socket
        PermissionFichier,      // the file may not be written by this user
        PermissionRepertoire,   // nothing may be created in its directory
        RepertoireAbsent,
        DisquePlein,
        Autre,
    };
    Genre genre = Genre::Aucun;
    QString chemin;    // the entry at fault: the file or its directory
    QString detail;    // the system's own words, for Autre
};

/// The reason of a failed write in French, with the path, to follow a
/// message's " : ".
QString raisonEchec(const EchecEcriture &echec);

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

/// The real file system of the machine.
SystemeFichiers &systemeFichiersReel();

enum class LectureOctets { Lu, Absent, PasFichier, TropGrand, Erreur };
/// Reads a whole file of the real file system that is not made of text
/// lines (the help and its images): only a regular file (never waiting on
/// a FIFO or a device), of at most `borne` bytes. `octets` is empty unless
/// it was read whole.
LectureOctets lireOctetsFichier(const QString &chemin, qint64 borne, QByteArray &octets);

/// A file system held in memory, for tests and fuzzing: regular files,
/// directories and other entries standing for links, FIFOs or devices
/// (never read, written through nor replaced, as on the real one).
class SystemeFichiersMemoire : public SystemeFichiers {
public:
    explicit SystemeFichiersMemoire(BornesLecture bornes = {}) : bornes_(bornes) {}

    /// Sets a file's bytes, creating its directories.
    void poserFichier(const QString &chemin, const QByteArray &octets);
    /// Puts an entry that is neither a file nor a directory at the path.
    void poserSpecial(const QString &chemin);
    /// Puts a symbolic link to `cible` at the path: read through, never
    /// written through.
    void poserLien(const QString &chemin, const QString &cible);
    /// Makes a file (or a directory, for the files created in it) one that
    /// the user may not write.
    void poserLectureSeule(const QString &chemin);
    /// The bytes of a regular file, or nothing.
    std::optional<QByteArray> octets(const QString &chemin) const;
    /// Every path held, sorted.
    QStringList chemins() const;

    std::unique_ptr<LecteurLignes> ouvrirLecture(const QString &chemin) override;
    bool ajouterLignes(const QString &chemin, const QStringList &lignes) override;
    bool existe(const QString &chemin) override;
    bool estFichier(const QString &chemin) override;
    /// Its entries stand for links without a target: only the spelling of
    /// the paths is resolved.
    bool memeFichier(const QString &a, const QString &b) override;
    bool copier(const QString &source, const QString &destination) override;
    bool supprimer(const QString &chemin) override;
    bool creerRepertoire(const QString &chemin) override;
    QStringList lister(const QString &repertoire, const QString &motif) override;
    QString creerFichierTemporaire(const QString &repertoire) override;
    EchecEcriture refusRemplacement(const QString &chemin) override;
    std::unique_ptr<EcritureFichier> ouvrirEcriture(const QString &chemin) override;
    void nettoyerTemporaires(const QString &repertoire) override;

private:
    enum class Genre { Fichier, Repertoire, Special, Lien };
    struct Entree {
        Genre genre = Genre::Fichier;
        QByteArray octets;   // a link's target, for a link
        bool lectureSeule = false;
    };
    friend class EcritureMemoire;
    static QString cle(const QString &chemin);
    static QString parent(const QString &cle);
    const Entree *trouver(const QString &chemin) const;
    /// The entry, through links.
    const Entree *suivre(const QString &chemin) const;
    /// Refuses (and notes why) a replace of the entry at that key.
    bool remplacable(const QString &cle);
    bool repertoireExiste(const QString &cle) const;

    BornesLecture bornes_;
    QHash<QString, Entree> entrees_;
    int prochainTemporaire_ = 0;
};

/// Another file system whose writes fail on demand: a write, append, copy
/// or temporary file whose path makes `panne` return true fails and
/// changes nothing. `etape` chooses where an atomic replace fails: at
/// its start, at its last byte (everything before it written), at the
/// flush, or at the rename; `raison` what the failure reports. For tests
/// of a failing disk.
class SystemeFichiersEnPanne : public SystemeFichiers {
public:
    enum class Etape { Ouverture, DernierOctet, Vidage, Renommage };

    explicit SystemeFichiersEnPanne(SystemeFichiers &base) : base_(base) {}
    std::function<bool(const QString &chemin)> panne;
    Etape etape = Etape::Ouverture;
    EchecEcriture::Genre raison = EchecEcriture::Genre::DisquePlein;
    /// Failures played so far.
    int pannes = 0;

    EchecEcriture dernierEchec() const override { return propre_ ? echec_ : base_.dernierEchec(); }

    std::unique_ptr<LecteurLignes> ouvrirLecture(const QString &c) override { return base_.ouvrirLecture(c); }
    bool ajouterLignes(const QString &c, const QStringList &l) override
    {
        return !enPanne(c) && base_.ajouterLignes(c, l);
    }
    /// Notes a failure played on that path.
    void noterPanne(const QString &c);
    bool existe(const QString &c) override { return base_.existe(c); }
    bool estFichier(const QString &c) override { return base_.estFichier(c); }
    bool memeFichier(const QString &a, const QString &b) override { return base_.memeFichier(a, b); }
    bool copier(const QString &s, const QString &d) override { return !enPanne(d) && base_.copier(s, d); }
    bool supprimer(const QString &c) override { return base_.supprimer(c); }
    bool creerRepertoire(const QString &c) override { return base_.creerRepertoire(c); }
    QStringList lister(const QString &r, const QString &m) override { return base_.lister(r, m); }
    QString creerFichierTemporaire(const QString &r) override
    {
        return enPanne(r) ? QString() : base_.creerFichierTemporaire(r);
    }
    EchecEcriture refusRemplacement(const QString &c) override { return base_.refusRemplacement(c); }
    std::unique_ptr<EcritureFichier> ouvrirEcriture(const QString &c) override;
    void nettoyerTemporaires(const QString &r) override { base_.nettoyerTemporaires(r); }

private:
    bool enPanne(const QString &c);
    SystemeFichiers &base_;
    bool propre_ = false;   // the last failure was one of ours
};

} // namespace vel
