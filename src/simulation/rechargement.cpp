/*
 * Lists the files a project is read from, and tries loading a project in a temporary simulator
 * that collects its messages.
 */
#include "simulation/rechargement.h"

#include "simulation/simulateur.h"

#include <memory>

namespace vel {

QStringList fichiersDuProjet(const FichiersProjet &fichiers, SystemeFichiers &fs, const QString &projet)
{
    QStringList l{fichiers.tableTrouvee(fs, projet)};
    // Goes up to RobotsMax whatever the project's own number of robots, so the list has 1 + 2 *
    // RobotsMax entries.
    for (int n = 1; n <= RobotsMax; ++n)
        l << fichiers.robotTrouve(fs, projet, n) << fichiers.trajetTrouve(fs, projet, n);
    return l;
}

QStringList essayerProjet(const QString &repertoireProgramme, SystemeFichiers &fs, const QString &projet)
{
    MessagesRetenus messages;
    MinuterieManuelle minuterie;
    auto essai = std::make_unique<Simulateur>(repertoireProgramme, messages, minuterie, fs);
    Simulateur::Demarrage d;
    d.projet = projet;
    d.installer = false;
    essai->demarrer(d);
    return messages.textes;
}

} // namespace vel
