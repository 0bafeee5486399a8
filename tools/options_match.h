#pragma once
// The command-line options that velmora-bench and velmora-match share:
// the program directory, the project, the number of robots and the tick
// length. Each tool reports a bad value its own way.

#include <QString>
#include <functional>
#include <optional>

namespace vel {

struct OptionsMatch {
    QString dossier;   // empty: the default project in a temporary directory
    std::optional<QString> projet;
    std::optional<int> robots;
    std::optional<int> coeff;
};

/// A whole number written in full, from min to max; nothing otherwise.
std::optional<long> entierBorne(const char *texte, long min, long max);

/// When argv[i] is one of the shared options, reads it and its value
/// (leaving i on the value) and returns true. A missing or bad value is
/// handed to `erreur`, which does not return.
bool lireOptionMatch(int argc, char **argv, int &i, OptionsMatch &o,
                     const std::function<void(const QString &)> &erreur);

} // namespace vel
