#pragma once
// The general settings file "Velmora.ini": the current project's name and
// the four saved options of the control panel.

#include "files/ligne_config.h"
#include "model/num16.h"

#include <QString>
#include <QStringList>
#include <algorithm>

namespace vel {

/// The control panel's four saved options ("Rapide", "Allege", "NbRobot",
/// "Horizontale") as the file gives them, any 16-bit value, and how the
/// panel reads each.
struct OptionsGenerales {
    Entier rapide = 0;
    Entier allege = 0;
    Entier nbRobot = 0;
    Entier horizontale = 0;

    bool affichageRapide() const { return rapide != 0; }
    bool traitementAllege() const { return allege != 0; }
    /// Brought into 1..9, to the nearest bound.
    Entier nombreRobots() const { return static_cast<Entier>(std::clamp<int>(nbRobot, 1, 9)); }
    bool tableHorizontale() const { return horizontale != 0; }
    bool operator==(const OptionsGenerales &) const = default;
};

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
QStringList parametresSauves(const QString &projet, const OptionsGenerales &options);
/// The same from the panel's boxes (1 ticked, 0 not) and robot count.
QStringList parametresSauves(const QString &projet, int check1, int check2, const QString &nbRobot, int check3);

} // namespace vel
