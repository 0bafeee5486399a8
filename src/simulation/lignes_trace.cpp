#include "simulation/lignes_trace.h"

#include "files/systeme_fichiers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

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

/// The row as the toolkit writes it, for what the fast path leaves: a
/// number that is not one or beyond any table, or a code outside printable
/// ASCII.
QString ligneToolkit(qint32 temps, int i, const EtatRobots &etat)
{
    return QString::number(temps) + u',' + QString::number(i) + u',' + nombre(etat.X_Robot[i]) + u','
        + nombre(etat.Y_Robot[i]) + u',' + nombre(etat.A_Robot[i]) + u',' + QString::number(etat.Num_Action[i])
        + u',' + champTexte(etat.Act_Encours[i].sansEspaces());
}

std::array<quint32, 3> bitsPose(int i, const EtatRobots &etat)
{
    return {std::bit_cast<quint32>(etat.X_Robot[i]), std::bit_cast<quint32>(etat.Y_Robot[i]),
            std::bit_cast<quint32>(etat.A_Robot[i])};
}

} // namespace

LignesTrace::LignesTrace() : octets_(QByteArrayLiteral("temps,robot,x,y,cap,action,code\r\n")) {}

void LignesTrace::reserver(qsizetype pas, int nbRobots)
{
    // The rows of the default match are about 40 bytes.
    octets_.reserve(octets_.size() + pas * std::clamp(nbRobots, 0, RobotsMax) * 48);
}

bool LignesTrace::faire(Queue &q, int i, const EtatRobots &etat)
{
    q.pose = bitsPose(i, etat);
    q.action = etat.Num_Action[i];
    q.code = etat.Act_Encours[i];
    q.valide = false;
    // The fields written straight into one buffer: a QString a field cost
    // most of a traced match. The margin past fin keeps room for the
    // characters written after a number.
    char *p = q.texte, *const fin = q.texte + QueueMax - 2 * CodeAction::Longueur - 4;
    auto entier = [&](long long v) {
        p = std::to_chars(p, fin, v).ptr;
        *p++ = ',';
    };
    bool exact = true;
    auto decimal = [&](float v) {
        // A float times 1000 is exact in a double, and so is adding a half
        // below 2^52: the integer part is the rounding of the three-decimal
        // form, halves away from zero.
        const double mille = std::fabs(static_cast<double>(v) * 1000.0);
        if (!(mille < 1e15)) {
            exact = false;
            return;
        }
        const auto m = static_cast<long long>(mille + 0.5);
        // As the toolkit: "-0.000" for a negative that rounds to zero,
        // "0.000" for a negative zero.
        if (v < 0)
            *p++ = '-';
        p = std::to_chars(p, fin, m / 1000).ptr;
        const int reste = static_cast<int>(m % 1000);
        p[0] = '.';
        p[1] = static_cast<char>('0' + reste / 100);
        p[2] = static_cast<char>('0' + reste / 10 % 10);
        p[3] = static_cast<char>('0' + reste % 10);
        p[4] = ',';
        p += 5;
    };
    entier(i);
    decimal(etat.X_Robot[i]);
    decimal(etat.Y_Robot[i]);
    decimal(etat.A_Robot[i]);
    entier(etat.Num_Action[i]);
    if (!exact)
        return false;

    if (!q.codeValide || q.codeEcrit != q.code) {
        // The code without its spaces, quoted when it holds a comma or a
        // quote; printable ASCII only, where trimming is dropping spaces
        // and the file's encoding is the character itself.
        q.codeEcrit = q.code;
        const std::u16string_view code = q.code.vue();
        size_t debut = code.find_first_not_of(u' '), finCode = code.find_last_not_of(u' ');
        if (debut == std::u16string_view::npos)
            debut = finCode = 0;
        else
            ++finCode;
        bool guillemets = false;
        q.codeValide = true;
        for (size_t k = debut; k < finCode; ++k) {
            const char16_t c = code[k];
            q.codeValide = q.codeValide && c >= 0x20 && c < 0x7f;
            guillemets |= c == u',' || c == u'"';
        }
        char *c = q.texteCode;
        if (guillemets)
            *c++ = '"';
        for (size_t k = debut; k < finCode; ++k) {
            *c++ = static_cast<char>(code[k]);
            if (code[k] == u'"')
                *c++ = '"';
        }
        if (guillemets)
            *c++ = '"';
        q.tailleCode = static_cast<int>(c - q.texteCode);
    }
    if (!q.codeValide)
        return false;
    std::memcpy(p, q.texteCode, static_cast<size_t>(q.tailleCode));
    p += q.tailleCode;
    *p++ = '\r';
    *p++ = '\n';
    q.taille = static_cast<int>(p - q.texte);
    q.valide = true;
    return true;
}

void LignesTrace::ajouter(qint32 temps, int nbRobots, const EtatRobots &etat)
{
    // The tick's rows go to the file's bytes at once.
    char tampon[RobotsMax * (12 + QueueMax)];
    char *p = tampon;
    char tempsTexte[16];
    char *const finTemps = std::to_chars(tempsTexte, tempsTexte + sizeof tempsTexte - 1, temps).ptr;
    *finTemps = ',';
    const auto tailleTemps = static_cast<size_t>(finTemps + 1 - tempsTexte);
    const int n = std::clamp(nbRobots, 0, RobotsMax);
    for (int i = 1; i <= n; ++i) {
        Queue &q = queues_[static_cast<size_t>(i)];
        const bool meme = q.valide && q.pose == bitsPose(i, etat) && q.action == etat.Num_Action[i]
            && q.code == etat.Act_Encours[i];
        if (!meme && !faire(q, i, etat)) {
            octets_.append(tampon, p - tampon);
            p = tampon;
            octets_ += octetsLignes({ligneToolkit(temps, i, etat)});
            continue;
        }
        std::memcpy(p, tempsTexte, tailleTemps);
        std::memcpy(p + tailleTemps, q.texte, static_cast<size_t>(q.taille));
        p += tailleTemps + static_cast<size_t>(q.taille);
    }
    octets_.append(tampon, p - tampon);
}

bool LignesTrace::ecrire(SystemeFichiers &systeme, const QString &chemin) const
{
    auto ecriture = systeme.ouvrirEcriture(chemin);
    return ecriture && ecriture->ecrire(octets_) && ecriture->vider() && ecriture->remplacer();
}

} // namespace vel
