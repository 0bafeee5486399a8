/*
 * Provides file operations through POSIX calls and records failures in echec_. ouvrirEcriture
 * never opens the target itself: it checks that the target may be replaced, then hands a work file
 * in the same directory to an EcritureReelle, and copier follows the order ecrire, vider,
 * remplacer. ajouterLignes writes in place instead and rolls back a failed append. Work file names
 * are built from the process number, which lets nettoyerTemporaires spare the files of running
 * processes.
 */
#include "files/systeme_fichiers_reel.h"

#include "files/ecriture_reelle.h"
#include "files/lecteur_reel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vel {

using namespace posix;

namespace {

QString hasard6()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString r;
    for (int i = 0; i < 6; ++i)
        r += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]);
    return r;
}

/// Creates a work file of ours in the directory: its descriptor and path.
int creerTemporaire(const QString &repertoire, mode_t mode, QByteArray &chemin)
{
    // O_EXCL refuses a name already taken with EEXIST, the one error worth another draw; any other
    // returns at once with errno kept for the caller.
    for (int essai = 0; essai < 16; ++essai) {
        chemin = natif(QDir(repertoire).filePath(nomTemporaire(::getpid(), hasard6())));
        const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

/// The path once links and "." or ".." are resolved; a missing file is
/// resolved through its directory.
QString cheminResolu(const QString &chemin)
{
    const QFileInfo fi(chemin);
    if (fi.exists()) {
        const QString c = fi.canonicalFilePath();
        if (!c.isEmpty())
            return c;
    }
    // For a missing /a/lien/x.txt where lien points to /b, the result is /b/x.txt, so a file not
    // yet created still compares equal through either path.
    const QString dossier = QFileInfo(fi.absolutePath()).canonicalFilePath();
    if (!dossier.isEmpty())
        return QDir(dossier).filePath(fi.fileName());
    return QDir::cleanPath(fi.absoluteFilePath());
}

} // namespace

NoterEchec SystemeFichiersReel::noteur()
{
    // The callback captures this, so the object must outlive whatever holds the callback.
    return [this](EchecEcriture::Genre g, const QString &c, const QString &d) { noterEchec(g, c, d); };
}

std::unique_ptr<LecteurLignes> SystemeFichiersReel::ouvrirLecture(const QString &chemin)
{
    const int fd = ouvrirFichierRegulier(natif(chemin));
    if (fd < 0)
        return nullptr;
    return std::make_unique<LecteurReel>(fd, BornesLecture{});
}

EchecEcriture SystemeFichiersReel::refusRemplacement(const QString &chemin)
{
    // The checks below report through echec_, so its value is set aside and put back: asking
    // leaves the last recorded failure as it was.
    const EchecEcriture avant = echec_;
    echec_ = {};
    const QByteArray cible = natif(chemin);
    struct stat st;
    if (::lstat(cible.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            noterEchec(genreNonFichier(st.st_mode), chemin);
        // A rename needs only the directory's permission: a file the
        // user may not write is not replaced either.
        else if (::faccessat(AT_FDCWD, cible.constData(), W_OK, AT_EACCESS) != 0)
            noterErrno(noteur(), errno, chemin, false);
    } else if (errno != ENOENT) {
        // A missing target is no refusal by itself, but its directory must then allow both writing
        // and searching, which creating a name there needs.
        noterErrno(noteur(), errno, chemin, true);
    } else if (::faccessat(AT_FDCWD, natif(repertoireDe(chemin)).constData(), W_OK | X_OK, AT_EACCESS) != 0) {
        noterErrno(noteur(), errno, chemin, true);
    }
    const EchecEcriture r = echec_;
    echec_ = avant;
    return r;
}

std::unique_ptr<EcritureFichier> SystemeFichiersReel::ouvrirEcriture(const QString &chemin)
{
    echec_ = refusRemplacement(chemin);
    if (echec_.genre != EchecEcriture::Genre::Aucun)
        return nullptr;
    const QByteArray cible = natif(chemin);
    struct stat st;
    mode_t mode = 0666;
    bool existant = false;
    if (::lstat(cible.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            noterEchec(EchecEcriture::Genre::Autre, chemin);
            return nullptr;
        }
        mode = st.st_mode & 07777;
        existant = true;
    }
    const QString dossier = repertoireDe(chemin);
    nettoyerTemporaires(dossier);
    QByteArray temporaire;
    // The umask clears bits of the mode given to open but not of fchmod's: replacing a 0664 file
    // under umask 022, open alone would yield 0644. Until fchmod runs, 0600 keeps the work file to
    // its owner. A new target gets 0666 less the umask.
    const int fd = creerTemporaire(dossier, existant ? 0600 : mode, temporaire);
    if (fd < 0) {
        noterErrno(noteur(), errno, chemin, true);
        return nullptr;
    }
    // The new file keeps the permissions of the one it replaces.
    if (existant)
        ::fchmod(fd, mode);
    return std::make_unique<EcritureReelle>(cible, temporaire, fd, noteur());
}

bool SystemeFichiersReel::ajouterLignes(const QString &chemin, const QStringList &lignes)
{
    echec_ = {};
    const QByteArray c = natif(chemin);
    const mode_t g = genre(c);
    if (g != 0 && !S_ISREG(g)) {
        noterEchec(genreNonFichier(g), chemin);
        return false;
    }
    // O_NOFOLLOW and O_NONBLOCK cover a path that changed since genre looked: a link makes the
    // open fail, and a FIFO without a reader gives an error instead of blocking.
    const int fd = ::open(c.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        noterErrno(noteur(), errno, chemin, g == 0);
        return false;
    }
    // st_size is the length before the append. If 30 bytes reach a 120-byte file and the write
    // then fails, ftruncate cuts it from 150 back to 120.
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    const QByteArray octets = octetsLignes(lignes);
    bool ok = ecrireTout(fd, octets.constData(), octets.size()) && ::fsync(fd) == 0;
    if (!ok) {
        noterErrno(noteur(), errno ? errno : ENOSPC, chemin, false);
        // No partial line stays behind, and no file we created.
        if (g == 0)
            ::unlink(c.constData());
        else if (::ftruncate(fd, st.st_size) == 0)
            ::fsync(fd);
    }
    // close stands first so that the descriptor is released even when ok is already false.
    ok = ::close(fd) == 0 && ok;
    return ok;
}

bool SystemeFichiersReel::existe(const QString &chemin) { return genre(natif(chemin)) != 0; }

bool SystemeFichiersReel::estFichier(const QString &chemin) { return S_ISREG(genre(natif(chemin))); }

bool SystemeFichiersReel::memeFichier(const QString &a, const QString &b) { return cheminResolu(a) == cheminResolu(b); }

bool SystemeFichiersReel::copier(const QString &source, const QString &destination)
{
    echec_ = {};
    if (existe(destination)) {
        noterEchec(EchecEcriture::Genre::Autre, destination, QStringLiteral("il existe déjà"));
        return false;
    }
    const int fd = ouvrirFichierRegulier(natif(source));
    if (fd < 0)
        return false;
    auto ecriture = ouvrirEcriture(destination);
    bool ok = ecriture != nullptr;
    QByteArray tampon(64 * 1024, Qt::Uninitialized);
    while (ok) {
        const ssize_t n = ::read(fd, tampon.data(), static_cast<size_t>(tampon.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // fromRawData shares tampon without copying, so ecrire must be done with the bytes before
        // the next read overwrites them.
        ok = ecriture->ecrire(QByteArray::fromRawData(tampon.constData(), n));
    }
    ::close(fd);
    return ok && ecriture->vider() && ecriture->remplacer();
}

bool SystemeFichiersReel::supprimer(const QString &chemin)
{
    const QByteArray c = natif(chemin);
    const mode_t g = genre(c);
    return g != 0 && !S_ISDIR(g) && ::unlink(c.constData()) == 0;
}

bool SystemeFichiersReel::creerRepertoire(const QString &chemin) { return QDir().mkpath(chemin); }

QStringList SystemeFichiersReel::lister(const QString &repertoire, const QString &motif)
{
    // What the readers open: regular files and links to one (Qt's own
    // filter lets a link to a FIFO through).
    QDir d(repertoire);
    d.setNameFilters({motifLu(motif)});
    d.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList noms = d.entryList();
    // stat follows links, so a link is judged by its target; one whose target is missing fails the
    // call and is dropped.
    noms.removeIf([&](const QString &nom) {
        struct stat st;
        return ::stat(natif(d.filePath(nom)).constData(), &st) != 0 || !S_ISREG(st.st_mode);
    });
    return noms;
}

QString SystemeFichiersReel::creerFichierTemporaire(const QString &repertoire)
{
    QByteArray chemin;
    const int fd = creerTemporaire(repertoire, 0666, chemin);
    if (fd < 0)
        return {};
    ::close(fd);
    return QFile::decodeName(chemin);
}

void SystemeFichiersReel::nettoyerTemporaires(const QString &repertoire)
{
    QDir d(repertoire);
    // Names are picked by pidTemporaire: a name filter would build a
    // regular expression.
    const QStringList noms = d.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &nom : noms) {
        const auto pid = pidTemporaire(nom);
        if (!pid || *pid == ::getpid())
            continue;
        // A process that still runs may be writing it.
        if (*pid > 0 && *pid <= 0x7fffffff && (::kill(static_cast<pid_t>(*pid), 0) == 0 || errno != ESRCH))
            continue;
        // Reached when signal 0, which only tests for the process, failed with ESRCH, or when the
        // number cannot be a process, such as 0 or 3000000000. EPERM means the process exists
        // under another user, so its file stays.
        const QByteArray c = natif(d.filePath(nom));
        if (S_ISREG(genre(c)))
            ::unlink(c.constData());
    }
}

SystemeFichiers &systemeFichiersReel()
{
    // Built on the first call and shared by every caller, echec_ included.
    static SystemeFichiersReel reel;
    return reel;
}

} // namespace vel
