#pragma once
// The general settings file "Velmora.ini": the current project's name and
// the four saved options of the control panel.

#include "files/ligne_config.h"
#include "model/num16.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vel {

/// Entries 1 to 4: "Rapide", "Allege", "NbRobot", "Horizontale".
using OptionsGenerales = std::array<Entier, 5>;

struct LectureParametres : LectureFichier {
    QString nomProjet = QStringLiteral("Defaut");
};

/// Reads the settings file into the options (entries absent from the file
/// keep their values) and returns the project name read.
LectureParametres lireParametres(SystemeFichiers &systeme, const QString &chemin, OptionsGenerales &options);

/// The nine header lines shared by both writers of the file.
QStringList enteteParametres();

/// The default file's fifteen lines.
QStringList parametresParDefaut();

/// The message shown when a file could not be written whole.
QString messageEcriture(const QString &chemin, const EchecEcriture &echec);

/// The lines that SaveGeneral writes.
QStringList parametresSauves(const QString &projet, int check1, int check2,
                             const QString &nbRobot, int check3);

} // namespace vel
