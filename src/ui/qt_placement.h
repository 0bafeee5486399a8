#pragma once
// Placing the program's top-level windows on Qt: beside the window they
// came from, whole on the screen, and kept whole on it when the window
// manager frames or shows them again.

class QWidget;

namespace vel {

/// Puts the top-level window `fenetre` beside `voisin`, the window it came
/// from (none: the middle of the screen), whole on the screen; a window
/// larger than the screen is made smaller first. From then on, each time
/// the window is shown, it is put back whole on the screen if the window
/// manager's frame has pushed it off.
void placerACote(QWidget &fenetre, const QWidget *voisin);

/// Keeps `fenetre` whole on the screen at each showing, where it stands.
void garderDansEcran(QWidget &fenetre);

} // namespace vel
