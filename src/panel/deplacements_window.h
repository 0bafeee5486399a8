#pragma once
// The "Déplacements" window: each robot's moves as they stand in its
// trajectory file (line, move and values, the time it starts), the move
// under way marked as the match plays, and when the list ends against the
// match. A double click on a move shows the match at its start.

#include "simulation/chronologie.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <vector>

namespace vel {

class Deplacements : public QWidget {
    Q_OBJECT
public:
    /// `aller` shows the match at a moment (the timeline's seek).
    Deplacements(Chronologie &chronologie, std::function<void(qint32)> aller, QWidget *parent = nullptr);

    /// The lists read again (another project, a reload, a run started).
    void remplir(int nombreRobots);
    /// Marks the move under way at time t in each list; a list is touched
    /// only when its move changes.
    void suivre(qint32 t);
    int nombreListes() const { return static_cast<int>(colonnes_.size()); }
    QListWidget *liste(int robot) const;
    QLabel *fin(int robot) const;

    /// The robot driven by hand (0 for none): its list says so, and no
    /// move is marked, the files not being played.
    void fixerPilote(int robot);
    int pilote() const { return pilote_; }

    /// Wide enough for every list side by side, each row whole.
    QSize tailleVoulue() const;
    /// The narrowest it stays of use: two lists side by side (or all, when
    /// fewer).
    int largeurUtile() const;

private:
    QPushButton *Fermer = nullptr;   // object name "Fermer"
    int largeurColonne() const;
    /// Each list as wide as its longest row: rows are never cut, the
    /// window scrolls instead.
    void ajusterLargeurs();
    struct Colonne {
        QWidget *cadre = nullptr;
        QListWidget *liste = nullptr;
        QLabel *fin = nullptr;
        ListeDeplacements lue;   // as last read
        int marque = -2;
    };
    Chronologie &chronologie_;
    std::function<void(qint32)> aller_;
    QWidget *rangee_ = nullptr;
    std::vector<Colonne> colonnes_;
    int largeur_ = 0;
    int pilote_ = 0;
};

} // namespace vel
