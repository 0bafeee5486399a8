#pragma once
// The timeline on the control panel: the match's 90 s on a slider, one
// tick back or forward, the previous or next move of a chosen robot, the
// "Déplacements" window, and the project reloaded when its files change
// on disk. Every moment is sought on the core (Chronologie) and drawn
// once; the timeline follows a run as it plays.

#include "files/surveillance_fichiers.h"
#include "simulation/chronologie.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace vel {

class Sim1;
class ControleCourse;
class Deplacements;

class BarreTemps : public QWidget {
    Q_OBJECT
public:
    BarreTemps(Sim1 &sim1, ControleCourse &controle, QWidget *parent);
    ~BarreTemps() override;

    /// Shows the whole state at time t (hundredths), the run paused there.
    void aller(qint32 t);

    /// The files of the project changed on disk: loaded again if they load,
    /// else the failure reported without a box and the project kept.
    void fichiersChanges();
    /// A project was loaded ("Charger", a reload): the moments and the
    /// moves kept are of the files as they were.
    void projetCharge();

    Chronologie &chronologie() { return *chronologie_; }
    /// Made at its first opening.
    Deplacements *fenetreDeplacements() { return deplacements_.get(); }
    SurveillanceFichiers &surveillance() { return surveillance_; }

    /// The controls in the order Tab goes through them.
    QList<QWidget *> ordreTabulation() const;

protected:
    bool eventFilter(QObject *objet, QEvent *e) override;

private:
    void construire();
    void disposer();
    void relier();
    void TickPrecedent_Click();
    void TickSuivant_Click();
    void DeplacementPrecedent_Click();
    void DeplacementSuivant_Click();
    void BoutonDeplacements_Click();
    void Recharger_Click();
    /// The timeline, the robot chooser and the moves window brought up to
    /// the run as it stands (a few times a second, and after each seek).
    void suivre();
    /// After the core played other moments: the journal, the run controls
    /// and the list of moves are those of the moment shown.
    void apresChronologie(bool pause);
    void relire(bool pause);
    /// Where the table and the other windows leave room for it.
    void placerDeplacements(Deplacements &d);
    /// To the start of the chosen robot's move that `debut` finds.
    void allerDeplacement(std::optional<qint32> (Chronologie::*debut)(int));
    void reconstruireJournal();
    void surveillerProjet();
    bool teleguidee() const;

    Sim1 &sim1_;
    ControleCourse &controle_;
    std::unique_ptr<Chronologie> chronologie_;
    std::unique_ptr<Deplacements> deplacements_;
    SurveillanceFichiers surveillance_;
    QString projetSurveille_;
    QTimer suivi_;
    int departsVus_ = 0;
    bool rechargementEnAttente_ = false;

    // Found by these object names, the slider by "chronologie".
    QLabel *Temps = nullptr;
    QSlider *Curseur = nullptr;
    QPushButton *TickPrecedent = nullptr;
    QPushButton *TickSuivant = nullptr;
    QLabel *lbRobot = nullptr;
    QSpinBox *Robot = nullptr;
    QPushButton *DeplacementPrecedent = nullptr;
    QPushButton *DeplacementSuivant = nullptr;
    QPushButton *BoutonDeplacements = nullptr;
    QCheckBox *Recharger = nullptr;
};

} // namespace vel
