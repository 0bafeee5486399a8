/*
 * Carries a toolbox item's name from its picture to a drawing surface. A left press on an
 * ImageItem packs the object name with donneesItem and runs a drag; ZoneDessin lets in only data
 * of type TypeMimeItem and turns the drop into the depose signal. Enter on a focused picture
 * bypasses the drag and emits entree with the same name.
 */
#include "editor/glisser_window.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vel {

// The caller owns the result until QDrag::setMimeData takes it over.
QMimeData *donneesItem(const QString &nomItem)
{
    auto *d = new QMimeData;
    d->setData(TypeMimeItem, nomItem.toUtf8());
    return d;
}

ImageItem::ImageItem(const QString &nomItem, const QString &legende, Dessin dessin, QWidget *parent)
    : QWidget(parent), dessin_(std::move(dessin))
{
    setObjectName(nomItem);
    setAccessibleName(legende);
    setCursor(Qt::OpenHandCursor);
    // Pressing a picture must not take the focus from the colour box, whose
    // selected text gives the colour of the drop; the keyboard may.
    setFocusPolicy(Qt::TabFocus);
}

QSize ImageItem::sizeHint() const { return QSize(twips(1200), twips(450)); }

void ImageItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().window());
    dessin_(p, rect().adjusted(2, 2, -2, -2));
    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(palette().highlight().color(), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past its rectangle on the right and bottom;
        // without the -1 those two sides would fall outside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ImageItem::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        emit entree(nomItem());
        return;
    }
    QWidget::keyPressEvent(e);
}

void ImageItem::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(donneesItem(nomItem()));
    QPixmap image = grab();
    drag->setPixmap(image);
    // The pixmap shows the whole widget, so the press position keeps the picture under the pointer
    // just where it was grabbed.
    drag->setHotSpot(e->position().toPoint());
    drag->exec(Qt::CopyAction);
}

ZoneDessin::ZoneDessin(SurfaceDessin &surface, QWidget *parent) : PictureBox(surface, parent)
{
    setAcceptDrops(true);
}

void ZoneDessin::dragEnterEvent(QDragEnterEvent *e)
{
    if (e->mimeData()->hasFormat(TypeMimeItem))
        e->acceptProposedAction();
}

void ZoneDessin::dragMoveEvent(QDragMoveEvent *e)
{
    if (e->mimeData()->hasFormat(TypeMimeItem))
        e->acceptProposedAction();
}

void ZoneDessin::dropEvent(QDropEvent *e)
{
    if (!e->mimeData()->hasFormat(TypeMimeItem))
        return;
    e->acceptProposedAction();
    const QString nom = QString::fromUtf8(e->mimeData()->data(TypeMimeItem));
    const QPointF p = e->position();
    // versTwips(1) serves as a factor, so a fractional pixel position is not rounded first.
    emit depose(nom, versTwips(1) * p.x(), versTwips(1) * p.y());
}

} // namespace vel
