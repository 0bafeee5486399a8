/*
 * Draws lines, boxes, circles and single pixels, given in user units or directly in pixels, onto a
 * pair of equally sized images: a persistent one and a screen copy that can be thrown away. The
 * shape methods convert coordinates with versPixels and share one painter, opened on first use and
 * kept open between calls. Reading an image, resizing or switching persistence goes through
 * terminer, which closes that painter and calls the callback if something changed since the last
 * time.
 */
#include "ui/drawing_surface.h"

#include <algorithm>
#include <cmath>

namespace vel {

namespace {
constexpr QRgb Fond = qRgb(255, 255, 255);
}

DrawingSurface::DrawingSurface()
{
    redimensionner(QSize(1, 1));
}

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::redimensionner(QSize pixels)
{
    // The painter has to end before the image it paints on is replaced. Drawing still pending is
    // reported here, so the callback can run twice in one resize.
    terminer();
    // An empty size would give a null image; 0 x 20 becomes 1 x 20.
    pixels = pixels.expandedTo(QSize(1, 1));
    persistante_ = QImage(pixels, QImage::Format_RGB32);
    persistante_.fill(Fond);
    ecran_ = persistante_.copy();
    modifie_ = true;
    terminer();
}

void DrawingSurface::fixerEchelle(double gauche, double haut, double droite, double bas)
{
    gauche_ = gauche;
    haut_ = haut;
    droite_ = droite;
    bas_ = bas;
}

void DrawingSurface::fixerPersistance(bool active)
{
    if (active == persistance_)
        return;
    terminer();
    persistance_ = active;
    // The screen copy starts from the persistent picture, so what is shown does not change at the
    // switch.
    if (!active)
        ecran_ = persistante_.copy();
    modifie_ = true;
    terminer();
}

QPointF DrawingSurface::versPixels(double x, double y) const
{
    const double l = persistante_.width();
    const double h = persistante_.height();
    // A scale of zero extent falls back to 1 instead of dividing by zero. With haut_ above bas_,
    // sy is negative and y runs upward: haut_ 100, bas_ 0 and 50 rows give -0.5, so y = 100 lands
    // on row 0.
    double sx = droite_ != gauche_ ? l / (droite_ - gauche_) : 1.0;
    double sy = bas_ != haut_ ? h / (bas_ - haut_) : 1.0;
    return QPointF((x - gauche_) * sx, (y - haut_) * sy);
}

QPainter &DrawingSurface::peintre()
{
    if (!peintre_) {
        peintre_ = std::make_unique<QPainter>(&cible());
        peintre_->setRenderHint(QPainter::Antialiasing, false);
    }
    modifie_ = true;
    return *peintre_;
}

QPen DrawingSurface::stylo(Couleur c) const
{
    QPen p(versQColor(c));
    int l = epaisseur_ < 1 ? 1 : epaisseur_;
    p.setWidth(l);
    // Dots apply to one-pixel lines only; a thicker dotted line comes out solid.
    if (styleTrait_ == StyleTrait::Pointille && l == 1)
        p.setStyle(Qt::DotLine);
    p.setCapStyle(l > 1 ? Qt::RoundCap : Qt::SquareCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

static QPoint arrondi(QPointF p)
{
    // Halves go up on both sides of zero (-1.5 gives -1), where std::lround would give -2.
    return QPoint(static_cast<int>(std::floor(p.x() + 0.5)), static_cast<int>(std::floor(p.y() + 0.5)));
}

// The box whose corners are the two pixels, both included. QRect's
// normalized() would not do: for corners given the wrong way round (as y
// upward gives them) it drops one row or column at each end.
static QRect boiteEntre(QPoint a, QPoint b)
{
    // This QRect constructor includes both corners: (5, 9) and (2, 3) give a box 4 wide and 7
    // high.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

void DrawingSurface::ligne(double x1, double y1, double x2, double y2, std::optional<Couleur> c)
{
    QPainter &p = peintre();
    p.setPen(stylo(c.value_or(couleurTrait_)));
    p.drawLine(arrondi(versPixels(x1, y1)), arrondi(versPixels(x2, y2)));
}

void DrawingSurface::rectanglePlein(double x1, double y1, double x2, double y2, std::optional<Couleur> c)
{
    QPainter &p = peintre();
    QRect r = boiteEntre(arrondi(versPixels(x1, y1)), arrondi(versPixels(x2, y2)));
    p.fillRect(r, versQColor(c.value_or(couleurTrait_)));
}

void DrawingSurface::cadre(double x1, double y1, double x2, double y2, std::optional<Couleur> c)
{
    QPainter &p = peintre();
    QRect r = boiteEntre(arrondi(versPixels(x1, y1)), arrondi(versPixels(x2, y2)));
    if (styleRemplissage_ == StyleRemplissage::Plein)
        p.fillRect(r, versQColor(couleurRemplissage_));
    p.setPen(stylo(c.value_or(couleurTrait_)));
    p.setBrush(Qt::NoBrush);
    // A 1-pixel outline drawn on r would cover one more pixel to the right
    // and below; adjust so that the box covers exactly r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

void DrawingSurface::cercle(double x, double y, double rayon, std::optional<Couleur> c,
                            std::optional<double> debut, std::optional<double> fin, double aspect)
{
    QPainter &p = peintre();
    QPointF centre = versPixels(x, y);
    // The radius is scaled along x only; the y scale plays no part in the shape.
    QPointF unite = versPixels(x + 1.0, y);
    double parUnite = std::fabs(unite.x() - centre.x());
    double r = std::fabs(rayon) * parUnite;
    double a = std::fabs(aspect);
    double rx = r, ry = r;
    // The larger radius stays r: with r = 40, an aspect of 2 gives 20 x 40 and 0.5 gives 40 x 20.
    if (a > 1.0)
        rx = r / a;
    else
        ry = r * a;
    QRectF boite(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    p.setPen(stylo(c.value_or(couleurTrait_)));
    if (debut && fin) {
        p.setBrush(Qt::NoBrush);
        double d = *debut * 180.0 / M_PI;
        double f = *fin * 180.0 / M_PI;
        double etendue = f - d;
        // An arc through angle zero: from 270 to 90 degrees gives -180, then 180.
        if (etendue < 0)
            etendue += 360.0;
        // Qt counts arc angles in sixteenths of a degree.
        p.drawArc(boite, static_cast<int>(std::lround(d * 16)), static_cast<int>(std::lround(etendue * 16)));
        return;
    }
    if (styleRemplissage_ == StyleRemplissage::Plein)
        p.setBrush(versQColor(couleurRemplissage_));
    else
        p.setBrush(Qt::NoBrush);
    p.drawEllipse(boite);
}

void DrawingSurface::pixels(const std::vector<Pixel> &liste)
{
    if (liste.empty())
        return;
    // The painter's pending work lands first; the pixels go under it no more.
    peintre_.reset();
    QImage &image = cible();
    const int l = image.width(), h = image.height();
    auto *base = reinterpret_cast<QRgb *>(image.bits());
    const qsizetype rangee = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    // These are image pixels, not user units; those outside are skipped. Couleur keeps red in its
    // low byte, so the channels are reordered for QRgb.
    for (const Pixel &p : liste)
        if (p.x >= 0 && p.y >= 0 && p.x < l && p.y < h)
            base[p.y * rangee + p.x] = qRgb(p.couleur & 0xFF, (p.couleur >> 8) & 0xFF, (p.couleur >> 16) & 0xFF);
    modifie_ = true;
}

void DrawingSurface::rafraichir()
{
    if (persistance_)
        return;
    terminer();
    ecran_ = persistante_.copy();
    modifie_ = true;
    terminer();
}

const QImage &DrawingSurface::imageAffichee()
{
    terminer();
    return persistance_ ? persistante_ : ecran_;
}

const QImage &DrawingSurface::imagePersistante()
{
    terminer();
    return persistante_;
}

void DrawingSurface::terminer()
{
    peintre_.reset();
    if (modifie_) {
        // Cleared before the callback, so that one which reads an image, and so comes back here,
        // does not call itself again.
        modifie_ = false;
        if (rappel_)
            rappel_();
    }
}

} // namespace vel
