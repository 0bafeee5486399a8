// libFuzzer harness for the project editor: the input is a script of
// toolbox actions played on a drawing surface, then the drawing is saved
// as the new-project window saves it and read back by the table loader.
//
// Input lines (fields separated by ";", missing fields empty):
//   line 1                      the project name typed in the new-project window
//   A;largeur;longueur          "Appliquer" with these area fields
//   item;X;Y;L;larg;ray;couleur;W
//                               a drop of the named item at (X, Y) twips, with
//                               the item fields, the colour box's selection
//                               and the window's outer width in twips
// A name ending in " Table" draws on a table surface (1000 elements),
// any other on a robot surface (100). Only the first eight "A" lines count.
//
// Invariants: no list beyond its capacity; the file holds exactly the
// header and one record per element written (per segment for a robot);
// nothing is written for a refused name, and nothing outside the
// Configuration directory; what is written, its loader reads without a
// failure and within its lists' capacities.

#include "editor/fichier_dessin.h"
#include "editor/surface_edition.h"
#include "files/chargeur_robot.h"
#include "files/fichier_texte.h"
#include "files/fichiers_projet.h"
#include "files/lecteur_lignes.h"
#include "files/projet_defaut.h"
#include "files/systeme_fichiers_memoire.h"
#include "model/texte.h"
#include "simulation/simulateur.h"
#include "bouchons.h"
#include "lignes_octets.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

using namespace vel;

using fuzz::MessagesMuets;
using fuzz::MinuterieArretee;

// The program directory, in an in-memory file system (no disk).
const QString g_dossier = QStringLiteral("/velmora");
SystemeFichiersMemoire *g_fs = nullptr;

[[noreturn]] void faute(const char *quoi, long valeur)
{
    std::fprintf(stderr, "invariant violé : %s (%ld)\n", quoi, valeur);
    std::abort();
}

/// What the file system holds, counted in one pass over the paths: the
/// entries directly in the program directory but its Configuration
/// directory, with every path outside it and its parents; whether that
/// directory is there; the entries directly in it.
struct Contenu {
    int autres = 0;
    bool dossierConfiguration = false;
    int configuration = 0;
    /// The program directory holds its Configuration directory alone.
    bool configurationSeule() const { return autres == 0 && dossierConfiguration; }
};

Contenu contenu()
{
    static const QString programme = g_dossier + u'/';
    static const QString configuration = g_dossier + QStringLiteral("/Configuration/");
    Contenu r;
    g_fs->pourChaqueChemin([&r](const QString &c) {
        if (c.startsWith(programme)) {
            const QStringView nom = QStringView(c).sliced(programme.size());
            if (nom == u"Configuration")
                r.dossierConfiguration = true;
            else if (!nom.contains(u'/'))
                ++r.autres;
        } else if (c != g_dossier && !g_dossier.startsWith(c)) {
            ++r.autres;
        }
        if (c.startsWith(configuration) && !QStringView(c).sliced(configuration.size()).contains(u'/'))
            ++r.configuration;
    });
    return r;
}

/// The lines a reader finds in a file's bytes (CR LF, LF or CR end one;
/// a last line may have no end), or nothing when one or the file is
/// longer than the readers take.
std::optional<long> lignesLues(const QByteArray &octets)
{
    long n = 0;
    if (!fuzz::pourChaqueLigne(octets, [&n](const char *, qsizetype, bool) { ++n; }))
        return std::nullopt;
    return n;
}

/// The fields of an input line, viewed in the input's text: a line is cut
/// without a copy, and only the eight fields the actions read are kept.
struct Champs {
    std::array<QStringView, 8> vues{};
    QString texte(int i) const { return QString::fromRawData(vues[i].data(), vues[i].size()); }
    /// The leading number of a field, as a typed field reads it: spaces,
    /// a sign, digits with a decimal point. Any other field gives 0.
    double nombre(int i) const
    {
        QStringView v = vues[i];
        while (!v.isEmpty() && v.front() == u' ')
            v = v.sliced(1);
        char chiffres[64];
        size_t n = 0;
        bool point = false;
        for (qsizetype k = 0; k < v.size(); ++k) {
            const char16_t c = v[k].unicode();
            const bool chiffre = c >= u'0' && c <= u'9';
            if (!(chiffre || (k == 0 && (c == u'+' || c == u'-')) || (c == u'.' && !point)))
                break;
            if (n == sizeof chiffres)   // long numbers: the shared rule
                return finiOuZero(nombreEnTete(texte(i)));
            point = point || c == u'.';
            chiffres[n++] = static_cast<char>(c);
        }
        double r = 0.0;
        const char *debut = chiffres + (n > 0 && (chiffres[0] == '+' || chiffres[0] == '-'));
        if (std::from_chars(debut, chiffres + n, r).ec != std::errc())
            return finiOuZero(nombreEnTete(texte(i)));
        return chiffres[0] == '-' ? -r : r;
    }
    static double finiOuZero(double v) { return std::isfinite(v) ? v : 0.0; }
};

/// The part of a text from `debut` to the next separator or its end, as
/// the toolkit's tokenizer cuts it (empty parts kept, an empty text is one
/// empty part), without its iterator's steps; `debut` moves past it, beyond
/// the text after the last part.
QStringView partie(QStringView texte, char16_t separateur, qsizetype &debut)
{
    qsizetype fin = texte.indexOf(QChar(separateur), debut);
    if (fin < 0)
        fin = texte.size();
    const QStringView r = texte.sliced(debut, fin - debut);
    debut = fin + 1;
    return r;
}

Champs couper(QStringView ligne)
{
    Champs c;
    for (qsizetype debut = 0, i = 0; debut <= ligne.size() && i < qsizetype(c.vues.size()); ++i)
        c.vues[size_t(i)] = partie(ligne, u';', debut);
    return c;
}


} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    g_fs = new SystemeFichiersMemoire;
    g_fs->creerRepertoire(g_dossier + QStringLiteral("/Configuration"));
    std::atexit([] { delete g_fs; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input's bytes read in place: only the text is made.
    const QString texte =
        depuisWindows1252(QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    const qsizetype finNom = texte.indexOf(u'\n');
    const QString nom = finNom < 0 ? texte : texte.left(finNom);
    const bool table = nom.endsWith(QLatin1String(" Table"));
    const int capacite = table ? CapaciteTable : CapaciteRobot;

    // 60 twips a pixel, four times the window's 15: the same drawing on a
    // sixteenth of the pixels. One surface of each kind serves every
    // input, brought back to a new one's state first (its image and tile
    // maps are not made again).
    static MessagesMuets messages;
    const QSizeF tailleDepart(3855, 3375);
    static SurfaceEdition surfaceTable(CapaciteTable, rgb(128, 255, 128), tailleDepart, 60.0, messages,
                                       SorteDessin::Table);
    static SurfaceEdition surfaceRobot(CapaciteRobot, rgb(128, 255, 128), tailleDepart, 60.0, messages,
                                       SorteDessin::Robot);
    SurfaceEdition &surface = table ? surfaceTable : surfaceRobot;
    surface.recommencer(tailleDepart);
    int acceptes = 0;
    int tailles = 0;
    // The lines after the name, if any.
    const QStringView actions = QStringView(texte).sliced(finNom < 0 ? texte.size() : finNom + 1);
    // A name alone: no action.
    for (qsizetype debut = 0; finNom >= 0 && debut <= actions.size();) {
        const QStringView ligne = partie(actions, u'\n', debut);
        const Champs c = couper(ligne);
        if (c.vues[0] == QLatin1String("A")) {
            // A few new sizes are enough; each one redraws every shape.
            if (++tailles > 8)
                continue;
            const TailleAire t = calculerTailleAire(c.texte(1), c.texte(2));
            if (t.refus.isEmpty())
                surface.redimensionner(QSizeF(t.W, t.H));
            else if (t.W != 0 || t.H != 0)
                faute("taille refusée mais donnée", t.W);
            continue;
        }
        const ChampsItem champs{c.texte(3), c.texte(4), c.texte(5), {}};
        // Drop positions lie on the surface: at most 16 bits of twips.
        const double X = std::fmod(std::fabs(c.nombre(1)), 32768.0);
        const double Y = std::fmod(std::fabs(c.nombre(2)), 32768.0);
        const Couleur couleur = couleurNommee(c.texte(6));
        const int avant = surface.nb_items();
        if (surface.zoneDessin_DragDrop(c.texte(0), X, Y, champs, c.nombre(7), couleur))
            ++acceptes;
        if (surface.nb_items() > capacite || surface.nb_items() < avant || surface.nb_items() > avant + 1)
            faute("nb_items", surface.nb_items());
    }
    if (surface.nb_items() != acceptes)
        faute("éléments comptés", surface.nb_items());

    // Saving, as the new-project window does.
    const FichiersProjet fichiers(g_dossier);
    if (!FichiersProjet::raisonNomRefuse(nom).isEmpty()) {
        if (const int n = contenu().configuration; n != 0)
            faute("fichier écrit pour un nom refusé", n);
        return 0;
    }
    const QString chemin = cheminFichierDessin(fichiers, nom);
    const std::vector<ElementDessin> &elements = surface.liste().items();
    const SorteDessin sorte = table ? SorteDessin::Table : SorteDessin::Robot;
    const AireDessin aire = aireEnUnites(surface.taille());
    if (!genererFichierDessin(*g_fs, messages, fichiers, chemin, sorte, nom, elements, aire)) {
        // Only a name the file system refuses may fail.
        if (const int n = contenu().configuration; n != 0)
            faute("fichier laissé après un échec", n);
        return 0;
    }
    const Contenu apres = contenu();
    if (!apres.configurationSeule() || apres.configuration != 1)
        faute("fichier écrit hors de sa place", apres.configuration);

    // Its lines counted on its bytes, as a reader cuts them.
    const auto octets = g_fs->octets(chemin);
    const auto relues = octets ? lignesLues(*octets) : std::nullopt;
    if (!relues)
        faute("fichier écrit illisible", 0);
    // Eight lines before the records: the header, then "M" and the floor,
    // or the speeds and the centre.
    long attendues = 8;
    if (table) {
        for (const ElementDessin &e : elements)
            attendues += ecritDansTable(e, aire.h);
    } else {
        for (const ElementDessin &e : elements)
            attendues += nbSegmentsElement(e);
        DonneesRobots robots;
        EtatRobots etat;
        PoleRobot pole;
        if (lireFichierRobot(*g_fs, chemin, 1, robots, etat, pole).echec)
            faute("fichier robot écrit illisible", *relues);
    }
    if (*relues != attendues)
        faute("lignes du fichier", *relues);

    // The simulator reads a table saved under a name ending in " Table".
    if (table) {
        // Building a simulator costs more than the loading: one serves
        // the inputs, given back a fresh one's table before each.
        static MessagesMuets messagesSimulateur;
        static MinuterieArretee minuterie;
        static const Simulateur vierge(g_dossier, messagesSimulateur, minuterie, *g_fs);
        static std::unique_ptr<Simulateur> sim;
        if (!sim || sim->termine())
            sim = std::make_unique<Simulateur>(g_dossier, messagesSimulateur, minuterie, *g_fs);
        sim->reprendreChargement(vierge, Simulateur::ListesReprises::Aucune);
        sim->choisirProjet(nom.chopped(6));
        const int avant = messagesSimulateur.nombre;
        sim->LoadTable();
        if (messagesSimulateur.nombre != avant)
            faute("table écrite illisible", messagesSimulateur.nombre);
        const ModeleTable &m = sim->modele();
        if (m.nb_rectangles > ModeleTable::CapaciteRectangles || m.nb_disques > ModeleTable::CapaciteDisques
            || m.nb_lignes > ModeleTable::CapaciteLignes || m.nb_rectangles < 0 || m.nb_disques < 0)
            faute("liste du chargeur au-delà de sa capacité", m.nb_rectangles);
    }
    g_fs->supprimer(chemin);
    return 0;
}
