#pragma once
// The periodic timer of a run, on a precise Qt timer. An interval of 0
// means stopped: a Qt timer started with 0 would fire as fast as it can.
// It is held while a modal window is open (GardeModale): no tick runs
// then, and the ticks start again one interval after it closes.
//
// Ticks may come faster than a screen shows frames: the timer then wakes
// once for as many intervals as a frame lasts and plays their ticks back
// to back. The ticks keep their count and their pace over each frame,
// with half the wake-ups, and the later ones find the caches warm.

#include "ui/services.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace vel {

class MinuteriePrecise : public QObject, public MinuteriePeriodique {
    Q_OBJECT
public:
    /// The nanoseconds of a frame, asked at each start; none or 0: a
    /// wake-up for every tick.
    using PeriodeReveil = std::function<qint64()>;

    explicit MinuteriePrecise(std::function<void()> tic, QObject *parent = nullptr);
    MinuteriePrecise(std::function<void()> tic, PeriodeReveil periode, QObject *parent = nullptr);
    ~MinuteriePrecise() override;
    void fixerIntervalle(int ms) override;
    int intervalle() const override { return intervalle_; }
    /// True while the timer's ticks wait for a modal window to close.
    bool tenue() const { return tenue_; }
    /// During a tick, the ticks still to come in the same wake-up.
    int ticsAVenir() const { return aVenir_; }
    /// The ticks played by a wake-up at the current interval.
    int ticsParReveil() const { return ticsParReveil_; }

private:
    void tenir(bool tenue);
    void relancer();
    void reveil();

    std::function<void()> tic_;
    PeriodeReveil periode_;
    QTimer timer_;
    int intervalle_ = 0;
    int ticsParReveil_ = 1;
    int aVenir_ = 0;
    bool premier_ = false;
    // Changes at every stop or start: the ticks left of a wake-up are
    // dropped when one of its ticks stopped or restarted the timer.
    unsigned generation_ = 0;
    bool tenue_ = false;
    int ecoute_ = 0;
};

} // namespace vel
