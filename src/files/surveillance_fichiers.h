#pragma once
// Watches a few files on disk and says when one of them has changed, once
// the writes have settled: an editor writes a file in several steps, or
// writes another one and renames it over the first, which a plain watcher
// then stops following.

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace vel {

class SurveillanceFichiers : public QObject {
public:
    /// `attente`: milliseconds without a write before the change is told.
    explicit SurveillanceFichiers(int attente = 300, QObject *parent = nullptr);

    /// Watches these files from now on, as they are now; none stops.
    void surveiller(const QStringList &chemins);
    void arreter() { surveiller({}); }
    const QStringList &chemins() const { return chemins_; }

    /// Called once the files' contents differ from what was last seen
    /// (a write giving back the same bytes is no change).
    void surChangement(std::function<void()> rappel) { rappel_ = std::move(rappel); }

private:
    void suivre();
    void examiner();
    static QByteArray empreinte(const QString &chemin);

    QFileSystemWatcher observateur_;
    QTimer attente_;
    QStringList chemins_;
    QHash<QString, QByteArray> empreintes_;
    std::function<void()> rappel_;
};

} // namespace vel
