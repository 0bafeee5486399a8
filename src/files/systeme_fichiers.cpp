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

class EcritureReelle : public EcritureFichier {
public:
    EcritureReelle(QByteArray cible, QByteArray temporaire, int fd)
        : cible_(std::move(cible)), temporaire_(std::move(temporaire)), fd_(fd)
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
        if (echec_ || fd_ < 0 || !ecrireTout(fd_, octets.constData(), octets.size()))
            echec_ = true;
        return !echec_;
    }
    bool vider() override
    {
        if (echec_ || fd_ < 0)
            return false;
        const bool ok = ::fsync(fd_) == 0;
        const bool fermeOk = ::close(fd_) == 0;
        fd_ = -1;
        echec_ = !(ok && fermeOk);
        vide_ = !echec_;
        return vide_;
    }
    bool remplacer() override
    {
        if (!vide_ && !vider())
            return false;
        // The target may have been replaced by a link since we looked.
        const mode_t g = genre(cible_);
        if (g != 0 && !S_ISREG(g))
            return false;
        if (::rename(temporaire_.constData(), cible_.constData()) != 0)
            return false;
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
public:
    std::unique_ptr<LecteurLignes> ouvrirLecture(const QString &chemin) override
    {
        const int fd = ouvrirFichierRegulier(natif(chemin));
        if (fd < 0)
            return nullptr;
        return std::make_unique<LecteurReel>(fd, BornesLecture{});
    }

    std::unique_ptr<EcritureFichier> ouvrirEcriture(const QString &chemin) override
    {
        const QByteArray cible = natif(chemin);
        struct stat st;
        mode_t mode = 0666;
        bool existant = false;
        if (::lstat(cible.constData(), &st) == 0) {
            if (!S_ISREG(st.st_mode))
                return nullptr;
            mode = st.st_mode & 07777;
            existant = true;
        }
        QByteArray temporaire;
        const int fd = creerTemporaire(QFileInfo(chemin).absolutePath(), existant ? 0600 : mode, temporaire);
        if (fd < 0)
            return nullptr;
        // The new file keeps the permissions of the one it replaces.
        if (existant)
            ::fchmod(fd, mode);
        return std::make_unique<EcritureReelle>(cible, temporaire, fd);
    }

    bool ajouterLignes(const QString &chemin, const QStringList &lignes) override
    {
        const QByteArray c = natif(chemin);
        const mode_t g = genre(c);
        if (g != 0 && !S_ISREG(g))
            return false;
        const int fd = ::open(c.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return false;
        }
        const QByteArray octets = octetsLignes(lignes);
        bool ok = ecrireTout(fd, octets.constData(), octets.size()) && ::fsync(fd) == 0;
        if (!ok) {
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
        if (existe(destination))
            return false;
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
        QDir d(repertoire);
        d.setNameFilters({motif});
        d.setFilter(QDir::Files | QDir::NoSymLinks);
        d.setSorting(QDir::Name | QDir::IgnoreCase);
        return d.entryList();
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
        const auto *cible = fs_.trouver(cible_);
        if ((cible && cible->genre != SystemeFichiersMemoire::Genre::Fichier)
            || !fs_.repertoireExiste(SystemeFichiersMemoire::parent(cible_)))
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
    const Entree *e = trouver(chemin);
    if (!e || e->genre != Genre::Fichier)
        return nullptr;
    return std::make_unique<LecteurMemoire>(e->octets, bornes_);
}

std::unique_ptr<EcritureFichier> SystemeFichiersMemoire::ouvrirEcriture(const QString &chemin)
{
    const QString c = cle(chemin);
    const Entree *e = trouver(c);
    if ((e && e->genre != Genre::Fichier) || !repertoireExiste(parent(c)))
        return nullptr;
    return std::make_unique<EcritureMemoire>(*this, c);
}

bool SystemeFichiersMemoire::ajouterLignes(const QString &chemin, const QStringList &lignes)
{
    const QString c = cle(chemin);
    auto it = entrees_.find(c);
    if (it == entrees_.end()) {
        if (!repertoireExiste(parent(c)))
            return false;
        it = entrees_.insert(c, Entree{});
    } else if (it->genre != Genre::Fichier) {
        return false;
    }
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
    const auto o = octets(source);
    if (!o || existe(destination))
        return false;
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

QStringList SystemeFichiersMemoire::lister(const QString &repertoire, const QString &motif)
{
    const QString r = cle(repertoire);
    const QRegularExpression filtre(QRegularExpression::wildcardToRegularExpression(motif),
                                    QRegularExpression::CaseInsensitiveOption);
    QStringList noms;
    for (auto it = entrees_.cbegin(); it != entrees_.cend(); ++it) {
        if (it->genre != Genre::Fichier || parent(it.key()) != r)
            continue;
        const QString nom = it.key().mid(r.size() + (r.endsWith(u'/') ? 0 : 1));
        if (filtre.match(nom).hasMatch())
            noms << nom;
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
    EcritureEnPanne(std::unique_ptr<EcritureFichier> base, SystemeFichiersEnPanne::Etape etape)
        : base_(std::move(base)), etape_(etape)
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
        if (etape_ == SystemeFichiersEnPanne::Etape::DernierOctet || etape_ == SystemeFichiersEnPanne::Etape::Vidage)
            return false;
        return base_->vider();
    }
    bool remplacer() override
    {
        return etape_ != SystemeFichiersEnPanne::Etape::Renommage && base_->remplacer();
    }

private:
    std::unique_ptr<EcritureFichier> base_;
    SystemeFichiersEnPanne::Etape etape_;
    QByteArray retenu_;
};

} // namespace

bool SystemeFichiersEnPanne::enPanne(const QString &c)
{
    if (!panne || !panne(c))
        return false;
    ++pannes;
    return true;
}

std::unique_ptr<EcritureFichier> SystemeFichiersEnPanne::ouvrirEcriture(const QString &c)
{
    if (!enPanne(c))
        return base_.ouvrirEcriture(c);
    if (etape == Etape::Ouverture)
        return nullptr;
    auto e = base_.ouvrirEcriture(c);
    if (!e)
        return nullptr;
    return std::make_unique<EcritureEnPanne>(std::move(e), etape);
}

} // namespace vel
