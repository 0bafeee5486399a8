#include "files/surveillance_fichiers.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace vel {

SurveillanceFichiers::SurveillanceFichiers(int attente, QObject *parent) : QObject(parent)
{
    attente_.setSingleShot(true);
    attente_.setInterval(attente);
    // Every write starts the wait again: the change is told once they stop.
    auto remuer = [this] { attente_.start(); };
    connect(&observateur_, &QFileSystemWatcher::fileChanged, this, remuer);
    connect(&observateur_, &QFileSystemWatcher::directoryChanged, this, remuer);
    connect(&attente_, &QTimer::timeout, this, [this] { examiner(); });
}

void SurveillanceFichiers::surveiller(const QStringList &chemins)
{
    attente_.stop();
    if (!observateur_.files().isEmpty())
        observateur_.removePaths(observateur_.files());
    if (!observateur_.directories().isEmpty())
        observateur_.removePaths(observateur_.directories());
    chemins_ = chemins;
    empreintes_.clear();
    for (const QString &c : chemins_)
        empreintes_.insert(c, empreinte(c));
    suivre();
}

void SurveillanceFichiers::suivre()
{
    // A file renamed over is a new file: the watcher lost the old one. The
    // directories tell of files created, removed or renamed.
    QStringList fichiers, dossiers;
    for (const QString &c : chemins_) {
        const QFileInfo f(c);
        if (f.exists() && !observateur_.files().contains(c))
            fichiers << c;
        const QString d = f.absolutePath();
        if (QFileInfo(d).isDir() && !observateur_.directories().contains(d) && !dossiers.contains(d))
            dossiers << d;
    }
    if (!fichiers.isEmpty())
        observateur_.addPaths(fichiers);
    if (!dossiers.isEmpty())
        observateur_.addPaths(dossiers);
}

void SurveillanceFichiers::examiner()
{
    suivre();
    bool change = false;
    for (const QString &c : chemins_) {
        QByteArray e = empreinte(c);
        if (e != empreintes_.value(c)) {
            empreintes_.insert(c, e);
            change = true;
        }
    }
    if (change && rappel_)
        rappel_();
}

QByteArray SurveillanceFichiers::empreinte(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(&f);
    // An empty file is not a missing one.
    return h.result() + QByteArray(1, 'x');
}

} // namespace vel
