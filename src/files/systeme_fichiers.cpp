#include "files/systeme_fichiers.h"

#include "files/fichier_texte.h"

#include <QDir>
#include <cstring>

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

bool SystemeFichiers::ecrireLignes(const QString &chemin, const QStringList &lignes)
{
    return ecrireOctets(chemin, octetsLignes(lignes));
}

bool SystemeFichiers::ecrireOctets(const QString &chemin, const QByteArray &octets)
{
    auto ecriture = ouvrirEcriture(chemin);
    return ecriture && ecriture->ecrire(octets) && ecriture->vider() && ecriture->remplacer();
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
    char *p = r.data();
    for (const QString &l : lignes) {
        p = versWindows1252(l, p);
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
    // "~velmora-<1 to 18 digits>-<6 letters or digits>.tmp", read by hand:
    // a regular expression would load its engine at every start.
    const QLatin1String debut("~velmora-"), fin(".tmp");
    if (!nom.startsWith(debut) || !nom.endsWith(fin))
        return std::nullopt;
    const qsizetype chiffres0 = debut.size();
    qsizetype i = chiffres0;
    qint64 pid = 0;
    while (i < nom.size() && nom[i] >= u'0' && nom[i] <= u'9' && i - chiffres0 < 18)
        pid = pid * 10 + (nom[i++].unicode() - u'0');
    if (i == chiffres0 || i >= nom.size() || nom[i] != u'-')
        return std::nullopt;
    const qsizetype hasard0 = i + 1;
    if (nom.size() - fin.size() - hasard0 != 6)
        return std::nullopt;
    for (qsizetype k = hasard0; k < hasard0 + 6; ++k) {
        const char16_t c = nom[k].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return std::nullopt;
    }
    return pid;
}

QString SystemeFichiers::motifLu(const QString &motif)
{
    const QString m = motif.trimmed();
    return m == QLatin1String("*.*") ? QStringLiteral("*") : m;
}

} // namespace vel
