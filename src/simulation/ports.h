#pragma once
// The small interfaces through which the simulator core reaches its
// windows: the main window's labels and layout, the control panel's
// controls, and the remote control. Windows implement them; tests use
// recording stand-ins.

#include "play_area/disposition_table.h"

#include <QString>

namespace vel {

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
