#include "panel/document_aide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocumentFragment>

namespace vel {

QString cheminAide(const QString &repertoireProgramme, const QString &dossierExecutable)
{
    const QString voisin = QDir::toNativeSeparators(repertoireProgramme + QStringLiteral("/VELMORA.HLP"));
    if (QFileInfo::exists(voisin))
        return voisin;
    // An installed copy keeps Configuration in the user's data directory
    // and its help with its shared data.
    QString executable = dossierExecutable;
    if (executable.isEmpty() && QCoreApplication::instance())
        executable = QCoreApplication::applicationDirPath();
    if (executable.isEmpty())
        return voisin;
    const QString installe =
        QDir::toNativeSeparators(QDir::cleanPath(executable + QStringLiteral("/../share/velmora/VELMORA.HLP")));
    return QFileInfo::exists(installe) ? installe : voisin;
}

DocumentAide lireAide(const QString &chemin)
{
    DocumentAide d;
    const QFileInfo info(chemin);
    if (!info.exists()) {
        d.erreur = QStringLiteral("Le fichier d'aide %1 est introuvable.").arg(chemin);
        return d;
    }
    QFile f(chemin);
    if (!info.isFile() || info.size() > TailleMaxAide || !f.open(QIODevice::ReadOnly)) {
        d.erreur = QStringLiteral("Le fichier d'aide %1 ne peut pas être lu.").arg(chemin);
        return d;
    }
    const QByteArray octets = f.read(TailleMaxAide + 1);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texte = utf8.decode(octets);
    if (f.error() != QFileDevice::NoError || octets.size() > TailleMaxAide || utf8.hasError()) {
        d.erreur = QStringLiteral("Le fichier d'aide %1 ne peut pas être lu.").arg(chemin);
        return d;
    }
    d.lu = true;
    d.html = std::move(texte);
    d.sommaire = sommaireAide(d.html);
    return d;
}

QList<EntreeSommaire> sommaireAide(const QString &html)
{
    // Every repeat is bounded, so that a page without closing tags costs a
    // bounded scan per heading start, not one to the end of the file.
    static const QRegularExpression titre(
        QStringLiteral("<h([1-3])\\b[^>]{0,200}?\\bid\\s*=\\s*\"([^\"]{0,200})\"[^>]{0,200}>(.{0,1000}?)</h\\1\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QList<EntreeSommaire> sommaire;
    for (auto it = titre.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        EntreeSommaire e;
        e.niveau = m.captured(1).toInt();
        e.ancre = m.captured(2);
        e.titre = QTextDocumentFragment::fromHtml(m.captured(3)).toPlainText().simplified();
        sommaire << e;
    }
    return sommaire;
}

} // namespace vel
