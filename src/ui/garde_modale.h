#pragma once
// A modal window of ours is one handler running: nothing else may run
// until it closes. While a guard lives, the run's timers are held; when the
// last guard goes they go on from the same simulated time, without playing
// the ticks the modal window stood for.

#include <functional>

namespace vel {

class GardeModale {
public:
    GardeModale();
    ~GardeModale();
    GardeModale(const GardeModale &) = delete;
    GardeModale &operator=(const GardeModale &) = delete;

    /// True while a guard lives, or while the toolkit shows a modal window
    /// (one opened without a guard still holds the ticks).
    static bool modaleOuverte();
    /// True while a guard lives.
    static bool gardee();

    /// `rappel(true)` when the first guard opens, `rappel(false)` when the
    /// last one closes. Returns a number for oublier().
    static int ecouter(std::function<void(bool)> rappel);
    static void oublier(int numero);
};

} // namespace vel
