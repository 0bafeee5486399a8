#include "simulation/cadence.h"

namespace vel {

namespace {
/// The share of the interval that "Max" fills with ticks: the rest is left
/// for painting and for the user's clicks.
constexpr double PartMax = 0.7;
/// "Max" never plays more than this in one interval, whatever the clock says.
constexpr int TicsMaxParIntervalle = 100000;
} // namespace

Cadence::Cadence(Horloge horloge) : horloge_(std::move(horloge))
{
    if (!horloge_)
        horloge_ = [] { return std::chrono::steady_clock::now().time_since_epoch(); };
}

void Cadence::fixerFacteur(int facteur)
{
    facteur_ = (facteur == 1 || facteur == 2 || facteur == 5 || facteur == 10 || facteur == Max) ? facteur : 1;
}

int Cadence::jouerIntervalle(int intervalleMs, const std::function<void()> &tic,
                             const std::function<bool()> &enCourse)
{
    if (pause_)
        return 0;
    int joues = 0;
    if (facteur_ != Max) {
        while (joues < facteur_) {
            tic();
            ++joues;
            if (!enCourse())
                break;
        }
        return joues;
    }
    // At least one tick, then more while the next one, taking as long as
    // the average so far, still ends inside the budget.
    const auto budget = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double, std::milli>(intervalleMs * PartMax));
    const auto debut = horloge_();
    while (joues < TicsMaxParIntervalle) {
        tic();
        ++joues;
        if (!enCourse())
            break;
        const auto ecoule = horloge_() - debut;
        if (ecoule + ecoule / joues > budget)
            break;
    }
    return joues;
}

} // namespace vel
