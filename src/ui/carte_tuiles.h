#pragma once
// Which parts of an image have been drawn on since it was last brought
// back to a known picture: a bit per tile of 8 x 8 pixels with the list of
// marked tiles, and single pixels (thin lines) listed one by one, so that
// walking them costs what was drawn.

#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

namespace vel {

/// Where an image changed since the display last showed it, in cells of
/// 32 x 32 pixels, so that a repaint covers only those.
class ZoneAffichage {
public:
    static constexpr int Cote = 32;

    /// Cells for an image of that size, every one to show.
    void redimensionner(QSize pixels);
    /// Marks the cells that the box of pixels (clipped to the image) meets.
    void marquer(const QRect &boite);
    void marquerTout() { marquer(QRect(QPoint(0, 0), taille_)); }
    /// Marks the cell of a pixel inside the image.
    void marquerPixel(int x, int y)
    {
        const int c = (y / Cote) * colonnes_ + x / Cote;
        std::uint8_t &m = marques_[static_cast<size_t>(c)];
        if (!m) {
            m = 1;
            liste_.push_back(c);
        }
    }
    bool vide() const { return liste_.empty(); }
    /// The cells marked, as boxes of pixels (runs of cells along a row),
    /// clipped to the image, by rows from the top and from the left in a
    /// row; the zone is then empty.
    std::vector<QRect> prendre();

private:
    int colonnes_ = 0, rangees_ = 0;
    QSize taille_;
    std::vector<std::uint8_t> marques_;
    std::vector<int> liste_;
};

class CarteTuiles {
public:
    static constexpr int Cote = 8;

    /// Tiles for an image of that size, every one marked.
    void redimensionner(QSize pixels);
    int colonnes() const { return colonnes_; }
    int rangees() const { return rangees_; }
    /// The pixels of a tile, clipped to the image.
    QRect pixels(int tuile) const;

    /// Marks every tile that the box of pixels (clipped to the image) meets.
    void marquer(const QRect &boite);
    void marquerTout();
    /// Marks the tile of a pixel inside the image.
    void marquerPixel(int x, int y)
    {
        const int t = (y / Cote) * colonnes_ + x / Cote;
        std::uint8_t &m = marques_[static_cast<size_t>(t)];
        if (!m) {
            m = 1;
            liste_.push_back(t);
        }
    }
    bool marquee(int tuile) const { return marques_[static_cast<size_t>(tuile)] != 0; }
    const std::vector<int> &marquees() const { return liste_; }
    /// A single pixel inside the image; past a bound, its tile instead.
    void noterPixel(int x, int y)
    {
        if (pixels_.size() < PixelsMax && taille_.width() <= 0xFFFF && taille_.height() <= 0xFFFF)
            pixels_.push_back(static_cast<std::uint32_t>(y) << 16 | static_cast<std::uint32_t>(x));
        else
            marquerPixel(x, y);
    }
    /// Room for the next n single pixels, as noterPixel would take them:
    /// how many of them it notes (the first ones), their slots at `places`
    /// to fill with y << 16 | x; the others go to their tiles.
    size_t reserverPixels(size_t n, std::uint32_t *&places)
    {
        const size_t libres = taille_.width() <= 0xFFFF && taille_.height() <= 0xFFFF && pixels_.size() < PixelsMax
            ? PixelsMax - pixels_.size()
            : 0;
        const size_t pris = n < libres ? n : libres;
        pixels_.resize(pixels_.size() + pris);
        places = pixels_.data() + (pixels_.size() - pris);
        return pris;
    }
    /// The pixels noted, as y << 16 | x (an image side fits 16 bits).
    const std::vector<std::uint32_t> &pixelsNotes() const { return pixels_; }
    /// Every tile and pixel marked since the last vider(): the owner wrote
    /// them back. Those also go to the display's zone.
    void vider();

    /// The display's zone, fed with what the tiles note (see montrer) and
    /// with what their owner writes back (vider, ecrit).
    void brancher(ZoneAffichage *zone) { zone_ = zone; }
    /// Tells the zone what was drawn since it was last told.
    void montrer();
    /// A pixel written by the owner outside the tiles it marked.
    void ecrit(int x, int y)
    {
        if (zone_)
            zone_->marquerPixel(x, y);
    }

private:
    void verserDans(ZoneAffichage &zone, size_t tuiles, size_t pixels) const;

    int colonnes_ = 0, rangees_ = 0;
    QSize taille_;
    std::vector<std::uint8_t> marques_;
    std::vector<int> liste_;
    static constexpr size_t PixelsMax = 1 << 16;
    std::vector<std::uint32_t> pixels_;
    ZoneAffichage *zone_ = nullptr;
    // How much of the lists the zone has been told of.
    size_t tuilesMontrees_ = 0, pixelsMontres_ = 0;
};

} // namespace vel
