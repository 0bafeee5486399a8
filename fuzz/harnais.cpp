// libFuzzer harness for the readers of outside text. The input bytes become
// one file of the default project, held in an in-memory file system (no
// disk: thousands of inputs a second), read by the simulator's own loader,
// exactly as a start of the program reads it. Afterwards nothing may be
// left beyond its list: a count above its capacity aborts, so that the
// fuzzer reports it like a crash.
//
// Built once per loader, chosen by one of the definitions below; a new
// target adds its block (fichierCible, charger, and brancher when it needs
// a view) and its name to fuzz/CMakeLists.txt and fuzz.sh:
//   VELMORA_CIBLE_PARAMETRES  settings file, LoadGeneral
//   VELMORA_CIBLE_TABLE       table file, LoadTable
//   VELMORA_CIBLE_DESSIN      table file, then what the start-up does with
//                             it: layout, drawing, quarter turn and back
//   VELMORA_CIBLE_ROBOT       robot file 1, LoadRobot
//   VELMORA_CIBLE_TRAJET      trajectory file 1, LoadTrajet
//   VELMORA_CIBLE_ENREGISTREMENT  trajectory file 1 loaded, then written
//                             back by the recording's writer and loaded
//                             again; the same bytes as generation table
//                             rows, written as the generation file

#include "files/chargeur_trajet.h"
#include "files/fichiers_projet.h"
#include "files/projet_defaut.h"
#include "files/systeme_fichiers.h"
#include "files/systeme_fichiers_en_panne.h"
#include "files/systeme_fichiers_memoire.h"
#include "pilotage/enregistrement.h"
#include "play_area/disposition_table.h"
#include "simulation/simulateur.h"
#include "bouchons.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace vel;

using fuzz::MessagesMuets;
using fuzz::MinuterieArretee;

// The program directory, in memory only.
const QString g_dossier = QStringLiteral("/velmora");
// The default project as a first start writes it; each input starts from
// it exactly (the targets that write files take back every change of the
// input before).
SystemeFichiersMemoire *g_projet = nullptr;
QString g_cible;   // the file the input is written to
SystemeFichiersMemoire *g_fs = nullptr;   // the current input's file system

[[noreturn]] void faute(const char *quoi, long valeur)
{
    std::fprintf(stderr, "invariant violé : %s (%ld)\n", quoi, valeur);
    std::abort();
}

[[maybe_unused]] void verifierBornes(const char *quoi, long valeur, long max)
{
    if (valeur < 0 || valeur > max)
        faute(quoi, valeur);
}

/// Hands every call to the current input's file system, so that one
/// simulator can serve many inputs.
class Relais : public SystemeFichiers {
public:
    std::unique_ptr<LecteurLignes> ouvrirLecture(const QString &c) override { return g_fs->ouvrirLecture(c); }
    bool ecrireLignes(const QString &c, const QStringList &l) override { return g_fs->ecrireLignes(c, l); }
    bool ajouterLignes(const QString &c, const QStringList &l) override { return g_fs->ajouterLignes(c, l); }
    bool existe(const QString &c) override { return g_fs->existe(c); }
    bool estFichier(const QString &c) override { return g_fs->estFichier(c); }
    bool memeFichier(const QString &a, const QString &b) override { return g_fs->memeFichier(a, b); }
    bool copier(const QString &s, const QString &d) override { return g_fs->copier(s, d); }
    bool supprimer(const QString &c) override { return g_fs->supprimer(c); }
    bool creerRepertoire(const QString &c) override { return g_fs->creerRepertoire(c); }
    QStringList lister(const QString &r, const QString &m) override { return g_fs->lister(r, m); }
    QString creerFichierTemporaire(const QString &r) override { return g_fs->creerFichierTemporaire(r); }
    std::unique_ptr<EcritureFichier> ouvrirEcriture(const QString &c) override { return g_fs->ouvrirEcriture(c); }
    void nettoyerTemporaires(const QString &r) override { g_fs->nettoyerTemporaires(r); }
};

Relais g_relais;

#if !defined(VELMORA_CIBLE_DESSIN)
void brancher(Simulateur &) {}
#endif

#if defined(VELMORA_CIBLE_PARAMETRES) || defined(VELMORA_CIBLE_ENREGISTREMENT)
// Installe writes the files of a newly named project, the recording's
// writer a trajectory file: what an input changed is taken back before the
// next one.
constexpr bool EcritDesFichiers = true;
#else
// Nothing but the input's file changes from one input to the next.
constexpr bool EcritDesFichiers = false;
#endif

// Only the loaders that write the lists of moves need them back: the
// trajectories' whole, Installe's fallback the first move of each robot.
#if defined(VELMORA_CIBLE_TRAJET)
constexpr auto ListesReprises = Simulateur::ListesReprises::Toutes;
#elif defined(VELMORA_CIBLE_PARAMETRES)
constexpr auto ListesReprises = Simulateur::ListesReprises::PremiersMouvements;
#else
constexpr auto ListesReprises = Simulateur::ListesReprises::Aucune;
#endif

#if defined(VELMORA_CIBLE_PARAMETRES)

QString fichierCible(const FichiersProjet &f) { return f.general(); }

void charger(Simulateur &s)
{
    s.LoadGeneral();
    // The project name becomes part of every project path.
    if (!FichiersProjet::nomAcceptable(s.reglages().Nom_Projet))
        faute("nom de projet hors du répertoire Configuration", s.reglages().Nom_Projet.size());
    if (s.reglages().Nom_Projet == QLatin1String("Defaut"))
        return;
    // Installe wrote the new project's files, and nothing beside Configuration.
    static const QString configuration = g_dossier + QStringLiteral("/Configuration");
    static const QString dansConfiguration = configuration + u'/';
    g_fs->pourChaqueChemin([](const QString &c) {
        if (c != configuration && !c.startsWith(dansConfiguration) && !g_dossier.startsWith(c))
            faute("fichier écrit hors du répertoire Configuration", c.size());
    });
}

#elif defined(VELMORA_CIBLE_TABLE)

QString fichierCible(const FichiersProjet &f) { return f.table(QStringLiteral("Defaut")); }

void charger(Simulateur &s)
{
    s.LoadTable();
    const ModeleTable &m = s.modele();
    verifierBornes("nb_rectangles", m.nb_rectangles, ModeleTable::CapaciteRectangles);
    verifierBornes("nb_disques", m.nb_disques, ModeleTable::CapaciteDisques);
    verifierBornes("nb_lignes", m.nb_lignes, ModeleTable::CapaciteLignes);
    verifierBornes("nb_zones", m.nb_zones, ModeleTable::CapaciteZones);
    verifierBornes("nb_ellipses", m.nb_ellipses, ModeleTable::CapaciteEllipses);
    // Either the file gave an extent or the fallback 200 x 320 did.
    if (m.largeur < 1 || m.longueur < 1)
        faute("table sans étendue", m.largeur < 1 ? m.largeur : m.longueur);
}

#elif defined(VELMORA_CIBLE_DESSIN)

/// A window on a 240 x 135 screen at 48 DPI: the instrumented drawing costs
/// per pixel, and small images keep every input quick to draw; the
/// layout's arithmetic is the same. A table too wide for the screen is
/// drawn at one twip per unit, hundreds of thousands of pixels: the DPI is
/// then lowered further so that the surface stays within about a thousand
/// pixels (a few tiles). The layout in twips does not change, nor do the
/// drawing's code paths.
class PetiteVue : public VueSimulateur {
public:
    const Simulateur *sim = nullptr;
    static constexpr double Dpi = 48, PixelsMax = 32 * 32;

    void legendesChangees() override {}
    void logoVisible(bool) override {}
    MesuresFenetre mesures() const override
    {
        MesuresFenetre m = mesuresSurEcran(QSize(240, 135), 1600, 2560 + 2 * 255, Dpi);
        if (sim) {
            const Disposition d = calculerDisposition(m, sim->modele().largeur, sim->modele().longueur).disposition;
            const double pixels = double(d.largeurTable) * double(d.hauteurTable) * (Dpi / 1440) * (Dpi / 1440);
            if (pixels > PixelsMax)
                m.dpi = Dpi * std::sqrt(PixelsMax / pixels);
        }
        return m;
    }
    void appliquerDisposition(const Disposition &) override {}
};

PetiteVue g_vue;

void brancher(Simulateur &s)
{
    g_vue.sim = &s;
    s.brancherVue(&g_vue);
}

QString fichierCible(const FichiersProjet &f) { return f.table(QStringLiteral("Defaut")); }

void charger(Simulateur &s)
{
    // Whatever the loader accepted is laid out and drawn, upright and turned
    // ("Table horizontale"), inside the same guard as the windows' handlers:
    // an error nothing handles ends the program with a message. Any other
    // exception escaping is a crash.
    s.LoadTable();
    s.proteger([&] {
        s.Init_Table();
        s.Dessine_Table();
        s.horizontal();
        s.Init_Table();
        s.Dessine_Table();
        s.vertical();
        s.Init_Table();
        s.Dessine_Table();
        s.surface().terminer();
    });
    if (!s.termine() && s.surface().taille().isEmpty())
        faute("surface de dessin vide", s.surface().taille().width());
}

#elif defined(VELMORA_CIBLE_ROBOT)

QString fichierCible(const FichiersProjet &f) { return f.robot(QStringLiteral("Defaut"), 1); }

void charger(Simulateur &s)
{
    s.LoadRobot();
    for (int n = 1; n <= RobotsMax; ++n) {
        const long points = s.robots().nb_points_robot[n];
        verifierBornes("nb_points_robot", points, PointsMax);
        if (points % 2 != 0)
            faute("nb_points_robot impair", points);
    }
}

#elif defined(VELMORA_CIBLE_TRAJET)

QString fichierCible(const FichiersProjet &f) { return f.trajet(QStringLiteral("Defaut"), 1); }

bool codeConnu(const CodeAction &c)
{
    using namespace codes;
    for (const CodeAction *k : {&Fin, &Pause, &Avance, &Recule, &Droite, &Gauche, &VirAvDr, &VirAvGa, &VirArDr,
                                &VirArGa, &BaliseDroite, &BaliseGauche})
        if (c == *k)
            return true;
    return false;
}

void charger(Simulateur &s)
{
    s.LoadTrajet();
    for (int n = 1; n <= RobotsMax; ++n) {
        const int nb = s.listes().nb_actions[n];
        verifierBornes("nb_actions", nb, ActionsMax);
        for (int k = 1; k <= nb; ++k)
            if (!codeConnu(s.listes().action_code[n][k]))
                faute("code de mouvement inconnu stocké", k);
    }
}

#elif defined(VELMORA_CIBLE_ENREGISTREMENT)

QString fichierCible(const FichiersProjet &f) { return f.trajet(QStringLiteral("Defaut"), 1); }

bool ligneGenerationConnue(const QString &l)
{
    // The first letter leaves one prefix or two, or one whole line, that
    // the line can be.
    if (l.isEmpty())
        return false;
    QLatin1StringView prefixe;
    switch (l.front().unicode()) {
    case u'A': prefixe = QLatin1StringView("AVANCE:"); break;
    case u'R': prefixe = QLatin1StringView("RECULE:"); break;
    case u'G': prefixe = QLatin1StringView("GAUCHE:"); break;
    case u'C': prefixe = QLatin1StringView("CARREAUX:"); break;
    case u'D': return l.startsWith(QLatin1StringView("DROITE:")) || l.startsWith(QLatin1StringView("DELAY :"));
    case u'B': return l == QLatin1StringView("BALDROITE") || l == QLatin1StringView("BALGAUCHE");
    case u'\'': return l == QLatin1StringView("'*** PB remplissage fichier");
    default: return false;
    }
    return l.startsWith(prefixe);
}

void charger(Simulateur &s)
{
    s.LoadTrajet();
    // Nothing below changes this simulator's lists: no copy of them.
    const ListesActions &lu = s.listes();
    const float x = s.robots().x_init[1], y = s.robots().y_init[1], a = s.robots().angle_init[1];

    // What a recording can hold: moves, "FIN" only last, room for the "FIN"
    // the writer adds.
    QList<int> mouvements;
    mouvements.reserve(lu.nb_actions[1]);
    for (int k = 1; k <= lu.nb_actions[1]; ++k)
        if (lu.action_code[1][k] != codes::Fin)
            mouvements << k;
    // Every simulator here has the same program directory.
    static const QString chemin = s.fichiers().trajet(QStringLiteral("Defaut"), 1);
    const QStringList lignes = lignesTrajet(QStringLiteral("Defaut"), 1, x, y, a, lu);
    if (lignes.size() != 8 + 1 + mouvements.size() + 1)
        faute("lignes du fichier de trajet", lignes.size());

    // A failed write leaves the file as it was.
    SystemeFichiers &fs = s.systemeFichiers();
    SystemeFichiersEnPanne enPanne(fs);
    enPanne.panne = [](const QString &) { return true; };
    const auto avant = g_fs->octets(chemin);
    if (enPanne.ecrireLignes(chemin, lignes) || g_fs->octets(chemin) != avant)
        faute("écriture en panne qui change le fichier", 0);

    if (mouvements.size() < ActionsMax && fs.ecrireLignes(chemin, lignes)) {
        // The written file is read back by the loader's own reader of one
        // file (the eight others have not changed since the load above),
        // from no pose: the file must give it. The reader counts its moves
        // from none.
        static const auto listesRelues = std::make_unique<ListesActions>();
        static const auto robotsRelus = std::make_unique<DonneesRobots>();
        DonneesRobots &pose = *robotsRelus;
        pose.x_init[1] = pose.y_init[1] = pose.angle_init[1] = 0;
        Entier premiereValeur = 0;
        if (lireFichierTrajet(fs, chemin, 1, *listesRelues, pose, premiereValeur).echec)
            faute("fichier écrit illisible", 0);
        const ListesActions &r = *listesRelues;
        if (r.nb_actions[1] != mouvements.size() + 1 || r.action_code[1][r.nb_actions[1]] != codes::Fin)
            faute("nombre de mouvements relus", r.nb_actions[1]);
        for (int j = 0; j < mouvements.size(); ++j) {
            const int k = mouvements[j];
            const CodeAction &c = lu.action_code[1][k];
            if (r.action_code[1][j + 1] != c || r.action_p2[1][j + 1] != lu.action_p2[1][k]
                || (c != codes::BaliseDroite && c != codes::BaliseGauche
                    && r.action_p1[1][j + 1] != lu.action_p1[1][k]))
                faute("mouvement relu différent", k);
        }
        if (pose.x_init[1] != x || pose.y_init[1] != y || pose.angle_init[1] != a)
            faute("position initiale relue différente", 0);
    }
}

void genererDepuis(const uint8_t *data, size_t size)
{
    // Four bytes a row, as the generation table holds them.
    TableauAGenerer tableau{};
    const size_t rangees = std::min<size_t>(size / 4, LignesGeneration);
    for (size_t r = 0; r < rangees; ++r)
        for (int c = 0; c < 4; ++c)
            tableau[r][c] = data[4 * r + c];
    const QStringList lignes = lignesGeneration(QStringLiteral("Defaut"), tableau);
    int attendues = 6;
    for (const LigneGeneration &l : tableau) {
        if (l[0] == 0)
            break;
        attendues += l[0] >= 5 && l[0] <= 8 ? 3 : 1;
    }
    if (lignes.size() != attendues)
        faute("lignes du fichier de génération", lignes.size());
    for (int i = 6; i < lignes.size(); ++i)
        if (!ligneGenerationConnue(lignes[i]))
            faute("ligne de génération inconnue", i);
}

#else
#error "choose the loader with one of the VELMORA_CIBLE_* definitions"
#endif

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    g_projet = new SystemeFichiersMemoire;
    FichiersProjet fichiers(g_dossier);
    installerProjet(*g_projet, fichiers, QStringLiteral("Defaut"));
    g_cible = fichierCible(fichiers);
    // The robot and trajectory loaders read nine files per input; the eight
    // that the input does not replace are the smallest good ones, so that
    // the time goes to the input.
    for (int n = 2; n <= RobotsMax; ++n) {
        // One segment and no centre: converted around the input's centre.
        g_projet->poserFichier(fichiers.robot(QStringLiteral("Defaut"), n), "R,0,0,20,0\r\n");
        g_projet->poserFichier(fichiers.trajet(QStringLiteral("Defaut"), n), "FIN\r\n");
    }
    if (!g_projet->estFichier(g_cible)) {
        std::fprintf(stderr, "projet par défaut incomplet : %s\n", qPrintable(g_cible));
        std::exit(1);
    }
    if constexpr (EcritDesFichiers)
        g_projet->marquer();
    std::atexit([] { delete g_projet; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SystemeFichiersMemoire &fs = *g_projet;
    if constexpr (EcritDesFichiers)
        fs.revenirALaMarque();
    g_fs = &fs;
    fs.poserFichier(g_cible, QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    // Building a simulator (its lists of a thousand moves per robot) costs
    // more than a loading: one serves the inputs, and takes back before
    // each one the state of a fresh one, so that no input sees what
    // another left. A fatal error ends a simulator for good: the next
    // input gets a new one, made in the same place: a new block of that
    // size costs the sanitizer more than building the simulator does.
    static MessagesMuets messages;
    static MinuterieArretee minuterie;
    static Simulateur neuf(g_dossier, messages, minuterie, g_relais);
    static std::optional<Simulateur> sim;
    if (!sim || sim->termine()) {
        sim.reset();
        sim.emplace(g_dossier, messages, minuterie, g_relais);
        brancher(*sim);
    } else {
        sim->reprendreChargement(neuf, ListesReprises);
    }
    charger(*sim);
#if defined(VELMORA_CIBLE_ENREGISTREMENT)
    genererDepuis(data, size);
#endif
    g_fs = nullptr;
    return 0;
}
