#include "ui/qt_placement.h"

#include "ui/placement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace vel {

namespace {

QRect ecranDe(const QWidget &fenetre, const QWidget *voisin)
{
    return ecranDisponible(voisin && voisin->screen() ? voisin : &fenetre);
}

/// Gives `fenetre` the size it asks, its minimum lowered as far as needed.
void retailler(QWidget &fenetre, QSize voulu)
{
    if (fenetre.minimumSize() == fenetre.maximumSize())
        fenetre.setFixedSize(voulu);
    else {
        fenetre.setMinimumSize(fenetre.minimumSize().boundedTo(voulu));
        fenetre.resize(voulu);
    }
}

bool encadree(const QWidget &w) { return w.frameGeometry().size() != w.size(); }

/// The frame the window manager draws around `fenetre`: its own once it
/// has one, else that of a window of ours already framed (the same window
/// manager draws the same frame).
QMargins margesCadre(const QWidget &fenetre, const QWidget *voisin)
{
    auto marges = [](const QWidget &w) {
        const QRect c = w.frameGeometry(), g = w.geometry();
        return QMargins(g.left() - c.left(), g.top() - c.top(), c.right() - g.right(), c.bottom() - g.bottom());
    };
    if (encadree(fenetre))
        return marges(fenetre);
    if (voisin && encadree(*voisin))
        return marges(*voisin);
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && encadree(*w))
            return marges(*w);
    return {};
}

/// Watches one window's showings and brings it back whole on the screen.
class GardienEcran : public QObject {
public:
    static inline const char *Nom = "velmora-gardien-ecran";
    explicit GardienEcran(QWidget &fenetre) : QObject(&fenetre), fenetre_(fenetre)
    {
        setObjectName(QString::fromLatin1(Nom));
        fenetre.installEventFilter(this);
    }

    /// A few looks over the next second: the frame comes when the window
    /// manager gets to it.
    void surveiller()
    {
        depuis_.start();
        for (int ms : {0, 100, 300, 700, 1200, 2500})
            QTimer::singleShot(ms, this, [this] { corriger(); });
    }

protected:
    bool eventFilter(QObject *objet, QEvent *e) override
    {
        if (objet != &fenetre_)
            return false;
        if (e->type() == QEvent::Show)
            surveiller();
        // A busy window manager frames late: the move it makes then is
        // looked at too, but not the user's moves later on.
        else if (e->type() == QEvent::Move && depuis_.isValid() && depuis_.elapsed() < 3000)
            QTimer::singleShot(0, this, [this] { corriger(); });
        return false;
    }

private:
    void corriger()
    {
        if (!fenetre_.isVisible() || fenetre_.isMinimized() || fenetre_.isMaximized() || fenetre_.isFullScreen())
            return;
        const QRect ecran = ecranDe(fenetre_, nullptr);
        const QRect cadre = fenetre_.frameGeometry();
        if (ecran.isEmpty() || ecran.contains(cadre))
            return;
        const QPoint coin = dansEcran(cadre.topLeft(), cadre.size(), ecran);
        if (coin != cadre.topLeft())
            fenetre_.move(coin);
    }

    QWidget &fenetre_;
    QElapsedTimer depuis_;
};

GardienEcran &gardien(QWidget &fenetre)
{
    if (auto *g = fenetre.findChild<GardienEcran *>(QString::fromLatin1(GardienEcran::Nom),
                                                    Qt::FindDirectChildrenOnly))
        return *g;
    return *new GardienEcran(fenetre);
}

} // namespace

std::vector<QRect> cadresMontres(const QWidget &sauf)
{
    std::vector<QRect> cadres;
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w == &sauf || !w->isVisible() || w->isMinimized()
            || (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool))
            continue;
        cadres.push_back(w->frameGeometry());
    }
    return cadres;
}

QRect ecranDisponible(const QWidget *fenetre)
{
    QScreen *s = fenetre && fenetre->screen() ? fenetre->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

void placerACote(QWidget &fenetre, const QWidget *voisin, int largeurMin)
{
    const QRect ecran = ecranDe(fenetre, voisin);
    const QMargins marges = margesCadre(fenetre, voisin);
    QRect aCote = voisin ? voisin->frameGeometry() : QRect();
    if (!ecran.isEmpty()) {
        // Larger than the screen: as large as the screen leaves room for.
        const QSize place(ecran.width() - marges.left() - marges.right(),
                          ecran.height() - marges.top() - marges.bottom());
        const QSize taille = fenetre.size();
        if (taille.width() > place.width() || taille.height() > place.height())
            retailler(fenetre, taille.boundedTo(place));
    }
    if (!ecran.isEmpty() && largeurMin > 0 && !aCote.isEmpty()) {
        // Narrowed to the larger side's room, or in the middle when no side
        // has room enough.
        const int cadreLarge = fenetre.width() + marges.left() + marges.right();
        const int place = std::max(ecran.right() - aCote.right(), aCote.left() - ecran.left());
        if (cadreLarge > place) {
            if (place >= largeurMin)
                retailler(fenetre, QSize(place - marges.left() - marges.right(), fenetre.height()));
            else
                aCote = QRect();
        }
    }
    const QSize cadre = fenetre.size().grownBy(marges);
    fenetre.move(positionLibre(aCote, cadre, ecran, cadresMontres(fenetre)));
    GardienEcran &g = gardien(fenetre);
    if (fenetre.isVisible())
        g.surveiller();
}

void garderDansEcran(QWidget &fenetre)
{
    GardienEcran &g = gardien(fenetre);
    if (fenetre.isVisible())
        g.surveiller();
}

} // namespace vel
