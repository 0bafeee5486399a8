#pragma once
// The small interfaces through which the simulator core reaches its
// windows: the main window's labels and layout, the control panel's
// controls, and the remote control. Windows implement them; tests use
// recording stand-ins.

#include <QString>

namespace vel {

/// Window and control measures that the table layout starts from, in twips.
struct MesuresFenetre {
    double largeurFenetre = 0, hauteurFenetre = 0;   // outer size
    double largeurInterieure = 0, hauteurInterieure = 0;
    double hauteurMess = 0, hauteurInfo = 0;
    double largeurEcran = 0, hauteurEcran = 0;
    double largeurLogo = 0, hauteurLogo = 0;
    double dpi = 96;   // logical dots per inch of the screen
};

/// Where the layout puts the window and its controls (twips), and the
/// logo's top-left corner in table units.
struct Disposition {
    int largeurFenetre = 0, hauteurFenetre = 0;
    int largeurTable = 0, hauteurTable = 0;
    int hauteurMess = 0, hauteurInfo = 0;
    double xLogo = 0, yLogo = 0;
};

class VueSimulateur {
public:
    virtual ~VueSimulateur() = default;
    virtual void legendesChangees() = 0;          // Mess, Info or LNom changed
    virtual void logoVisible(bool visible) = 0;   // logo and LNom
    virtual MesuresFenetre mesures() const = 0;
    virtual void appliquerDisposition(const Disposition &d) = 0;
};

class PanneauCommande {
public:
    virtual ~PanneauCommande() = default;
    /// Check1, Check2, NbRO, VScroll1 and Check4.
    virtual void activerOptionsCourse(bool actives) = 0;
    virtual void fixerLegendeCommande1(const QString &legende) = 0;
    virtual void fixerNbreCarreaux(const QString &texte) = 0;
};

class PorteTelecommande {
public:
    virtual ~PorteTelecommande() = default;
    virtual void Active_Desactive(bool status) = 0;
};

} // namespace vel
