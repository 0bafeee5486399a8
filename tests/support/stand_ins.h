#pragma once
// Recording stand-ins for the ports of the core: they keep what the core
// showed or asked, answer questions from a script, and let a test drive
// the timer by hand.

#include "play_area/disposition_table.h"
#include "files/systeme_fichiers_reel.h"
#include "simulation/ports.h"
#include "files/systeme_fichiers_memoire.h"
#include "simulation/simulateur.h"
#include "ui/services.h"

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>

namespace vel::test {

/// Writes a fixture file on the real file system (lines ended by CR LF).
inline bool ecrireLignes(const QString &chemin, const QStringList &lignes)
{
    return systemeFichiersReel().ecrireLignes(chemin, lignes);
}

/// The bytes of a file, or "<absent>" when it cannot be read.
QByteArray octetsFichier(const QString &chemin);

class MessagesEnregistres : public ServiceMessages {
public:
    QStringList textes;          // every message and question, in order
    std::deque<bool> reponses;   // answers to the next questions (No when empty)
    int fins = 0;                // times terminer() was called

    void information(const QString &texte) override { textes << texte; }
    bool question(const QString &texte) override
    {
        textes << texte;
        if (reponses.empty())
            return false;
        bool r = reponses.front();
        reponses.pop_front();
        return r;
    }
    void terminer() override { ++fins; }
};

class MinuterieEnregistree : public MinuteriePeriodique {
public:
    int valeur = 0;
    QList<int> historique;
    void fixerIntervalle(int ms) override
    {
        valeur = ms;
        historique << ms;
    }
    int intervalle() const override { return valeur; }
};

class PanneauEnregistre : public PanneauCommande {
public:
    bool optionsActives = true;
    QString legendeCommande1 = QStringLiteral("Démarrer");
    QString nbreCarreaux = QStringLiteral("0");
    void activerOptionsCourse(bool a) override { optionsActives = a; }
    void fixerLegendeCommande1(const QString &l) override { legendeCommande1 = l; }
    void fixerNbreCarreaux(const QString &t) override { nbreCarreaux = t; }
};

/// A view with the measures of a 1024 x 768 screen at 96 DPI (15360 x
/// 11520 twips) and the frame of the worked layout example.
class VueEnregistree : public VueSimulateur {
public:
    MesuresFenetre m = mesuresSurEcran(QSize(1024, 768), 3000, 3000);
    Disposition derniere;
    bool logo = true;
    int legendes = 0;
    void legendesChangees() override { ++legendes; }
    void logoVisible(bool v) override { logo = v; }
    MesuresFenetre mesures() const override { return m; }
    void appliquerDisposition(const Disposition &d) override { derniere = d; }
};

/// A simulator core on a fresh temporary program directory, with all the
/// stand-ins plugged in.
struct Banc {
    QTemporaryDir dossier;
    MessagesEnregistres messages;
    MinuterieEnregistree minuterie;
    PanneauEnregistre panneau;
    VueEnregistree vue;
    std::unique_ptr<Simulateur> sim;

    explicit Banc(SystemeFichiers &systeme = systemeFichiersReel());
    QString programme() const { return dossier.path(); }
    QString configuration(const QString &nom) const;
    /// Writes a file of the Configuration directory (lines joined by CR LF).
    void ecrire(const QString &nom, const QStringList &lignes) const;
    /// The start-up of the core, up to the loaders (the saved options not applied).
    void demarrer();
};

/// A simulator over a file system in memory, program directory "/prog",
/// with all the stand-ins plugged in. A test writes the files of the
/// project it needs (table, robots, trajectories, Velmora.ini), then calls
/// demarrer() or sim->ouvrirProjet(nom): whatever it did not write, the
/// start-up installs from the default project.
struct ProjetEnMemoire {
    SystemeFichiersMemoire fs;
    MessagesEnregistres messages;
    MinuterieEnregistree minuterie;
    PanneauEnregistre panneau;
    VueEnregistree vue;
    std::unique_ptr<Simulateur> sim;

    explicit ProjetEnMemoire(BornesLecture bornes = {});
    /// Path of a file of the Configuration directory.
    QString configuration(const QString &nom) const;
    /// Writes a file of the Configuration directory (lines ended by CR LF).
    void ecrire(const QString &nom, const QStringList &lignes);
    /// Puts these bytes as a file of the Configuration directory.
    void poser(const QString &nom, const QByteArray &octets);
    /// The start-up, as the window runs it.
    void demarrer() { sim->demarrer(); }
};

} // namespace vel::test
