#include "play_area/image_table.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace vel {

namespace {

constexpr int Cote = CarteTuiles::Cote;
constexpr Couleur Aucune = -1;
constexpr size_t EtatsMax = 4;

std::uint64_t nouveauJeton()
{
    static std::atomic<std::uint64_t> compteur{0};
    return ++compteur;
}

struct Grille {
    int colonnes, rangees, largeur, hauteur;
    explicit Grille(QSize t)
        : colonnes((t.width() + Cote - 1) / Cote), rangees((t.height() + Cote - 1) / Cote), largeur(t.width()),
          hauteur(t.height())
    {
    }
    int tuiles() const { return colonnes * rangees; }
    QRect pixels(int tuile) const
    {
        const int x = (tuile % colonnes) * Cote, y = (tuile / colonnes) * Cote;
        return QRect(x, y, std::min(Cote, largeur - x), std::min(Cote, hauteur - y));
    }
};

/// The bits of a tile (row by row, 8 a row) that a box of pixels covers.
std::uint64_t masque(const QRect &boite, const QRect &tuile)
{
    const QRect r = boite.intersected(tuile);
    if (r.isEmpty())
        return 0;
    const int c0 = r.left() - tuile.left(), largeur = r.width();
    const std::uint64_t rangee = (0xFFu >> (8 - largeur)) << c0;
    std::uint64_t m = 0;
    for (int y = r.top() - tuile.top(); y <= r.bottom() - tuile.top(); ++y)
        m |= rangee << (8 * y);
    return m;
}

/// Marks the tiles of what lies in a and not in b.
void marquerHors(CarteTuiles &tuiles, const QRect &a, const QRect &b)
{
    if (a.isEmpty())
        return;
    const QRect c = a.intersected(b);
    if (c.isEmpty()) {
        tuiles.marquer(a);
        return;
    }
    tuiles.marquer(QRect(QPoint(a.left(), a.top()), QPoint(a.right(), c.top() - 1)));
    tuiles.marquer(QRect(QPoint(a.left(), c.bottom() + 1), QPoint(a.right(), a.bottom())));
    tuiles.marquer(QRect(QPoint(a.left(), c.top()), QPoint(c.left() - 1, c.bottom())));
    tuiles.marquer(QRect(QPoint(c.right() + 1, c.top()), QPoint(a.right(), c.bottom())));
}

bool memeDessin(const ModeleTable &a, const ModeleTable &b)
{
    if (a.largeur != b.largeur || a.longueur != b.longueur || a.nb_rectangles != b.nb_rectangles
        || a.nb_disques != b.nb_disques || a.nb_lignes != b.nb_lignes || a.nb_zones != b.nb_zones
        || a.nb_ellipses != b.nb_ellipses)
        return false;
    const auto memes = [](const auto &la, const auto &lb, Entier nb) {
        return std::ranges::equal(entrees(la, nb), entrees(lb, nb));
    };
    return memes(a.rect, b.rect, a.nb_rectangles) && memes(a.disque, b.disque, a.nb_disques)
           && memes(a.ligne, b.ligne, a.nb_lignes) && memes(a.zone, b.zone, a.nb_zones)
           && memes(a.ellipse, b.ellipse, a.nb_ellipses);
}

// The entry colours matter only when the first rectangle's letter, or the
// first disc's key, is none of the known ones: it then takes the colour
// the surface had.
std::optional<Couleur> traitUtile(const ModeleTable &m, const SurfaceDessin &t)
{
    if (m.nb_rectangles >= 1 && couleurRectangle(m.rect[1].type, Aucune) == Aucune)
        return t.couleurTrait();
    return std::nullopt;
}

std::optional<Couleur> remplissageUtile(const ModeleTable &m, const SurfaceDessin &t)
{
    if (m.nb_disques >= 1 && couleurDisque(m.disque[1].type, Aucune) == Aucune)
        return t.couleurRemplissage();
    return std::nullopt;
}

/// A surface of the same size and coordinates as t, in t's drawing state.
void copierGeometrie(const SurfaceDessin &t, SurfaceDessin &copie)
{
    copie.redimensionner(t.taille());
    const auto c = t.echelleUtilisateur();
    copie.fixerEchelle(c[0], c[1], c[2], c[3]);
    copie.fixerCouleurTrait(t.couleurTrait());
    copie.fixerCouleurRemplissage(t.couleurRemplissage());
    copie.fixerEpaisseur(t.epaisseur());
    copie.fixerStyleTrait(t.styleTrait());
    copie.fixerStyleRemplissage(t.styleRemplissage());
}

/// Rows of pixels of an image, for copying tiles without a call a row.
struct Pixels {
    uchar *debut;
    qsizetype ligne;
    QRgb *rangee(int y, int x) const { return reinterpret_cast<QRgb *>(debut + y * ligne) + x; }
};

/// Copies the pixels of src that the mask names into dst, one tile.
void copierTuile(const Pixels &dst, const Pixels &src, const QRect &px, std::uint64_t m)
{
    if (m == 0)
        return;
    const bool pleine = px.width() == Cote;
    for (int y = 0; y < px.height(); ++y) {
        const unsigned rangee = static_cast<unsigned>((m >> (8 * y)) & 0xFF);
        if (rangee == 0)
            continue;
        QRgb *d = dst.rangee(px.top() + y, px.left());
        const QRgb *s = src.rangee(px.top() + y, px.left());
        if (rangee == 0xFF && pleine) {
            std::memcpy(d, s, Cote * sizeof(QRgb));
            continue;
        }
        for (int x = 0; x < px.width(); ++x)
            if (rangee & (1u << x))
                d[x] = s[x];
    }
}

Pixels pixelsDe(QImage &image) { return {image.bits(), image.bytesPerLine()}; }
// Read only: the image is never written through it.
Pixels pixelsDe(const QImage &image) { return {const_cast<uchar *>(image.constBits()), image.bytesPerLine()}; }

} // namespace

ImageTable::ImageTable() = default;
ImageTable::~ImageTable() = default;

bool ImageTable::correspond(const ModeleTable &m, Entier echelle, const SurfaceDessin &t) const
{
    const Cle &c = *cle_;
    return c.echelle == echelle && c.taille == t.taille()
        && c.coins == t.echelleUtilisateur() && c.epaisseur == t.epaisseur() && c.traitEntree == traitUtile(m, t)
        && c.remplissageEntree == remplissageUtile(m, t) && memeDessin(c.modele, m);
}

void ImageTable::construire(const ModeleTable &m, Entier echelle, const SurfaceDessin &t)
{
    const QSize tailleAvant = complete_.size();
    cle_ = std::make_unique<Cle>();
    Cle &c = *cle_;
    c.modele = m;
    c.echelle = echelle;
    c.taille = t.taille();
    c.coins = t.echelleUtilisateur();
    c.epaisseur = t.epaisseur();
    c.traitEntree = traitUtile(m, t);
    c.remplissageEntree = remplissageUtile(m, t);
    etats_.clear();
    couverture_.clear();
    calculees_.clear();
    partielle_ = QImage();

    // The whole table, drawn as every element would be.
    SurfaceDessin surface;
    copierGeometrie(t, surface);
    dessinerTable(m, echelle, rectangleTableEntiere(m), surface);
    complete_ = surface.imagePersistante();
    indices_.assign(static_cast<size_t>(complete_.width()) * static_cast<size_t>(complete_.height()), 0);
    palette_.clear();
    for (int y = 0; y < complete_.height() && !indices_.empty(); ++y) {
        const auto *rangee = reinterpret_cast<const QRgb *>(complete_.constScanLine(y));
        size_t precedent = 0;
        for (int x = 0; x < complete_.width(); ++x) {
            // Pixels come in runs of one colour: the last one first.
            auto it = !palette_.empty() && palette_[precedent] == rangee[x]
                ? palette_.begin() + static_cast<std::ptrdiff_t>(precedent)
                : std::find(palette_.begin(), palette_.end(), rangee[x]);
            if (it == palette_.end()) {
                if (palette_.size() == 256) {
                    indices_.clear();
                    break;
                }
                it = palette_.insert(palette_.end(), rangee[x]);
            }
            precedent = static_cast<size_t>(it - palette_.begin());
            indices_[static_cast<size_t>(y) * static_cast<size_t>(complete_.width()) + static_cast<size_t>(x)] =
                static_cast<std::uint8_t>(precedent);
        }
    }
    remplissageSortie_.reset();
    if (m.nb_disques > 0)
        remplissageSortie_ = surface.couleurRemplissage();

    // The pixels of the elements drawn in full: those that come out the
    // same over two different backgrounds.
    const QImage *fonds[2];
    SurfaceDessin sur[2];
    const Couleur fond[2] = {rgb(1, 2, 3), rgb(4, 5, 6)};
    for (int k = 0; k < 2; ++k) {
        copierGeometrie(t, sur[k]);
        sur[k].accesDirect().image.fill(versQColor(fond[k]));
        dessinerDessus(m, echelle, sur[k]);
        fonds[k] = &sur[k].imagePersistante();
    }
    const Grille g(c.taille);
    dessus_.assign(static_cast<size_t>(g.tuiles()), 0);
    for (int y = 0; y < g.hauteur; ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(fonds[0]->constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(fonds[1]->constScanLine(y));
        for (int x = 0; x < g.largeur; ++x)
            if (a[x] == b[x])
                dessus_[static_cast<size_t>((y / Cote) * g.colonnes + x / Cote)] |= std::uint64_t(1)
                    << ((y % Cote) * 8 + x % Cote);
    }

    // The rectangles: their pixels and the colour their letter gives, which
    // runs on from one to the next whether or not they are drawn.
    Couleur trait = t.couleurTrait();
    const QRect image(QPoint(0, 0), c.taille);
    bool tousRencontres = true;
    const RectangleRedessin entiere = rectangleTableEntiere(m);
    for (int i = 1; i <= m.nb_rectangles; ++i) {
        trait = couleurRectangle(m.rect[i].type, trait);
        couleurs_[i] = versQColor(trait).rgb();
        boites_[i] = surface.boitePixels(m.rect[i].x1, m.rect[i].y1, m.rect[i].x2, m.rect[i].y2).intersected(image);
        tousRencontres = tousRencontres && rencontre(m, i, entiere);
    }

    // A partial redraw gives the whole table's pixels wherever it paints
    // when no two rectangles of different colours share a pixel and a
    // table unit spans at least a pixel (so a rectangle that does not meet
    // the redraw rectangle shares no pixel with it either).
    const QPointF unite = surface.versPixels(1, 1) - surface.versPixels(0, 0);
    bool sans = tousRencontres && std::abs(unite.x()) >= 1.0 && std::abs(unite.y()) >= 1.0;
    for (int i = 1; sans && i <= m.nb_rectangles; ++i)
        for (int j = i + 1; sans && j <= m.nb_rectangles; ++j)
            if (couleurs_[i] != couleurs_[j] && boites_[i].intersects(boites_[j]))
                sans = false;
    sansRecouvrement_ = sans;

    // The traced paths stay over the new drawing of the same layout; they
    // mean nothing on another size.
    if (!traces_.empty() && complete_.size() != tailleAvant) {
        traces_.clear();
        jetonTraces_ = nouveauJeton();
    }
    for (Trace &trace : traces_)
        appliquer(trace);
}

void ImageTable::appliquer(Trace &trace)
{
    const int largeur = complete_.width();
    QRgb &pixel = reinterpret_cast<QRgb *>(complete_.scanLine(trace.y))[trace.x];
    trace.avant = pixel;
    pixel = trace.couleur;
    const auto k = static_cast<size_t>((trace.y / Cote) * ((largeur + Cote - 1) / Cote) + trace.x / Cote);
    const std::uint64_t bit = std::uint64_t(1) << ((trace.y % Cote) * 8 + trace.x % Cote);
    // Drawn in full, like the elements that come out the same over any
    // floor: every drawing writes it wherever it is noted as drawn on.
    trace.dessusAvant = (dessus_[k] & bit) != 0;
    dessus_[k] |= bit;
    if (!indices_.empty()) {
        const size_t i = static_cast<size_t>(trace.y) * static_cast<size_t>(largeur) + static_cast<size_t>(trace.x);
        trace.indiceAvant = indices_[i];
        auto it = std::find(palette_.begin(), palette_.end(), trace.couleur);
        if (it == palette_.end() && palette_.size() < 256)
            it = palette_.insert(palette_.end(), trace.couleur);
        if (it == palette_.end())
            indices_.clear();
        else
            indices_[i] = static_cast<std::uint8_t>(it - palette_.begin());
    }
    if (k < calculees_.size() && (calculees_[k] & 2))
        reinterpret_cast<QRgb *>(partielle_.scanLine(trace.y))[trace.x] = trace.couleur;
}

void ImageTable::tracer(int x, int y, Couleur couleur)
{
    if (!cle_ || x < 0 || y < 0 || x >= complete_.width() || y >= complete_.height())
        return;
    Trace trace{x, y, versQColor(couleur).rgb()};
    appliquer(trace);
    traces_.push_back(trace);
}

void ImageTable::effacerTraces()
{
    if (traces_.empty())
        return;
    const int largeur = complete_.width(), colonnes = (largeur + Cote - 1) / Cote;
    // From the last one: a pixel traced twice gets back what the first
    // one covered.
    for (auto it = traces_.rbegin(); it != traces_.rend(); ++it) {
        reinterpret_cast<QRgb *>(complete_.scanLine(it->y))[it->x] = it->avant;
        const auto k = static_cast<size_t>((it->y / Cote) * colonnes + it->x / Cote);
        const std::uint64_t bit = std::uint64_t(1) << ((it->y % Cote) * 8 + it->x % Cote);
        dessus_[k] = it->dessusAvant ? dessus_[k] | bit : dessus_[k] & ~bit;
        if (!indices_.empty())
            indices_[static_cast<size_t>(it->y) * static_cast<size_t>(largeur) + static_cast<size_t>(it->x)] =
                it->indiceAvant;
        if (k < calculees_.size())
            calculees_[k] &= static_cast<std::uint8_t>(~2u);
    }
    traces_.clear();
    jetonTraces_ = nouveauJeton();
    // No image drawn holds a picture known without them.
    etats_.clear();
}

void ImageTable::suivre(const Ensemble &rencontres)
{
    const Grille g(complete_.size());
    if (couverture_.size() != static_cast<size_t>(g.tuiles())) {
        couverture_.assign(static_cast<size_t>(g.tuiles()), 0);
        calculees_.assign(static_cast<size_t>(g.tuiles()), 0);
        suivies_ = rencontres;
        return;
    }
    const Ensemble change = rencontres ^ suivies_;
    suivies_ = rencontres;
    if (change.none())
        return;
    // Only the tiles of the rectangles that came in or left change.
    const QRect image(QPoint(0, 0), complete_.size());
    for (int i = 1; i <= cle_->modele.nb_rectangles; ++i) {
        if (!change.test(static_cast<size_t>(i)))
            continue;
        const QRect r = boites_[i].intersected(image);
        if (r.isEmpty())
            continue;
        for (int ty = r.top() / Cote; ty <= r.bottom() / Cote; ++ty)
            for (int tx = r.left() / Cote; tx <= r.right() / Cote; ++tx)
                calculees_[static_cast<size_t>(ty * g.colonnes + tx)] = 0;
    }
}

void ImageTable::calculerTuile(int tuile, const QRect &px, bool image)
{
    const auto k = static_cast<size_t>(tuile);
    const std::uint8_t voulu = image ? 3 : 1;
    if ((calculees_[k] & voulu) == voulu)
        return;
    // From the last rectangle met down: each pixel takes the first one
    // found over it, the floor under none.
    std::uint64_t couverture = 0;
    Pixels dst{};
    if (image) {
        if (partielle_.size() != complete_.size())
            partielle_ = QImage(complete_.size(), QImage::Format_RGB32);
        dst = pixelsDe(partielle_);
    }
    const std::uint64_t dessus = dessus_[k];
    for (int i = cle_->modele.nb_rectangles; i >= 1 && couverture != ~std::uint64_t(0); --i) {
        if (!suivies_.test(static_cast<size_t>(i)))
            continue;
        const std::uint64_t m = masque(boites_[i], px) & ~couverture;
        if (m == 0)
            continue;
        couverture |= m;
        if (!image)
            continue;
        const std::uint64_t peints = m & ~dessus;
        for (int y = 0; y < px.height() && peints; ++y) {
            const unsigned rangee = static_cast<unsigned>((peints >> (8 * y)) & 0xFF);
            QRgb *d = dst.rangee(px.top() + y, px.left());
            for (int x = 0; x < px.width(); ++x)
                if (rangee & (1u << x))
                    d[x] = couleurs_[static_cast<size_t>(i)];
        }
    }
    couverture_[k] = couverture;
    if (image) {
        const QRgb sol = versQColor(couleurs::Sol).rgb();
        const std::uint64_t libres = ~couverture & ~dessus;
        for (int y = 0; y < px.height(); ++y) {
            const unsigned rangee = static_cast<unsigned>((libres >> (8 * y)) & 0xFF);
            QRgb *d = dst.rangee(px.top() + y, px.left());
            for (int x = 0; x < px.width(); ++x)
                if (rangee & (1u << x))
                    d[x] = sol;
        }
        copierTuile(dst, pixelsDe(complete_), px, dessus);
    }
    calculees_[k] |= voulu;
}

void ImageTable::dessiner(const ModeleTable &m, Entier echelle, const RectangleRedessin &r, SurfaceDessin &t)
{
    if (!cle_ || !correspond(m, echelle, t))
        construire(m, echelle, t);

    Ensemble rencontres;
    for (int i = 1; i <= m.nb_rectangles; ++i)
        if (rencontre(m, i, r))
            rencontres.set(static_cast<size_t>(i));
    const QRect image(QPoint(0, 0), complete_.size());
    const QRect boite = t.boitePixels(r.xmin, r.ymin, r.xmax, r.ymax).intersected(image);
    // An upside-down redraw rectangle paints the floor over the whole
    // image while no rectangle meets it: that picture is not the table's.
    const bool surComplete = sansRecouvrement_ && r.xmin <= r.xmax && r.ymin <= r.ymax;
    suivre(rencontres);

    SurfaceDessin::AccesDirect acces = t.accesDirect();
    CarteTuiles &tuiles = acces.modifiees;
    auto avant = std::find_if(etats_.begin(), etats_.end(), [&](const Etat &e) { return e.jeton == acces.jeton; });
    // The traced pixels this image holds already.
    size_t traces = traces_.size();
    // The tiles drawn on since, before those this drawing adds.
    const size_t dessinees = tuiles.marquees().size();
    const bool connu =
        avant != etats_.end() && acces.image.size() == complete_.size() && avant->surComplete == surComplete;
    // Drawings outside the floor painted, left there as a whole drawing
    // leaves them.
    bool sale = false;
    if (!connu) {
        tuiles.marquerTout();
    } else {
        traces = avant->traces;
        // The picture already stands wherever neither the floor painted nor
        // the rectangles met have changed since, and over the part of the
        // image known to hold the whole table. The floor the rectangle
        // leaves stays as painted: outside it a drawing writes only what
        // the image already holds there.
        if (!(surComplete && avant->propre.contains(boite)))
            marquerHors(tuiles, boite, avant->boite);
        const Ensemble change = rencontres ^ avant->rencontres;
        if (change.any())
            for (int i = 1; i <= m.nb_rectangles; ++i)
                if (change.test(static_cast<size_t>(i)))
                    tuiles.marquer(boites_[i]);
    }

    const Grille g(complete_.size());
    if (!surComplete && partielle_.size() != complete_.size())
        partielle_ = QImage(complete_.size(), QImage::Format_RGB32);
    const QImage &source = surComplete ? complete_ : partielle_;
    const Pixels dst = pixelsDe(acces.image), src = pixelsDe(source);
    const std::vector<int> &marquees = tuiles.marquees();
    for (size_t j = 0; j < marquees.size(); ++j) {
        const int n = marquees[j];
        const QRect px = g.pixels(n);
        const auto k = static_cast<size_t>(n);
        // Most tiles lie inside the floor painted: every pixel is copied.
        const bool dedans = px.left() >= boite.left() && px.right() <= boite.right() && px.top() >= boite.top()
            && px.bottom() <= boite.bottom();
        sale = sale || (!dedans && j < dessinees);
        if (!surComplete || !dedans)
            calculerTuile(n, px, !surComplete);
        copierTuile(dst, src, px, dedans ? ~std::uint64_t(0) : dessus_[k] | couverture_[k] | masque(boite, px));
    }
    // Single pixels (the robots' lines), each copied where the drawing
    // paints it.
    const int x0 = boite.left(), x1 = boite.right(), y0 = boite.top(), y1 = boite.bottom();
    const std::uint8_t voulu = surComplete ? 1 : 3;
    const int largeur = complete_.width();
    for (std::uint32_t n : tuiles.pixelsNotes()) {
        const int x = static_cast<int>(n & 0xFFFF), y = static_cast<int>(n >> 16);
        const bool dedans = x >= x0 && x <= x1 && y >= y0 && y <= y1;
        if (!surComplete || !dedans) {
            const int t = (y / Cote) * g.colonnes + x / Cote;
            const auto k = static_cast<size_t>(t);
            if ((calculees_[k] & voulu) != voulu)
                calculerTuile(t, g.pixels(t), !surComplete);
            const std::uint64_t bit = std::uint64_t(1) << ((y % Cote) * 8 + x % Cote);
            if (!dedans && !((dessus_[k] | couverture_[k]) & bit)) {
                sale = true;
                continue;
            }
        }
        *dst.rangee(y, x) = surComplete && !indices_.empty()
            ? palette_[indices_[static_cast<size_t>(y) * static_cast<size_t>(largeur) + static_cast<size_t>(x)]]
            : *src.rangee(y, x);
    }
    for (size_t k = traces; k < traces_.size(); ++k)
        *dst.rangee(traces_[k].y, traces_[k].x) = traces_[k].couleur;
    tuiles.vider();

    acces.jeton = nouveauJeton();
    // The floor painted now holds the whole table; so does what held it
    // before, unless drawn on outside that floor.
    QRect propre;
    if (surComplete) {
        propre = boite;
        auto aire = [](const QRect &r) { return qint64(r.width()) * r.height(); };
        if (connu && !sale && (avant->propre.contains(boite) || aire(avant->propre) > aire(boite)))
            propre = avant->propre;
    }
    if (avant != etats_.end())
        etats_.erase(avant);
    if (etats_.size() >= EtatsMax)
        etats_.erase(etats_.begin());
    etats_.push_back({acces.jeton, rencontres, boite, surComplete, traces_.size(), propre});

    // The state the whole drawing leaves.
    t.fixerCouleurTrait(couleurs::Rouge);
    t.fixerStyleTrait(SurfaceDessin::StyleTrait::Plein);
    t.fixerStyleRemplissage(SurfaceDessin::StyleRemplissage::Plein);
    t.fixerEpaisseur(1);
    if (remplissageSortie_)
        t.fixerCouleurRemplissage(*remplissageSortie_);
    t.terminer();
}

} // namespace vel
