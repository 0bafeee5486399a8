#include "files/systeme_fichiers.h"

#include "files/fichier_texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vel {

std::optional<QStringList> SystemeFichiers::lireLignes(const QString &chemin)
{
    auto lecteur = ouvrirLecture(chemin);
    if (!lecteur)
        return std::nullopt;
    QStringList lignes;
    QString ligne;
    while (lecteur->lireLigne(ligne))
        lignes.append(ligne);
    if (lecteur->enErreur())
        return std::nullopt;
    return lignes;
}

void SystemeFichiers::noterEchec(EchecEcriture::Genre genre, const QString &chemin, const QString &detail)
{
    echec_ = EchecEcriture{genre, QDir::toNativeSeparators(chemin), detail};
}

QString raisonEchec(const EchecEcriture &e)
{
    using G = EchecEcriture::Genre;
    const QString c = QStringLiteral("« ") + e.chemin + QStringLiteral(" »");
    switch (e.genre) {
    case G::Lien:
        return c + QStringLiteral(" est un lien symbolique, et aucun fichier n'est écrit à travers un lien");
    case G::Repertoire:
        return c + QStringLiteral(" est un répertoire");
    case G::PasUnFichier:
        return c + QStringLiteral(" n'est pas un fichier ordinaire (tube, périphérique ou socket)");
    case G::PermissionFichier:
        return QStringLiteral("vous n'avez pas le droit d'écrire le fichier ") + c
            + QStringLiteral(" (il est en lecture seule)");
    case G::PermissionRepertoire:
        return QStringLiteral("vous n'avez pas le droit d'écrire dans le répertoire ") + c;
    case G::RepertoireAbsent:
        return QStringLiteral("le répertoire ") + c + QStringLiteral(" n'existe pas");
    case G::DisquePlein:
        return QStringLiteral("le disque qui contient ") + c + QStringLiteral(" est plein");
    case G::Aucun:
    case G::Autre:
        break;
    }
    return QStringLiteral("le système a refusé d'écrire ") + c
        + (e.detail.isEmpty() ? QString() : QStringLiteral(" (") + e.detail + QStringLiteral(")"));
}

bool SystemeFichiers::ecrireLignes(const QString &chemin, const QStringList &lignes)
{
    auto ecriture = ouvrirEcriture(chemin);
    return ecriture && ecriture->ecrire(octetsLignes(lignes)) && ecriture->vider() && ecriture->remplacer();
}

QByteArray octetsLignes(const QStringList &lignes)
{
    // One byte per UTF-16 unit: the whole is sized once, and a line of
    // Latin-1 alone (nearly every one) is copied by Qt's own encoder,
    // without a conversion of its own.
    qsizetype taille = 0;
    for (const QString &l : lignes)
        taille += l.size() + 2;
    QByteArray r(taille, Qt::Uninitialized);
    QStringEncoder latin1(QStringConverter::Latin1);
    char *p = r.data();
    for (const QString &l : lignes) {
        if (QtPrivate::isLatin1(l)) {
            p = latin1.appendToBuffer(p, l);
        } else {
            const QByteArray o = versWindows1252(l);
            std::memcpy(p, o.constData(), static_cast<size_t>(o.size()));
            p += o.size();
        }
        *p++ = '\r';
        *p++ = '\n';
    }
    return r;
}

QString nomTemporaire(qint64 pid, const QString &hasard)
{
    return QStringLiteral("~velmora-%1-%2.tmp").arg(pid).arg(hasard);
}

std::optional<qint64> pidTemporaire(const QString &nom)
{
    static const QRegularExpression motif(QStringLiteral("^~velmora-([0-9]{1,18})-[A-Za-z0-9]{6}\\.tmp$"));
    const auto m = motif.match(nom);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLongLong();
}

namespace {

/// "*.*" names every file, dotless ones too, as the users' other systems read it.
QString motifLu(const QString &motif)
{
    const QString m = motif.trimmed();
    return m == QLatin1String("*.*") ? QStringLiteral("*") : m;
}

QString hasard6()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString r;
    for (int i = 0; i < 6; ++i)
        r += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]);
    return r;
}

/// Cuts bytes into lines, one at a time, from a source read in pieces;
/// only the line under way is held. Beyond a bound it stops in error.
class LecteurDecoupe : public LecteurLignes {
public:
    explicit LecteurDecoupe(BornesLecture bornes) : bornes_(bornes) {}

    bool lireLigne(QString &ligne) override
    {
        if (fin_ || erreur_)
            return false;
        courante_.clear();
        for (;;) {
            if (pos_ == taille_ && !remplir()) {
                if (erreur_ || courante_.isEmpty())
                    return false;
                depuisWindows1252(courante_, ligne);
                fin_ligne_ = FinLigne::Aucune;
                ++lignes_;
                return true;
            }
            const char *debut = morceau_ + pos_;
            const char *finMorceau = morceau_ + taille_;
            const char *p = morceau_ + finDeLigne();
            if (!ajouter(debut, p - debut))
                return false;
            pos_ = p - morceau_;
            if (p == finMorceau)
                continue;
            ++pos_;
            fin_ligne_ = *p == '\n' ? FinLigne::LF : FinLigne::CR;
            if (*p == '\r') {
                if (pos_ < taille_) {
                    if (morceau_[pos_] == '\n') {
                        ++pos_;
                        fin_ligne_ = FinLigne::CRLF;
                    }
                } else {
                    sauterLF_ = true;
                }
            }
            depuisWindows1252(courante_, ligne);
            ++lignes_;
            return true;
        }
    }
    bool enErreur() const override { return erreur_; }
    QString raisonErreur() const override
    {
        auto taille = [](qsizetype octets) {
            return octets % (1 << 20) == 0 ? QString::number(octets >> 20) + QStringLiteral(" Mio")
                                           : QString::number(octets) + QStringLiteral(" octets");
        };
        if (ligneTropLongue_)
            return QStringLiteral("la ligne %1 dépasse %2, la plus longue ligne qui soit lue")
                .arg(lignes_ + 1)
                .arg(taille(bornes_.octetsParLigne));
        if (depasse_)
            return QStringLiteral("le fichier dépasse %1, la plus grande taille de fichier qui soit lue")
                .arg(taille(bornes_.octetsParFichier));
        return erreur_ ? QStringLiteral("la lecture a échoué") : QString();
    }
    QByteArray finDeLigne() const override
    {
        switch (fin_ligne_) {
        case FinLigne::CRLF: return QByteArrayLiteral("\r\n");
        case FinLigne::LF: return QByteArrayLiteral("\n");
        case FinLigne::CR: return QByteArrayLiteral("\r");
        case FinLigne::Aucune: break;
        }
        return {};
    }

protected:
    /// The next piece of the source: its length, 0 at its end, -1 on an
    /// error. The bytes stay valid until the next call.
    virtual qint64 lireMorceau(const char *&octets) = 0;

private:
    bool remplir()
    {
        if (depasse_) {
            erreur_ = true;
            return false;
        }
        qint64 n = lireMorceau(morceau_);
        if (n <= 0) {
            fin_ = true;
            erreur_ = n < 0;
            return false;
        }
        // The lines that end within the bound are read; the one that
        // crosses it fails.
        if (total_ + n > bornes_.octetsParFichier) {
            n = bornes_.octetsParFichier - total_;
            depasse_ = true;
            if (n == 0) {
                erreur_ = true;
                return false;
            }
        }
        total_ += n;
        taille_ = n;
        pos_ = 0;
        lf_ = cr_ = -1;
        if (sauterLF_) {
            sauterLF_ = false;
            if (morceau_[0] == '\n')
                pos_ = 1;
            if (pos_ == taille_)
                return remplir();
        }
        return true;
    }
    /// Where the next CR or LF of the piece lies (its size when none).
    /// Each one is searched for once, by the C library: a loop of ours over
    /// every byte costs much more when instrumented, and a piece cut by CR
    /// alone is still searched for LF only once.
    qsizetype finDeLigne()
    {
        const auto chercher = [this](char c) {
            const void *t = std::memchr(morceau_ + pos_, c, static_cast<size_t>(taille_ - pos_));
            return t ? static_cast<const char *>(t) - morceau_ : taille_;
        };
        if (lf_ < pos_)
            lf_ = chercher('\n');
        if (cr_ < pos_)
            cr_ = chercher('\r');
        return std::min(lf_, cr_);
    }
    bool ajouter(const char *octets, qsizetype n)
    {
        if (courante_.size() + n > bornes_.octetsParLigne) {
            erreur_ = ligneTropLongue_ = true;
            return false;
        }
        if (courante_.isEmpty() && pos_ + n < taille_) {
            // A whole line within the piece: no copy but the conversion.
            courante_ = QByteArray::fromRawData(octets, n);
            return true;
        }
        courante_.append(octets, n);
        return true;
    }

    BornesLecture bornes_;
    const char *morceau_ = nullptr;
    qsizetype pos_ = 0;
    qsizetype taille_ = 0;
    qsizetype lf_ = -1, cr_ = -1;   // in the piece; -1: not searched yet
    qint64 total_ = 0;
    QByteArray courante_;
    enum class FinLigne { CRLF, LF, CR, Aucune };
    FinLigne fin_ligne_ = FinLigne::CRLF;
    qint64 lignes_ = 0;   // lines handed out
    bool ligneTropLongue_ = false;
    bool sauterLF_ = false;
    bool depasse_ = false;
    bool fin_ = false;
    bool erreur_ = false;
};

// --- The real file system ---------------------------------------------------

QByteArray natif(const QString &chemin) { return QFile::encodeName(chemin); }

/// lstat of the path: 0 when nothing is there.
mode_t genre(const QByteArray &chemin)
{
    struct stat st;
    if (::lstat(chemin.constData(), &st) != 0)
        return 0;
    return st.st_mode;
}

bool ecrireTout(int fd, const char *octets, qsizetype n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, octets, static_cast<size_t>(n));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (w == 0)
            return false;
        octets += w;
        n -= w;
    }
    return true;
}

/// Opens a regular file for reading; a FIFO, a device or a directory is
/// refused without blocking on it.
int ouvrirFichierRegulier(const QByteArray &chemin)
{
    const int fd = ::open(chemin.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

class LecteurReel : public LecteurDecoupe {
public:
    LecteurReel(int fd, BornesLecture bornes) : LecteurDecoupe(bornes), fd_(fd) {}
    ~LecteurReel() override { ::close(fd_); }

protected:
    qint64 lireMorceau(const char *&octets) override
    {
        octets = tampon_;
        for (;;) {
            const ssize_t n = ::read(fd_, tampon_, sizeof tampon_);
            if (n < 0 && errno == EINTR)
                continue;
            return n;
        }
    }

private:
    int fd_;
    char tampon_[64 * 1024];
};

/// What an errno of a write says, for the file or for its directory.
EchecEcriture::Genre genreErrno(int e, bool repertoire)
{
    using G = EchecEcriture::Genre;
    switch (e) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return G::DisquePlein;
    case EACCES:
    case EPERM:
    case EROFS:
        return repertoire ? G::PermissionRepertoire : G::PermissionFichier;
    case ENOENT:
    case ENOTDIR:
        return G::RepertoireAbsent;
    case ELOOP:
        return G::Lien;
    default:
        return G::Autre;
    }
}

QString repertoireDe(const QString &chemin) { return QFileInfo(chemin).absolutePath(); }

/// Notes the failure of the errno just set on that file (or its directory).
using NoterEchec = std::function<void(EchecEcriture::Genre, const QString &, const QString &)>;
void noterErrno(const NoterEchec &noter, int e, const QString &chemin, bool surRepertoire)
{
    const EchecEcriture::Genre g = genreErrno(e, surRepertoire);
    const bool dossier = surRepertoire || g == EchecEcriture::Genre::RepertoireAbsent;
    noter(g, dossier ? repertoireDe(chemin) : chemin, QString::fromLocal8Bit(std::strerror(e)));
}

class EcritureReelle : public EcritureFichier {
public:
    EcritureReelle(QByteArray cible, QByteArray temporaire, int fd, NoterEchec noter)
        : cible_(std::move(cible)), temporaire_(std::move(temporaire)), fd_(fd), noter_(std::move(noter))
    {
    }
    ~EcritureReelle() override
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!remplace_)
            ::unlink(temporaire_.constData());
    }
    bool ecrire(const QByteArray &octets) override
    {
        // Unbuffered: an error is seen here, at the byte where it happens.
        if (echec_ || fd_ < 0)
            return false;
        if (!ecrireTout(fd_, octets.constData(), octets.size())) {
            noterErrno(noter_, errno ? errno : ENOSPC, QFile::decodeName(cible_), false);
            echec_ = true;
        }
        return !echec_;
    }
    bool vider() override
    {
        if (echec_ || fd_ < 0)
            return false;
        const bool ok = ::fsync(fd_) == 0;
        int e = ok ? 0 : errno;
        const bool fermeOk = ::close(fd_) == 0;
        if (ok && !fermeOk)
            e = errno;
        fd_ = -1;
        echec_ = !(ok && fermeOk);
        if (echec_)
            noterErrno(noter_, e, QFile::decodeName(cible_), false);
        vide_ = !echec_;
        return vide_;
    }
    bool remplacer() override
    {
        if (!vide_ && !vider())
            return false;
        // The target may have been replaced by a link since we looked.
        const mode_t g = genre(cible_);
        if (g != 0 && !S_ISREG(g)) {
            noter_(S_ISLNK(g) ? EchecEcriture::Genre::Lien
                   : S_ISDIR(g) ? EchecEcriture::Genre::Repertoire
                                : EchecEcriture::Genre::PasUnFichier,
                   QFile::decodeName(cible_), {});
            return false;
        }
        if (::rename(temporaire_.constData(), cible_.constData()) != 0) {
            noterErrno(noter_, errno, QFile::decodeName(cible_), true);
            return false;
        }
        remplace_ = true;
        const QByteArray dossier = QFile::encodeName(QFileInfo(QFile::decodeName(cible_)).absolutePath());
        const int d = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (d >= 0) {
            ::fsync(d);
            ::close(d);
        }
        return true;
    }

private:
    QByteArray cible_;
    QByteArray temporaire_;
    int fd_;
    NoterEchec noter_;
    bool echec_ = false;
    bool vide_ = false;
    bool remplace_ = false;
};

/// Creates a work file of ours in the directory: its descriptor and path.
int creerTemporaire(const QString &repertoire, mode_t mode, QByteArray &chemin)
{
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
    const QString dossier = QFileInfo(fi.absolutePath()).canonicalFilePath();
    if (!dossier.isEmpty())
        return QDir(dossier).filePath(fi.fileName());
    return QDir::cleanPath(fi.absoluteFilePath());
}

class SystemeReel : public SystemeFichiers {
    NoterEchec noteur()
    {
        return [this](EchecEcriture::Genre g, const QString &c, const QString &d) { noterEchec(g, c, d); };
    }

public:
    std::unique_ptr<LecteurLignes> ouvrirLecture(const QString &chemin) override
    {
        const int fd = ouvrirFichierRegulier(natif(chemin));
        if (fd < 0)
            return nullptr;
        return std::make_unique<LecteurReel>(fd, BornesLecture{});
    }

    EchecEcriture refusRemplacement(const QString &chemin) override
    {
        const EchecEcriture avant = echec_;
        echec_ = {};
        const QByteArray cible = natif(chemin);
        struct stat st;
        if (::lstat(cible.constData(), &st) == 0) {
            if (!S_ISREG(st.st_mode))
                noterEchec(S_ISLNK(st.st_mode)  ? EchecEcriture::Genre::Lien
                           : S_ISDIR(st.st_mode) ? EchecEcriture::Genre::Repertoire
                                                 : EchecEcriture::Genre::PasUnFichier,
                           chemin);
            // A rename needs only the directory's permission: a file the
            // user may not write is not replaced either.
            else if (::faccessat(AT_FDCWD, cible.constData(), W_OK, AT_EACCESS) != 0)
                noterErrno(noteur(), errno, chemin, false);
        } else if (errno != ENOENT) {
            noterErrno(noteur(), errno, chemin, true);
        } else if (::faccessat(AT_FDCWD, natif(repertoireDe(chemin)).constData(), W_OK | X_OK, AT_EACCESS) != 0) {
            noterErrno(noteur(), errno, chemin, true);
        }
        const EchecEcriture r = echec_;
        echec_ = avant;
        return r;
    }

    std::unique_ptr<EcritureFichier> ouvrirEcriture(const QString &chemin) override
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

    bool ajouterLignes(const QString &chemin, const QStringList &lignes) override
    {
        echec_ = {};
        const QByteArray c = natif(chemin);
        const mode_t g = genre(c);
        if (g != 0 && !S_ISREG(g)) {
            noterEchec(S_ISLNK(g) ? EchecEcriture::Genre::Lien
                       : S_ISDIR(g) ? EchecEcriture::Genre::Repertoire
                                    : EchecEcriture::Genre::PasUnFichier,
                       chemin);
            return false;
        }
        const int fd = ::open(c.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0) {
            noterErrno(noteur(), errno, chemin, g == 0);
            return false;
        }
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
        ok = ::close(fd) == 0 && ok;
        return ok;
    }

    bool existe(const QString &chemin) override { return genre(natif(chemin)) != 0; }
    bool estFichier(const QString &chemin) override { return S_ISREG(genre(natif(chemin))); }
    bool memeFichier(const QString &a, const QString &b) override { return cheminResolu(a) == cheminResolu(b); }

    bool copier(const QString &source, const QString &destination) override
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
            ok = ecriture->ecrire(QByteArray::fromRawData(tampon.constData(), n));
        }
        ::close(fd);
        return ok && ecriture->vider() && ecriture->remplacer();
    }

    bool supprimer(const QString &chemin) override
    {
        const QByteArray c = natif(chemin);
        const mode_t g = genre(c);
        return g != 0 && !S_ISDIR(g) && ::unlink(c.constData()) == 0;
    }
    bool creerRepertoire(const QString &chemin) override { return QDir().mkpath(chemin); }
    QStringList lister(const QString &repertoire, const QString &motif) override
    {
        // What the readers open: regular files and links to one (Qt's own
        // filter lets a link to a FIFO through).
        QDir d(repertoire);
        d.setNameFilters({motifLu(motif)});
        d.setFilter(QDir::Files | QDir::Hidden | QDir::System);
        d.setSorting(QDir::Name | QDir::IgnoreCase);
        QStringList noms = d.entryList();
        noms.removeIf([&](const QString &nom) {
            struct stat st;
            return ::stat(natif(d.filePath(nom)).constData(), &st) != 0 || !S_ISREG(st.st_mode);
        });
        return noms;
    }
    QString creerFichierTemporaire(const QString &repertoire) override
    {
        QByteArray chemin;
        const int fd = creerTemporaire(repertoire, 0666, chemin);
        if (fd < 0)
            return {};
        ::close(fd);
        return QFile::decodeName(chemin);
    }
    void nettoyerTemporaires(const QString &repertoire) override
    {
        QDir d(repertoire);
        const QStringList noms =
            d.entryList({QStringLiteral("~velmora-*.tmp")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
        for (const QString &nom : noms) {
            const auto pid = pidTemporaire(nom);
            if (!pid || *pid == ::getpid())
                continue;
            // A process that still runs may be writing it.
            if (*pid > 0 && *pid <= 0x7fffffff && (::kill(static_cast<pid_t>(*pid), 0) == 0 || errno != ESRCH))
                continue;
            const QByteArray c = natif(d.filePath(nom));
            if (S_ISREG(genre(c)))
                ::unlink(c.constData());
        }
    }
};

} // namespace

SystemeFichiers &systemeFichiersReel()
{
    static SystemeReel reel;
    return reel;
}

LectureOctets lireOctetsFichier(const QString &chemin, qint64 borne, QByteArray &octets)
{
    octets.clear();
    const int fd = ::open(natif(chemin).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? LectureOctets::Absent : LectureOctets::Erreur;
    struct stat st;
    LectureOctets r = LectureOctets::Lu;
    if (::fstat(fd, &st) != 0)
        r = LectureOctets::Erreur;
    else if (!S_ISREG(st.st_mode))
        r = LectureOctets::PasFichier;
    else if (st.st_size > borne)
        r = LectureOctets::TropGrand;
    // The size is read again as it goes: a file that grows while it is read
    // is refused at the bound, never read on.
    char tampon[64 * 1024];
    while (r == LectureOctets::Lu) {
        const ssize_t n = ::read(fd, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            r = LectureOctets::Erreur;
        else if (n == 0)
            break;
        else if (octets.size() + n > borne)
            r = LectureOctets::TropGrand;
        else
            octets.append(tampon, n);
    }
    ::close(fd);
    if (r != LectureOctets::Lu)
        octets.clear();
    return r;
}

// --- In memory -------------------------------------------------------------

namespace {

/// Hands the bytes out in pieces of 64 KiB, as the disk does.
class LecteurMemoire : public LecteurDecoupe {
public:
    LecteurMemoire(QByteArray octets, BornesLecture bornes) : LecteurDecoupe(bornes), octets_(std::move(octets)) {}

protected:
    qint64 lireMorceau(const char *&octets) override
    {
        const qint64 n = std::min<qint64>(64 * 1024, octets_.size() - pos_);
        octets = octets_.constData() + pos_;
        pos_ += n;
        return n;
    }

private:
    QByteArray octets_;
    qint64 pos_ = 0;
};

} // namespace

/// In memory the work file is the writer's own buffer: nothing of it is
/// seen until the replace.
class EcritureMemoire : public EcritureFichier {
public:
    EcritureMemoire(SystemeFichiersMemoire &fs, QString cible) : fs_(fs), cible_(std::move(cible)) {}
    bool ecrire(const QByteArray &octets) override
    {
        octets_ += octets;
        return true;
    }
    bool vider() override { return true; }
    bool remplacer() override
    {
        if (!fs_.remplacable(cible_))
            return false;
        fs_.entrees_.insert(cible_, SystemeFichiersMemoire::Entree{SystemeFichiersMemoire::Genre::Fichier, octets_});
        return true;
    }

private:
    SystemeFichiersMemoire &fs_;
    QString cible_;
    QByteArray octets_;
};

namespace {

/// True when cleaning the path would give it back as it is: no empty
/// part (a doubled or final "/"), no "." nor "..". The paths the program
/// builds are all of this kind, and are then used without a copy.
bool dejaPropre(QStringView c)
{
    // A few of Qt's searches rather than a loop over the characters: this
    // runs for every path. A name that merely starts with a dot is cleaned
    // all the same.
    return !c.isEmpty() && !c.startsWith(u'.') && !c.endsWith(u'/') && !c.contains(u"/.") && !c.contains(u"//")
        && !c.contains(u'\\');
}

} // namespace

QString SystemeFichiersMemoire::cle(const QString &chemin)
{
    if (dejaPropre(chemin))
        return chemin;
    return QDir::cleanPath(QDir::fromNativeSeparators(chemin));
}

QString SystemeFichiersMemoire::parent(const QString &cle)
{
    const qsizetype barre = cle.lastIndexOf(u'/');
    if (barre < 0)
        return QStringLiteral(".");
    return barre == 0 ? QStringLiteral("/") : cle.left(barre);
}

const SystemeFichiersMemoire::Entree *SystemeFichiersMemoire::trouver(const QString &chemin) const
{
    auto it = entrees_.constFind(cle(chemin));
    return it == entrees_.constEnd() ? nullptr : &*it;
}

const SystemeFichiersMemoire::Entree *SystemeFichiersMemoire::suivre(const QString &chemin) const
{
    const Entree *e = trouver(chemin);
    // A loop of links ends like a missing target.
    for (int saut = 0; e && e->genre == Genre::Lien && saut < 40; ++saut) {
        const QString cible = QString::fromUtf8(e->octets);
        e = trouver(cible.startsWith(u'/') ? cible : parent(cle(chemin)) + u'/' + cible);
    }
    return e && e->genre == Genre::Lien ? nullptr : e;
}

bool SystemeFichiersMemoire::remplacable(const QString &c)
{
    using G = EchecEcriture::Genre;
    const Entree *e = trouver(c);
    if (e && e->genre != Genre::Fichier) {
        noterEchec(e->genre == Genre::Lien ? G::Lien : e->genre == Genre::Repertoire ? G::Repertoire : G::PasUnFichier, c);
        return false;
    }
    if (e && e->lectureSeule) {
        noterEchec(G::PermissionFichier, c);
        return false;
    }
    const QString dossier = parent(c);
    if (!repertoireExiste(dossier)) {
        noterEchec(G::RepertoireAbsent, dossier);
        return false;
    }
    if (const Entree *d = trouver(dossier); d && d->lectureSeule) {
        noterEchec(G::PermissionRepertoire, dossier);
        return false;
    }
    return true;
}

bool SystemeFichiersMemoire::repertoireExiste(const QString &c) const
{
    if (c == QLatin1String("/") || c == QLatin1String("."))
        return true;
    auto it = entrees_.constFind(c);
    return it != entrees_.constEnd() && it->genre == Genre::Repertoire;
}

void SystemeFichiersMemoire::poserFichier(const QString &chemin, const QByteArray &octets)
{
    const QString c = cle(chemin);
    creerRepertoire(parent(c));
    entrees_.insert(c, Entree{Genre::Fichier, octets});
}

void SystemeFichiersMemoire::poserSpecial(const QString &chemin)
{
    const QString c = cle(chemin);
    creerRepertoire(parent(c));
    entrees_.insert(c, Entree{Genre::Special, {}});
}

void SystemeFichiersMemoire::poserLien(const QString &chemin, const QString &cible)
{
    const QString c = cle(chemin);
    creerRepertoire(parent(c));
    entrees_.insert(c, Entree{Genre::Lien, cible.toUtf8()});
}

void SystemeFichiersMemoire::poserLectureSeule(const QString &chemin)
{
    auto it = entrees_.find(cle(chemin));
    if (it != entrees_.end())
        it->lectureSeule = true;
}

std::optional<QByteArray> SystemeFichiersMemoire::octets(const QString &chemin) const
{
    const Entree *e = trouver(chemin);
    if (!e || e->genre != Genre::Fichier)
        return std::nullopt;
    return e->octets;
}

QStringList SystemeFichiersMemoire::chemins() const
{
    QStringList r = entrees_.keys();
    r.sort();
    return r;
}

std::unique_ptr<LecteurLignes> SystemeFichiersMemoire::ouvrirLecture(const QString &chemin)
{
    const Entree *e = suivre(chemin);
    if (!e || e->genre != Genre::Fichier)
        return nullptr;
    return std::make_unique<LecteurMemoire>(e->octets, bornes_);
}

EchecEcriture SystemeFichiersMemoire::refusRemplacement(const QString &chemin)
{
    const EchecEcriture avant = echec_;
    echec_ = {};
    remplacable(cle(chemin));
    const EchecEcriture r = echec_;
    echec_ = avant;
    return r;
}

std::unique_ptr<EcritureFichier> SystemeFichiersMemoire::ouvrirEcriture(const QString &chemin)
{
    echec_ = {};
    const QString c = cle(chemin);
    if (!remplacable(c))
        return nullptr;
    nettoyerTemporaires(parent(c));
    return std::make_unique<EcritureMemoire>(*this, c);
}

bool SystemeFichiersMemoire::ajouterLignes(const QString &chemin, const QStringList &lignes)
{
    echec_ = {};
    const QString c = cle(chemin);
    if (!remplacable(c))
        return false;
    auto it = entrees_.find(c);
    if (it == entrees_.end())
        it = entrees_.insert(c, Entree{});
    it->octets += octetsLignes(lignes);
    return true;
}

bool SystemeFichiersMemoire::existe(const QString &chemin) { return trouver(chemin) != nullptr; }

bool SystemeFichiersMemoire::estFichier(const QString &chemin)
{
    const Entree *e = trouver(chemin);
    return e && e->genre == Genre::Fichier;
}

bool SystemeFichiersMemoire::memeFichier(const QString &a, const QString &b) { return cle(a) == cle(b); }

bool SystemeFichiersMemoire::copier(const QString &source, const QString &destination)
{
    echec_ = {};
    const Entree *e = suivre(source);
    if (!e || e->genre != Genre::Fichier || existe(destination)) {
        noterEchec(EchecEcriture::Genre::Autre, destination);
        return false;
    }
    const auto o = std::optional<QByteArray>(e->octets);
    auto ecriture = ouvrirEcriture(destination);
    return ecriture && ecriture->ecrire(*o) && ecriture->vider() && ecriture->remplacer();
}

bool SystemeFichiersMemoire::supprimer(const QString &chemin)
{
    const QString c = cle(chemin);
    auto it = entrees_.find(c);
    if (it == entrees_.end() || it->genre == Genre::Repertoire)
        return false;
    entrees_.erase(it);
    return true;
}

bool SystemeFichiersMemoire::creerRepertoire(const QString &chemin)
{
    const QString c = cle(chemin);
    if (repertoireExiste(c))
        return true;
    if (entrees_.contains(c) || !creerRepertoire(parent(c)))
        return false;
    entrees_.insert(c, Entree{Genre::Repertoire, {}});
    return true;
}

namespace {

/// The compiled form of a name pattern. Finding a project's files lists
/// Configuration with the same few patterns again and again, and compiling
/// one costs far more than matching a directory's names with it.
const QRegularExpression &filtreMotif(const QString &motif)
{
    static QHash<QString, QRegularExpression> filtres;
    auto it = filtres.constFind(motif);
    if (it != filtres.constEnd())
        return *it;
    if (filtres.size() >= 64)
        filtres.clear();
    return *filtres.insert(motif, QRegularExpression(QRegularExpression::wildcardToRegularExpression(motifLu(motif)),
                                                     QRegularExpression::CaseInsensitiveOption));
}

/// For "*" and a tail of plain ASCII (what finding a project's files asks),
/// the ending compared without the regular expression: none of the tail's
/// characters has a case partner outside ASCII ("k" and "s" have, so they
/// take the regular expression), so the two agree.
std::optional<QString> finSimple(const QString &motif)
{
    const QString m = motifLu(motif);
    if (!m.startsWith(u'*'))
        return std::nullopt;
    const QString fin = m.mid(1);
    for (QChar c : fin) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= 0x7f || QStringView(u"*?[]\\/kKsS").contains(c))
            return std::nullopt;
    }
    return fin;
}

/// Whether the name ends with the ASCII tail, ASCII letter case ignored.
bool finAscii(QStringView nom, const QString &fin)
{
    if (nom.size() < fin.size())
        return false;
    const qsizetype debut = nom.size() - fin.size();
    for (qsizetype i = 0; i < fin.size(); ++i) {
        const char16_t a = nom[debut + i].unicode(), b = fin[i].unicode();
        const auto minuscule = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (a != b && (a >= 0x80 || minuscule(a) != minuscule(b)))
            return false;
    }
    return true;
}

} // namespace

QStringList SystemeFichiersMemoire::lister(const QString &repertoire, const QString &motif)
{
    const QString r = cle(repertoire);
    const std::optional<QString> fin = finSimple(motif);
    static const QRegularExpression aucun;
    const QRegularExpression &filtre = fin ? aucun : filtreMotif(motif);
    QStringList noms;
    for (auto it = entrees_.cbegin(); it != entrees_.cend(); ++it) {
        if (it->genre != Genre::Fichier && it->genre != Genre::Lien)
            continue;
        // The parent compared in place: most entries lie elsewhere.
        const QString &c = it.key();
        const qsizetype barre = c.lastIndexOf(u'/');
        const QStringView parentCle = barre < 0 ? QStringView(u".") : barre == 0 ? QStringView(u"/") : QStringView(c).left(barre);
        if (parentCle != r)
            continue;
        if (it->genre == Genre::Lien) {
            const Entree *e = suivre(c);
            if (!e || e->genre != Genre::Fichier)
                continue;
        }
        const qsizetype debut = r.size() + (r.endsWith(u'/') ? 0 : 1);
        if (fin ? finAscii(QStringView(c).mid(debut), *fin) : filtre.match(c.mid(debut)).hasMatch())
            noms << c.mid(debut);
    }
    std::sort(noms.begin(), noms.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return noms;
}

QString SystemeFichiersMemoire::creerFichierTemporaire(const QString &repertoire)
{
    const QString r = cle(repertoire);
    if (!repertoireExiste(r))
        return {};
    const QString c = r + u'/' + nomTemporaire(::getpid(), QStringLiteral("%1").arg(prochainTemporaire_++, 6, 10, QChar(u'0')));
    entrees_.insert(c, Entree{});
    return c;
}

void SystemeFichiersMemoire::nettoyerTemporaires(const QString &repertoire)
{
    // Nothing runs in memory but ourselves: any other process's file is stale.
    const QString r = cle(repertoire);
    const QString prefixe = r + QStringLiteral("/~velmora-");
    for (auto it = entrees_.begin(); it != entrees_.end();) {
        // Only a name of ours, directly in the directory, goes to the pattern.
        const QString &c = it.key();
        bool perime = false;
        if (it->genre == Genre::Fichier && c.startsWith(prefixe) && parent(c) == r) {
            const auto pid = pidTemporaire(c.mid(r.size() + 1));
            perime = pid && *pid != ::getpid();
        }
        if (perime)
            it = entrees_.erase(it);
        else
            ++it;
    }
}

// --- Failing on demand -----------------------------------------------------

namespace {

class EcritureEnPanne : public EcritureFichier {
public:
    EcritureEnPanne(std::unique_ptr<EcritureFichier> base, SystemeFichiersEnPanne::Etape etape,
                    std::function<void()> noter)
        : base_(std::move(base)), etape_(etape), noter_(std::move(noter))
    {
    }
    bool ecrire(const QByteArray &octets) override
    {
        if (etape_ != SystemeFichiersEnPanne::Etape::DernierOctet || octets.isEmpty())
            return base_->ecrire(octets);
        // Everything but the last byte reaches the file; that one never will.
        const bool ok = (retenu_.isEmpty() || base_->ecrire(retenu_)) && base_->ecrire(octets.chopped(1));
        retenu_ = octets.right(1);
        return ok;
    }
    bool vider() override
    {
        if (etape_ == SystemeFichiersEnPanne::Etape::DernierOctet || etape_ == SystemeFichiersEnPanne::Etape::Vidage) {
            noter_();
            return false;
        }
        return base_->vider();
    }
    bool remplacer() override
    {
        if (etape_ == SystemeFichiersEnPanne::Etape::Renommage) {
            noter_();
            return false;
        }
        return base_->remplacer();
    }

private:
    std::unique_ptr<EcritureFichier> base_;
    SystemeFichiersEnPanne::Etape etape_;
    std::function<void()> noter_;
    QByteArray retenu_;
};

} // namespace

void SystemeFichiersEnPanne::noterPanne(const QString &c)
{
    noterEchec(raison, raison == EchecEcriture::Genre::PermissionRepertoire || raison == EchecEcriture::Genre::RepertoireAbsent
                           ? QFileInfo(c).absolutePath()
                           : c);
    propre_ = true;
}

bool SystemeFichiersEnPanne::enPanne(const QString &c)
{
    propre_ = false;
    if (!panne || !panne(c))
        return false;
    ++pannes;
    noterPanne(c);
    return true;
}

std::unique_ptr<EcritureFichier> SystemeFichiersEnPanne::ouvrirEcriture(const QString &c)
{
    if (!enPanne(c))
        return base_.ouvrirEcriture(c);
    if (etape == Etape::Ouverture)
        return nullptr;
    auto e = base_.ouvrirEcriture(c);
    if (!e) {
        propre_ = false;
        return nullptr;
    }
    return std::make_unique<EcritureEnPanne>(std::move(e), etape, [this, c] { noterPanne(c); });
}

} // namespace vel
