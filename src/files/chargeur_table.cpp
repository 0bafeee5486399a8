#include "files/chargeur_table.h"

#include "files/ligne_config.h"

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

void ordonner(Entier &a, Entier &b)
{
    if (a > b)
        std::swap(a, b);
}

/// Four ordered corners; the table is extended with x2, y2, and x1, y1
/// must not be negative.
bool lireCoins(const QString &reste, ModeleTable &m, Entier &x1, Entier &y1, Entier &x2, Entier &y2)
{
    auto v = lireChampsEntiers(reste, 4);
    if (!v)
        return false;
    x1 = (*v)[0];
    y1 = (*v)[1];
    x2 = (*v)[2];
    y2 = (*v)[3];
    ordonner(x1, x2);
    ordonner(y1, y2);
    const bool dansLesBornes = etendre(m.largeur, x2) & etendre(m.longueur, y2);
    return dansLesBornes && x1 >= 0 && y1 >= 0;
}

/// Takes the next index of a list, or fails when the list is full (the
/// count then stays at the capacity).
bool prendreIndice(Entier &compte, int capacite, int &indice)
{
    if (compte >= capacite)
        return false;
    ++compte;
    indice = compte;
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
    int i = 0;
    if (cle == QLatin1String("M")) {
        m.titre = titreTable(reste);
        return true;
    }
    if (estRectangle(cle)) {
        Entier x1, y1, x2, y2;
        if (!lireCoins(reste, m, x1, y1, x2, y2) || !prendreIndice(m.nb_rectangles, ModeleTable::CapaciteRectangles, i))
            return false;
        m.rect_x1[i] = x1;
        m.rect_x2[i] = x2;
        m.rect_y1[i] = y1;
        m.rect_y2[i] = y2;
        m.rect_type[i] = cle[0];
        return true;
    }
    if (estDisque(cle)) {
        auto v = lireChampsEntiers(reste, 3);
        if (!v || !prendreIndice(m.nb_disques, ModeleTable::CapaciteDisques, i))
            return false;
        const Entier x = (*v)[0], y = (*v)[1], r = (*v)[2];
        m.disque_x[i] = x;
        m.disque_y[i] = y;
        m.disque_r[i] = r;
        m.disque_type[i] = cle;
        if (cle == QLatin1String("Y")) {
            m.X_BaliseDroite = x;
            m.y_BaliseDroite = y;
            m.R_BaliseDroite = r;
        } else if (cle == QLatin1String("X")) {
            m.X_BaliseGauche = x;
            m.y_BaliseGauche = y;
            m.R_BaliseGauche = r;
        }
        return true;
    }
    if (cle == QLatin1String("LN")) {
        auto v = lireChampsEntiers(reste, 4);
        if (!v)
            return false;
        const Entier x1 = (*v)[0], y1 = (*v)[1], x2 = (*v)[2], y2 = (*v)[3];
        const bool dansLesBornes =
            etendre(m.largeur, x1) & etendre(m.largeur, x2) & etendre(m.longueur, y1) & etendre(m.longueur, y2);
        if (!dansLesBornes || x1 < 0 || y1 < 0 || x2 < 0 || y2 < 0 || !prendreIndice(m.nb_lignes, ModeleTable::CapaciteLignes, i))
            return false;
        m.ligne_x1[i] = x1;
        m.ligne_y1[i] = y1;
        m.ligne_x2[i] = x2;
        m.ligne_y2[i] = y2;
        return true;
    }
    if (cle == QLatin1String("DC")) {
        Entier x1, y1, x2, y2;
        if (!lireCoins(reste, m, x1, y1, x2, y2) || !prendreIndice(m.nb_zones, ModeleTable::CapaciteZones, i))
            return false;
        m.zone_x1[i] = x1;
        m.zone_x2[i] = x2;
        m.zone_y1[i] = y1;
        m.zone_y2[i] = y2;
        return true;
    }
    if (cle == QLatin1String("LE")) {
        Entier x1, y1, x2, y2;
        if (!lireCoins(reste, m, x1, y1, x2, y2) || !prendreIndice(m.nb_ellipses, ModeleTable::CapaciteEllipses, i))
            return false;
        m.ellipse_x1[i] = x1;
        m.ellipse_x2[i] = x2;
        m.ellipse_y1[i] = y1;
        m.ellipse_y2[i] = y2;
        return true;
    }
    if (cle == QLatin1String("DR")) {
        auto v = lireChampsEntiers(reste, 3);
        if (!v)
            return false;
        const Entier x = (*v)[0], y = (*v)[1], r = (*v)[2];
        const bool dansLesBornes = etendre(m.largeur, x) & etendre(m.longueur, y);
        if (!dansLesBornes || x < 0 || y < 0 || !prendreIndice(m.nb_zones, ModeleTable::CapaciteZones, i))
            return false;
        m.zone_x1[i] = x;
        m.zone_y1[i] = y;
        m.zone_x2[i] = r;
        m.zone_y2[i] = -1;   // the mark of a circular zone
        return true;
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
