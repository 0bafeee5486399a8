#pragma once

#include "files/appels_posix.h"
#include "files/systeme_fichiers.h"

namespace vel {

/// The real file system of the machine, through the system's own calls:
/// links, FIFOs and devices are never read, written through nor replaced.
class SystemeFichiersReel : public SystemeFichiers {
public:
    std::unique_ptr<LecteurLignes> ouvrirLecture(const QString &chemin) override;
    EchecEcriture refusRemplacement(const QString &chemin) override;
    std::unique_ptr<EcritureFichier> ouvrirEcriture(const QString &chemin) override;
    bool ajouterLignes(const QString &chemin, const QStringList &lignes) override;
    bool existe(const QString &chemin) override;
    bool estFichier(const QString &chemin) override;
    bool memeFichier(const QString &a, const QString &b) override;
    bool copier(const QString &source, const QString &destination) override;
    bool supprimer(const QString &chemin) override;
    bool creerRepertoire(const QString &chemin) override;
    QStringList lister(const QString &repertoire, const QString &motif) override;
    QString creerFichierTemporaire(const QString &repertoire) override;
    void nettoyerTemporaires(const QString &repertoire) override;

private:
    posix::NoterEchec noteur();
};

/// The one the program uses.
SystemeFichiers &systemeFichiersReel();

} // namespace vel
