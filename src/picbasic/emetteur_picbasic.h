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

/// Receives the lines that a step gives, one at a time.
using RecepteurLignes = std::function<void(const QString &ligne)>;

/// The generated subroutine, made one generation-file line at a time: the
/// star header and the label `nom` + ":" first, then one group of lines per
/// line of the generation file after its first, and Tab "Return" at the end.
class SousProgrammeEnFlux {
public:
    explicit SousProgrammeEnFlux(QString nom, QChar separateur = separateurDecimal());
    void debut(const RecepteurLignes &sortie) const;
    /// The next line of the generation file; after a fault, nothing more.
    void ligne(const QString &l, const RecepteurLignes &sortie) { lire(l, &sortie); }
    /// The same, only to find a fault: nothing is made.
    void verifier(const QString &l) { lire(l, nullptr); }
    void fin(const RecepteurLignes &sortie) const;
    const std::optional<LigneFautive> &faute() const { return faute_; }

private:
    void lire(const QString &l, const RecepteurLignes *sortie);
    QString nom_;
    QChar separateur_;
    int numero_ = 0;
    std::optional<LigneFautive> faute_;
    QString ligne_;   // the last line made
};

struct SousProgramme {
    QStringList lignes;
    std::optional<LigneFautive> faute;   // set: lignes is not to be used
};

/// The whole subroutine for a generation file held in memory.
SousProgramme sousProgrammeGenere(const QStringList &generation, const QString &nom,
                                  QChar separateur = separateurDecimal());

/// The question asked before removing the subroutine whose label line is
/// `ligne`.
QString questionEcraser(const QString &ligne);

/// Drops each subroutine labelled `nom` + ":" (letter case and blanks
/// around the label ignored) down to its "return" line, when `demander`
/// answers yes to its question; the other lines go on unchanged.
class RetraitEnFlux {
public:
    RetraitEnFlux(const QString &nom, std::function<bool(const QString &question)> demander);
    void ligne(const QString &l, const RecepteurLignes &sortie);
    /// At least one subroutine was dropped.
    bool retire() const { return retire_; }

private:
    QString etiquette_;
    std::function<bool(const QString &)> demander_;
    bool dansRetrait_ = false;
    bool retire_ = false;
};

struct Retrait {
    QStringList lignes;    // the start program without the subroutines the user gave up
    bool retire = false;   // at least one was removed
};

Retrait retirerSousProgramme(const QStringList &depart, const QString &nom,
                             const std::function<bool(const QString &question)> &demander);

/// Adds the subroutine `nom` as a new last entry of the menu of the start
/// program, one line at a time: NUM_MENU_MAX + 1, one branch after
/// "action_selectionnee:" and one after "affichage_menu".
class MenuEnFlux {
public:
    explicit MenuEnFlux(const QString &nom);
    /// The next line of the start program; after a fault, nothing more.
    void ligne(const QString &l, const RecepteurLignes &sortie) { lire(l, &sortie); }
    /// The same, only to find a fault and whether it changes: nothing is made.
    void verifier(const QString &l) { lire(l, nullptr); }
    /// The end of the start program: a branch still due is written.
    void fin(const RecepteurLignes &sortie) { terminer(&sortie); }
    void finVerifiee() { terminer(nullptr); }
    const std::optional<LigneFautive> &faute() const { return faute_; }
    Entier num_menu() const { return num_menu_; }
    /// Something was written that the start program did not hold.
    bool modifie() const { return modifie_; }

private:
    enum class Etat { Ligne, ActionCle, ActionFin, AffichageCle, AffichageSuivante };
    void lire(const QString &l, const RecepteurLignes *sortie);
    void terminer(const RecepteurLignes *sortie);
    void brancheAction(const RecepteurLignes *sortie);
    void brancheAffichage(const RecepteurLignes *sortie);
    QString nom_;
    QString cle_;   // "i_menu = " and the previous last entry
    Etat etat_ = Etat::Ligne;
    Entier num_menu_ = 0;
    int numero_ = 0;
    bool modifie_ = false;
    std::optional<LigneFautive> faute_;
};

struct Menu {
    QStringList lignes;
    Entier num_menu = 0;
    std::optional<LigneFautive> faute;
};

Menu integrerMenu(const QStringList &depart, const QString &nom);

/// Tells whether the start program's menu already holds the entry that the
/// menu integration writes for `nom`: a line AFF_CHAR = "nom" (letter case
/// and blanks aside) between "'Généré automatiquement par le simulateur"
/// and "'Fin génération automatique ".
class EntreeMenuExistante {
public:
    explicit EntreeMenuExistante(const QString &nom);
    void ligne(const QString &l);
    bool trouvee() const { return trouvee_; }

private:
    QString affChar_;
    bool dansBloc_ = false;
    bool trouvee_ = false;
};

/// True when `nom` can be a PICBASIC label: an ASCII letter, then letters,
/// digits or "_".
bool etiquettePicbasic(const QString &nom);

/// True when the file name of `cible` (its directories aside) has ".bas",
/// in any case, at its first dot.
bool extensionBas(const QString &cible);
/// True when the file name of `cible` has a dot at all.
bool aUneExtension(const QString &cible);

} // namespace vel
