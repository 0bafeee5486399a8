#pragma once
// Runs build/velmora-generer and keeps what it printed.

#include <QProcess>
#include <QStringList>

namespace vel::test {

struct SortieOutil {
    int code = -1;
    QStringList lignes;   // standard output, UTF-8
    QString erreurs;      // standard error
};

inline SortieOutil lancerGenerer(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral(VELMORA_GENERER), arguments);
    SortieOutil s;
    if (!p.waitForFinished(30000))
        return s;
    s.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.lignes = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    s.erreurs = QString::fromUtf8(p.readAllStandardError());
    return s;
}

} // namespace vel::test
