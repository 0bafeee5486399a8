#pragma once
// The remote control: the user picks a robot, types its start pose, starts
// a recording and drives the robot one move at a time. Each move is played
// by the simulator, appended to the robot's list and recorded for
// generation; the interpreter re-enables the keypad when the move ends.

#include "model/num16.h"
#include "simulation/ports.h"
#include "ui/qt_widgets.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <array>
#include <optional>

namespace vel {

class Sim1;
class Simulateur;

/// Its controls are found by their object names, those of the members
/// below ("Label1_0".."Label1_10", "Command4_0".."Command4_11" for the
/// keypad in its order).
class Telecommande : public QWidget, public PorteTelecommande {
    Q_OBJECT
public:
    explicit Telecommande(Sim1 &sim1);
    ~Telecommande() override;

    /// Shows the window beside the simulator, inside the screen.
    void montrer();
    /// After a project was loaded: ends a recording left open and shows the
    /// selected robot's start pose from the loaded files.
    void projetCharge();
    /// The robots the selector offers: 1 to n.
    void fixerNombreRobots(int n) { VScroll1->setMaximum(n); }
    /// The robot the selector shows.
    Entier robotChoisi() const { return num_robot; }
    void Active_Desactive(bool Status) override;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *objet, QEvent *e) override;

private:
    void construire();
    void nommer();
    void relier();
    void disposer();
    void Form_Load();
    void VScroll1_Change();
    void Command4_Click(int Index);
    void Command9_Click();
    void Command2_Click();
    void Debut_Fin_Enr(bool Status);
    /// A typed box read as a 16-bit value, or a message naming the box and
    /// nothing.
    std::optional<Entier> lireCase(QLineEdit *boite, const QString &nom);
    bool estDuPave(const QWidget *w) const;
    Simulateur &sim();
    Sim1 &sim1_;
    QPointer<QWidget> focusPave_;   // keypad control to give the focus back to
    Entier num_robot = 1;

    std::array<QLabel *, 11> Label1{};
    std::array<QFrame *, 3> Line1{};
    std::array<QPushButton *, 12> Command4{};
    CaptionLabel *NbRO = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QLineEdit *TextX = nullptr;
    QLineEdit *TextY = nullptr;
    QLineEdit *TextA = nullptr;
    QLineEdit *Text4 = nullptr;   // degrees
    QLineEdit *Text1 = nullptr;   // cm
    QPushButton *Command9 = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace vel
