#pragma once
// Drag and drop between the toolbox and the drawing surfaces: the item
// pictures that start a drag when pressed, carrying the item's name, and
// the drawing surface widget that takes a drop and gives that name and the
// drop position in twips.

#include "ui/qt_widgets.h"

#include <QMimeData>
#include <QWidget>
#include <functional>

namespace vel {

/// Type of the dragged data: the item's name, in UTF-8.
inline const QString TypeMimeItem = QStringLiteral("application/x-velmora-item");

/// The dragged data of an item.
QMimeData *donneesItem(const QString &nomItem);

/// A toolbox item: a small picture drawn by `dessin`, dragged
/// automatically when pressed. Its object name is the item's name. It takes
/// the focus only from the keyboard; Enter then asks for it to be placed.
class ImageItem : public QWidget {
    Q_OBJECT
public:
    using Dessin = std::function<void(QPainter &, const QRect &)>;
    ImageItem(const QString &nomItem, const QString &legende, Dessin dessin, QWidget *parent = nullptr);
    QString nomItem() const { return objectName(); }

    QSize sizeHint() const override;

signals:
    /// Enter was pressed while the item had the focus.
    void entree(const QString &nomItem);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    Dessin dessin_;
};

/// A drawing surface that accepts the toolbox's items.
class ZoneDessin : public PictureBox {
    Q_OBJECT
public:
    ZoneDessin(SurfaceDessin &surface, QWidget *parent = nullptr);

signals:
    /// An item was dropped at (x, y) twips from the surface's top-left corner.
    void depose(const QString &nomItem, double x, double y);

protected:
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;
};

} // namespace vel
