#include "simulation/lignes_trace.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vel {

namespace {

QString nombre(float v)
{
    // Three decimals: a thousandth of a centimetre is below anything the
    // table shows, and the columns stay short.
    return QString::number(static_cast<double>(v), 'f', 3);
}

/// A field quoted when it holds a comma or a quote.
QString champTexte(QString texte)
{
    if (!texte.contains(u',') && !texte.contains(u'"'))
        return texte;
    texte.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + texte + u'"';
}

} // namespace

QString enteteTrace() { return QStringLiteral("temps,robot,x,y,cap,action,code"); }

void ajouterLignesTrace(QStringList &lignes, qint32 temps, int nbRobots, const EtatRobots &etat)
{
    const int n = std::clamp(nbRobots, 0, RobotsMax);
    for (int i = 1; i <= n; ++i) {
        // The numbers written straight into one buffer: a QString a field
        // cost most of a traced match.
        // Six fields of at most 20 digits, a sign, a point and a comma each:
        // the margin keeps room for the characters written after a number.
        char tampon[192];
        char *p = tampon, *const fin = tampon + sizeof tampon - 8;
        auto entier = [&](long long v) {
            p = std::to_chars(p, fin, v).ptr;
            *p++ = ',';
        };
        bool exact = true;
        auto decimal = [&](float v) {
            // A float times 1000 is exact in a double: rounding it is the
            // rounding of the three-decimal form, halves away from zero.
            const double mille = static_cast<double>(v) * 1000.0;
            const long long m = std::fabs(mille) < 1e15 ? std::llround(std::fabs(mille)) : 0;
            // A negative number that rounds to zero is left to the toolkit.
            if (m == 0 && (std::signbit(v) || !(std::fabs(mille) < 1e15))) {
                exact = false;
                return;
            }
            if (std::signbit(v))
                *p++ = '-';
            p = std::to_chars(p, fin, m / 1000).ptr;
            *p++ = '.';
            const int reste = static_cast<int>(m % 1000);
            *p++ = static_cast<char>('0' + reste / 100);
            *p++ = static_cast<char>('0' + reste / 10 % 10);
            *p++ = static_cast<char>('0' + reste % 10);
            *p++ = ',';
        };
        entier(temps);
        entier(i);
        decimal(etat.X_Robot[i]);
        decimal(etat.Y_Robot[i]);
        decimal(etat.A_Robot[i]);
        entier(etat.Num_Action[i]);
        const QString code = champTexte(etat.Act_Encours[i].sansEspaces());
        if (exact) {
            QString ligne = QString::fromLatin1(tampon, p - tampon);
            lignes << (ligne += code);
            continue;
        }
        // Not a number, beyond any table, or a negative zero: as the
        // toolkit writes them.
        lignes << QString::number(temps) + u',' + QString::number(i) + u',' + nombre(etat.X_Robot[i]) + u','
                + nombre(etat.Y_Robot[i]) + u',' + nombre(etat.A_Robot[i]) + u','
                + QString::number(etat.Num_Action[i]) + u',' + code;
    }
}

} // namespace vel
