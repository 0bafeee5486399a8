/*
 * Lets a tool's argument loop offer a word to lireOptionMatch, which declines it with i unmoved or
 * stores its value, numbers passing through entierBorne. After erreur the code carries on as if
 * the value were good, so the handler must exit or throw.
 */
#include "options_match.h"

#include <cstdlib>
#include <string>

namespace vel {

std::optional<long> entierBorne(const char *texte, long min, long max)
{
    char *fin = nullptr;
    const long v = std::strtol(texte, &fin, 10);
    // No digits leaves fin at the start; "5x" leaves it on the x. An overflow comes back as the
    // limit of long, outside the bounds used here.
    if (fin == texte || *fin != '\0' || v < min || v > max)
        return std::nullopt;
    return v;
}

bool lireOptionMatch(int argc, char **argv, int &i, OptionsMatch &o,
                     const std::function<void(const QString &)> &erreur)
{
    const std::string a = argv[i];
    if (a != "--project-dir" && a != "--project" && a != "--robots" && a != "--coeff")
        return false;
    if (i + 1 >= argc)
        erreur(QStringLiteral("valeur manquante après %1").arg(QString::fromStdString(a)));
    const char *v = argv[++i];
    if (a == "--project-dir") {
        o.dossier = QString::fromLocal8Bit(v);
    } else if (a == "--project") {
        o.projet = QString::fromLocal8Bit(v);
    } else if (a == "--robots") {
        const auto n = entierBorne(v, 1, 9);
        if (!n)
            erreur(QStringLiteral("--robots attend un nombre de 1 à 9"));
        o.robots = static_cast<int>(*n);
    } else {
        const auto n = entierBorne(v, 1, 5);
        // 3 passes the bounds but is refused here.
        if (!n || (*n != 1 && *n != 5))
            erreur(QStringLiteral("--coeff attend 1 ou 5"));
        o.coeff = static_cast<int>(*n);
    }
    return true;
}

} // namespace vel
