#pragma once
// What a drop on one of the editor's drawing surfaces computes: the values
// read from the toolbox's fields, the colour named in its colour box, the
// shape to draw (in twips, the surface's own coordinates, y downward) and
// the element to record (in table units of 20 twips). No widget here: the
// windows hand in the texts of their controls.

#include "model/couleur.h"
#include "model/num16.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace vel {

/// Twips per table unit on the drawing surfaces.
constexpr int TwipsParUnite = 20;
/// Largest size whose 20-fold still fits 16 bits.
constexpr int TailleMaxItem = 1638;

/// Element kinds (`Val_type`).
namespace types_item {
constexpr std::int32_t LigneVerticale = 1;
constexpr std::int32_t LigneHorizontale = 2;
constexpr std::int32_t BaliseGauche = 3;
constexpr std::int32_t BaliseDroite = 4;
constexpr std::int32_t Cercle = 5;
constexpr std::int32_t Rectangle = 6;
} // namespace types_item

/// The two drawing surfaces: the table's and the robot's.
enum class SorteDessin { Table, Robot };

/// One recorded element: eight 32-bit integers.
struct ElementDessin {
    std::int32_t Val_type = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t couleur = 0;
    std::int32_t angle = 0;
    std::int32_t L = 0;
    std::int32_t larg = 0;
    std::int32_t ray = 0;
    bool operator==(const ElementDessin &) const = default;
};

/// The elements of one drawing surface, in drop order, up to a capacity
/// (1000 for the table, 100 for the robot). Never emptied.
class ListeElements {
public:
    explicit ListeElements(int capacite) : capacite_(capacite) {}
    int capacite() const { return capacite_; }
    Entier nb_items() const { return static_cast<Entier>(items_.size()); }
    const std::vector<ElementDessin> &items() const { return items_; }
    bool pleine() const { return static_cast<int>(items_.size()) >= capacite_; }
    /// Appends the element; false, and nothing added, when the list is full.
    bool ajouter(const ElementDessin &e);
    /// Empty again, its capacity kept.
    void vider() { items_.clear(); }

private:
    int capacite_;
    std::vector<ElementDessin> items_;
};

constexpr int CapaciteTable = 1000;
constexpr int CapaciteRobot = 100;
inline const QString MessageCapacite = QStringLiteral("Dépassement de capacité!");

/// The five entries of the colour box, in their order.
QStringList nomsCouleurs();
/// The colour of a name of the colour box; any other text is black.
Couleur couleurNommee(const QString &texte);

/// Texts of the toolbox's item fields.
struct ChampsItem {
    QString longueur;   // Longueur_item
    QString largeur;    // largeur_item
    QString rayon;      // rayon_item
    QString angle;      // angle_incidence, read and not used
};

/// A shape to draw on a surface, in twips.
struct FormeDessin {
    enum class Genre { Ligne, Cadre, Cercle };
    Genre genre = Genre::Ligne;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // for a circle: the centre in x1, y1
    double rayon = 0;
    Couleur couleur = 0;
    bool operator==(const FormeDessin &) const = default;
};

/// What one drop does: a refusal message (then nothing else), or the shape
/// to draw and the element to record (either may be missing: an unknown
/// item does nothing).
struct Depot {
    QString refus;
    std::optional<FormeDessin> forme;
    std::optional<ElementDessin> element;
};

/// The drop of the toolbox item named `nomItem` at (X, Y) twips on a
/// surface whose window is `largeurFenetre` twips wide, in colour c.
Depot calculerDepot(const QString &nomItem, double X, double Y, const ChampsItem &champs, double largeurFenetre,
                    Couleur c);

/// A size field (item or area) as a whole number whose 20-fold fits 16
/// bits; nothing when it does not.
std::optional<Entier> lireTaille(const QString &texte);

/// The drawing surface's size for "Appliquer", in twips, from the texts of
/// `largeur_aire` and `Longueur_aire`.
struct TailleAire {
    QString refus;
    Entier W = 0;
    Entier H = 0;
};
TailleAire calculerTailleAire(const QString &largeurAire, const QString &longueurAire);

} // namespace vel
