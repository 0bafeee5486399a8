#pragma once
// The code viewer's scan of a PICBASIC file: its labels (every line that
// ends with a colon, upper-cased) and the code of a label, from its line
// down to the first line holding RETURN.

#include "files/systeme_fichiers.h"

#include <QString>
#include <QStringList>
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
    QString code(const QString &entree) const;

private:
    /// Line i upper-cased: a piece of majuscules_.
    QStringView majuscules(qsizetype i) const
    {
        const qsizetype de = debuts_[static_cast<size_t>(i)] + 2;
        return QStringView(majuscules_).sliced(de, debuts_[static_cast<size_t>(i) + 1] - de);
    }
    // Orders texts by length, then by their characters: only equal texts
    // need to meet, and most lines differ in length.
    static bool avant(QStringView a, QStringView b)
    {
        return a.size() != b.size() ? a.size() < b.size() : a.compare(b) < 0;
    }
    // Compares a line's upper-case text, by its index, with a label.
    struct Inferieur {
        const CodesEtiquettes &codes;
        bool operator()(qsizetype ligne, const QString &e) const { return avant(codes.majuscules(ligne), e); }
        bool operator()(const QString &e, qsizetype ligne) const { return avant(e, codes.majuscules(ligne)); }
    };

    QString texte_;                    // "\r\n" and a line, for every line
    QString majuscules_;               // the same upper-cased
    std::vector<qsizetype> debuts_;    // where each line's piece starts, then the end
    std::vector<qsizetype> finCode_;   // the last line of a code that starts here
    std::vector<qsizetype> ordre_;     // line indexes by upper-case text, then by index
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
