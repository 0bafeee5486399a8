// velmora-bench: plays one match without any window, through the timer's
// tick handler with the real interpreter and drawing surface, and prints
// how long the ticks took and where the robots ended.
//
// The table is laid out for a screen of 1920 x 1080 pixels at 96 DPI (or
// the one --screen gives), the size the simulator window would take there.
// Messages are printed instead of shown; questions are answered No.
//
//   velmora-bench [--project-dir DIR] [--project NAME] [--robots N]
//                 [--coeff 1|5] [--ticks N] [--realtime S] [--screen WxH]
//                 [--traces] [--warnings] [--paint] [--seek]
//
// --paint shows the table in the simulator's picture box on an offscreen
// window, and a tick's time includes the repaint of what the ticks changed
// when a screen frame (60 Hz) has passed since the last one, as the real
// window does it: on the wall clock with --realtime, else on the ticks'
// own clock.
//
// --seek times seeks to 50 moments spread over the match, warnings on,
// instead of playing it: the first one plays the whole match once.

#include "files/fichiers_projet.h"
#include "options_match.h"
#include "model/texte.h"
#include "simulation/chronologie.h"
#include "simulation/ports.h"
#include "play_area/disposition_table.h"
#include "simulation/simulateur.h"
#include "simulation/suivi_course.h"
#include "ui/minuterie_precise.h"
#include "ui/qt_widgets.h"
#include "ui/services.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace vel;
using Horloge = std::chrono::steady_clock;

struct Reglages : OptionsMatch {
    std::optional<long> ticks;
    std::optional<double> tempsReel;
    bool traces = false;
    bool avertissements = false;
    bool peinture = false;
    bool recherche = false;
    bool immobiles = false;
    QSize ecran{1920, 1080};
};

[[noreturn]] void usage(const char *erreur)
{
    static const char *const aide =
        "usage : velmora-bench [--project-dir DOSSIER] [--project NOM] [--robots 1-9] [--coeff 1|5]\n"
        "                      [--ticks N] [--realtime SECONDES] [--screen LxH] [--traces] [--warnings]\n"
        "                      [--paint] [--still] [--seek]\n"
        "\n"
        "Joue un match du projet à travers le tic de la minuterie, avec l'interpréteur et le\n"
        "dessin réels, et affiche la durée des tics (tick_us), la ligne d'état, les carreaux\n"
        "et la position finale de chaque robot.\n"
        "\n"
        "  --project-dir DOSSIER  dossier du programme (avec son dossier Configuration) ;\n"
        "                         par défaut, un dossier temporaire avec le projet par défaut\n"
        "  --project NOM          projet à jouer (par défaut celui de Velmora.ini)\n"
        "  --robots N             nombre de robots sur la table\n"
        "  --coeff 1|5            centièmes de seconde par tic (5 : traitement allégé)\n"
        "  --ticks N              nombre de tics au plus\n"
        "  --realtime SECONDES    joue sur la vraie minuterie pendant ce temps simulé\n"
        "  --screen LxH           écran pour lequel la table est disposée (1920x1080)\n"
        "  --traces               trace les trajets des robots\n"
        "  --warnings             suit les sorties de table et les contacts entre robots\n"
        "  --paint                le tic qui suit une image d'écran entière (60 Hz) compte aussi\n"
        "                         le réaffichage de ce que les tics ont changé, dans une\n"
        "                         fenêtre hors écran\n"
        "  --still                les robots du projet par défaut restent à leur départ tout le\n"
        "                         match (ses fichiers de trajet sont remplacés)\n"
        "  --seek                 mesure l'accès à 50 moments répartis sur le match\n"
        "                         (avertissements suivis) au lieu de le jouer\n"
        "  --help                 affiche cette aide\n"
        "  --version              affiche la version\n";
    if (!erreur) {
        std::fputs(aide, stdout);
        std::exit(0);
    }
    std::fprintf(stderr, "velmora-bench : %s\n", erreur);
    std::fputs(aide, stderr);
    std::exit(1);
}

long entier(const char *texte, long min, long max, const char *option)
{
    const auto v = entierBorne(texte, min, max);
    if (!v)
        usage((std::string("valeur invalide pour ") + option).c_str());
    return *v;
}

/// A screen size in pixels, "WxH"; its twips must fit the layout's 16 bits
/// once the frame is taken off, so at most 8000 pixels a side.
QSize ecran(const char *texte)
{
    const std::string t = texte;
    const auto x = t.find('x');
    if (x == std::string::npos)
        usage("--screen : largeur x hauteur, par exemple 1920x1080");
    const long l = entier(t.substr(0, x).c_str(), 320, 8000, "--screen");
    const long h = entier(t.substr(x + 1).c_str(), 240, 8000, "--screen");
    return QSize(static_cast<int>(l), static_cast<int>(h));
}

Reglages lireArguments(int argc, char **argv)
{
    Reglages r;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h")
            usage(nullptr);
        if (a == "--version") {
            std::printf("version: %s\n", VELMORA_VERSION);
            std::exit(0);
        }
        if (a == "--seek") {
            r.recherche = r.avertissements = true;
            continue;
        }
        if (a == "--traces" || a == "--warnings" || a == "--paint" || a == "--still") {
            (a == "--traces"     ? r.traces
             : a == "--warnings" ? r.avertissements
             : a == "--paint"    ? r.peinture
                                 : r.immobiles) = true;
            continue;
        }
        if (lireOptionMatch(argc, argv, i, r, [](const QString &m) { usage(m.toUtf8().constData()); })) {
            // Its missing files are installed: a name the settings file would not keep writes nothing.
            if (a == "--project")
                if (const QString refus = messageNomProjetRefuse(*r.projet); !refus.isEmpty())
                    usage(refus.toUtf8().constData());
            continue;
        }
        if (i + 1 >= argc)
            usage((a + " : valeur manquante").c_str());
        const char *v = argv[++i];
        if (a == "--ticks")
            r.ticks = entier(v, 1, 100000000, "--ticks");
        else if (a == "--realtime") {
            char *fin = nullptr;
            double s = std::strtod(v, &fin);
            if (fin == v || *fin != '\0' || !(s > 0) || s > 90)
                usage("--realtime : secondes de 0 à 90");
            r.tempsReel = s;
        } else if (a == "--screen")
            r.ecran = ecran(v);
        else
            usage((a + " : option inconnue").c_str());
    }
    return r;
}

/// Messages go to the output, one line each, once the match is over.
class MessagesImprimes : public ServiceMessages {
public:
    QStringList textes;
    bool fin = false;
    void information(const QString &texte) override { textes << texte; }
    bool question(const QString &texte) override
    {
        textes << texte;
        return false;
    }
    void terminer() override
    {
        fin = true;
        QCoreApplication::exit(0);
    }
};

class PanneauMuet : public PanneauCommande {
public:
    void activerOptionsCourse(bool) override {}
    void fixerLegendeCommande1(const QString &) override {}
    void fixerNbreCarreaux(const QString &) override {}
};

/// The simulator window's measures on a screen of the given pixels at 96
/// DPI (15 twips a pixel): the usual frame, the two text lines, the logo.
class VueEcran : public VueSimulateur {
public:
    explicit VueEcran(QSize pixels) : pixels_(pixels) {}
    void legendesChangees() override {}
    void logoVisible(bool) override {}
    MesuresFenetre mesures() const override
    {
        MesuresFenetre m = mesuresSansFenetre();
        m.largeurEcran = pixels_.width() * 15.0;
        m.hauteurEcran = pixels_.height() * 15.0;
        return m;
    }
    void appliquerDisposition(const Disposition &) override {}

private:
    QSize pixels_;
};

/// The start-up of the simulator window and the control panel's handling
/// of the saved options, then the command-line choices.
void demarrer(Simulateur &s, const Reglages &r)
{
    Simulateur::Demarrage d;
    d.projet = r.projet;
    s.demarrer(d);
    s.appliquerOptionsSauvees();
    if (r.robots)
        s.fixerNombreRobots(static_cast<Entier>(*r.robots));
    if (r.coeff)
        s.fixerTraitementAllege(*r.coeff == 5);
    s.redessinerApresReglage();
    s.surface().terminer();
}

double centile(const std::vector<double> &tries, double p)
{
    if (tries.empty())
        return 0;
    const auto rang = static_cast<size_t>(std::ceil(p * static_cast<double>(tries.size())));
    return tries[std::clamp<size_t>(rang, 1, tries.size()) - 1];
}

/// FNV-1a over the pixels, row by row.
std::uint64_t empreinte(const QImage &image)
{
    std::uint64_t h = 14695981039346656037ull;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *p = image.constScanLine(y);
        for (qsizetype k = 0; k < static_cast<qsizetype>(image.width()) * 4; ++k)
            h = (h ^ p[k]) * 1099511628211ull;
    }
    return h;
}

void imprimer(Simulateur &s, std::vector<double> durees, const MessagesImprimes &messages)
{
    std::sort(durees.begin(), durees.end());
    std::printf("ticks: %zu\n", durees.size());
    const QSize image = s.surface().taille();
    std::printf("table_px: %dx%d\n", image.width(), image.height());
    std::printf("tick_us: median=%.1f p99=%.1f max=%.1f\n", centile(durees, 0.5), centile(durees, 0.99),
                durees.empty() ? 0.0 : durees.back());
    std::printf("status: %s\n", s.legendes().Mess.toUtf8().constData());
    std::printf("tiles: %d\n", static_cast<int>(s.course().nombreCarreauxComptes));
    // The pictures themselves, to compare runs pixel for pixel.
    std::printf("images: persistent=%016llx shown=%016llx\n",
                static_cast<unsigned long long>(empreinte(s.surface().imagePersistante())),
                static_cast<unsigned long long>(empreinte(s.surface().imageAffichee())));
    for (int i = 1; i <= s.reglages().Nb_Robot && i <= RobotsMax; ++i) {
        const EtatRobots &e = s.etat();
        std::printf("robot %d: num=%d code=\"%s\" x=%.3f y=%.3f a=%.3f xm=%.3f ym=%.3f xextr=%.3f yextr=%.3f\n", i,
                    static_cast<int>(e.Num_Action[i]), e.Act_Encours[i].texte().toUtf8().constData(),
                    static_cast<double>(e.X_Robot[i]), static_cast<double>(e.Y_Robot[i]),
                    static_cast<double>(e.A_Robot[i]), static_cast<double>(e.Xm[i]), static_cast<double>(e.Ym[i]),
                    static_cast<double>(e.Xextr[i]), static_cast<double>(e.Yextr[i]));
    }
    for (const QString &m : messages.textes)
        std::printf("message: %s\n", surUneLigne(m).toUtf8().constData());
}

/// With --paint, the table shown in a picture box, painted once whole.
std::unique_ptr<PictureBox> afficher(Simulateur &s, const Reglages &r)
{
    if (!r.peinture)
        return nullptr;
    auto boite = std::make_unique<PictureBox>(s.surface());
    boite->setFixedSize(s.surface().taille());
    boite->show();
    QCoreApplication::processEvents();
    boite->retenirChangements(true);
    return boite;
}

constexpr double PeriodeImageMs = 1000.0 / 60;

/// Repaints what the ticks changed since the last frame.
void montrerImage(PictureBox &boite)
{
    boite.montrerChangements();
    QCoreApplication::processEvents();
}

double microsecondes(Horloge::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

/// 50 moments over the whole match, out of order, each seek timed; the
/// first one plays the match once.
void mesurerRecherches(Simulateur &s, SuiviCourse &suivi)
{
    Chronologie c(s, &suivi);
    std::vector<double> durees;
    double premiere = 0;
    for (int k = 0; k < 50; ++k) {
        const qint32 t = static_cast<qint32>((k * 37 % 50) * (DureeMatch + 1) / 49);
        const auto debut = Horloge::now();
        s.proteger([&] {
            c.aller(t);
            s.surface().terminer();
        });
        durees.push_back(microsecondes(Horloge::now() - debut) / 1000);
        if (k == 0)
            premiere = durees.back();
    }
    std::sort(durees.begin(), durees.end());
    std::printf("seeks: 50\n");
    std::printf("seek_ms: first=%.2f median=%.2f max=%.2f\n", premiere, centile(durees, 0.5), durees.back());
    std::printf("status: %s\n", s.legendes().Mess.toUtf8().constData());
    std::printf("warnings: %d\n", suivi.avertissements().nombre());
}

} // namespace

int main(int argc, char **argv)
{
    const Reglages r = lireArguments(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));

    std::unique_ptr<QTemporaryDir> temporaire;
    QString dossier = r.dossier;
    if (dossier.isEmpty()) {
        temporaire = std::make_unique<QTemporaryDir>();
        if (!temporaire->isValid()) {
            std::fprintf(stderr, "velmora-bench: répertoire temporaire impossible\n");
            return 1;
        }
        dossier = temporaire->path();
    }

    // Still robots: the default project's start poses, then one pause as
    // long as the match.
    if (r.immobiles) {
        QDir(dossier).mkpath(QStringLiteral("Configuration"));
        for (int n = 1; n <= RobotsMax; ++n)
            systemeFichiersReel().ecrireLignes(
                QDir(dossier).filePath(QStringLiteral("Configuration/Defaut Trajet%1.ini").arg(n)),
                {QStringLiteral("Init,100,%1,0").arg(30 * n), QStringLiteral("Pause,9000"), QStringLiteral("FIN")});
    }

    MessagesImprimes messages;
    PanneauMuet panneau;
    VueEcran vue(r.ecran);
    std::vector<double> durees;
    durees.reserve(20000);

    if (!r.tempsReel) {
        // As fast as it can: every tick straight after the previous one.
        MinuterieManuelle minuterie;
        Simulateur s(dossier, messages, minuterie);
        s.brancherVue(&vue);
        s.brancherPanneau(&panneau);
        // Start-up and ticks run inside the windows' own error guard.
        s.proteger([&] { demarrer(s, r); });
        SuiviCourse suivi(s);
        suivi.activerTraces(r.traces);
        suivi.activerAvertissements(r.avertissements);
        const auto boite = afficher(s, r);
        if (r.recherche) {
            mesurerRecherches(s, suivi);
            return s.termine() ? 1 : 0;
        }
        if (!s.termine()) {
            s.demarrerCourse();
        }
        double tempsTics = 0, derniereImage = -PeriodeImageMs;   // ms
        while (minuterie.intervalle() != 0 && !s.termine() && (!r.ticks || static_cast<long>(durees.size()) < *r.ticks)) {
            const auto debut = Horloge::now();
            s.proteger([&] {
                s.Timer_Timer();
                s.surface().terminer();
            });
            // A frame once a frame period has passed on the ticks' clock,
            // with the window's millisecond of tolerance.
            tempsTics += minuterie.intervalle();
            if (boite && tempsTics - derniereImage >= PeriodeImageMs - 1) {
                derniereImage = tempsTics;
                montrerImage(*boite);
            }
            durees.push_back(microsecondes(Horloge::now() - debut));
        }
        imprimer(s, std::move(durees), messages);
        if (r.avertissements)
            std::printf("warnings: %d\n", suivi.avertissements().nombre());
        return s.termine() ? 1 : 0;
    }

    // On the program's own precise timer, inside an event loop.
    Simulateur *sim = nullptr;
    const qint32 cible = static_cast<qint32>(std::lround(*r.tempsReel * 100));
    Horloge::time_point depart;
    double murSecondes = 0;
    double simuleSecondes = 0;
    std::unique_ptr<PictureBox> boite;
    Horloge::time_point derniereImage{};
    MinuteriePrecise minuterie([&] {
        const auto debut = Horloge::now();
        sim->proteger([&] {
            sim->Timer_Timer();
            sim->surface().terminer();
        });
        // As the window: a frame after the last tick of a wake-up.
        if (boite && minuterie.ticsAVenir() == 0
            && (debut - derniereImage) >= std::chrono::duration<double, std::milli>(PeriodeImageMs - 1)) {
            derniereImage = debut;
            montrerImage(*boite);
        }
        const auto fin = Horloge::now();
        durees.push_back(microsecondes(fin - debut));
        const bool assez = sim->course().Temps_Ecoule >= cible || (r.ticks && static_cast<long>(durees.size()) >= *r.ticks);
        if (assez || sim->termine() || minuterie.intervalle() == 0) {
            murSecondes = std::chrono::duration<double>(fin - depart).count();
            simuleSecondes = sim->course().Temps_Ecoule / 100.0;
            minuterie.fixerIntervalle(0);
            QCoreApplication::exit(0);
        }
    }, [] { return static_cast<qint64>(PeriodeImageMs * 1e6); });
    Simulateur s(dossier, messages, minuterie);
    sim = &s;
    s.brancherVue(&vue);
    s.brancherPanneau(&panneau);
    s.proteger([&] { demarrer(s, r); });
    boite = afficher(s, r);
    if (!s.termine()) {
        depart = Horloge::now();
        s.demarrerCourse();
        app.exec();
    }
    imprimer(s, std::move(durees), messages);
    std::printf("realtime_ratio: %.4f\n", simuleSecondes > 0 ? murSecondes / simuleSecondes : 0.0);
    return s.termine() ? 1 : 0;
}
