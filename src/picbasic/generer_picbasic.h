#pragma once
// One press of "Générer": the checks and their messages, then the start
// program rewritten when a subroutine was removed or the menu extended,
// and the target written as the start program followed by the generated
// subroutine. The generation window and the command-line tool both run
// this; every file goes through the file-system interface and every
// message and question through the message service.

#include "files/systeme_fichiers.h"
#include "model/num16.h"
#include "ui/services.h"

#include <QString>
#include <optional>

namespace vel {

struct DemandeGeneration {
    QString fichierDepart;       // full path; empty when no file is selected
    QString fichierGeneration;   // full path; empty when no file is selected
    QString fichierCible;        // as it stands in the window, untrimmed
    QString nomFonction;         // the subroutine's name, as typed
    bool menu = false;           // "Intégrer dans le menu PICBASIC"
    QString repCourant;          // shown after "Nom de fichier incorrect"
};

enum class IssueGeneration { Refusee, Ecrite };

/// What a written generation changed beside the target.
struct BilanGeneration {
    std::optional<Entier> entreeMenu;   // the menu entry added to the start program
};

/// Runs the checks, asks about each older subroutine of the same name,
/// writes the start program (when changed) and the target. Refused: the
/// user was told why and no file was changed. The files are read a line
/// at a time, twice (once to ask and check, once to write), so that a
/// large program costs no more memory than a few of its lines.
IssueGeneration genererPicbasic(SystemeFichiers &fichiers, ServiceMessages &messages, const DemandeGeneration &d,
                                BilanGeneration *bilan = nullptr);

/// What the closing message says of a menu entry added to the start program.
QString messageEntreeMenu(const DemandeGeneration &d, Entier entree);

} // namespace vel
