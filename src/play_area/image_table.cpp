#include "play_area/image_table.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace vel {

namespace {

constexpr int Cote = CarteTuiles::Cote;
constexpr Couleur Aucune = -1;
constexpr size_t EtatsMax = 4;
/// Pixels of the largest image whose scratch surface is kept for the next
/// build (a few hundred kilobytes).
constexpr qint64 BrouillonMax = 256 * 256;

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

/// The scratch surface s at t's size and coordinates, in t's drawing state,
/// its image all of one colour.
void preparer(SurfaceDessin &s, const SurfaceDessin &t, QRgb fond)
{
    // Same size: the image, its painter's engine and the tile map serve
    // again, which costs far less than making them for a small table.
    if (s.taille() != t.taille())
        s.redimensionner(t.taille());
    const auto c = t.echelleUtilisateur();
    s.fixerEchelle(c[0], c[1], c[2], c[3]);
    s.fixerCouleurTrait(t.couleurTrait());
    s.fixerCouleurRemplissage(t.couleurRemplissage());
    s.fixerEpaisseur(t.epaisseur());
    s.fixerStyleTrait(t.styleTrait());
    s.fixerStyleRemplissage(t.styleRemplissage());
    SurfaceDessin::AccesDirect acces = s.accesDirect();
    acces.image.fill(fond);
    acces.modifiees.vider();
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

} // namespace

ImageTable::ImageTable() = default;
ImageTable::~ImageTable() = default;

bool ImageTable::correspond(const Construction &b, const ModeleTable &m, Entier echelle, const SurfaceDessin &t)
{
    if (!b.valide)
        return false;
    const Cle &c = *b.cle;
    return c.echelle == echelle && c.taille == t.taille()
        && c.coins == t.echelleUtilisateur() && c.epaisseur == t.epaisseur() && c.traitEntree == traitUtile(m, t)
        && c.remplissageEntree == remplissageUtile(m, t) && memeDessin(c.modele, m);
}

void ImageTable::choisir(const ModeleTable &m, Entier echelle, const SurfaceDessin &t)
{
    if (correspond(courante_, m, echelle, t))
        return;
    const QSize tailleAvant = courante_.complete.taille();
    const bool reprise = correspond(precedente_, m, echelle, t);
    // A new build takes the place of the one before, or of the current one
    // when only that one has the size wanted: its images serve again.
    if (reprise || precedente_.complete.taille() == t.taille() || courante_.complete.taille() != t.taille()) {
        std::swap(courante_, precedente_);
        // The traced pixels belong to the current build alone.
        if (!traces_.empty())
            precedente_.valide = false;
        // The one before keeps only its colours and masks: its partial
        // picture is made again tile by tile if it comes back.
        precedente_.partielle = QImage();
        for (std::uint8_t &c : precedente_.calculees)
            c &= static_cast<std::uint8_t>(~2u);
    }
    if (reprise)
        courante_.etats.clear();   // as for a new build: no image drawn is known
    else
        construire(m, echelle, t);

    // The traced paths stay over the new drawing of the same layout; they
    // mean nothing on another size.
    if (!traces_.empty() && courante_.complete.taille() != tailleAvant) {
        traces_.clear();
        jetonTraces_ = nouveauJeton();
    }
    for (Trace &trace : traces_)
        appliquer(trace);
}

void ImageTable::construire(const ModeleTable &m, Entier echelle, const SurfaceDessin &t)
{
    Construction &b = courante_;
    b.valide = true;
    if (!b.cle)
        b.cle = std::make_unique<Cle>();
    Cle &c = *b.cle;
    c.modele = m;
    c.echelle = echelle;
    c.taille = t.taille();
    c.coins = t.echelleUtilisateur();
    c.epaisseur = t.epaisseur();
    c.traitEntree = traitUtile(m, t);
    c.remplissageEntree = remplissageUtile(m, t);
    b.etats.clear();
    b.couverture.clear();
    b.calculees.clear();

    // The whole table, drawn as every element would be on a new surface.
    if (!b.brouillon)
        b.brouillon = std::make_unique<SurfaceDessin>();
    SurfaceDessin &s = *b.brouillon;
    preparer(s, t, qRgb(255, 255, 255));
    dessinerTable(m, echelle, rectangleTableEntiere(m), s);
    b.remplissageSortie.reset();
    if (m.nb_disques > 0)
        b.remplissageSortie = s.couleurRemplissage();
    {
        // Only its colours are kept: the scratch image serves again below.
        SurfaceDessin::AccesDirect acces = s.accesDirect();
        b.complete.depuis(acces.image);
        acces.modifiees.vider();
    }
    const ImageCompacte &complete = b.complete;

    // The rectangles: their pixels and the colour their letter gives, which
    // runs on from one to the next whether or not they are drawn.
    Couleur trait = t.couleurTrait();
    const QRect image(QPoint(0, 0), c.taille);
    bool tousRencontres = true;
    const RectangleRedessin entiere = rectangleTableEntiere(m);
    for (int i = 1; i <= m.nb_rectangles; ++i) {
        trait = couleurRectangle(m.rect[i].type, trait);
        b.rects->couleurs[i] = versQColor(trait).rgb();
        b.rects->boites[i] = t.boitePixels(m.rect[i].x1, m.rect[i].y1, m.rect[i].x2, m.rect[i].y2).intersected(image);
        tousRencontres = tousRencontres && rencontre(m, i, entiere);
    }

    // The pixels of the elements drawn in full: those that come out the
    // same over another background. Under them the whole table has the
    // blank of a new surface, the floor and the rectangles' colours: a
    // background of none of these.
    const QRgb blanc = qRgb(255, 255, 255), sol = versQColor(couleurs::Sol).rgb();
    const auto premiere = b.rects->couleurs.begin() + 1;
    const auto fin = premiere + std::clamp<int>(m.nb_rectangles, 0, ModeleTable::CapaciteRectangles);
    QRgb fond = qRgb(1, 2, 3);
    const auto pris = [&](QRgb v) { return v == blanc || v == sol || std::find(premiere, fin, v) != fin; };
    while (pris(fond))
        fond = qRgb(qRed(fond) + 3, qGreen(fond) + 3, qBlue(fond) + 3);
    preparer(s, t, fond);
    dessinerDessus(m, echelle, s);
    const QImage &dessus = s.imagePersistante();
    const Grille g(c.taille);
    b.dessus.assign(static_cast<size_t>(g.tuiles()), 0);
    for (int k = 0; k < g.tuiles(); ++k)
        b.dessus[static_cast<size_t>(k)] = complete.memes(dessus, k);
    // On a larger image, making the surface costs little next to drawing
    // on it, and kept scratch images would hold megabytes for nothing.
    if (static_cast<qint64>(g.largeur) * g.hauteur > BrouillonMax)
        b.brouillon.reset();

    // A partial redraw gives the whole table's pixels wherever it paints
    // when no two rectangles of different colours share a pixel and a
    // table unit spans at least a pixel (so a rectangle that does not meet
    // the redraw rectangle shares no pixel with it either).
    const QPointF unite = t.versPixels(1, 1) - t.versPixels(0, 0);
    bool sans = tousRencontres && std::abs(unite.x()) >= 1.0 && std::abs(unite.y()) >= 1.0;
    for (int i = 1; sans && i <= m.nb_rectangles; ++i)
        for (int j = i + 1; sans && j <= m.nb_rectangles; ++j)
            if (b.rects->couleurs[i] != b.rects->couleurs[j] && b.rects->boites[i].intersects(b.rects->boites[j]))
                sans = false;
    b.sansRecouvrement = sans;
}

void ImageTable::appliquer(Trace &trace)
{
    Construction &b = courante_;
    const int largeur = b.complete.taille().width();
    trace.avant = b.complete.pixel(trace.x, trace.y);
    b.complete.fixer(trace.x, trace.y, trace.couleur);
    const auto k = static_cast<size_t>((trace.y / Cote) * ((largeur + Cote - 1) / Cote) + trace.x / Cote);
    const std::uint64_t bit = std::uint64_t(1) << ((trace.y % Cote) * 8 + trace.x % Cote);
    // Drawn in full, like the elements that come out the same over any
    // floor: every drawing writes it wherever it is noted as drawn on.
    trace.dessusAvant = (b.dessus[k] & bit) != 0;
    b.dessus[k] |= bit;
    if (k < b.calculees.size() && (b.calculees[k] & 2))
        reinterpret_cast<QRgb *>(b.partielle.scanLine(trace.y))[trace.x] = trace.couleur;
}

void ImageTable::tracer(int x, int y, Couleur couleur)
{
    Construction &b = courante_;
    if (!b.valide || x < 0 || y < 0 || x >= b.complete.taille().width() || y >= b.complete.taille().height())
        return;
    Trace trace{x, y, versQColor(couleur).rgb()};
    appliquer(trace);
    traces_.push_back(trace);
}

void ImageTable::effacerTraces()
{
    Construction &b = courante_;
    if (traces_.empty())
        return;
    const int colonnes = b.complete.colonnes();
    // From the last one: a pixel traced twice gets back what the first
    // one covered.
    for (auto it = traces_.rbegin(); it != traces_.rend(); ++it) {
        b.complete.fixer(it->x, it->y, it->avant);
        const auto k = static_cast<size_t>((it->y / Cote) * colonnes + it->x / Cote);
        const std::uint64_t bit = std::uint64_t(1) << ((it->y % Cote) * 8 + it->x % Cote);
        b.dessus[k] = it->dessusAvant ? b.dessus[k] | bit : b.dessus[k] & ~bit;
        if (k < b.calculees.size())
            b.calculees[k] &= static_cast<std::uint8_t>(~2u);
    }
    traces_.clear();
    jetonTraces_ = nouveauJeton();
    // No image drawn holds a picture known without them.
    b.etats.clear();
}

void ImageTable::suivre(const Ensemble &rencontres)
{
    Construction &b = courante_;
    const Grille g(b.complete.taille());
    if (b.couverture.size() != static_cast<size_t>(g.tuiles())) {
        b.couverture.assign(static_cast<size_t>(g.tuiles()), 0);
        b.calculees.assign(static_cast<size_t>(g.tuiles()), 0);
        b.suivies = rencontres;
        return;
    }
    const Ensemble change = rencontres ^ b.suivies;
    b.suivies = rencontres;
    if (change.none())
        return;
    // Only the tiles of the rectangles that came in or left change.
    const QRect image(QPoint(0, 0), b.complete.taille());
    for (int i = 1; i <= b.cle->modele.nb_rectangles; ++i) {
        if (!change.test(static_cast<size_t>(i)))
            continue;
        const QRect r = b.rects->boites[i].intersected(image);
        if (r.isEmpty())
            continue;
        for (int ty = r.top() / Cote; ty <= r.bottom() / Cote; ++ty)
            for (int tx = r.left() / Cote; tx <= r.right() / Cote; ++tx)
                b.calculees[static_cast<size_t>(ty * g.colonnes + tx)] = 0;
    }
}

void ImageTable::calculerTuile(int tuile, const QRect &px, bool image)
{
    Construction &b = courante_;
    const auto k = static_cast<size_t>(tuile);
    const std::uint8_t voulu = image ? 3 : 1;
    if ((b.calculees[k] & voulu) == voulu)
        return;
    // From the last rectangle met down: each pixel takes the first one
    // found over it, the floor under none.
    std::uint64_t couverture = 0;
    Pixels dst{};
    if (image) {
        if (b.partielle.size() != b.complete.taille())
            b.partielle = QImage(b.complete.taille(), QImage::Format_RGB32);
        dst = pixelsDe(b.partielle);
    }
    const std::uint64_t dessus = b.dessus[k];
    for (int i = b.cle->modele.nb_rectangles; i >= 1 && couverture != ~std::uint64_t(0); --i) {
        if (!b.suivies.test(static_cast<size_t>(i)))
            continue;
        const std::uint64_t m = masque(b.rects->boites[i], px) & ~couverture;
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
                    d[x] = b.rects->couleurs[static_cast<size_t>(i)];
        }
    }
    b.couverture[k] = couverture;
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
        b.complete.copierTuile(dst.debut, dst.ligne, tuile, dessus);
    }
    b.calculees[k] |= voulu;
}

void ImageTable::dessiner(const ModeleTable &m, Entier echelle, const RectangleRedessin &r, SurfaceDessin &t)
{
    // A write-back put off by the drawing before, never taken up.
    t.ecrireEnAttente();
    Construction &b = courante_;
    choisir(m, echelle, t);

    Ensemble rencontres;
    for (int i = 1; i <= m.nb_rectangles; ++i)
        if (rencontre(m, i, r))
            rencontres.set(static_cast<size_t>(i));
    const QRect image(QPoint(0, 0), b.complete.taille());
    const QRect boite = t.boitePixels(r.xmin, r.ymin, r.xmax, r.ymax).intersected(image);
    // An upside-down redraw rectangle paints the floor over the whole
    // image while no rectangle meets it: that picture is not the table's.
    const bool surComplete = b.sansRecouvrement && r.xmin <= r.xmax && r.ymin <= r.ymax;
    suivre(rencontres);

    // Only the robots' last lines drawn on it since: the write-back may be
    // put off and dropped when the same lines come again.
    const bool lignesSeules = t.rienDepuisLesLignes();
    SurfaceDessin::AccesDirect acces = t.accesDirect();
    CarteTuiles &tuiles = acces.modifiees;
    auto avant = std::find_if(b.etats.begin(), b.etats.end(), [&](const Etat &e) { return e.jeton == acces.jeton; });
    // The traced pixels this image holds already.
    size_t traces = traces_.size();
    // The tiles drawn on since, before those this drawing adds.
    const size_t dessinees = tuiles.marquees().size();
    const bool connu =
        avant != b.etats.end() && acces.image.size() == b.complete.taille() && avant->surComplete == surComplete;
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
                    tuiles.marquer(b.rects->boites[i]);
    }

    // Nothing to write but the pixels of those lines, and nothing else of
    // the picture changing: the write-back waits for the robots.
    const bool differable = lignesSeules && connu && surComplete && traces == traces_.size()
        && rencontres == avant->rencontres && boite == avant->boite && avant->propre.contains(boite)
        && tuiles.marquees().empty();
    const int indiceAvant = avant != b.etats.end() ? static_cast<int>(avant - b.etats.begin()) : -1;
    const QRect proprePrecedent = connu ? avant->propre : QRect();
    auto ecrire = [this, &b, acces, rencontres, boite, surComplete, traces, dessinees, connu, sale, indiceAvant,
                   proprePrecedent]() mutable {
        CarteTuiles &tuiles = acces.modifiees;
        const Grille g(b.complete.taille());
        if (!surComplete && b.partielle.size() != b.complete.taille())
            b.partielle = QImage(b.complete.taille(), QImage::Format_RGB32);
        const Pixels dst = pixelsDe(acces.image), src = pixelsDe(b.partielle);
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
            const std::uint64_t m = dedans ? ~std::uint64_t(0) : b.dessus[k] | b.couverture[k] | masque(boite, px);
            if (surComplete)
                b.complete.copierTuile(dst.debut, dst.ligne, n, m);
            else
                copierTuile(dst, src, px, m);
        }
        // Single pixels (the robots' lines), each copied where the drawing
        // paints it.
        const int x0 = boite.left(), x1 = boite.right(), y0 = boite.top(), y1 = boite.bottom();
        const std::uint8_t voulu = surComplete ? 1 : 3;
        for (std::uint32_t n : tuiles.pixelsNotes()) {
            const int x = static_cast<int>(n & 0xFFFF), y = static_cast<int>(n >> 16);
            const bool dedans = x >= x0 && x <= x1 && y >= y0 && y <= y1;
            if (!surComplete || !dedans) {
                const int t = (y / Cote) * g.colonnes + x / Cote;
                const auto k = static_cast<size_t>(t);
                if ((b.calculees[k] & voulu) != voulu)
                    calculerTuile(t, g.pixels(t), !surComplete);
                const std::uint64_t bit = std::uint64_t(1) << ((y % Cote) * 8 + x % Cote);
                if (!dedans && !((b.dessus[k] | b.couverture[k]) & bit)) {
                    sale = true;
                    continue;
                }
            }
            *dst.rangee(y, x) = surComplete ? b.complete.pixel(x, y) : *src.rangee(y, x);
        }
        for (size_t k = traces; k < traces_.size(); ++k) {
            *dst.rangee(traces_[k].y, traces_[k].x) = traces_[k].couleur;
            tuiles.ecrit(traces_[k].x, traces_[k].y);
        }
        tuiles.vider();

        acces.jeton = nouveauJeton();
        // The floor painted now holds the whole table; so does what held it
        // before, unless drawn on outside that floor.
        QRect propre;
        if (surComplete) {
            propre = boite;
            auto aire = [](const QRect &r) { return qint64(r.width()) * r.height(); };
            if (connu && !sale && (proprePrecedent.contains(boite) || aire(proprePrecedent) > aire(boite)))
                propre = proprePrecedent;
        }
        if (indiceAvant >= 0)
            b.etats.erase(b.etats.begin() + indiceAvant);
        if (b.etats.size() >= EtatsMax)
            b.etats.erase(b.etats.begin());
        b.etats.push_back({acces.jeton, rencontres, boite, surComplete, traces_.size(), propre});
    };
    if (differable)
        t.differer(std::move(ecrire));
    else
        ecrire();

    // The state the whole drawing leaves.
    t.fixerCouleurTrait(couleurs::Rouge);
    t.fixerStyleTrait(SurfaceDessin::StyleTrait::Plein);
    t.fixerStyleRemplissage(SurfaceDessin::StyleRemplissage::Plein);
    t.fixerEpaisseur(1);
    if (b.remplissageSortie)
        t.fixerCouleurRemplissage(*b.remplissageSortie);
    t.terminer();
}

} // namespace vel
