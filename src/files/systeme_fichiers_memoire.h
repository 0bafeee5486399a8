#pragma once

#include "files/systeme_fichiers.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vel {
/// A file system held in memory, for tests and fuzzing: regular files,
/// directories and other entries standing for links, FIFOs or devices
/// (never read, written through nor replaced, as on the real one).
class SystemeFichiersMemoire : public SystemeFichiers {
public:
    explicit SystemeFichiersMemoire(BornesLecture bornes = {}) : bornes_(bornes) {}

    /// Sets a file's bytes, creating its directories.
    void poserFichier(const QString &chemin, const QByteArray &octets);
    /// Puts an entry that is neither a file nor a directory at the path.
    void poserSpecial(const QString &chemin);
    /// Puts a symbolic link to `cible` at the path: read through, never
    /// written through.
    void poserLien(const QString &chemin, const QString &cible);
    /// Makes a file (or a directory, for the files created in it) one that
    /// the user may not write.
    void poserLectureSeule(const QString &chemin);
    /// The bytes of a regular file, or nothing.
    std::optional<QByteArray> octets(const QString &chemin) const;
    /// Every path held, sorted.
    QStringList chemins() const;
    /// Calls f with every path held, in no order: no list made.
    template <typename F>
    void pourChaqueChemin(F &&f) const
    {
        for (auto it = entrees_.keyBegin(); it != entrees_.keyEnd(); ++it)
            f(*it);
    }

    /// From here on, every change to the entries is noted, so that
    /// revenirALaMarque() can bring back this very state: much cheaper
    /// than a copy of the whole file system when few entries change.
    void marquer();
    /// Takes back every change since marquer() (entries added, replaced,
    /// removed or made read-only, work-file numbering, last failure); the
    /// changes that follow are noted again.
    void revenirALaMarque();

    std::unique_ptr<LecteurLignes> ouvrirLecture(const QString &chemin) override;
    bool ajouterLignes(const QString &chemin, const QStringList &lignes) override;
    bool existe(const QString &chemin) override;
    bool estFichier(const QString &chemin) override;
    /// Its entries stand for links without a target: only the spelling of
    /// the paths is resolved.
    bool memeFichier(const QString &a, const QString &b) override;
    bool copier(const QString &source, const QString &destination) override;
    bool supprimer(const QString &chemin) override;
    bool creerRepertoire(const QString &chemin) override;
    QStringList lister(const QString &repertoire, const QString &motif) override;
    QString creerFichierTemporaire(const QString &repertoire) override;
    EchecEcriture refusRemplacement(const QString &chemin) override;
    std::unique_ptr<EcritureFichier> ouvrirEcriture(const QString &chemin) override;
    void nettoyerTemporaires(const QString &repertoire) override;

private:
    enum class Genre { Fichier, Repertoire, Special, Lien };
    struct Entree {
        Genre genre = Genre::Fichier;
        QByteArray octets;   // a link's target, for a link
        bool lectureSeule = false;
    };
    friend class EcritureMemoire;
    static QString cle(const QString &chemin);
    /// The key's directory; it may point into the key (see possede).
    static QString parent(const QString &cle);
    /// The text, or a copy of it when it only points into another's.
    static QString possede(const QString &texte);
    const Entree *trouver(const QString &chemin) const;
    /// The entry, through links.
    const Entree *suivre(const QString &chemin) const;
    /// Refuses (and notes why) a replace of the entry at that key.
    bool remplacable(const QString &cle);
    bool repertoireExiste(const QString &cle) const;
    /// Every entry is put through here.
    Entree &inserer(const QString &cle, Entree entree);
    /// Notes an entry as it is before a change or a removal.
    void noterAvant(QHash<QString, Entree>::const_iterator it);

    BornesLecture bornes_;
    QHash<QString, Entree> entrees_;
    int prochainTemporaire_ = 0;
    bool nomsTemporaires_ = false;   // some entry was ever named like a work file of ours

    // What marquer() keeps: each changed key as it was before the change
    // (nothing for a key that was not there), in the order of the changes.
    struct Avant {
        QString cle;
        std::optional<Entree> entree;
    };
    struct Marque {
        std::vector<Avant> journal;
        int prochainTemporaire = 0;
        bool nomsTemporaires = false;
        EchecEcriture echec;
    };
    std::optional<Marque> marque_;
};

} // namespace vel
