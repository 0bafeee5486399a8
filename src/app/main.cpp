#include "files/emplacement_programme.h"
#include "panel/sim1_window.h"
#include "ui/qt_services.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstring>

namespace {

const char *const Aide =
    "Usage : velmora [--help] [--version]\n"
    "\n"
    "Simule l'aire de jeu d'une compétition de robotique étudiante : la table,\n"
    "jusqu'à neuf robots à l'échelle et leurs listes d'actions, jouées pendant un\n"
    "match de 90 secondes. Tout le reste se fait dans les fenêtres du programme.\n"
    "\n"
    "Les fichiers des projets sont dans le répertoire Configuration : à côté du\n"
    "programme quand on peut y écrire (copie construite ou copiée dans un dossier),\n"
    "sinon, pour un programme installé, dans le dossier de données de l'utilisateur,\n"
    "~/.local/share/Velmora/Configuration. Le premier démarrage y crée le projet\n"
    "par défaut.\n"
    "\n"
    "Options :\n"
    "  --help      affiche cette aide\n"
    "  --version   affiche la version\n";

} // namespace

int main(int argc, char **argv)
{
    // Answered before the toolkit starts, so that they need no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Aide, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("version: " VELMORA_VERSION);
            return 0;
        }
    }
    QApplication app(argc, argv);
    // No organization name: it would be one more level of the user's data
    // directory, where an installed copy keeps Configuration.
    QApplication::setApplicationName(vel::TitreApplication);
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VELMORA_ID_APPLICATION));
    // The toolkit's own captions (Oui, Non, Annuler, the file dialog) in
    // French whatever the user's locale: every text of ours is French.
    // Without the translation package they stay in English.
    QTranslator traductionQt;
    if (traductionQt.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traductionQt);
    vel::QtServiceMessages messages;
    vel::Sim1 fenetre(vel::repertoireProgramme(QCoreApplication::applicationDirPath()), messages);
    fenetre.sim().proteger([&] { fenetre.Form_Load(); });
    if (messages.termine())
        return 0;
    return app.exec();
}
