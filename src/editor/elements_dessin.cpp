/*
 * Turns the toolbox's texts and a drop position into plain values, without touching a widget. Each
 * size text goes through lireTaille, which limits it so that its conversion to twips fits 16 bits.
 * calculerDepot then gives both a shape in twips for the screen and an element in table units for
 * the file, or a refusal message alone. Refusals are returned as text, so the caller decides how
 * to show them.
 */
#include "editor/elements_dessin.h"

#include "model/texte.h"

namespace vel {

bool ListeElements::ajouter(const ElementDessin &e)
{
    if (pleine())
        return false;
    items_.push_back(e);
    return true;
}

QStringList nomsCouleurs()
{
    return {QStringLiteral("Rouge"), QStringLiteral("Vert"), QStringLiteral("Noir"), QStringLiteral("Blanc"),
            QStringLiteral("Bleu")};
}

Couleur couleurNommee(const QString &texte)
{
    // The red part is the low byte, green the next, blue the third: 32768 is 128 x 256, a
    // half-strength green. The table file's writer picks a rectangle's key by these exact values,
    // so a change here must be made there too.
    if (texte == QLatin1String("Rouge"))
        return 255;
    if (texte == QLatin1String("Vert"))
        return 32768;
    if (texte == QLatin1String("Bleu"))
        return 16711680;
    if (texte == QLatin1String("Blanc"))
        return 16777215;
    return 0;
}

std::optional<Entier> lireTaille(const QString &texte)
{
    const double v = arrondiPair(nombreEnTete(texte));
    // Written as a negated range test so that a NaN is refused as well, and done before the cast,
    // which would be undefined for a value out of range. The limit holds because 1638 x 20 =
    // 32760, while 1639 x 20 = 32780 exceeds 32767.
    if (!(v >= -TailleMaxItem && v <= TailleMaxItem))
        return std::nullopt;
    return static_cast<Entier>(v);
}

namespace {

QString refusItem(const QString &champ)
{
    // The second arg() fills both places marked %2, the lower and the upper bound.
    return QStringLiteral("La valeur de « %1 » doit être un nombre compris entre -%2 et %2 : "
                          "l'item n'est pas ajouté.")
        .arg(champ)
        .arg(TailleMaxItem);
}

/// A size of the item: 0 stands for 20.
std::optional<Entier> tailleItem(const QString &texte)
{
    auto v = lireTaille(texte);
    // A refused text stays empty here and is not mistaken for 0. Negative sizes pass through: such
    // a line or rectangle extends left or up from the drop point.
    if (v && *v == 0)
        v = 20;
    return v;
}

} // namespace

Depot calculerDepot(const QString &nomItem, double X, double Y, const ChampsItem &champs, double largeurFenetre,
                    Couleur c)
{
    using G = FormeDessin::Genre;
    Depot d;
    const bool ligneV = nomItem == QLatin1String("Ligne_verticale");
    const bool ligneH = nomItem == QLatin1String("Ligne_horizontale");
    const bool rectangle = nomItem == QLatin1String("Rectangle");
    const bool cercle = nomItem == QLatin1String("Cercle");
    const bool balG = nomItem == QLatin1String("BalGauche");
    const bool balD = nomItem == QLatin1String("BalDroite");
    // An unknown name gives an empty result with no message, unlike a bad field.
    if (!(ligneV || ligneH || rectangle || cercle || balG || balD))
        return d;

    // Only the fields the item uses can refuse it.
    Entier L = 20, larg = 20, ray = 20;
    if (ligneV || ligneH || rectangle) {
        auto v = tailleItem(champs.longueur);
        if (!v)
            return {refusItem(QStringLiteral("Longueur item")), {}, {}};
        L = *v;
    }
    if (rectangle) {
        auto v = tailleItem(champs.largeur);
        if (!v)
            return {refusItem(QStringLiteral("Largeur item")), {}, {}};
        larg = *v;
    }
    if (cercle) {
        auto v = tailleItem(champs.rayon);
        if (!v)
            return {refusItem(QStringLiteral("Rayon item")), {}, {}};
        ray = *v;
    }

    // Drop positions lie on the surface, whose size fits 16 bits of twips.
    auto n = [](double v) -> std::int32_t { return cint16(v); };
    // Being a double, it makes the products below floating-point, free of 16-bit overflow.
    const double u = TwipsParUnite;
    try {
        if (ligneV) {
            // With L = 50, a drop at (1000, 600) draws down to y = 1600 and records (50, 30) with
            // length 50.
            d.forme = FormeDessin{G::Ligne, X, Y, X, Y + u * L, 0, c};
            d.element = ElementDessin{types_item::LigneVerticale, n(X / u), n(Y / u), c, 90, L, 0, 0};
        } else if (ligneH) {
            d.forme = FormeDessin{G::Ligne, X, Y, X + u * L, Y, 0, c};
            d.element = ElementDessin{types_item::LigneHorizontale, n(X / u), n(Y / u), c, 0, L, 0, 0};
        } else if (balG) {
            // Beacons ignore the drop point. Their radius is recorded in the angle field, 200
            // twips becoming 10 units, because the table file takes it from there.
            d.forme = FormeDessin{G::Cercle, 0, 0, 0, 0, 200, c};
            d.element = ElementDessin{types_item::BaliseGauche, 0, 0, c, 10, 0, 0, 0};
        } else if (balD) {
            // A window too wide for 16 bits of twips throws here and ends in the refusal below.
            const Entier W = cint16(largeurFenetre);
            d.forme = FormeDessin{G::Cercle, W - 500.0, 0, 0, 0, 200, c};
            d.element = ElementDessin{types_item::BaliseDroite, n(W / u), 0, c, n(200 / u), 0, 0, 0};
        } else if (cercle) {
            d.forme = FormeDessin{G::Cercle, X, Y, 0, 0, u * ray, c};
            d.element = ElementDessin{types_item::Cercle, n(X / u), n(Y / u), c, 0, 0, 0, ray};
        } else {
            d.forme = FormeDessin{G::Cadre, X, Y, X + u * L, Y + u * larg, 0, c};
            d.element = ElementDessin{types_item::Rectangle, n(X / u), n(Y / u), c, 0, L, larg, 0};
        }
    } catch (const ErreurDepassement &) {
        // A fresh result is returned rather than d, whose shape may already be set when the
        // element's conversion throws.
        return {QStringLiteral("La position ou la taille de la fenêtre de dessin dépasse les valeurs admises : "
                               "l'item n'est pas ajouté."),
                {},
                {}};
    }
    return d;
}

TailleAire calculerTailleAire(const QString &largeurAire, const QString &longueurAire)
{
    auto refus = [](const QString &champ) {
        return TailleAire{QStringLiteral("La valeur de « %1 » doit être un nombre compris entre 0 et %2 : "
                                         "la taille de l'aire n'est pas changée.")
                              .arg(champ)
                              .arg(TailleMaxItem),
                          0, 0};
    };
    auto w = lireTaille(largeurAire);
    // Zero is accepted, unlike for an item, where it means 20; only negative areas are refused.
    // The width is tested first, so two bad fields give one message.
    if (!w || *w < 0)
        return refus(QStringLiteral("Largeur Aire"));
    auto h = lireTaille(longueurAire);
    if (!h || *h < 0)
        return refus(QStringLiteral("Longueur Aire"));
    // The casts cannot overflow, since lireTaille has bounded both values: 150 units give 3000
    // twips.
    return {QString(), static_cast<Entier>(*w * TwipsParUnite), static_cast<Entier>(*h * TwipsParUnite)};
}

} // namespace vel
