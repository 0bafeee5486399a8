#pragma once
// Small widgets standing for the controls the windows are made of: a
// picture box showing a drawing surface, a clickable picture, a label whose
// caption change runs a handler, and check boxes and scroll bars whose
// handlers run on every change of value, by the user or by the program.

#include "ui/surface_dessin.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <utility>

namespace vel {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(SurfaceDessin &surface, QWidget *parent = nullptr);

    /// While held, what the surface changes waits for montrerChangements()
    /// instead of being repainted as it comes: the changes gather there.
    void retenirChangements(bool retenue) { retenue_ = retenue; }
    /// Asks a repaint of everything the surface changed since last asked.
    void montrerChangements();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;

private:
    SurfaceDessin &surface_;
    bool retenue_ = false;
};

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *) override { emit clicked(); }
};

/// A label whose caption, when set, runs its Change handler.
class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void setCaption(const QString &caption)
    {
        setText(caption);
        emit changed();
    }
    QString caption() const { return text(); }

signals:
    void changed();
};

/// The error guard a window's handlers run in; an empty one runs them
/// plainly.
using Garde = std::function<void(const std::function<void()> &)>;

/// Runs `gestionnaire` inside `garde`.
inline void proteger(const Garde &garde, const std::function<void()> &gestionnaire)
{
    if (garde)
        garde(gestionnaire);
    else
        gestionnaire();
}

/// Names controls for tests and assistive tools: each its member's name.
inline void nommerObjets(std::initializer_list<std::pair<QObject *, const char *>> objets)
{
    for (const auto &[objet, nom] : objets)
        objet->setObjectName(QString::fromLatin1(nom));
}

/// The guard of anything that protects with `proteger(f)` (the simulator).
template <class Protecteur>
Garde gardeDe(Protecteur &protecteur)
{
    return [&protecteur](const std::function<void()> &f) { protecteur.proteger(f); };
}

/// Connects `signal` of `emetteur` to the member slot `slot` of `cible`,
/// run inside `garde`; the slot takes the signal's first arguments.
template <class Emetteur, class Signal, class Cible, class... Args>
QMetaObject::Connection relierProtege(Emetteur *emetteur, Signal signal, Cible *cible,
                                      void (Cible::*slot)(Args...), Garde garde)
{
    return QObject::connect(emetteur, signal, cible, [cible, slot, garde = std::move(garde)](Args... a) {
        proteger(garde, [&] { (cible->*slot)(a...); });
    });
}

/// Enter and Escape in a window that acts as a dialog without being one:
/// Enter presses `entree` (or the focused button), unless a list or a text
/// box used it; Escape presses `echap`. Either may be null.
void toucheEntreeEchap(QWidget &fenetre, QAbstractButton *entree, QAbstractButton *echap);

/// Converts twips to pixels for this screen.
int twips(double valeur);
double versTwips(int pixels);

/// The program's logo picture.
QPixmap logoVelmora();

} // namespace vel
