#pragma once
// Reader of one trajectory file: the list of moves of a robot and,
// optionally, its start pose. Its grammar is its own: the whole line is
// upper-cased first, and the keyword, not trimmed, is cut or padded to the
// ten characters of a move code.

#include "files/chargeur_robot.h"
#include "model/robots.h"

#include <QString>
#include <vector>

namespace vel {

/// Reads trajectory file n (1 to 9) into the lists of moves; an "INIT"
/// line sets the start pose. premiereValeur is the first working value:
/// it carries over from file to file, so the caller starts it at 0 once
/// for the nine files. Moves stored before a failure stay. `lignes`, when
/// given, receives the file line of each move stored, in order.
LectureFichier lireFichierTrajet(SystemeFichiers &systeme, const QString &chemin, int n, ListesActions &listes, DonneesRobots &robots,
                                 Entier &premiereValeur, std::vector<int> *lignes = nullptr);

} // namespace vel
