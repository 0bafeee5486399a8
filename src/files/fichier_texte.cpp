#include "files/fichier_texte.h"

#include <QStringEncoder>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vel {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 marks the five unassigned bytes,
// which read as the control character of the same code, as Latin-1 does.
constexpr char16_t k80a9F[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// Every byte's character: one look-up per byte, on the path of every line read.
struct TableOctets {
    char16_t u[256];
    constexpr TableOctets() : u{}
    {
        for (int b = 0; b < 256; ++b)
            u[b] = static_cast<char16_t>(b);
        for (int k = 0; k < 32; ++k)
            if (k80a9F[k] != 0)
                u[0x80 + k] = k80a9F[k];
    }
};
constexpr TableOctets kOctets;

// The byte of a character beyond Latin-1: one of the 0x80-0x9F range, or "?".
char octetDe(char16_t u)
{
    for (int k = 0; k < 32; ++k)
        if (k80a9F[k] == u)
            return static_cast<char>(0x80 + k);
    return '?';
}

/// Whether one of the bytes is of 0x80 to 0x9F, the only ones that are not
/// their own character; tested eight at a time (a zero byte of x is one in
/// that range).
bool horsLatin1(const char *octets, qsizetype n)
{
    constexpr std::uint64_t E0 = 0xE0E0E0E0E0E0E0E0ull, M80 = 0x8080808080808080ull, U01 = 0x0101010101010101ull;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, octets + i, 8);
        const std::uint64_t x = (w & E0) ^ M80;
        if ((x - U01) & ~x & M80)
            return true;
    }
    for (; i < n; ++i)
        if ((static_cast<unsigned char>(octets[i]) & 0xE0) == 0x80)
            return true;
    return false;
}

} // namespace

QString depuisWindows1252(const QByteArray &octets)
{
    QString r;
    depuisWindows1252(octets, r);
    return r;
}

void depuisWindows1252(QByteArrayView octets, QString &texte)
{
    const qsizetype n = octets.size();
    // Latin-1 bytes only (most lines): the toolkit's conversion, into the
    // text's own room when it has enough.
    if (n > 0 && !horsLatin1(octets.data(), n)) {
        // Room for a line of common length at the first, so that the lines
        // after it fit without another allocation.
        if (texte.capacity() < n)
            texte.reserve(std::max<qsizetype>(n, 120));
        texte = QLatin1StringView(octets.data(), n);
        return;
    }
    texte.resize(n);
    const auto *source = reinterpret_cast<const unsigned char *>(octets.data());
    char16_t *cible = reinterpret_cast<char16_t *>(texte.data());
    for (qsizetype i = 0; i < n; ++i)
        cible[i] = kOctets.u[source[i]];
}

QByteArray versWindows1252(const QString &texte)
{
    // Characters up to U+00FF are their own byte (U+0080 to U+009F too, as
    // the reading of the five unassigned bytes gives them back): Qt's own
    // conversion does those, and writes "?" for any other.
    QByteArray r = texte.toLatin1();
    if (!r.contains('?'))
        return r;
    const qsizetype n = texte.size();
    const char16_t *source = reinterpret_cast<const char16_t *>(texte.constData());
    char *cible = r.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = source[i];
        cible[i] = u < 0x100 ? static_cast<char>(u) : octetDe(u);
    }
    return r;
}

char *versWindows1252(QStringView texte, char *cible)
{
    // Latin-1 alone (nearly every line): the toolkit's encoder; otherwise
    // as above, without a buffer of its own.
    if (QtPrivate::isLatin1(texte))
        return QStringEncoder(QStringConverter::Latin1).appendToBuffer(cible, texte);
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        *cible++ = u < 0x100 ? static_cast<char>(u) : octetDe(u);
    }
    return cible;
}

} // namespace vel
