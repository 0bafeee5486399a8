/*
 * Stores a 32-bit picture in little memory by cutting it into square tiles. A tile of one colour
 * is a single entry holding a palette index; another points to a block with one index byte per
 * pixel. Colours that no longer fit the 256-entry palette go into a map keyed by pixel position,
 * and the tile is flagged Hors so that reads look there first. depuis builds all this, fixer
 * changes one pixel, and copierTuile and memes write out or compare a tile through 64-bit masks.
 */
#include "play_area/image_compacte.h"

#include <algorithm>

namespace vel {

namespace {

struct Boite {
    int x, y, largeur, hauteur;
};

// Tiles are numbered row by row. Those on the right and bottom edges are cut to the picture: at
// width 20 with tiles of 8, tile 2 starts at x = 16 and is 4 wide.
Boite boiteTuile(int tuile, int colonnes, QSize taille)
{
    const int x = (tuile % colonnes) * ImageCompacte::Cote, y = (tuile / colonnes) * ImageCompacte::Cote;
    return {x, y, std::min(ImageCompacte::Cote, taille.width() - x), std::min(ImageCompacte::Cote, taille.height() - y)};
}

} // namespace

// Gives the colour's palette index, adding the colour when it is new, or -1 when the palette is
// full. Indices stay valid until liberer, since entries are not removed or moved.
int ImageCompacte::indice(QRgb couleur)
{
    // Neighbouring pixels often share a colour, so the last index found is tried before the
    // search. The size test covers a palette just emptied.
    if (dernier_ < static_cast<int>(palette_.size()) && palette_[static_cast<size_t>(dernier_)] == couleur)
        return dernier_;
    const auto it = std::find(palette_.begin(), palette_.end(), couleur);
    if (it != palette_.end())
        return dernier_ = static_cast<int>(it - palette_.begin());
    if (palette_.size() == 256)
        return -1;
    palette_.push_back(couleur);
    return dernier_ = static_cast<int>(palette_.size() - 1);
}

void ImageCompacte::liberer()
{
    taille_ = QSize();
    colonnes_ = 0;
    // Swapping with an empty container gives the memory back, which clear() need not do.
    std::vector<std::uint32_t>().swap(tuiles_);
    std::vector<Bloc>().swap(blocs_);
    std::vector<QRgb>().swap(palette_);
    std::unordered_map<std::uint64_t, QRgb>().swap(hors_);
    dernier_ = 0;
}

void ImageCompacte::depuis(const QImage &image)
{
    liberer();
    taille_ = image.size();
    // Rounded up so that a partial tile gets its own entry: width 20 makes 3 columns.
    colonnes_ = (taille_.width() + Cote - 1) / Cote;
    const int rangees = (taille_.height() + Cote - 1) / Cote;
    tuiles_.assign(size_t(colonnes_) * size_t(rangees), 0);
    const uchar *debut = image.constBits();
    const qsizetype ligne = image.bytesPerLine();
    // Rows are read as 32-bit pixels, so the picture has to be in such a format; nothing here
    // converts it.
    const auto rangee = [&](int y) { return reinterpret_cast<const QRgb *>(debut + y * ligne); };
    for (int t = 0; t < static_cast<int>(tuiles_.size()); ++t) {
        const Boite b = boiteTuile(t, colonnes_, taille_);
        const QRgb premier = rangee(b.y)[b.x];
        bool uni = true;
        for (int y = 0; y < b.hauteur && uni; ++y)
            uni = std::all_of(rangee(b.y + y) + b.x, rangee(b.y + y) + b.x + b.largeur,
                              [premier](QRgb v) { return v == premier; });
        const int i = indice(premier);
        // A uniform tile whose colour found no room in the palette cannot be a Uni entry: it
        // becomes a block with each of its pixels in hors_.
        if (uni && i >= 0) {
            tuiles_[size_t(t)] = Uni | static_cast<std::uint32_t>(i);
            continue;
        }
        std::uint32_t e = static_cast<std::uint32_t>(blocs_.size());
        std::uint8_t *bloc = blocs_.emplace_back().px;
        for (int y = 0; y < b.hauteur; ++y)
            for (int x = 0; x < b.largeur; ++x) {
                const QRgb v = rangee(b.y + y)[b.x + x];
                const int k = indice(v);
                if (k >= 0) {
                    bloc[y * Cote + x] = static_cast<std::uint8_t>(k);
                } else {
                    // The key is y * width + x: at width 20, pixel (5, 2) has key 45. fixer and
                    // pixelHors must build it the same way.
                    hors_[std::uint64_t(b.y + y) * std::uint64_t(taille_.width()) + std::uint64_t(b.x + x)] = v;
                    e |= Hors;
                }
            }
        tuiles_[size_t(t)] = e;
    }
    blocs_.shrink_to_fit();
}

QRgb ImageCompacte::pixelHors(int x, int y) const
{
    const auto it = hors_.find(std::uint64_t(y) * std::uint64_t(taille_.width()) + std::uint64_t(x));
    if (it != hors_.end())
        return it->second;
    // The flag is masked off to leave the block's number. The tile must have a block: a Uni entry
    // would be misread as one.
    return palette_[blocs_[tuiles_[tuile(x, y)] & ~Hors].px[(y % Cote) * Cote + x % Cote]];
}

void ImageCompacte::fixer(int x, int y, QRgb couleur)
{
    std::uint32_t &e = tuiles_[tuile(x, y)];
    const int i = indice(couleur);
    if (e & Uni) {
        // A colour outside the palette gives -1, which matches no index, so the tile is then
        // split.
        if (i == static_cast<int>(e & 0xFF))
            return;
        // The tile takes a block of its colour.
        const auto n = static_cast<std::uint32_t>(blocs_.size());
        // Every pixel takes the old colour first, because only one of them is about to change. The
        // reference e stays valid, as it points into tuiles_ and not into blocs_.
        std::fill_n(blocs_.emplace_back().px, 64, static_cast<std::uint8_t>(e & 0xFF));
        e = n;
    }
    const std::uint64_t cle = std::uint64_t(y) * std::uint64_t(taille_.width()) + std::uint64_t(x);
    // Index 0 is a filler when the colour is not in the palette; the entry in hors_ is found
    // before it is read.
    blocs_[e & ~Hors].px[(y % Cote) * Cote + x % Cote] = static_cast<std::uint8_t>(std::max(i, 0));
    if (i < 0) {
        hors_[cle] = couleur;
        e |= Hors;
    } else if (e & Hors) {
        // Without this the old colour would still win over the new index. Hors stays set even if
        // no such pixel is left, and pixelHors then falls back to the block.
        hors_.erase(cle);
    }
}

// Bit 8 * y + x of the mask selects pixel (x, y) of the tile: bit 10 is x = 2, y = 1. The
// destination has the whole picture's layout, with ligne bytes per row.
void ImageCompacte::copierTuile(uchar *debut, qsizetype ligne, int tuile, std::uint64_t masque) const
{
    if (masque == 0)
        return;
    const Boite b = boiteTuile(tuile, colonnes_, taille_);
    const std::uint32_t e = tuiles_[size_t(tuile)];
    const bool pleine = b.largeur == Cote;
    for (int y = 0; y < b.hauteur; ++y) {
        const unsigned bits = static_cast<unsigned>((masque >> (8 * y)) & 0xFF);
        if (bits == 0)
            continue;
        QRgb *d = reinterpret_cast<QRgb *>(debut + (b.y + y) * ligne) + b.x;
        if (e & Uni) {
            const QRgb v = palette_[e & 0xFF];
            // The whole-row fill needs a full-width tile; on a cut one it would write past the
            // picture's right edge.
            if (bits == 0xFF && pleine) {
                std::fill_n(d, Cote, v);
                continue;
            }
            for (int x = 0; x < b.largeur; ++x)
                if (bits & (1u << x))
                    d[x] = v;
            continue;
        }
        if (e & Hors) {
            for (int x = 0; x < b.largeur; ++x)
                if (bits & (1u << x))
                    d[x] = pixel(b.x + x, b.y + y);
            continue;
        }
        const std::uint8_t *s = blocs_[e].px + y * Cote;
        for (int x = 0; x < b.largeur; ++x)
            if (bits & (1u << x))
                d[x] = palette_[s[x]];
    }
}

// Sets a bit for each equal pixel, in copierTuile's bit order. Bits beyond a cut tile's edge stay
// 0, so an identical edge tile does not give all ones. The complement can serve as copierTuile's
// mask, since that method skips pixels outside the picture.
std::uint64_t ImageCompacte::memes(const QImage &image, int tuile) const
{
    const Boite b = boiteTuile(tuile, colonnes_, taille_);
    // The tile's entry read once, not at each pixel.
    const std::uint32_t e = tuiles_[size_t(tuile)];
    std::uint64_t m = 0;
    for (int y = 0; y < b.hauteur; ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(image.constScanLine(b.y + y)) + b.x;
        std::uint64_t r = 0;
        if (e & Uni) {
            const QRgb v = palette_[e & 0xFF];
            for (int x = 0; x < b.largeur; ++x)
                r |= std::uint64_t(a[x] == v) << x;
        } else if (e & Hors) {
            for (int x = 0; x < b.largeur; ++x)
                r |= std::uint64_t(a[x] == pixel(b.x + x, b.y + y)) << x;
        } else {
            const std::uint8_t *p = blocs_[e].px + y * Cote;
            for (int x = 0; x < b.largeur; ++x)
                r |= std::uint64_t(a[x] == palette_[p[x]]) << x;
        }
        m |= r << (y * Cote);
    }
    return m;
}

} // namespace vel
