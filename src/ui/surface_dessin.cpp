#include "ui/surface_dessin.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vel {

namespace {
constexpr QRgb Fond = qRgb(255, 255, 255);
/// Lines longer than this are left to the painter.
constexpr int LongueurMemorisee = 1024;
/// Lines, and their pixels, kept at most (a few megabytes).
constexpr size_t LignesMemorisees = 32768;
constexpr size_t PixelsMemorises = size_t(1) << 20;
}

struct SurfaceDessin::Octets {
    std::unique_ptr<uchar[]> donnees;
    size_t taille = 0;
};

namespace {
/// Largest block kept for reuse; a bigger image is made as usual.
constexpr size_t OctetsGardes = size_t(64) << 20;
}

SurfaceDessin::SurfaceDessin()
{
    tuilesPersistante_.brancher(&zone_);
    tuilesEcran_.brancher(&zone_);
    redimensionner(QSize(1, 1));
}

SurfaceDessin::~SurfaceDessin() = default;

void SurfaceDessin::redimensionner(QSize pixels) { redimensionner(pixels, QColor(Fond)); }

void SurfaceDessin::redimensionner(QSize pixels, const QColor &fond)
{
    avantDessin();
    terminer();
    pixels = pixels.expandedTo(QSize(1, 1));
    // An image of that size held by no one else is only filled again: the
    // same pixels, without a new image, and the painter on them stays open.
    const bool nouvelle = persistante_.size() != pixels || !persistante_.isDetached();
    if (nouvelle || !persistance_)
        finirPeintre();
    if (nouvelle) {
        persistante_ = QImage();
        const size_t besoin = size_t(pixels.width()) * size_t(pixels.height()) * 4;
        if (besoin > OctetsGardes) {
            octets_.reset();
            persistante_ = QImage(pixels, QImage::Format_RGB32);
        } else {
            // Still shared with a copy of an earlier image, or too small:
            // a new block.
            if (!octets_ || octets_.use_count() > 1 || octets_->taille < besoin)
                octets_ = std::make_shared<Octets>(Octets{std::make_unique_for_overwrite<uchar[]>(besoin), besoin});
            // The same rows as a new image's (4 bytes a pixel, no padding).
            persistante_ = QImage(
                octets_->donnees.get(), pixels.width(), pixels.height(), qsizetype(pixels.width()) * 4,
                QImage::Format_RGB32, [](void *info) { delete static_cast<std::shared_ptr<Octets> *>(info); },
                new std::shared_ptr<Octets>(octets_));
        }
    }
    persistante_.fill(fond);
    tuilesPersistante_.redimensionner(pixels);
    zone_.redimensionner(pixels);
    jetonPersistante_ = 0;
    // The screen image is only drawn on and shown with persistent drawing
    // off, and switching it off copies it afresh.
    if (persistance_)
        ecran_ = QImage();
    else
        copierVersEcran();
    modifie_ = true;
    terminer();
}

void SurfaceDessin::fixerEchelle(double gauche, double haut, double droite, double bas)
{
    gauche_ = gauche;
    haut_ = haut;
    droite_ = droite;
    bas_ = bas;
}

void SurfaceDessin::fixerPersistance(bool active)
{
    if (active == persistance_)
        return;
    avantDessin();
    finirPeintre();
    terminer();
    persistance_ = active;
    if (!active)
        copierVersEcran();
    zone_.marquerTout();
    modifie_ = true;
    terminer();
}

QPointF SurfaceDessin::versPixels(double x, double y) const
{
    const double l = persistante_.width();
    const double h = persistante_.height();
    double sx = droite_ != gauche_ ? l / (droite_ - gauche_) : 1.0;
    double sy = bas_ != haut_ ? h / (bas_ - haut_) : 1.0;
    return QPointF((x - gauche_) * sx, (y - haut_) * sy);
}

QPainter &SurfaceDessin::peintre()
{
    if (!peintre_.isActive()) {
        peintre_.begin(&cible());
        peintre_.setRenderHint(QPainter::Antialiasing, false);
        clePeintre_ = CleStylo{};
    }
    modifie_ = true;
    return peintre_;
}

void SurfaceDessin::appliquerStylo(QPainter &p, Couleur c)
{
    const int l = largeurTrait();
    const CleStylo cle{c, l, styleTrait_ == StyleTrait::Pointille && l == 1};
    if (cle == clePeintre_)
        return;
    auto stylo = std::find_if(stylos_.begin(), stylos_.end(), [&](const Stylo &s) { return s.cle == cle; });
    if (stylo == stylos_.end()) {
        // A drawing in a few colours builds each pen once.
        stylo = stylos_.begin() + prochainStylo_;
        prochainStylo_ = (prochainStylo_ + 1) % stylos_.size();
        QPen pen(versQColor(c));
        pen.setWidth(l);
        if (cle.pointille)
            pen.setStyle(Qt::DotLine);
        pen.setCapStyle(l > 1 ? Qt::RoundCap : Qt::SquareCap);
        pen.setJoinStyle(Qt::RoundJoin);
        *stylo = {cle, std::move(pen)};
    }
    p.setPen(stylo->stylo);
    clePeintre_ = cle;
}

static QPoint arrondi(QPointF p)
{
    return QPoint(static_cast<int>(std::floor(p.x() + 0.5)), static_cast<int>(std::floor(p.y() + 0.5)));
}

// The box whose corners are the two pixels, both included. QRect's
// normalized() would not do: for corners given the wrong way round (as y
// upward gives them) it drops one row or column at each end.
static QRect boiteEntre(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

QRect SurfaceDessin::boitePixels(double x1, double y1, double x2, double y2) const
{
    return boiteEntre(arrondi(versPixels(x1, y1)), arrondi(versPixels(x2, y2)));
}

void SurfaceDessin::ligne(double x1, double y1, double x2, double y2, std::optional<Couleur> c)
{
    avantDessin();
    const QPoint a = arrondi(versPixels(x1, y1)), b = arrondi(versPixels(x2, y2));
    const Couleur couleur = c.value_or(couleurTrait_);
    const QRect dedans = QRect(QPoint(0, 0), cible().size()).adjusted(2, 2, -2, -2);
    // An image too small for the margin gives an empty box, which contains()
    // would take back the other way round.
    if (largeurTrait() == 1 && styleTrait_ == StyleTrait::Plein && dedans.isValid() && dedans.contains(a)
        && dedans.contains(b)
        && std::abs(b.x() - a.x()) <= LongueurMemorisee && std::abs(b.y() - a.y()) <= LongueurMemorisee) {
        ligneMemorisee(a, b, couleur);
        return;
    }
    QPainter &p = peintre();
    appliquerStylo(p, couleur);
    marquerSegment(a, b, largeurTrait() / 2 + 1);
    p.drawLine(a, b);
}

void SurfaceDessin::rectanglePlein(double x1, double y1, double x2, double y2, std::optional<Couleur> c)
{
    avantDessin();
    QPainter &p = peintre();
    const QRect r = boitePixels(x1, y1, x2, y2);
    tuilesCible().marquer(r);
    p.fillRect(r, versQColor(c.value_or(couleurTrait_)));
}

void SurfaceDessin::cadre(double x1, double y1, double x2, double y2, std::optional<Couleur> c)
{
    avantDessin();
    QPainter &p = peintre();
    QRect r = boiteEntre(arrondi(versPixels(x1, y1)), arrondi(versPixels(x2, y2)));
    const int marge = largeurTrait() + 1;
    tuilesCible().marquer(r.adjusted(-marge, -marge, marge, marge));
    if (styleRemplissage_ == StyleRemplissage::Plein)
        p.fillRect(r, versQColor(couleurRemplissage_));
    appliquerStylo(p, c.value_or(couleurTrait_));
    p.setBrush(Qt::NoBrush);
    // A 1-pixel outline drawn on r would cover one more pixel to the right
    // and below; adjust so that the box covers exactly r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

void SurfaceDessin::cercle(double x, double y, double rayon, std::optional<Couleur> c,
                            std::optional<double> debut, std::optional<double> fin, double aspect)
{
    avantDessin();
    QPainter &p = peintre();
    QPointF centre = versPixels(x, y);
    QPointF unite = versPixels(x + 1.0, y);
    double parUnite = std::fabs(unite.x() - centre.x());
    double r = std::fabs(rayon) * parUnite;
    double a = std::fabs(aspect);
    double rx = r, ry = r;
    if (a > 1.0)
        rx = r / a;
    else
        ry = r * a;
    QRectF boite(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
    const double marge = largeurTrait() + 2;
    marquerBoite(boite.left() - marge, boite.top() - marge, boite.right() + marge, boite.bottom() + marge);
    appliquerStylo(p, c.value_or(couleurTrait_));
    if (debut && fin) {
        p.setBrush(Qt::NoBrush);
        double d = *debut * 180.0 / M_PI;
        double f = *fin * 180.0 / M_PI;
        double etendue = f - d;
        if (etendue < 0)
            etendue += 360.0;
        p.drawArc(boite, static_cast<int>(std::lround(d * 16)), static_cast<int>(std::lround(etendue * 16)));
        return;
    }
    if (styleRemplissage_ == StyleRemplissage::Plein)
        p.setBrush(versQColor(couleurRemplissage_));
    else
        p.setBrush(Qt::NoBrush);
    p.drawEllipse(boite);
}

void SurfaceDessin::rafraichir()
{
    if (persistance_)
        return;
    avantDessin();
    finirPeintre();
    terminer();
    copierVersEcran();
    modifie_ = true;
    terminer();
}

void SurfaceDessin::copierVersEcran()
{
    ecran_ = persistante_.copy();
    tuilesEcran_ = tuilesPersistante_;
    jetonEcran_ = jetonPersistante_;
    zone_.marquerTout();
}

SurfaceDessin::AccesDirect SurfaceDessin::accesDirect()
{
    avantDessin();
    finirPeintre();
    modifie_ = true;
    if (persistance_)
        return {persistante_, tuilesPersistante_, jetonPersistante_};
    return {ecran_, tuilesEcran_, jetonEcran_};
}

void SurfaceDessin::marquerBoite(double gauche, double haut, double droite, double bas)
{
    // Clamped before the conversion: a huge circle's box fits no int.
    const double l = cible().width(), h = cible().height();
    auto borne = [](double v, double max) { return std::clamp(v, -1.0, max + 1.0); };
    if (!(droite >= gauche) || !(bas >= haut))
        return;
    const int x0 = static_cast<int>(std::floor(borne(gauche, l))), x1 = static_cast<int>(std::ceil(borne(droite, l)));
    const int y0 = static_cast<int>(std::floor(borne(haut, h))), y1 = static_cast<int>(std::ceil(borne(bas, h)));
    tuilesCible().marquer(QRect(QPoint(x0, y0), QPoint(x1, y1)));
}

void SurfaceDessin::marquerSegment(QPoint a, QPoint b, int marge)
{
    // Only the part of the segment near the image counts.
    double t0 = 0, t1 = 1;
    const double ax = a.x(), ay = a.y(), dx = double(b.x()) - ax, dy = double(b.y()) - ay;
    const double bornes[4][2] = {{-dx, ax + marge},
                                 {dx, cible().width() - 1 + marge - ax},
                                 {-dy, ay + marge},
                                 {dy, cible().height() - 1 + marge - ay}};
    for (const auto &[p, q] : bornes) {
        if (p == 0) {
            if (q < 0)
                return;
            continue;
        }
        const double r = q / p;
        if (p < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return;
    }
    // In pieces of a tile's side, so that a long slanting line marks the
    // tiles along it rather than its whole bounding box; one more pixel of
    // margin for the truncated ends of the pieces.
    const QPoint debut(static_cast<int>(std::floor(ax + t0 * dx)), static_cast<int>(std::floor(ay + t0 * dy)));
    const QPoint fin(static_cast<int>(std::floor(ax + t1 * dx)), static_cast<int>(std::floor(ay + t1 * dy)));
    const int ex = fin.x() - debut.x(), ey = fin.y() - debut.y();
    const int longueur = std::max(std::abs(ex), std::abs(ey));
    const int pieces = std::max(1, longueur / CarteTuiles::Cote);
    marge += 2;
    CarteTuiles &tuiles = tuilesCible();
    int px = debut.x(), py = debut.y();
    for (int k = 1; k <= pieces; ++k) {
        const int x = debut.x() + static_cast<int>(static_cast<long long>(ex) * k / pieces);
        const int y = debut.y() + static_cast<int>(static_cast<long long>(ey) * k / pieces);
        tuiles.marquer(QRect(QPoint(std::min(px, x) - marge, std::min(py, y) - marge),
                             QPoint(std::max(px, x) + marge, std::max(py, y) + marge)));
        px = x;
        py = y;
    }
}

namespace {

/// The pixels of a thin line from (0, 0), by its end point: a line's
/// pixels only shift with its ends by whole pixels, and they depend on
/// nothing of the surface (the pen is always the same), so every surface
/// shares them: a new surface draws its lines without the painter.
/// A pixel of a line from its start; a line is at most LongueurMemorisee
/// long each way.
struct Decalage {
    std::int16_t x, y;
};
struct PixelsLigne {
    const Decalage *debut;
    size_t nombre;
};

class MemoireLignes {
public:
    /// Valid until the next call.
    PixelsLigne pixels(QPoint ecart);

private:
    // Every line by its end point in one open-addressed table, their pixels
    // one line after the other in one block: a line read at a tick costs a
    // slot and the cache lines of its own pixels.
    struct Place {
        std::int16_t x = 0, y = 0;
        std::int32_t debut = -1;   // -1: free
        std::uint32_t nombre = 0;
    };
    Place *trouver(QPoint ecart);
    std::vector<Place> places_;   // a power of two, at most half full
    size_t lignes_ = 0;
    std::vector<Decalage> pixelsLignes_;
    // Where those lines are drawn first: one image and its painter, kept
    // because opening a painter costs far more than a short line.
    QImage essai_;
    std::unique_ptr<QPainter> peintreEssai_;
};

MemoireLignes &memoireLignes()
{
    // Never destroyed: its painter would end after Qt's own statics.
    static MemoireLignes *const memoire = new MemoireLignes;
    return *memoire;
}

MemoireLignes::Place *MemoireLignes::trouver(QPoint ecart)
{
    const size_t masque = places_.size() - 1;
    size_t i = (static_cast<std::uint32_t>(ecart.x()) * 0x9E3779B1u ^ static_cast<std::uint32_t>(ecart.y()) * 0x85EBCA77u)
        & masque;
    while (places_[i].debut >= 0 && (places_[i].x != ecart.x() || places_[i].y != ecart.y()))
        i = (i + 1) & masque;
    return &places_[i];
}

PixelsLigne MemoireLignes::pixels(QPoint ecart)
{
    if (places_.empty())
        places_.resize(1024);
    if (const Place *p = trouver(ecart); p->debut >= 0)
        return {pixelsLignes_.data() + p->debut, p->nombre};
    if (lignes_ >= LignesMemorisees || pixelsLignes_.size() >= PixelsMemorises) {
        places_.assign(places_.size(), Place{});
        pixelsLignes_.clear();
        lignes_ = 0;
    }
    if (2 * (lignes_ + 1) > places_.size()) {
        std::vector<Place> avant(places_.size() * 2);
        avant.swap(places_);
        for (const Place &p : avant)
            if (p.debut >= 0)
                *trouver(QPoint(p.x, p.y)) = p;
    }

    // The painter draws the line, with the pen the surface would use, into
    // a black image with the same margin as on the surface, then the line's
    // box is scanned and made black again.
    const int largeur = std::abs(ecart.x()) + 5, hauteur = std::abs(ecart.y()) + 5;
    if (essai_.width() < largeur || essai_.height() < hauteur) {
        peintreEssai_.reset();
        essai_ = QImage(std::max(largeur, essai_.width()), std::max(hauteur, essai_.height()), QImage::Format_RGB32);
        essai_.fill(Qt::black);
        peintreEssai_ = std::make_unique<QPainter>(&essai_);
        peintreEssai_->setRenderHint(QPainter::Antialiasing, false);
        QPen stylo(Qt::white);
        stylo.setWidth(1);
        stylo.setCapStyle(Qt::SquareCap);
        stylo.setJoinStyle(Qt::RoundJoin);
        peintreEssai_->setPen(stylo);
    }
    const QPoint depart(2 + std::max(0, -ecart.x()), 2 + std::max(0, -ecart.y()));
    peintreEssai_->drawLine(depart, depart + ecart);
    std::vector<Decalage> pixels;
    uchar *debut = essai_.bits();
    const qsizetype ligne = essai_.bytesPerLine();
    constexpr QRgb Noir = qRgb(0, 0, 0);
    // Each row only near where the line crosses it (two rows either side,
    // three pixels more each end): the painter's pixels lie within half a
    // pixel of the line, and scanning the whole box of a long slanting line
    // would cost more than drawing it.
    const double ex = ecart.x(), ey = ecart.y();
    for (int y = 0; y < hauteur; ++y) {
        double t0 = 0, t1 = 1;
        if (ey != 0) {
            t0 = (y - 2 - depart.y()) / ey;
            t1 = (y + 2 - depart.y()) / ey;
            if (t0 > t1)
                std::swap(t0, t1);
            t0 = std::max(t0, 0.0);
            t1 = std::min(t1, 1.0);
            if (t0 > t1)
                continue;
        } else if (std::abs(y - depart.y()) > 2) {
            continue;
        }
        const double xa = depart.x() + t0 * ex, xb = depart.x() + t1 * ex;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min(xa, xb))) - 3);
        const int x1 = std::min(largeur - 1, static_cast<int>(std::ceil(std::max(xa, xb))) + 3);
        auto *rangee = reinterpret_cast<QRgb *>(debut + y * ligne);
        for (int x = x0; x <= x1; ++x)
            if (rangee[x] != Noir) {
                pixels.push_back({static_cast<std::int16_t>(x - depart.x()), static_cast<std::int16_t>(y - depart.y())});
                rangee[x] = Noir;
            }
    }
    Place &p = *trouver(ecart);
    p = {static_cast<std::int16_t>(ecart.x()), static_cast<std::int16_t>(ecart.y()),
         static_cast<std::int32_t>(pixelsLignes_.size()), static_cast<std::uint32_t>(pixels.size())};
    ++lignes_;
    pixelsLignes_.insert(pixelsLignes_.end(), pixels.begin(), pixels.end());
    return {pixelsLignes_.data() + p.debut, p.nombre};
}

} // namespace

void SurfaceDessin::ligneMemorisee(QPoint a, QPoint b, Couleur c)
{
    // The painter writes straight into the image as it draws: it may stay
    // open while these pixels are written beside its own.
    modifie_ = true;
    const PixelsLigne pixels = memoireLignes().pixels(b - a);
    QImage &image = cible();
    uchar *debut = image.bits();
    const qsizetype ligne = image.bytesPerLine();
    const QRgb valeur = versQColor(c).rgb();
    CarteTuiles &tuiles = tuilesCible();
    std::uint32_t *places = nullptr;
    const size_t notes = tuiles.reserverPixels(pixels.nombre, places);
    for (size_t k = 0; k < pixels.nombre; ++k) {
        const int x = a.x() + pixels.debut[k].x, y = a.y() + pixels.debut[k].y;
        reinterpret_cast<QRgb *>(debut + y * ligne)[x] = valeur;
        if (k < notes)
            places[k] = static_cast<std::uint32_t>(y) << 16 | static_cast<std::uint32_t>(x);
        else
            tuiles.marquerPixel(x, y);
    }
}

const QImage &SurfaceDessin::imageAffichee()
{
    ecrireEnAttente();
    finirPeintre();
    terminer();
    return persistance_ ? persistante_ : ecran_;
}

const QImage &SurfaceDessin::imagePersistante()
{
    ecrireEnAttente();
    finirPeintre();
    terminer();
    return persistante_;
}

SurfaceDessin::Lot SurfaceDessin::lot() const
{
    return {couleurTrait_, epaisseur_, styleTrait_, persistance_, echelleUtilisateur(), persistante_.size()};
}

bool SurfaceDessin::memesLignes(const std::vector<LigneRobot> &lignes)
{
    if (enAttente_ && lignesIntactes_ && dernierLot_ == lot() && dernieresLignes_ == lignes) {
        enAttente_ = nullptr;
        return true;
    }
    avantDessin();
    return false;
}

void SurfaceDessin::finLignes(const std::vector<LigneRobot> &lignes)
{
    terminer();
    dernierLot_ = lot();
    // Into the room the last batch had: no allocation a tick.
    dernieresLignes_.assign(lignes.begin(), lignes.end());
    lignesIntactes_ = true;
}

void SurfaceDessin::finirPeintre()
{
    if (peintre_.isActive())
        peintre_.end();
}

void SurfaceDessin::terminer()
{
    if (modifie_) {
        modifie_ = false;
        tuilesCible().montrer();
        if (rappel_)
            rappel_();
    }
}

} // namespace vel
