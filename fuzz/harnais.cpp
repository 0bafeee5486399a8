// libFuzzer harness for the readers of outside text. The input bytes become
// one file of the default project in a temporary program directory, read by
// the simulator's own loader, exactly as a start of the program reads it.
// Afterwards nothing may be left beyond its list: a count above its
// capacity aborts, so that the fuzzer reports it like a crash.
//
// Built once per loader, chosen by one of:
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

#include "files/fichier_texte.h"
#include "files/fichiers_projet.h"
#include "files/projet_defaut.h"
#include "files/systeme_fichiers.h"
#include "model/texte.h"
#include "panel/enregistrement.h"
#include "simulation/simulateur.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace vel;

// Stand-ins for the windowing services: messages are only counted, the
// timer never runs.
class MessagesMuets : public ServiceMessages {
public:
    int nombre = 0;
    void information(const QString &) override { ++nombre; }
    bool question(const QString &) override
    {
        ++nombre;
        return false;
    }
    void terminer() override {}
};

class MinuterieArretee : public MinuteriePeriodique {
public:
    void fixerIntervalle(int ms) override { valeur_ = ms; }
    int intervalle() const override { return valeur_; }

private:
    int valeur_ = 0;
};

QTemporaryDir *g_dossier = nullptr;
QString g_cible;   // the file the input is written to

[[noreturn]] void faute(const char *quoi, long valeur)
{
    std::fprintf(stderr, "invariant violé : %s (%ld)\n", quoi, valeur);
    std::abort();
}

void verifierBornes(const char *quoi, long valeur, long max)
{
    if (valeur < 0 || valeur > max)
        faute(quoi, valeur);
}

bool ecrireOctets(const QString &chemin, const uint8_t *data, size_t size)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 n = static_cast<qint64>(size);
    return f.write(reinterpret_cast<const char *>(data), n) == n;
}

#if !defined(VELMORA_CIBLE_DESSIN)
void brancher(Simulateur &) {}
#endif

#if defined(VELMORA_CIBLE_PARAMETRES)

QString fichierCible(const FichiersProjet &f) { return f.general(); }

void charger(Simulateur &s)
{
    s.LoadGeneral();
    // The project name becomes part of every project path.
    if (!FichiersProjet::nomAcceptable(s.Nom_Projet))
        faute("nom de projet hors du répertoire Configuration", s.Nom_Projet.size());
    if (s.Nom_Projet == QLatin1String("Defaut"))
        return;
    // Installe wrote the new project's files, and nothing beside Configuration.
    const QStringList entrees = QDir(s.fichiers().repertoireProgramme())
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (entrees != QStringList{QStringLiteral("Configuration")})
        faute("fichier écrit hors du répertoire Configuration", entrees.size());
    // Keep the directory small: the next input starts from the default project.
    const FichiersProjet &f = s.fichiers();
    QFile::remove(f.table(s.Nom_Projet));
    for (int n = 1; n <= RobotsMax; ++n) {
        QFile::remove(f.robot(s.Nom_Projet, n));
        QFile::remove(f.trajet(s.Nom_Projet, n));
    }
}

#elif defined(VELMORA_CIBLE_TABLE)

QString fichierCible(const FichiersProjet &f) { return f.table(QStringLiteral("Defaut")); }

void charger(Simulateur &s)
{
    s.LoadTable();
    const ModeleTable &m = s.modele;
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

/// A window on a 480 x 270 screen at 96 DPI: small images keep every
/// input quick to draw; the layout's arithmetic is the same.
class PetiteVue : public VueSimulateur {
public:
    void legendesChangees() override {}
    void logoVisible(bool) override {}
    MesuresFenetre mesures() const override
    {
        MesuresFenetre m;
        m.largeurInterieure = 1600;
        m.hauteurInterieure = 2560 + 2 * 255;
        m.largeurFenetre = m.largeurInterieure + 120;
        m.hauteurFenetre = m.hauteurInterieure + 405;
        m.hauteurMess = 255;
        m.hauteurInfo = 255;
        m.largeurEcran = 480 * 15;
        m.hauteurEcran = 270 * 15;
        m.largeurLogo = 960;
        m.hauteurLogo = 960;
        m.dpi = 96;
        return m;
    }
    void appliquerDisposition(const Disposition &) override {}
};

PetiteVue g_vue;

void brancher(Simulateur &s) { s.brancherVue(&g_vue); }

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
        s.Table().terminer();
    });
    if (!s.termine() && s.Table().taille().isEmpty())
        faute("surface de dessin vide", s.Table().taille().width());
}

#elif defined(VELMORA_CIBLE_ROBOT)

QString fichierCible(const FichiersProjet &f) { return f.robot(QStringLiteral("Defaut"), 1); }

void charger(Simulateur &s)
{
    s.LoadRobot();
    for (int n = 1; n <= RobotsMax; ++n) {
        const long points = s.robots.nb_points_robot[n];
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
        const int nb = s.listes.nb_actions[n];
        verifierBornes("nb_actions", nb, ActionsMax);
        for (int k = 1; k <= nb; ++k)
            if (!codeConnu(s.listes.action_code[n][k]))
                faute("code de mouvement inconnu stocké", k);
    }
}

#elif defined(VELMORA_CIBLE_ENREGISTREMENT)

QString fichierCible(const FichiersProjet &f) { return f.trajet(QStringLiteral("Defaut"), 1); }

bool ligneGenerationConnue(const QString &l)
{
    static const char *prefixes[] = {"AVANCE:", "RECULE:", "GAUCHE:", "DROITE:", "DELAY :", "CARREAUX:"};
    for (const char *p : prefixes)
        if (l.startsWith(QLatin1String(p)))
            return true;
    return l == QLatin1String("BALDROITE") || l == QLatin1String("BALGAUCHE")
        || l == QLatin1String("'*** PB remplissage fichier");
}

void charger(Simulateur &s)
{
    fixerSeparateurDecimal(u'.');
    s.LoadTrajet();
    const ListesActions lu = s.listes;
    const float x = s.robots.x_init[1], y = s.robots.y_init[1], a = s.robots.angle_init[1];

    // What a recording can hold: moves, "FIN" only last, room for the "FIN"
    // the writer adds.
    QList<int> mouvements;
    for (int k = 1; k <= lu.nb_actions[1]; ++k)
        if (lu.action_code[1][k] != codes::Fin)
            mouvements << k;
    const QString chemin = s.fichiers().trajet(QStringLiteral("Defaut"), 1);
    const QStringList lignes = lignesTrajet(QStringLiteral("Defaut"), 1, x, y, a, lu);
    if (lignes.size() != 8 + 1 + mouvements.size() + 1)
        faute("lignes du fichier de trajet", lignes.size());

    // A failed write leaves the file as it was.
    SystemeFichiersEnPanne enPanne(systemeFichiersReel());
    enPanne.panne = [](const QString &) { return true; };
    const auto avant = systemeFichiersReel().lireLignes(chemin);
    if (enPanne.ecrireLignes(chemin, lignes) || systemeFichiersReel().lireLignes(chemin) != avant)
        faute("écriture en panne qui change le fichier", 0);

    if (mouvements.size() < ActionsMax && systemeFichiersReel().ecrireLignes(chemin, lignes)) {
        MessagesMuets messages;
        MinuterieArretee minuterie;
        Simulateur relu(s.fichiers().repertoireProgramme(), messages, minuterie);
        relu.LoadTrajet();
        if (messages.nombre != 0)
            faute("fichier écrit illisible", messages.nombre);
        const ListesActions &r = relu.listes;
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
        if (relu.robots.x_init[1] != x || relu.robots.y_init[1] != y || relu.robots.angle_init[1] != a)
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
    g_dossier = new QTemporaryDir;
    if (!g_dossier->isValid()) {
        std::fprintf(stderr, "répertoire temporaire impossible\n");
        std::exit(1);
    }
    FichiersProjet fichiers(g_dossier->path());
    installerProjet(fichiers, QStringLiteral("Defaut"));
    g_cible = fichierCible(fichiers);
    std::atexit([] { delete g_dossier; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!ecrireOctets(g_cible, data, size)) {
        std::fprintf(stderr, "écriture impossible : %s\n", qPrintable(g_cible));
        std::abort();
    }
    MessagesMuets messages;
    MinuterieArretee minuterie;
    auto sim = std::make_unique<Simulateur>(g_dossier->path(), messages, minuterie);
    brancher(*sim);
    charger(*sim);
#if defined(VELMORA_CIBLE_ENREGISTREMENT)
    genererDepuis(data, size);
#endif
    return 0;
}
