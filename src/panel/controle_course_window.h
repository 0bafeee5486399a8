#pragma once
// The run controls that go beyond the match, on the control panel just
// above its run button: pause and resume, the speed, the traced paths, the
// journal of warnings with their count, and saving the table's picture.
// All of them leave the run exactly as it would be without them until the
// user touches one.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QWidget>

namespace vel {

class Sim1;

/// Its controls are found by their object names: "Pause", "Vitesse",
/// "Tracer", "BoutonJournal" and "EnregistrerImage".
class ControleCourse : public QWidget {
    Q_OBJECT
public:
    ControleCourse(Sim1 &sim1, QWidget *parent);

    /// A run has started or ended.
    void courseChangee(bool enCourse);
    /// The number of warnings of the run.
    void compteChange(int nombre);
    /// A moment of a run shown again, maybe paused ("Reprendre" goes on
    /// from it), or no run under way.
    void retablir(bool enCourse, bool pause);
    /// Its controls, top to bottom, for the panel's tab order.
    QList<QWidget *> ordreTabulation() const;

    /// Where the speed and the traces are remembered between two starts.
    static QSettings reglagesUtilisateur();
    static inline const QString CleVitesse = QStringLiteral("course/vitesse");
    static inline const QString CleTracer = QStringLiteral("course/tracer");
    static inline const QString CleRecharger = QStringLiteral("course/rechargerAuto");

private:
    void construire();
    void disposer();
    void relier();
    void Pause_Click();
    void Vitesse_Change();
    void Tracer_Click();
    void BoutonJournal_Click();
    void EnregistrerImage_Click();
    void fixerPause(bool pause);

    QPushButton *Pause = nullptr;
    QLabel *lbVitesse = nullptr;
    QComboBox *Vitesse = nullptr;
    QCheckBox *Tracer = nullptr;
    QPushButton *BoutonJournal = nullptr;
    QPushButton *EnregistrerImage = nullptr;
    Sim1 &sim1_;
    bool restauration_ = false;   // the saved choices are being set
};

} // namespace vel
