// velmora-match: plays one match of a project without any window, with the
// simulator's own core, and prints how it ended: the last status line,
// every robot's final pose and move, and every warning (an outline leaving
// the table, two robots touching). Nothing is drawn, so that a team can try
// many variants of its lists of moves quickly.
//
// Without --project-dir the default project is installed in a temporary
// directory and played there; with it, the project is read as it is and
// nothing is written there.

#include "files/fichier_texte.h"
#include "files/fichiers_projet.h"
#include "files/parametres.h"
#include "files/systeme_fichiers.h"
#include "files/systeme_fichiers_reel.h"
#include "options_match.h"
#include "model/texte.h"
#include "simulation/chronologie.h"
#include "simulation/lignes_trace.h"
#include "simulation/simulateur.h"
#include "simulation/suivi_course.h"
#include "ui/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace vel;

const char *const Aide =
    "Usage : velmora-match [OPTIONS]\n"
    "\n"
    "Joue un match de 90 secondes d'un projet, sans fenêtre ni dessin, et affiche\n"
    "la dernière ligne d'état, la position finale et l'action de chaque robot,\n"
    "et chaque avertissement (robot sortant de la table, robots qui se touchent).\n"
    "\n"
    "Options :\n"
    "  --project-dir DIR   répertoire du programme, qui contient Configuration\n"
    "                      (sans cette option : le projet par défaut, installé\n"
    "                      dans un répertoire temporaire)\n"
    "  --project NOM       projet à jouer (sinon celui du fichier Velmora.ini)\n"
    "  --robots N          nombre de robots, de 1 à 9 (sinon celui de Velmora.ini)\n"
    "  --coeff 1|5         centièmes de seconde par pas (5 : traitement allégé)\n"
    "  --trace FICHIER     écrit une ligne CSV par pas et par robot : temps en\n"
    "                      centièmes, robot, x, y, cap, numéro et code de l'action\n"
    "  --timing            affiche aussi la durée du match en millisecondes\n"
    "  --at TEMPS          affiche l'état à ce temps simulé, en centièmes (4530)\n"
    "                      ou en mn:ss,cc (0:45,30), au lieu de la fin du match\n"
    "  --moves             affiche les actions de chaque robot : ligne du fichier\n"
    "                      de trajet, temps de début, et la fin de la liste\n"
    "  --help              affiche cette aide\n"
    "  --version           affiche la version\n"
    "\n"
    "Code de sortie : 0 si le match a été joué, 1 avec le message si le projet\n"
    "ne peut pas être chargé, si une action est inconnue ou si la trace ne peut\n"
    "pas être écrite.\n";

struct Reglages : OptionsMatch {
    std::optional<QString> trace;
    bool duree = false;
    std::optional<qint32> moment;
    bool deplacements = false;
};

[[noreturn]] void echec(const QString &message)
{
    std::fprintf(stderr, "velmora-match: %s\n", message.toLocal8Bit().constData());
    std::exit(1);
}

/// "4530" (hundredths) or "0:45,30" (minutes, seconds, hundredths).
std::optional<qint32> temps(const QString &texte)
{
    static const QRegularExpression forme(QStringLiteral("^(?:(\\d{1,2}):(\\d{1,2})(?:[,.](\\d{1,2}))?|(\\d{1,5}))$"));
    const QRegularExpressionMatch m = forme.match(texte);
    if (!m.hasMatch())
        return std::nullopt;
    if (!m.captured(4).isEmpty())
        return m.captured(4).toInt();
    const QString cc = m.captured(3);
    const int secondes = m.captured(2).toInt();
    if (secondes >= 60)
        return std::nullopt;
    return m.captured(1).toInt() * 6000 + secondes * 100 + (cc.size() == 1 ? cc.toInt() * 10 : cc.toInt());
}

Reglages lireArguments(int argc, char **argv)
{
    Reglages r;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(Aide, stdout);
            std::exit(0);
        }
        if (a == "--version") {
            std::printf("version: %s\n", VELMORA_VERSION);
            std::exit(0);
        }
        if (a == "--timing" || a == "--moves") {
            (a == "--timing" ? r.duree : r.deplacements) = true;
            continue;
        }
        if (lireOptionMatch(argc, argv, i, r, [](const QString &m) { echec(m); }))
            continue;
        if (a != "--trace" && a != "--at")
            echec(QStringLiteral("option inconnue : %1 (voir --help)").arg(QString::fromLocal8Bit(argv[i])));
        if (i + 1 >= argc)
            echec(QStringLiteral("valeur manquante après %1").arg(QString::fromStdString(a)));
        const QString v = QString::fromLocal8Bit(argv[++i]);
        if (a == "--trace")
            r.trace = v;
        else if (!(r.moment = temps(v)) || *r.moment > DureeMatch + 5)
            echec(QStringLiteral("--at attend un temps de 0 à 9005 centièmes, ou mn:ss,cc jusqu'à 1:30,05"));
    }
    if (r.trace && (r.moment || r.deplacements))
        echec(QStringLiteral("--trace ne se combine pas avec --at ni avec --moves"));
    return r;
}

void imprimer(const char *cle, const QString &valeur)
{
    std::printf("%s: %s\n", cle, valeur.toUtf8().constData());
}

[[noreturn]] void echecMessages(const QStringList &textes)
{
    for (const QString &t : textes)
        std::fprintf(stderr, "velmora-match: %s\n", surUneLigne(t).toLocal8Bit().constData());
    std::exit(1);
}

/// Every file of the project, under the names it is read by, and the settings file.
QStringList fichiersDuProjet(Simulateur &s)
{
    SystemeFichiers &fs = systemeFichiersReel();
    const FichiersProjet &f = s.fichiers();
    const QString &p = s.reglages().Nom_Projet;
    QStringList r{f.general(), f.table(p), f.tableTrouvee(fs, p)};
    for (int n = 1; n <= 9; ++n)
        r << f.robot(p, n) << f.robotTrouve(fs, p, n) << f.trajet(p, n) << f.trajetTrouve(fs, p, n);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    const Reglages r = lireArguments(argc, argv);

    std::unique_ptr<QTemporaryDir> temporaire;
    QString dossier = r.dossier;
    if (dossier.isEmpty()) {
        temporaire = std::make_unique<QTemporaryDir>();
        if (!temporaire->isValid())
            echec(QStringLiteral("répertoire temporaire impossible"));
        dossier = temporaire->path();
    } else if (!QFileInfo(dossier).isDir()) {
        echec(QStringLiteral("répertoire introuvable : %1").arg(QDir::toNativeSeparators(dossier)));
    }

    // Any message kept means the match could not be played as the files say.
    MessagesRetenus messages;
    MinuterieManuelle minuterie;
    Simulateur s(dossier, messages, minuterie);

    // The start-up of the simulator window, reading only: a project given
    // by the user is never completed with default files. The windows' error
    // guard around it, as around their handlers.
    Simulateur::Demarrage d;
    d.projet = r.projet;
    d.installer = temporaire != nullptr;
    d.avantChargement = [&] {
        // The settings file could not be read.
        if (!messages.textes.isEmpty())
            echecMessages(messages.textes);
        if (!FichiersProjet::nomAcceptable(s.reglages().Nom_Projet))
            echec(QStringLiteral("nom de projet refusé : %1").arg(s.reglages().Nom_Projet));
        if (r.projet && !messageNomProjetRefuse(*r.projet).isEmpty())
            echec(messageNomProjetRefuse(*r.projet));
        // The project is only read: a trace never goes over one of its files.
        if (r.trace)
            for (const QString &f : fichiersDuProjet(s))
                if (systemeFichiersReel().memeFichier(*r.trace, f))
                    echec(QStringLiteral("la trace %1 serait écrite sur le fichier %2 du projet, qui n'est que lu : "
                                         "choisir un autre fichier")
                              .arg(QDir::toNativeSeparators(*r.trace), f));
        if (r.trace)
            if (const EchecEcriture e = systemeFichiersReel().refusRemplacement(*r.trace);
                e.genre != EchecEcriture::Genre::Aucun)
                echec(QStringLiteral("impossible d'écrire le fichier %1 : %2")
                          .arg(QDir::toNativeSeparators(*r.trace), raisonEchec(e)));
        return true;
    };
    s.proteger([&] { s.demarrer(d); });
    if (!messages.textes.isEmpty() || s.termine())
        echecMessages(messages.textes);

    // The saved options, as the control panel applies them, then the
    // command line's.
    s.proteger([&] { s.appliquerOptionsSauvees(); });
    if (r.coeff)
        s.fixerTraitementAllege(*r.coeff == 5);
    if (r.robots)
        s.fixerNombreRobots(static_cast<Entier>(*r.robots));
    // Nothing is drawn: without the fast display the persistent drawing
    // stays on, so that neither the start nor the end of the run repaints,
    // and the ticks skip the drawing.
    s.fixerAffichageRapide(false);
    s.fixerAffichageCourse(false);

    SuiviCourse suivi(s);
    suivi.activerAvertissements(true);
    LignesTrace lignes;
    if (r.trace) {
        lignes.reserver(9002, s.reglages().Nb_Robot);
        suivi.surPas([&] { lignes.ajouter(s.course().Temps_Ecoule, s.reglages().Nb_Robot, s.etat()); });
    }

    const auto debut = std::chrono::steady_clock::now();
    long tics = 0;
    Chronologie chronologie(s, &suivi);
    if (r.moment || r.deplacements) {
        // Played without drawing, the moment asked drawn once.
        s.proteger([&] { r.moment ? chronologie.aller(*r.moment) : void(chronologie.deplacements(1)); });
        tics = s.course().Temps_Ecoule / s.reglages().Coeff;
    } else {
        s.proteger([&] { s.demarrerCourse(); });
        while (minuterie.intervalle() != 0 && !s.termine() && tics < 10000000) {
            s.proteger([&] { s.Timer_Timer(); });
            ++tics;
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();

    for (int i = 1; r.deplacements && i <= s.reglages().Nb_Robot && i <= RobotsMax; ++i) {
        const ListeDeplacements &l = chronologie.deplacements(i);
        for (size_t k = 0; k < l.deplacements.size(); ++k) {
            const Deplacement &d = l.deplacements[k];
            std::printf("robot %d move %zu: line=%d start=%s action=%s\n", i, k + 1, d.ligne,
                        d.debut < 0 ? "-" : texteSecondes(d.debut).toUtf8().constData(), d.texte().toUtf8().constData());
        }
        imprimer(QStringLiteral("robot %1 end").arg(i).toUtf8().constData(), l.texteFin());
    }
    if (r.deplacements && !r.moment) {
        std::fflush(stdout);
        return s.termine() ? 1 : 0;
    }
    if (r.moment)
        imprimer("time", texteSecondes(s.course().Temps_Ecoule) + QStringLiteral(" s"));
    imprimer("status", s.legendes().Mess);
    std::printf("ticks: %ld\n", tics);
    for (int i = 1; i <= s.reglages().Nb_Robot && i <= RobotsMax; ++i) {
        const EtatRobots &e = s.etat();
        std::printf("robot %d: x=%.3f y=%.3f heading=%.3f action=%d/%d code=%s\n", i,
                    static_cast<double>(e.X_Robot[i]), static_cast<double>(e.Y_Robot[i]),
                    static_cast<double>(e.A_Robot[i]), static_cast<int>(e.Num_Action[i]),
                    static_cast<int>(s.listes().nb_actions[i]), e.Act_Encours[i].sansEspaces().toUtf8().constData());
    }
    for (const Avertissement &a : suivi.avertissements().liste())
        imprimer("warning", a.texte());
    std::printf("warnings: %d\n", suivi.avertissements().nombre());
    if (r.duree)
        std::printf("match_ms: %.2f\n", ms);
    std::fflush(stdout);

    if (r.trace && !lignes.ecrire(systemeFichiersReel(), *r.trace))
        echec(QStringLiteral("impossible d'écrire le fichier %1 : %2")
                  .arg(QDir::toNativeSeparators(*r.trace), raisonEchec(systemeFichiersReel().dernierEchec())));
    if (!messages.textes.isEmpty() || s.termine())
        echecMessages(messages.textes);
    return 0;
}
