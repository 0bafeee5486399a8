#include "files/fichier_texte.h"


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

} // namespace

QString depuisWindows1252(const QByteArray &octets)
{
    QString r;
    r.resize(octets.size());
    for (qsizetype i = 0; i < octets.size(); ++i) {
        auto b = static_cast<unsigned char>(octets[i]);
        char16_t u = b;
        if (b >= 0x80 && b <= 0x9F && k80a9F[b - 0x80] != 0)
            u = k80a9F[b - 0x80];
        r[i] = QChar(u);
    }
    return r;
}

QByteArray versWindows1252(const QString &texte)
{
    QByteArray r;
    r.resize(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        char16_t u = texte[i].unicode();
        char b = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b = static_cast<char>(u);
        } else {
            for (int k = 0; k < 32; ++k) {
                if (k80a9F[k] == u) {
                    b = static_cast<char>(0x80 + k);
                    break;
                }
            }
            if (u >= 0x80 && u <= 0x9F)
                b = static_cast<char>(u);
        }
        r[i] = b;
    }
    return r;
}

} // namespace vel
