#pragma once
// The PICBASIC emitter as text in, text out: the subroutine made from a
// generation file, the removal of an older subroutine of the same name
// from the start program, and the registration of the new subroutine in
// the start program's menu. The file steps around it are in
// generer_picbasic.h.

#include "model/num16.h"
#include "model/texte.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vel {

/// A line that the emitter cannot use: its number (from 1) in its file
/// and why, in French.
struct LigneFautive {
    int numero = 0;
    QString raison;
};

/// "'" followed by 56 stars.
const QString &ligneEtoiles();

/// The value of a generation-file line: spaces around it ignored, a sign,
/// digits, a fraction with "." or the user's decimal separator, and an
/// exponent as the default number-to-text form writes very small values.
/// Rounded to nearest-even; nothing when it is not a number or does not
/// fit 16 bits.
std::optional<Entier> valeurGeneration(QStringView texte, QChar separateur = separateurDecimal());

struct SousProgramme {
    QStringList lignes;
    std::optional<LigneFautive> faute;   // set: lignes is not to be used
};

/// The star header, the label `nom` + ":" and one group of lines per line
/// of the generation file after its first, ending with Tab "Return".
SousProgramme sousProgrammeGenere(const QStringList &generation, const QString &nom,
                                  QChar separateur = separateurDecimal());

struct Retrait {
    QStringList lignes;    // the start program without the subroutines the user gave up
    bool retire = false;   // at least one was removed
};

/// The question asked before removing the subroutine whose label line is
/// `ligne`.
QString questionEcraser(const QString &ligne);

/// Drops each subroutine labelled `nom` + ":" (letter case and blanks
/// around the label ignored) down to its "return" line, when `demander`
/// answers yes to its question.
Retrait retirerSousProgramme(const QStringList &depart, const QString &nom,
                             const std::function<bool(const QString &question)> &demander);

struct Menu {
    QStringList lignes;
    Entier num_menu = 0;
    std::optional<LigneFautive> faute;
};

/// Adds the subroutine `nom` as a new last entry of the menu of the start
/// program: NUM_MENU_MAX + 1, one branch after "action_selectionnee:" and
/// one after "affichage_menu".
Menu integrerMenu(const QStringList &depart, const QString &nom);

/// True when the file name of `cible` (its directories aside) has ".bas",
/// in any case, at its first dot.
bool extensionBas(const QString &cible);
/// True when the file name of `cible` has a dot at all.
bool aUneExtension(const QString &cible);

} // namespace vel
