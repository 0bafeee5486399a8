#include "files/lecteur_decoupe.h"

#include "files/fichier_texte.h"

#include <algorithm>
#include <cstring>

namespace vel {

bool LecteurDecoupe::lireLigne(QString &ligne)
{
    if (fin_ || erreur_)
        return false;
    // Only a line that runs over the end of a piece is gathered here; any
    // other is converted from the piece itself.
    courante_.clear();
    for (;;) {
        if (pos_ == taille_ && !remplir()) {
            if (erreur_ || courante_.isEmpty())
                return false;
            octets_ = courante_;
            depuisWindows1252(octets_, ligne);
            fin_ligne_ = FinLigne::Aucune;
            ++lignes_;
            return true;
        }
        const char *debut = morceau_ + pos_;
        const char *p = morceau_ + prochaineFin();
        const qsizetype n = p - debut;
        if (courante_.size() + n > bornes_.octetsParLigne) {
            erreur_ = ligneTropLongue_ = true;
            return false;
        }
        pos_ = p - morceau_;
        if (pos_ == taille_) {
            courante_.append(debut, n);
            continue;
        }
        const bool cr = *p == '\r';
        ++pos_;
        fin_ligne_ = cr ? FinLigne::CR : FinLigne::LF;
        if (cr && pos_ == taille_) {
            // Only the next piece tells whether an LF follows, and it is
            // read over this one: the line's bytes are kept apart first.
            // At the end, or on a failure, nothing is left to read here.
            courante_.append(debut, n);
            octets_ = courante_;
            remplir();
        } else if (courante_.isEmpty()) {
            octets_ = QByteArrayView(debut, n);
        } else {
            courante_.append(debut, n);
            octets_ = courante_;
        }
        if (cr && pos_ < taille_ && morceau_[pos_] == '\n') {
            ++pos_;
            fin_ligne_ = FinLigne::CRLF;
        }
        depuisWindows1252(octets_, ligne);
        ++lignes_;
        return true;
    }
}

QString LecteurDecoupe::raisonErreur() const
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

QByteArray LecteurDecoupe::finDeLigne() const
{
    switch (fin_ligne_) {
    case FinLigne::CRLF: return QByteArrayLiteral("\r\n");
    case FinLigne::LF: return QByteArrayLiteral("\n");
    case FinLigne::CR: return QByteArrayLiteral("\r");
    case FinLigne::Aucune: break;
    }
    return {};
}

bool LecteurDecoupe::remplir()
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
    return true;
}

/// Each one is searched for once, by the C library: a loop of ours over
/// every byte costs much more when instrumented, and a piece cut by CR
/// alone is still searched for LF only once.
qsizetype LecteurDecoupe::prochaineFin()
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

} // namespace vel
