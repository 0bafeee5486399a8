#pragma once
// What the remote control records: the generation table, filled one row
// (or two with the tile count) per move driven; the marks of the robots
// whose list of moves was rebuilt; and SauvRobot, which offers those lists
// for saving as trajectory files and writes the generation file that the
// PICBASIC emitter reads.

#include "files/fichiers_projet.h"
#include "files/systeme_fichiers.h"
#include "model/modele_table.h"
#include "model/robots.h"
#include "ui/services.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace vel {

constexpr int LignesGeneration = 1001;   // rows 0 to 1000
using LigneGeneration = std::array<std::uint8_t, 4>;
using TableauAGenerer = std::array<LigneGeneration, LignesGeneration>;

/// What the remote control records: the generation table and its rows
/// used, and the robots whose list of moves is to be offered for saving.
struct EtatEnregistrement {
    Entier nbre_a_generer = 0;
    TableauAGenerer tableau_a_generer{};
    ParRobot<bool> sauv_robot{};
};

/// The remote control's boxes and the panel's tile option, as a move
/// button reads them.
struct SaisiesEnregistrement {
    QString texteCm;      // Text1, "cm"
    QString texteDegre;   // Text4, "degré"
    bool utiliDamier = false;
};

/// A value recorded for generation: the box's text read as a typed field
/// (its leading number), nearest whole, from 0 to 255; nothing otherwise.
std::optional<std::uint8_t> octetGeneration(const QString &texte);

/// The parameters of the move `Act` (upper case, whole) from the remote
/// control's boxes, by the boxes it records: a turn takes the degrees, a
/// curve the degrees then the centimetres, a beacon none, any other move
/// the centimetres.
struct ParametresMouvement {
    Entier par = 0, par2 = 0;
};
ParametresMouvement parametresDesCases(const QString &Act, Entier cm, Entier degres);

/// Rows of the generation table that the move `Act` (upper case, whole)
/// fills.
int lignesPourAction(const QString &Act, bool utiliDamier);

/// Why the move `Act` cannot be recorded with these box values (one of
/// the values it records is not 0 to 255), or empty when it can.
QString refusValeursGeneration(const QString &Act, const SaisiesEnregistrement &saisies);

/// The recording step: row n of the table (and n + 1 for the tile count)
/// for the move `Act`, read from the boxes and the tile count text. A move
/// the table has no code for gets the message "PB remplissage tableau à
/// générer" and no row. The caller has checked the values and the room left.
void enregistrerPourGeneration(TableauAGenerer &tableau, Entier &n, const QString &Act,
                               const SaisiesEnregistrement &saisies, const QString &texteCarreaux,
                               ServiceMessages &messages);

/// Lines of the trajectory file of robot I, in the loader's grammar.
QStringList lignesTrajet(const QString &projet, int I, float x, float y, float angle, const ListesActions &listes);

/// Lines of the generation file, rows from 0 up to the first empty one.
QStringList lignesGeneration(const QString &projet, const TableauAGenerer &tableau);

/// Path of the generation file of a project ("<projet> PourGenerer10.ini").
QString cheminGeneration(const FichiersProjet &fichiers, const QString &projet);

/// Marks robot I's list of moves to be offered for saving.
void Set_Sauv_Robot(EtatEnregistrement &enregistrement, Entier I);

/// What SauvRobot writes from: the project, its table (for a turned one)
/// and its robots' start poses and lists of moves.
struct ProjetEnregistre {
    const FichiersProjet &fichiers;
    const QString &projet;
    const ModeleTable &modele;
    const DonneesRobots &robots;
    const ListesActions &listes;
    /// The table is horizontal: poses are written turned back upright.
    bool tournee = false;
};

/// Asks about each marked robot, writes the trajectory files accepted and,
/// when the last answer was Yes, the generation file. Each question is
/// shown by `montrer` (the status line) before it is asked. A file that
/// cannot be written is reported with its path and the others are still
/// written.
void SauvRobot(EtatEnregistrement &enregistrement, const ProjetEnregistre &p, SystemeFichiers &fs,
               ServiceMessages &messages, const std::function<void(const QString &)> &montrer);

} // namespace vel
