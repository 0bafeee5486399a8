#pragma once
// The file the editor writes for a drawing: a header comment and one
// record per element, in the table file's record syntax. Written whole and
// atomically through the file-system interface.

#include "editor/elements_dessin.h"
#include "files/fichiers_projet.h"
#include "files/systeme_fichiers.h"
#include "ui/services.h"

#include <QStringList>
#include <vector>

namespace vel {

inline const QString MessageFinTable = QStringLiteral("Génération du fichier terminé!");
inline const QString MessageFinRobot = QStringLiteral("Génération du fichier robot terminé!");

/// The record of one element, or an empty text for an element that gives
/// none (a rectangle neither black nor white).
QString ligneElement(const ElementDessin &e);

/// Every line of the file for a project name and a list of elements.
QStringList lignesFichierDessin(const QString &nomProjet, const std::vector<ElementDessin> &elements);

/// Full path of the file saved under a project name: the Configuration
/// directory, the name and ".ini".
QString cheminFichierDessin(const FichiersProjet &fichiers, const QString &nomProjet);

/// Message of a name that cannot become a file name.
QString messageNomRefuse(const QString &nomProjet);
/// Message of a file that could not be written.
QString messageEcritureImpossible(const QString &chemin);

/// Writes the elements to Fich and shows `messageFin`. A file that cannot
/// be written, or a path that is not a regular file (a directory, a
/// link), is reported with its path and left as it was. True once written.
bool genererFichierDessin(SystemeFichiers &fs, ServiceMessages &messages, const QString &Fich,
                          const QString &nomProjet, const std::vector<ElementDessin> &elements,
                          const QString &messageFin);


} // namespace vel
