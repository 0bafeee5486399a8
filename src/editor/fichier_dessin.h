#pragma once
// The files the editor writes for a drawing: a table file for the table
// surface, a robot file for the robot surface, both in the coordinates the
// simulator reads (origin at the surface's bottom-left corner, y upward).
// What a drop would add is checked against the loaders, so that nothing is
// written that the simulator would refuse. Written whole and atomically
// through the file-system interface.

#include "editor/elements_dessin.h"
#include "files/fichiers_projet.h"
#include "files/systeme_fichiers.h"
#include "ui/services.h"

#include <QSizeF>
#include <QStringList>
#include <vector>

namespace vel {

inline const QString MessageFinTable = QStringLiteral("Génération du fichier terminé!");
inline const QString MessageFinRobot = QStringLiteral("Génération du fichier robot terminé!");

/// A robot outline holds at most this many segments (the loader's points).
constexpr int SegmentsRobotMax = 50;

/// The drawing surface in table units: w = n(W/20), h = n(H/20).
struct AireDessin {
    std::int32_t w = 0;
    std::int32_t h = 0;
};
AireDessin aireEnUnites(QSizeF tailleTwips);

/// The table record of one element on an area h units high (y becomes
/// h - y), or an empty text for an element that has none (a blue
/// rectangle).
QString ligneElement(const ElementDessin &e, std::int32_t h);
/// Whether the table file of an area h units high holds a record for the
/// element: fichierTable leaves out the others.
bool ecritDansTable(const ElementDessin &e, std::int32_t h);

/// One outline segment, in the robot's frame.
struct SegmentRobot {
    std::int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const SegmentRobot &) const = default;
};
/// The outline segments of one element in the robot file: one for a line,
/// four for a rectangle, none for a circle or a beacon.
int nbSegmentsElement(const ElementDessin &e);

/// The lines of a file, the number of elements it leaves out, and whether
/// its loader reads it (a table needs an extent).
struct FichierDessin {
    QStringList lignes;
    int omis = 0;
    bool lisible = true;
};
/// The table file: the header, the floor "T" at the area's far corner
/// (the table takes the area's size), then one record per element; an element whose record the loader would refuse
/// (the area made smaller since its drop) is left out.
FichierDessin fichierTable(const QString &nomProjet, const std::vector<ElementDessin> &elements, AireDessin aire);
/// The robot file: the header, the speeds, the rotation centre in the
/// middle of the outline, then the segments; circles and beacons are left
/// out.
FichierDessin fichierRobot(const QString &nomProjet, const std::vector<ElementDessin> &elements, AireDessin aire);

/// Why the element may not join the ones already dropped on a surface of
/// this kind and area, or an empty text when it may.
QString refusDepotFichier(SorteDessin sorte, const std::vector<ElementDessin> &deja, const ElementDessin &e,
                          AireDessin aire);

/// Full path of the file saved under a project name: the Configuration
/// directory, the name and ".ini".
QString cheminFichierDessin(const FichiersProjet &fichiers, const QString &nomProjet);

/// Message of a name that cannot become a file name.
QString messageNomRefuse(const QString &nomProjet);
/// Message of a name that would replace the settings file.
QString messageNomReglages(const QString &nomProjet);
/// Message of a file that could not be written.
QString messageEcritureImpossible(const QString &chemin);
/// Question asked before an existing file is replaced.
QString questionRemplacer(const QString &chemin);
/// The closing message: the Part's words, the elements left out and the
/// name under which the simulator finds what was written.
QString messageFinDessin(SorteDessin sorte, const QString &nomProjet, int omis);

/// Writes the drawing to Fich and shows the closing message. Refused with
/// a message, nothing written: the settings file, a path that is not a
/// regular file (a directory, a link), a file the loader would not read,
/// a failed write. An existing file is replaced only once the user said
/// yes. True once written.
bool genererFichierDessin(SystemeFichiers &fs, ServiceMessages &messages, const FichiersProjet &projet,
                          const QString &Fich, SorteDessin sorte, const QString &nomProjet,
                          const std::vector<ElementDessin> &elements, AireDessin aire);

} // namespace vel
