#include "editor/dessinrobot_window.h"

#include "editor/fichier_dessin.h"
#include "editor/foutil_window.h"

#include <QApplication>

namespace vel {

namespace {
Couleur couleurFenetre()
{
    const QColor c = QApplication::palette().color(QPalette::Window);
    return rgb(c.red(), c.green(), c.blue());
}
} // namespace

dessinRobot::dessinRobot(EditeurProjet &editeur)
    : FenetreDessin(editeur, CapaciteRobot, couleurFenetre(), QSize(4680, 3600), QRect(120, 120, 4455, 3375),
                    SorteDessin::Robot)
{
    setWindowTitle(QStringLiteral("Form1"));
    decrireZone(QStringLiteral("Dessin du robot"));
}

Couleur dessinRobot::couleurCourante()
{
    // The robot window has no colour of its own: the table window's.
    dessinTable &t = editeur_.table();
    t.Choisir_Couleur();
    return t.couleurDessin();
}

} // namespace vel
