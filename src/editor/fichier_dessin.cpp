#include "editor/fichier_dessin.h"

#include "files/auteurs.h"
#include "files/chargeur_table.h"
#include "model/modele_table.h"
#include "model/robots.h"

#include <QDir>
#include <algorithm>
#include <array>

namespace vel {

namespace {

/// A record's key, then its numbers between commas, made in one text:
/// this runs for every record written.
QString champs(QStringView cle, std::initializer_list<std::int64_t> valeurs, QStringView apresCle = {})
{
    QString r;
    r.reserve(cle.size() + apresCle.size() + 21 * static_cast<qsizetype>(valeurs.size()));
    r.append(cle);
    r.append(apresCle);
    bool premier = true;
    for (std::int64_t v : valeurs) {
        if (!premier)
            r.append(u',');
        premier = false;
        r.append(Chiffres(v).vue());
    }
    return r;
}

/// The first lines of both files; `description` names what the file holds,
/// and that many records follow.
QStringList entete(const QString &nomProjet, const QString &description, qsizetype enregistrements)
{
    // The first line in one text, the name's line breaks (which would end
    // its comment) made spaces; the site's line is the same in every file.
    QString premiere = ligneAuteur(nomProjet, {}, std::nullopt);
    const auto nom = premiere.begin() + DebutLigneAuteur.size();
    std::replace_if(nom, nom + nomProjet.size(), [](QChar c) { return c == u'\r' || c == u'\n'; }, u' ');
    static const QString site = QStringLiteral("# Site : ") + SiteWeb;
    QStringList lignes;
    // Room for the records that follow.
    lignes.reserve(8 + enregistrements);
    lignes << premiere << QStringLiteral("# Projet Brelandine. Equipe Kestrane") << site << QString() << description
           << QStringLiteral("# ");
    return lignes;
}

/// The record that gives the table the area's size: a floor-coloured
/// rectangle reduced to the area's far corner, under the border. A floor
/// over the whole area would be painted again at every tick wherever the
/// robots pass, over the rectangles and lines that lie elsewhere.
QString ligneSol(AireDessin aire) { return champs(u"T, ", {aire.w, aire.h, aire.w, aire.h}); }

bool estTable(const ElementDessin &e)
{
    return e.Val_type >= types_item::LigneVerticale && e.Val_type <= types_item::Rectangle;
}

bool estDisque(const ElementDessin &e)
{
    return e.Val_type == types_item::BaliseGauche || e.Val_type == types_item::BaliseDroite
           || e.Val_type == types_item::Cercle;
}

} // namespace

AireDessin aireEnUnites(QSizeF tailleTwips)
{
    // The area's size is at most 1638 units: its 20-fold fits 16 bits.
    return {static_cast<std::int32_t>(arrondiPair(tailleTwips.width() / TwipsParUnite)),
            static_cast<std::int32_t>(arrondiPair(tailleTwips.height() / TwipsParUnite))};
}

namespace {

/// A table record before it is written: its key and its numbers.
struct EnregistrementTable {
    QString cle;   // empty: the element has no record
    std::array<std::int64_t, 4> v{};
    int n = 0;
};

EnregistrementTable enregistrement(const ElementDessin &e, std::int32_t h)
{
    // Sums in 64 bits: the fields are 32-bit and the sum must not wrap.
    const std::int64_t x = e.X, y = std::int64_t(h) - e.Y;
    switch (e.Val_type) {
    case types_item::LigneVerticale:
        return {QStringLiteral("L"), {x, y, x, y - e.L}, 4};
    case types_item::LigneHorizontale:
        return {QStringLiteral("L"), {x, y, x + e.L, y}, 4};
    case types_item::BaliseGauche:
        return {QStringLiteral("X"), {x, y, e.angle}, 3};
    case types_item::BaliseDroite:
        return {QStringLiteral("Y"), {x, y, e.angle}, 3};
    case types_item::Cercle:
        return {QStringLiteral("PB"), {x, y, e.ray}, 3};
    case types_item::Rectangle: {
        // The table's rectangles of the colours of the colour box: white
        // "U", black "V", red "O", green the floor's "T"; blue has none.
        QString cle;
        switch (e.couleur) {
        case couleurs::Blanc: cle = QStringLiteral("U"); break;
        case couleurs::Noir: cle = QStringLiteral("V"); break;
        case 255: cle = QStringLiteral("O"); break;
        case 32768: cle = QStringLiteral("T"); break;
        default: return {};
        }
        return {cle, {x, y, x + e.L, y - e.larg}, 4};
    }
    default:
        return {};
    }
}

/// What the table loader accepts of one record: 16-bit fields; a
/// rectangle's corners, once ordered, not negative and within the largest
/// extent (a disc is not tested). The saving reads the whole file back
/// with the loader itself.
bool lisible(const EnregistrementTable &r)
{
    for (int i = 0; i < r.n; ++i)
        if (r.v[i] < -32768 || r.v[i] > 32767)
            return false;
    if (r.n != 4)
        return true;
    const auto [x1, x2] = std::minmax(r.v[0], r.v[2]);
    const auto [y1, y2] = std::minmax(r.v[1], r.v[3]);
    return x1 >= 0 && y1 >= 0 && x2 <= EtendueTableMax && y2 <= EtendueTableMax;
}

/// Whether the table file holds the record.
bool ecrit(const EnregistrementTable &r) { return !r.cle.isEmpty() && lisible(r); }

QString texte(const EnregistrementTable &r)
{
    if (r.cle.isEmpty())
        return {};
    const auto &v = r.v;
    return r.n == 3 ? champs(r.cle, {v[0], v[1], v[2]}, u", ") : champs(r.cle, {v[0], v[1], v[2], v[3]}, u", ");
}

/// Appends the segments of one element on an area h units high: one for a
/// line, the four sides of a rectangle clockwise from the corner dropped
/// on, none for a circle or a beacon.
void ajouterSegments(const ElementDessin &e, std::int32_t h, std::vector<SegmentRobot> &segments)
{
    const std::int64_t x = e.X, y = std::int64_t(h) - e.Y;
    switch (e.Val_type) {
    case types_item::LigneVerticale:
        segments.push_back({x, y, x, y - e.L});
        break;
    case types_item::LigneHorizontale:
        segments.push_back({x, y, x + e.L, y});
        break;
    case types_item::Rectangle: {
        // Clockwise as seen on the surface: top, right, bottom, left.
        const std::int64_t x2 = x + e.L, y2 = y - e.larg;
        segments.insert(segments.end(), {{x, y, x2, y}, {x2, y, x2, y2}, {x2, y2, x, y2}, {x, y2, x, y}});
        break;
    }
    default:
        break;
    }
}

} // namespace

int nbSegmentsElement(const ElementDessin &e)
{
    switch (e.Val_type) {
    case types_item::LigneVerticale:
    case types_item::LigneHorizontale:
        return 1;
    case types_item::Rectangle:
        return 4;
    default:
        return 0;
    }
}

QString ligneElement(const ElementDessin &e, std::int32_t h) { return texte(enregistrement(e, h)); }

bool ecritDansTable(const ElementDessin &e, std::int32_t h) { return ecrit(enregistrement(e, h)); }

FichierDessin fichierTable(const QString &nomProjet, const std::vector<ElementDessin> &elements, AireDessin aire)
{
    FichierDessin f;
    f.lignes = entete(nomProjet, QStringLiteral("# Fichier de description de l'aire de jeu"),
                      static_cast<qsizetype>(elements.size()));
    f.lignes << QStringLiteral("M, Généré avec le simulateur") << ligneSol(aire);
    // The loader wants a table that something extends: the floor, unless
    // the area has no size, or a rectangle.
    std::int64_t largeur = aire.w, longueur = aire.h;
    for (const ElementDessin &e : elements) {
        const EnregistrementTable r = enregistrement(e, aire.h);
        if (!ecrit(r)) {
            ++f.omis;
            continue;
        }
        f.lignes << texte(r);
        if (r.n == 4) {
            largeur = std::max({largeur, r.v[0], r.v[2]});
            longueur = std::max({longueur, r.v[1], r.v[3]});
        }
    }
    f.lisible = largeur >= 1 && longueur >= 1;
    return f;
}

FichierDessin fichierRobot(const QString &nomProjet, const std::vector<ElementDessin> &elements, AireDessin aire)
{
    std::vector<SegmentRobot> segments;
    size_t n = 0;
    for (const ElementDessin &e : elements)
        n += static_cast<size_t>(nbSegmentsElement(e));
    segments.reserve(n);
    FichierDessin f;
    for (const ElementDessin &e : elements) {
        const size_t avant = segments.size();
        ajouterSegments(e, aire.h, segments);
        if (segments.size() == avant)
            ++f.omis;
    }
    // The robot turns about the middle of its outline.
    double cx = 0, cy = 0;
    if (!segments.empty()) {
        std::int64_t x1 = segments[0].x1, x2 = x1, y1 = segments[0].y1, y2 = y1;
        for (const SegmentRobot &s : segments) {
            x1 = std::min({x1, s.x1, s.x2});
            x2 = std::max({x2, s.x1, s.x2});
            y1 = std::min({y1, s.y1, s.y2});
            y2 = std::max({y2, s.y1, s.y2});
        }
        cx = arrondiPair((x1 + x2) / 2.0);
        cy = arrondiPair((y1 + y2) / 2.0);
    }
    f.lignes = entete(nomProjet, QStringLiteral("# Fichier de description du robot"),
                      static_cast<qsizetype>(segments.size()));
    f.lignes << QStringLiteral("V,100,90")
             << champs(u"A,", {std::int64_t(cx), std::int64_t(cy), 10});
    for (const SegmentRobot &s : segments)
        f.lignes << champs(u"R, ", {s.x1, s.y1, s.x2, s.y2});
    return f;
}

QString refusDepotFichier(SorteDessin sorte, const std::vector<ElementDessin> &deja, const ElementDessin &e,
                          AireDessin aire)
{
    if (sorte == SorteDessin::Robot) {
        const int n = nbSegmentsElement(e);
        int avant = 0;
        for (const ElementDessin &d : deja)
            avant += nbSegmentsElement(d);
        if (n > 0 && avant + n > SegmentsRobotMax)
            return QStringLiteral("Un robot a au plus %1 segments (un rectangle en compte 4) : l'item n'est pas "
                                  "ajouté.")
                .arg(SegmentsRobotMax);
        return {};
    }
    if (!estTable(e))
        return {};
    const EnregistrementTable r = enregistrement(e, aire.h);
    if (r.cle.isEmpty())
        return QStringLiteral("Un rectangle bleu n'a pas d'enregistrement dans un fichier table\n(rectangles "
                              "blancs, noirs, rouges ou verts) : l'item n'est pas ajouté.");
    if (!lisible(r))
        return QStringLiteral("L'item donnerait l'enregistrement « %1 », que le simulateur ne lit pas :\nune table "
                              "ne descend pas sous le bas de l'aire ni à gauche de son bord.\nL'item n'est pas "
                              "ajouté.")
            .arg(texte(r));
    // The loader's lists: the floor takes one of the rectangles.
    const bool disque = estDisque(e);
    const auto memeListe = std::count_if(deja.begin(), deja.end(), [&](const ElementDessin &d) {
        return estTable(d) && estDisque(d) == disque;
    });
    const int capacite = disque ? ModeleTable::CapaciteDisques : ModeleTable::CapaciteRectangles - 1;
    if (memeListe >= capacite)
        return QStringLiteral("Le simulateur lit au plus %1 %2 par table : l'item n'est pas ajouté.")
            .arg(capacite)
            .arg(disque ? QStringLiteral("cercles et balises") : QStringLiteral("lignes et rectangles"));
    return {};
}

QString cheminFichierDessin(const FichiersProjet &fichiers, const QString &nomProjet)
{
    return QDir::toNativeSeparators(fichiers.repertoireProgramme() + QStringLiteral("/Configuration/") + nomProjet
                                    + QStringLiteral(".ini"));
}

QString messageNomRefuse(const QString &nomProjet)
{
    return messageNomProjetRefuse(nomProjet) + QStringLiteral(" Aucun fichier n'a été écrit.");
}

QString messageNomReglages(const QString &nomProjet)
{
    return QStringLiteral("Le nom « %1 » est celui du fichier des réglages du programme (Velmora.ini) :\n"
                          "choisissez un autre nom. Aucun fichier n'a été écrit.")
        .arg(nomProjet);
}

QString messageEcritureImpossible(const QString &chemin)
{
    return QStringLiteral("Impossible de créer le fichier %1. Le fichier n'a pas été écrit.")
        .arg(QDir::toNativeSeparators(chemin));
}

QString questionRemplacer(const QString &chemin)
{
    return QStringLiteral("Le fichier %1 existe déjà.\nVoulez-vous le remplacer ?")
        .arg(QDir::toNativeSeparators(chemin));
}

QString messageFinDessin(SorteDessin sorte, const QString &nomProjet, int omis)
{
    // The names "Charger" reads, by the same rule as its list and the
    // loaders: the ending's letter case ignored, spaces around the project's
    // part left out.
    const QString fichier = nomProjet + QStringLiteral(".ini");
    const auto projetDe = [&](const QString &fin) {
        const auto p = FichiersProjet::projetDuNom(fichier, fin);
        return p && !p->isEmpty() && fichier.endsWith(fin, Qt::CaseInsensitive) ? p : std::nullopt;
    };
    const std::optional<QString> projetTable = projetDe(QStringLiteral(" Table.ini"));
    QString m;
    if (sorte == SorteDessin::Table) {
        m = MessageFinTable;
        if (omis > 0)
            m += u'\n' + QString::number(omis)
                + QStringLiteral(" item(s) hors de l'aire (réduite par « Appliquer ») n'ont pas été écrits : "
                                 "le simulateur ne les lirait pas.");
        if (projetTable)
            m += QStringLiteral("\n« Charger » propose cette table sous le nom de projet « ") + *projetTable
                + QStringLiteral(" ».");
        else
            m += QStringLiteral("\n« Charger » ne propose que les tables dont le nom finit par « Table » :\n"
                                "enregistrez-la sous « ")
                + nomProjet + QStringLiteral(" Table » pour l'ouvrir.");
        return m;
    }
    m = MessageFinRobot;
    if (omis > 0)
        m += u'\n' + QString::number(omis)
            + QStringLiteral(" cercle(s) ou balise(s) n'ont pas été écrits : un robot n'est fait que de segments.");
    // Only the digit before ".ini" can make the name end with one of the
    // robots' endings.
    std::optional<QString> projetRobot;
    const QChar chiffre = fichier.size() >= 5 ? fichier[fichier.size() - 5] : QChar();
    const int numero = chiffre.unicode() >= u'1' && chiffre.unicode() < u'1' + RobotsMax ? chiffre.unicode() - u'0' : 0;
    if (numero > 0)
        projetRobot = projetDe(QStringLiteral(" Robot") + chiffre + QStringLiteral(".ini"));
    // Joined rather than through arg(): this runs at every save.
    if (projetRobot) {
        m += QStringLiteral("\nC'est le robot ") + chiffre + QStringLiteral(" du projet « ") + *projetRobot
            + QStringLiteral(" », que « Charger » propose avec sa table « ") + *projetRobot
            + QStringLiteral(" Table ».");
    } else {
        m += QStringLiteral("\nLe simulateur ne lit un robot que sous les noms « <projet> Robot1 » à "
                            "« <projet> Robot9 » :\nenregistrez-le par exemple sous « ")
            + projetTable.value_or(nomProjet) + QStringLiteral(" Robot1 ».");
    }
    return m;
}

bool genererFichierDessin(SystemeFichiers &fs, ServiceMessages &messages, const FichiersProjet &projet,
                          const QString &Fich, SorteDessin sorte, const QString &nomProjet,
                          const std::vector<ElementDessin> &elements, AireDessin aire)
{
    // The settings file is the program's own, whatever the letter case.
    // The names after the last "/", as QFileInfo gives them, without its
    // parsing of the whole path.
    auto nomSeul = [](const QString &c) { return QStringView(c).sliced(c.lastIndexOf(u'/') + 1); };
    if (nomSeul(Fich).compare(nomSeul(projet.general()), Qt::CaseInsensitive) == 0) {
        messages.information(messageNomReglages(nomProjet));
        return false;
    }
    const FichierDessin f = sorte == SorteDessin::Table ? fichierTable(nomProjet, elements, aire)
                                                        : fichierRobot(nomProjet, elements, aire);
    if (!f.lisible) {
        messages.information(sorte == SorteDessin::Table
                                 ? QStringLiteral("Le simulateur ne pourrait pas lire ce fichier : l'aire de jeu est "
                                                  "vide\n(donnez « Longueur Aire » et « Largeur Aire », puis "
                                                  "« Appliquer »).\nAucun fichier n'a été écrit.")
                                 : QStringLiteral("Le simulateur ne pourrait pas lire ce fichier robot. Aucun "
                                                  "fichier n'a été écrit."));
        return false;
    }
    // Only a regular file is ever replaced, never a directory, nor what a
    // link points to; and only once the user said so.
    const bool existe = fs.existe(Fich);
    if (existe && !fs.estFichier(Fich)) {
        messages.information(messageEcritureImpossible(Fich));
        return false;
    }
    if (existe && !messages.question(questionRemplacer(Fich)))
        return false;
    if (!fs.ecrireLignes(Fich, f.lignes)) {
        messages.information(messageEcritureImpossible(Fich));
        return false;
    }
    messages.information(messageFinDessin(sorte, nomProjet, f.omis));
    return true;
}

} // namespace vel
