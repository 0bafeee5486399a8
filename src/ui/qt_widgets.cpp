#include "ui/qt_widgets.h"

#include "ui/twips.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace vel {

namespace {
double dpiEcran()
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInch() : 96.0;
}
} // namespace

int twips(double valeur) { return twipsVersPixels(valeur, dpiEcran()); }
double versTwips(int pixels) { return pixelsVersTwips(pixels, dpiEcran()); }

PictureBox::PictureBox(SurfaceDessin &surface, QWidget *parent) : QWidget(parent), surface_(surface)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.surChangement([this] { update(); });
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, surface_.imageAffichee());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *) { emit clicked(); }

QPixmap logoVelmora()
{
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(20, 40, 110));
    p.setPen(QPen(Qt::white, 2));
    p.drawRoundedRect(QRectF(3, 3, 58, 58), 10, 10);
    // A small robot seen from above: body, front point and two wheels.
    p.setBrush(QColor(0, 200, 220));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(22, 26, 20, 22));
    QPolygonF pointe({QPointF(22, 26), QPointF(32, 12), QPointF(42, 26)});
    p.drawPolygon(pointe);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(16, 32, 5, 12));
    p.drawRect(QRectF(43, 32, 5, 12));
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, 48, 64, 14), Qt::AlignCenter, QStringLiteral("Velmora"));
    return pm;
}

} // namespace vel
