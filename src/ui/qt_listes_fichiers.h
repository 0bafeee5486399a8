#pragma once
// The drive, directory and file lists of the PICBASIC windows, on Qt.
// There are no drive letters here: a drive list offers the file-system
// root and the mounted volumes. A program's change of a list's drive or
// path runs its Change handler, as a user's does.

#include "files/systeme_fichiers.h"

#include <QComboBox>
#include <QListWidget>

namespace vel {

/// The root and the mounted volumes; choosing one emits changed().
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget *parent = nullptr);
    /// The root directory of the chosen volume.
    QString drive() const;
    /// Chooses the volume holding `chemin` (runs changed() when it differs).
    void setDrive(const QString &chemin);

signals:
    void changed();
};

/// The current directory with its parents above it and its
/// subdirectories below; double-clicking (or Enter on) an entry opens it.
class DirList : public QListWidget {
    Q_OBJECT
public:
    explicit DirList(QWidget *parent = nullptr);
    QString path() const { return chemin_; }
    /// Opens `chemin`, or its nearest existing parent; emits changed() when
    /// the path differs from the current one.
    void setPath(const QString &chemin);
    /// Reads the directory again.
    void rafraichir();

signals:
    void changed();

private:
    QString chemin_;
};

/// The files of a directory that match a pattern ("*.bas"; several
/// patterns separated by ";"; "*.*" for every one), in French order.
class FileList : public QListWidget {
    Q_OBJECT
public:
    FileList(SystemeFichiers &fichiers, QWidget *parent = nullptr);
    void definir(const QString &repertoire, const QString &motif);
    QString path() const { return repertoire_; }
    QString pattern() const { return motif_; }
    /// The selected file name, or empty.
    QString fileName() const;
    /// Selects the file of that name, when listed.
    bool selectionner(const QString &nom);

private:
    SystemeFichiers &fichiers_;
    QString repertoire_;
    QString motif_;
};

/// Fixes the window's client size to the designed one in twips, widened
/// or heightened only as far as its controls need with this system's fonts.
void fixerTailleClient(QWidget *fenetre, double largeurTwips, double hauteurTwips);

} // namespace vel
