#pragma once
// The robot drawing window `dessinRobot`: the twin of the table drawing
// window, with a list of 100 elements, the system's window colour, no
// tooltip, and the table window's colour choice.

#include "editor/dessintable_window.h"

namespace vel {

class dessinRobot : public FenetreDessin {
    Q_OBJECT
public:
    explicit dessinRobot(EditeurProjet &editeur);

protected:
    Couleur couleurCourante() override;
};

} // namespace vel
