#include "files/systeme_fichiers.h"

#include "files/fichier_texte.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringEncoder>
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

QString SystemeFichiers::motifLu(const QString &motif)
{
    const QString m = motif.trimmed();
    return m == QLatin1String("*.*") ? QStringLiteral("*") : m;
}

} // namespace vel
