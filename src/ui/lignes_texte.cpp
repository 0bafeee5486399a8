#include "ui/lignes_texte.h"

namespace vel {

int lignesAuPlus(QStringView texte, const AvancesLatin &a, double place)
{
    const auto tient = [&](double somme) { return somme * 1.1 + 2 * a.plusLarge <= place; };
    // Greedy, as the wrap itself: a word goes on the line when the line
    // with it still fits. Widths only larger than the real ones can only
    // end each line earlier, so the count is never below the real one
    // (the real wrap may also break elsewhere than at spaces: more places
    // to break make fewer lines, not more).
    int lignes = 1;
    double ligne = 0;       // the line so far, spaces after it included
    double mot = 0;         // the word under way
    bool motSurLigne = false;   // something already on the line
    const auto finirMot = [&]() -> bool {
        if ((motSurLigne || ligne > 0) && !tient(ligne + mot)) {
            ++lignes;
            ligne = 0;
        }
        if (!tient(mot))
            return false;
        ligne += mot;
        mot = 0;
        motSurLigne = true;
        return true;
    };
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (u >= a.avance.size() || u == u'\n' || u == u'\r')
            return 0;
        if (u == u' ') {
            if (mot > 0 && !finirMot())
                return 0;
            ligne += a.avance[u];
        } else {
            mot += a.avance[u];
        }
    }
    if (mot > 0 && !finirMot())
        return 0;
    return lignes;
}

} // namespace vel
