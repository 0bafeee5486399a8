#pragma once

#include "files/systeme_fichiers.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace vel {

/// A file system over another whose writes fail on demand: a write, append, copy
/// or temporary file whose path makes `panne` return true fails and
/// changes nothing. `etape` chooses where an atomic replace fails: at
/// its start, at its last byte (everything before it written), at the
/// flush, or at the rename; `raison` what the failure reports. For tests
/// of a failing disk.
class SystemeFichiersEnPanne : public SystemeFichiers {
public:
    enum class Etape { Ouverture, DernierOctet, Vidage, Renommage };

    explicit SystemeFichiersEnPanne(SystemeFichiers &base) : base_(base) {}
    std::function<bool(const QString &chemin)> panne;
    Etape etape = Etape::Ouverture;
    EchecEcriture::Genre raison = EchecEcriture::Genre::DisquePlein;
    /// Failures played so far.
    int pannes = 0;

    EchecEcriture dernierEchec() const override { return propre_ ? echec_ : base_.dernierEchec(); }

    std::unique_ptr<LecteurLignes> ouvrirLecture(const QString &c) override { return base_.ouvrirLecture(c); }
    bool ajouterLignes(const QString &c, const QStringList &l) override
    {
        return !enPanne(c) && base_.ajouterLignes(c, l);
    }
    /// Notes a failure played on that path.
    void noterPanne(const QString &c);
    bool existe(const QString &c) override { return base_.existe(c); }
    bool estFichier(const QString &c) override { return base_.estFichier(c); }
    bool memeFichier(const QString &a, const QString &b) override { return base_.memeFichier(a, b); }
    bool copier(const QString &s, const QString &d) override { return !enPanne(d) && base_.copier(s, d); }
    bool supprimer(const QString &c) override { return base_.supprimer(c); }
    bool creerRepertoire(const QString &c) override { return base_.creerRepertoire(c); }
    QStringList lister(const QString &r, const QString &m) override { return base_.lister(r, m); }
    QString creerFichierTemporaire(const QString &r) override
    {
        return enPanne(r) ? QString() : base_.creerFichierTemporaire(r);
    }
    EchecEcriture refusRemplacement(const QString &c) override { return base_.refusRemplacement(c); }
    std::unique_ptr<EcritureFichier> ouvrirEcriture(const QString &c) override;
    void nettoyerTemporaires(const QString &r) override { base_.nettoyerTemporaires(r); }

private:
    bool enPanne(const QString &c);
    SystemeFichiers &base_;
    bool propre_ = false;   // the last failure was one of ours
};

} // namespace vel
