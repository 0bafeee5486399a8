#pragma once
// Reloading a project whose files changed on disk while it is shown: which
// files to follow, and whether they load, tried on a simulator of its own
// so that a file being edited never replaces the project shown, nor opens
// a message box in the middle of the edit.

#include "files/fichiers_projet.h"
#include "files/systeme_fichiers.h"

#include <QString>
#include <QStringList>

namespace vel {

/// The files the project is read from: its table, and each robot's robot
/// and trajectory files, where they lie (or would).
QStringList fichiersDuProjet(const FichiersProjet &fichiers, SystemeFichiers &fs, const QString &projet);

/// The messages that loading the project would show (the file and the line
/// that fail), none when it loads cleanly. Nothing is written.
QStringList essayerProjet(const QString &repertoireProgramme, SystemeFichiers &fs, const QString &projet);

} // namespace vel
