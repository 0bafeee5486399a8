#include "ui/qt_widgets.h"

#include "ui/twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QPainter>
#include <QPaintEngine>
#include <QScreen>
#include <cstring>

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
    // Only what changed is painted again: a tick moves a few robots over
    // a table that stays.
    surface_.surChangement([this] {
        if (!retenue_)
            montrerChangements();
    });
}

void PictureBox::montrerChangements()
{
    const std::vector<QRect> zone = surface_.zoneAMontrer();
    if (!zone.empty()) {
        // Boxes of equal rows in order: the region is made at once.
        QRegion region;
        region.setRects(zone.data(), static_cast<int>(zone.size()));
        update(region);
    }
}

void PictureBox::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    const QImage &image = surface_.imageAffichee();
    const QRect dedans = rect().intersected(image.rect());
    // On the usual backing store (an image of 32-bit pixels, one pixel a
    // pixel, our opaque pixels valid in its format) the boxes are copied
    // row by row: the painter would spread each small copy over threads,
    // which costs more than the copy.
    QPaintDevice *fond = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    QImage *cible = fond && fond->devType() == QInternal::Image ? static_cast<QImage *>(fond) : nullptr;
    const QTransform &versFond = p.deviceTransform();
    const bool copie = cible && image.format() == QImage::Format_RGB32
        && (cible->format() == QImage::Format_RGB32 || cible->format() == QImage::Format_ARGB32_Premultiplied)
        && versFond.type() <= QTransform::TxTranslate && cible->devicePixelRatio() == 1.0;
    const QPoint decalage = copie ? versFond.map(QPoint(0, 0)) : QPoint();
    const QRect bornes = copie ? QRect(QPoint(0, 0), cible->size()).translated(-decalage) : QRect();
    // Taken once: each row's scanLine() would check again that the
    // backing store is not shared.
    uchar *const pixelsCible = copie ? cible->bits() : nullptr;
    const qsizetype ligneCible = copie ? cible->bytesPerLine() : 0;
    const uchar *const pixelsImage = image.constBits();
    const qsizetype ligneImage = image.bytesPerLine();
    for (const QRect &zone : e->region()) {
        QRect r = zone.intersected(dedans);
        if (copie)
            r = r.intersected(bornes);
        if (r.isEmpty())
            continue;
        if (!copie) {
            p.drawImage(r.topLeft(), image, r);
            continue;
        }
        const size_t octets = static_cast<size_t>(r.width()) * 4;
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(pixelsCible + (y + decalage.y()) * ligneCible + (r.left() + decalage.x()) * 4,
                        pixelsImage + y * ligneImage + r.left() * 4, octets);
    }
}

void PictureBox::mouseReleaseEvent(QMouseEvent *) { emit clicked(); }

namespace {

/// Receives the keys that no control of the window used.
class ToucheDialogue : public QObject {
public:
    ToucheDialogue(QWidget &fenetre, QAbstractButton *entree, QAbstractButton *echap)
        : QObject(&fenetre), fenetre_(fenetre), entree_(entree), echap_(echap)
    {
        fenetre.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objet, QEvent *e) override
    {
        if (objet != &fenetre_ || e->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->modifiers() & ~Qt::KeypadModifier)
            return false;
        QAbstractButton *bouton = nullptr;
        if (k->key() == Qt::Key_Escape) {
            bouton = echap_;
        } else if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            QWidget *focus = QApplication::focusWidget();
            // A list opens its entry, a text box takes its line and a pattern
            // box its pattern on Enter.
            for (QWidget *w = focus; w && w != &fenetre_; w = w->parentWidget()) {
                auto *combo = qobject_cast<QComboBox *>(w);
                if (qobject_cast<QAbstractItemView *>(w) || qobject_cast<QPlainTextEdit *>(w)
                    || qobject_cast<QTextEdit *>(w) || (combo && combo->isEditable()))
                    return false;
            }
            QAbstractButton *focale = qobject_cast<QPushButton *>(focus);
            bouton = focale ? focale : entree_.data();
        }
        if (!bouton || !bouton->isEnabled() || !bouton->isVisible())
            return false;
        bouton->click();
        return true;
    }

private:
    QWidget &fenetre_;
    QPointer<QAbstractButton> entree_;
    QPointer<QAbstractButton> echap_;
};

} // namespace

void toucheEntreeEchap(QWidget &fenetre, QAbstractButton *entree, QAbstractButton *echap)
{
    new ToucheDialogue(fenetre, entree, echap);
}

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
