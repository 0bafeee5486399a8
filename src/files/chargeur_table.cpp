#include "files/chargeur_table.h"

#include "files/champs_entiers.h"
#include "files/ligne_config.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace vel {

namespace {

const QString CRLF = QStringLiteral("\r\n");

/// Extends the table with v; false when v is beyond the largest extent.
bool etendre(Entier &etendue, Entier v)
{
    if (v > etendue)
        etendue = v;
    return v <= EtendueTableMax;
}

/// Four corners, ordered; the table is extended with x2, y2, and x1, y1
/// must not be negative.
std::optional<CoinsTable> lireCoins(const QString &reste, ModeleTable &m)
{
    auto v = champsEntiers<4>(reste);
    if (!v)
        return std::nullopt;
    CoinsTable c{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
    c.ordonner();
    // Both extend the table, whatever the other gives.
    bool dansLesBornes = etendre(m.largeur, c.x2);
    dansLesBornes &= etendre(m.longueur, c.y2);
    if (!dansLesBornes || c.x1 < 0 || c.y1 < 0)
        return std::nullopt;
    return c;
}

/// Stores e at the next index of a list, or fails when the list is full
/// (the count then stays at the capacity).
template <typename Enr, std::size_t N>
bool ajouter(std::array<Enr, N> &liste, Entier &compte, Enr e)
{
    if (compte >= Entier(N - 1))
        return false;
    ++compte;
    liste[compte] = std::move(e);
    return true;
}

bool estRectangle(const QString &cle)
{
    return cle.size() == 1 && QStringLiteral("LOVTUW").contains(cle[0]);
}

bool estDisque(const QString &cle)
{
    static const QStringList disques{QStringLiteral("PB"), QStringLiteral("PN"), QStringLiteral("BJ"),
                                     QStringLiteral("BB"), QStringLiteral("X"),  QStringLiteral("Y")};
    return disques.contains(cle);
}

bool lireEnregistrement(const QString &cle, const QString &reste, ModeleTable &m)
{
    if (cle == QLatin1String("M")) {
        m.titre = titreTable(reste);
        return true;
    }
    // Rectangles, rectangular zones and ellipses read their corners alike.
    const bool rectangle = estRectangle(cle);
    if (rectangle || cle == QLatin1String("DC") || cle == QLatin1String("LE")) {
        const std::optional<CoinsTable> c = lireCoins(reste, m);
        if (!c)
            return false;
        if (rectangle)
            return ajouter(m.rect, m.nb_rectangles, RectangleTable{*c, cle[0]});
        if (cle == QLatin1String("DC"))
            return ajouter(m.zone, m.nb_zones, ZoneTable{*c});
        return ajouter(m.ellipse, m.nb_ellipses, EllipseTable{*c});
    }
    if (estDisque(cle)) {
        auto v = champsEntiers<3>(reste);
        if (!v)
            return false;
        DisqueTable d{(*v)[0], (*v)[1], (*v)[2], cle};
        const BaliseTable balise{float(d.x), float(d.y), float(d.r)};
        if (!ajouter(m.disque, m.nb_disques, std::move(d)))
            return false;
        if (cle == QLatin1String("Y"))
            m.BaliseDroite = balise;
        else if (cle == QLatin1String("X"))
            m.BaliseGauche = balise;
        return true;
    }
    if (cle == QLatin1String("LN")) {
        auto v = champsEntiers<4>(reste);
        if (!v)
            return false;
        const LigneTable l{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
        bool dansLesBornes = etendre(m.largeur, l.x1);
        dansLesBornes &= etendre(m.largeur, l.x2);
        dansLesBornes &= etendre(m.longueur, l.y1);
        dansLesBornes &= etendre(m.longueur, l.y2);
        return dansLesBornes && l.x1 >= 0 && l.y1 >= 0 && l.x2 >= 0 && l.y2 >= 0
               && ajouter(m.ligne, m.nb_lignes, l);
    }
    if (cle == QLatin1String("DR")) {
        auto v = champsEntiers<3>(reste);
        if (!v)
            return false;
        const Entier x = (*v)[0], y = (*v)[1], r = (*v)[2];
        bool dansLesBornes = etendre(m.largeur, x);
        dansLesBornes &= etendre(m.longueur, y);
        return dansLesBornes && x >= 0 && y >= 0 && ajouter(m.zone, m.nb_zones, ZoneTable::cercle(x, y, r));
    }
    return false;
}

} // namespace

QString titreTable(const QString &texte)
{
    QString titre = CRLF + texte;
    titre.replace(u',', CRLF);
    return titre;
}

LectureFichier lireTable(SystemeFichiers &systeme, const QString &chemin, ModeleTable &modele)
{
    LectureFichier r = lireFichierConfig(systeme, chemin, [&modele](const LigneConfig &l) {
        return lireEnregistrement(l.cle, l.reste, modele);
    });
    if (!r.echec && (modele.largeur < 1 || modele.longueur < 1)) {
        // A table needs at least one element that extends it.
        r.echec = true;
        r.ligneEchec = r.nbLignes;
    }
    return r;
}

} // namespace vel
