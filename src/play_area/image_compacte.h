#pragma once
// A picture of few colours held in little memory: per tile of 8 x 8 pixels
// either its one colour or a block of 64 one-byte indices into a palette
// of at most 256 colours; a pixel of a colour past those is held on its
// own. Most tiles of a table are of one colour, so the picture takes a
// small part of a byte a pixel, and the few scattered pixels read at each
// tick touch few cache lines.

#include <QImage>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vel {

class ImageCompacte {
public:
    static constexpr int Cote = 8;

    /// The picture of an RGB32 image.
    void depuis(const QImage &image);
    /// No picture, its memory given back.
    void liberer();
    QSize taille() const { return taille_; }
    int colonnes() const { return colonnes_; }

    QRgb pixel(int x, int y) const
    {
        const std::uint32_t e = tuiles_[tuile(x, y)];
        if (e & Uni)
            return palette_[e & 0xFF];
        if (e & Hors)
            return pixelHors(x, y);
        return palette_[blocs_[e].px[(y % Cote) * Cote + x % Cote]];
    }
    /// A pixel inside the picture.
    void fixer(int x, int y, QRgb couleur);

    /// Writes the pixels of a tile that the mask names (bit 8 * row +
    /// column) into rows of RGB32 pixels at the picture's coordinates.
    void copierTuile(uchar *debut, qsizetype ligne, int tuile, std::uint64_t masque) const;
    /// The pixels of a tile where the image, of the picture's size, holds
    /// the same colour, as a mask.
    std::uint64_t memes(const QImage &image, int tuile) const;

private:
    static constexpr std::uint32_t Uni = 1u << 31;    // one colour, index in the low byte
    static constexpr std::uint32_t Hors = 1u << 30;   // a block with pixels past the palette
    size_t tuile(int x, int y) const { return size_t((y / Cote) * colonnes_ + x / Cote); }
    QRgb pixelHors(int x, int y) const;
    /// The index of a colour, added while the palette has room; -1 past it.
    int indice(QRgb couleur);

    QSize taille_;
    int colonnes_ = 0;
    std::vector<std::uint32_t> tuiles_;
    // A block is one cache line: a pixel read costs at most two.
    struct alignas(64) Bloc {
        std::uint8_t px[64];
    };
    std::vector<Bloc> blocs_;
    std::vector<QRgb> palette_;
    // By y * width + x.
    std::unordered_map<std::uint64_t, QRgb> hors_;
    int dernier_ = 0;   // the index last found: colours come in runs
};

} // namespace vel
