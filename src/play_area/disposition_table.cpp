/*
 * Works out how many twips a table unit takes on the screen, then derives the sizes of the table
 * and window and the logo's place from that scale. calculerDisposition does the arithmetic on
 * measures handed to it; the two functions after it build such measures without a real window.
 */
#include "play_area/disposition_table.h"

#include <algorithm>
#include <cmath>

namespace vel {

namespace {

constexpr long long Max16 = 32767;

long long proche(double v)
{
    // Converting an infinite or not-a-number value to an integer is undefined, so such a measure
    // counts as 0.
    if (!std::isfinite(v))
        return 0;
    return static_cast<long long>(arrondiPair(v));
}

} // namespace

ResultatDisposition calculerDisposition(const MesuresFenetre &m, Entier largeur, Entier longueur)
{
    // An empty extent cannot come out of the table loader (its fallback is
    // 200 x 320); guard the divisions all the same.
    const long long l = std::max<long long>(largeur, 1);
    const long long h = std::max<long long>(longueur, 1);

    const long long bordW = proche(m.largeurFenetre - m.largeurInterieure);
    const long long bordH = proche(m.hauteurFenetre - m.hauteurInterieure);
    const long long hMess = proche(m.hauteurMess);
    const long long hInfo = proche(m.hauteurInfo);

    // On a 1920 x 1080 screen with the measures of mesuresSansFenetre, the room is 28800 - 120 =
    // 28680 wide and 16200 - 405 - 510 - 450 = 14835 high. A 200 x 320 table then gets min(143,
    // 46) = 46.
    const long long dispoW = proche(m.largeurEcran - static_cast<double>(bordW));
    const long long dispoH = proche(m.hauteurEcran - static_cast<double>(bordH) - 2.0 * static_cast<double>(hMess) - 450.0);

    long long echelle = std::min(proche(static_cast<double>(dispoW) / static_cast<double>(l)),
                                 proche(static_cast<double>(dispoH) / static_cast<double>(h)));

    // The largest scale whose table and window sizes still fit 16 bits.
    long long plusGrande = std::min(Max16 / l, Max16 / h);
    // These divisions round down, so that multiplying back cannot pass the limit.
    plusGrande = std::min(plusGrande, (Max16 - bordW) / l);
    plusGrande = std::min(plusGrande, (Max16 - bordH - hMess - hInfo) / h);
    echelle = std::min(echelle, plusGrande);
    // The floor of 1 comes after the upper limit, since the limit itself can be 0 or negative with
    // a large frame. It also keeps the logo divisions below from dividing by 0.
    echelle = std::max<long long>(echelle, 1);

    ResultatDisposition r;
    r.echelle = static_cast<Entier>(std::min(echelle, Max16));
    Disposition &d = r.disposition;
    const long long largeurT = l * r.echelle;
    const long long hauteurT = h * r.echelle;
    d.largeurTable = static_cast<int>(largeurT);
    d.hauteurTable = static_cast<int>(hauteurT);
    d.hauteurMess = static_cast<int>(hMess);
    d.hauteurInfo = static_cast<int>(hInfo);
    d.largeurFenetre = static_cast<int>(bordW + largeurT);
    d.hauteurFenetre = static_cast<int>(bordH + hauteurT + hMess + hInfo);

    // The logo's size in table units: the table's width in twips spans the
    // table and its two margins of 5 units.
    const double logoW = m.largeurLogo * static_cast<double>(l + 10) / static_cast<double>(largeurT);
    const double logoH = m.hauteurLogo * static_cast<double>(h + 10) / static_cast<double>(hauteurT);
    d.xLogo = (static_cast<double>(l) - logoW) / 2.0;
    // Half the logo is added here but subtracted for x: the corner sits at the logo's lowest x and
    // highest y, which centres it on the table.
    d.yLogo = (static_cast<double>(h) + logoH) / 2.0;
    return r;
}

MesuresFenetre mesuresSurEcran(QSize ecran, double largeurInterieure, double hauteurInterieure, double dpi)
{
    MesuresFenetre m;
    m.largeurInterieure = largeurInterieure;
    m.hauteurInterieure = hauteurInterieure;
    // The outer size is built from the inner one, so calculerDisposition finds 120 and 405 again
    // by subtraction.
    m.largeurFenetre = m.largeurInterieure + 120;
    m.hauteurFenetre = m.hauteurInterieure + 405;
    m.hauteurMess = 255;
    m.hauteurInfo = 255;
    m.largeurEcran = ecran.width() * 15.0;
    m.hauteurEcran = ecran.height() * 15.0;
    m.largeurLogo = 960;
    m.hauteurLogo = 960;
    // Carried along as given; the twips above stay at 15 a pixel whatever its value.
    m.dpi = dpi;
    return m;
}

// The inner height includes the two labels of 255 twips, not just the table.
MesuresFenetre mesuresSansFenetre() { return mesuresSurEcran(QSize(1920, 1080), 6400, 10240 + 2 * 255); }

} // namespace vel
