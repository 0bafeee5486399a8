#pragma once
// Placing the program's top-level windows on Qt: beside the window they
// came from, whole on the screen, and kept whole on it when the window
// manager frames or shows them again.

#include <QRect>

#include <vector>

class QWidget;

namespace vel {

/// Puts the top-level window `fenetre` beside `voisin`, the window it came
/// from (none: the middle of the screen), whole on the screen; a window
/// larger than the screen is made smaller first. From then on, each time
/// the window is shown, it is put back whole on the screen if the window
/// manager's frame has pushed it off.
///
/// With `largeurMin`, a window wider than the room on either side of its
/// neighbour is narrowed to the larger room, down to `largeurMin` pixels of
/// frame, rather than laid over the neighbour; where neither side leaves
/// that much, it stands in the middle of the screen.
///
/// Where the screen has room, it also keeps clear of the program's other
/// shown windows.
void placerACote(QWidget &fenetre, const QWidget *voisin, int largeurMin = 0);

/// The frames of the program's shown top-level windows but `sauf`: what a
/// window being placed keeps clear of.
std::vector<QRect> cadresMontres(const QWidget &sauf);

/// The part of the screen of `fenetre` that windows may take (the primary
/// screen's when it has none yet); empty without any screen.
QRect ecranDisponible(const QWidget *fenetre);

/// Keeps `fenetre` whole on the screen at each showing, where it stands.
void garderDansEcran(QWidget &fenetre);

} // namespace vel
