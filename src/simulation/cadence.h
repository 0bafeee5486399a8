#pragma once
// The speed of a run as the user chooses it: at xk each timer interval
// plays k ticks one after the other, at "Max" as many as fit in the
// interval, and a paused run plays none. Each tick is the ordinary tick
// handler, so simulated time and every robot's state after any tick are
// those of x1 at the same simulated time; only the display sees fewer of
// them.

#include <chrono>
#include <functional>

namespace vel {

class Cadence {
public:
    /// The factor of "Max".
    static constexpr int Max = 0;
    using Horloge = std::function<std::chrono::nanoseconds()>;

    /// The clock measures the time the ticks take ("Max"); a steady clock
    /// when none is given.
    explicit Cadence(Horloge horloge = {});

    /// 1, 2, 5, 10 or Max; any other value counts as 1.
    void fixerFacteur(int facteur);
    int facteur() const { return facteur_; }

    void fixerPause(bool pause) { pause_ = pause; }
    bool enPause() const { return pause_; }

    /// Plays the ticks of one timer interval of intervalleMs milliseconds;
    /// stops as soon as enCourse() is false after a tick (the run ended, or
    /// the remote control's move did). Returns the ticks played.
    int jouerIntervalle(int intervalleMs, const std::function<void()> &tic, const std::function<bool()> &enCourse);

private:
    Horloge horloge_;
    int facteur_ = 1;
    bool pause_ = false;
};

} // namespace vel
