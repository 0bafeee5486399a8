// Writes the default project (settings, table, robot and trajectory files)
// into the Configuration directory of the program directory given, exactly
// as the program's first start does. The fuzzing corpora start from these.

#include "files/systeme_fichiers.h"
#include "files/systeme_fichiers_reel.h"
#include "files/fichiers_projet.h"
#include "files/projet_defaut.h"

#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s REPERTOIRE_PROGRAMME\n", argv[0]);
        return 2;
    }
    const QString dossier = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dossier);
    vel::FichiersProjet fichiers(dossier);
    vel::SystemeFichiers &fs = vel::systemeFichiersReel();
    vel::installerProjet(fs, fichiers, QStringLiteral("Defaut"));
    return fs.estFichier(fichiers.general()) ? 0 : 1;
}
