#pragma once
// The grammar shared by the settings, table and robot files: "#" starts a
// comment, a line counts only if it holds "A"-"Z" or "0"-"9", the key is the
// text before the first comma (upper-cased, trimmed of spaces), fields
// follow separated by commas, the last one running to the end of the line.

#include "files/systeme_fichiers.h"
#include "model/num16.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vel {

struct LigneConfig {
    enum class Etat { Ignoree, SansVirgule, Valide };
    Etat etat = Etat::Ignoree;
    QString cle;    // upper-cased, trimmed
    QString reste;  // everything after the first comma
    int numero = 0; // the line's number in its file, from 1
};

/// Outcome of reading a file: on failure, the line to report (0 when the
/// file could not be opened).
struct LectureFichier {
    bool echec = false;
    int ligneEchec = 0;
    int nbLignes = 0;   // lines read, comments and empty lines included
};

/// Reads a configuration file line by line, counting every line, and hands
/// each considered line to the record reader. A considered line without a
/// comma, a record the reader refuses, or a line beyond the reader's
/// bounds ends the reading at that line.
LectureFichier lireFichierConfig(SystemeFichiers &systeme, const QString &chemin,
                                 const std::function<bool(const LigneConfig &ligne)> &enregistrement);

/// Cuts the text at its first "#".
QString sansCommentaire(const QString &ligne);

LigneConfig analyserLigneConfig(const QString &ligne);

/// Splits the text after the key into exactly n fields: the first n - 1
/// commas separate them and the last field runs to the end. Fewer commas
/// give nothing.
std::optional<QStringList> decouperChamps(const QString &reste, int n);

/// Splits into n fields and converts each with the usual decimal
/// conversion to 16 bits; nothing when a field is missing or fails.
std::optional<QList<Entier>> lireChampsEntiers(const QString &reste, int n);

} // namespace vel
