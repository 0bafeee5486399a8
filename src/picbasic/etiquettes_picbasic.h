#pragma once
// The code viewer's scan of a PICBASIC file: its labels (every line that
// ends with a colon, upper-cased) and the code of a label, from its line
// down to the first line holding RETURN.

#include "files/systeme_fichiers.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace vel {

/// True for a line whose last character is ":" (as read, spaces included).
bool estEtiquette(const QString &ligne);

/// The labels of the lines, upper-cased, sorted as the viewer's list is
/// (in French order: accents ignored); a label met twice is listed twice.
QStringList etiquettes(const QStringList &lignes);

/// The code shown for the list entry `entree`: a line break, the label's
/// line and the lines after it up to and including the first one holding
/// RETURN, in any case; the last occurrence of the label wins.
QString codeEtiquette(const QStringList &lignes, const QString &entree);

/// The lines of a file upper-cased and sorted once, for the code of many
/// labels.
class CodesEtiquettes {
public:
    explicit CodesEtiquettes(const QStringList &lignes);
    /// As codeEtiquette.
    QString code(const QString &entree) const { return vue(entree).toString(); }
    /// The same text, as a view of this scan's own: empty when the label is
    /// not there.
    QStringView vue(const QString &entree) const;

private:
    /// Line i upper-cased: a piece of majuscules_.
    QStringView majuscules(qsizetype i) const
    {
        const qsizetype de = debuts_[static_cast<size_t>(i)] + 2;
        return QStringView(majuscules_).sliced(de, debuts_[static_cast<size_t>(i) + 1] - de);
    }
    QString texte_;                    // "\r\n" and a line, for every line
    QString majuscules_;               // the same upper-cased
    std::vector<qsizetype> debuts_;    // where each line's piece starts, then the end
    std::vector<qsizetype> finCode_;   // the last line of a code that starts here
    // The lines' upper-case texts hashed, with their indexes, in order: the
    // few lines of a label's hash are found without going through the file.
    std::vector<std::pair<size_t, qsizetype>> ordre_;
};

struct LectureEtiquettes {
    QStringList etiquettes;   // sorted; those read before a failure
    bool erreur = false;      // the file could not be opened or read whole
};

/// Reads the file line by line and lists its labels.
LectureEtiquettes lireEtiquettes(SystemeFichiers &fichiers, const QString &chemin);

/// "Erreur lors de la lecture du fichier " and the file's name.
QString messageLectureEtiquettes(const QString &chemin);

/// Sorts as the viewer's list does.
void trierEtiquettes(QStringList &liste);

} // namespace vel
