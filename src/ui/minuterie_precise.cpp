#include "ui/minuterie_precise.h"

#include "ui/garde_modale.h"

#include <algorithm>

namespace vel {

MinuteriePrecise::MinuteriePrecise(std::function<void()> tic, QObject *parent)
    : MinuteriePrecise(std::move(tic), PeriodeReveil{}, parent)
{
}

MinuteriePrecise::MinuteriePrecise(std::function<void()> tic, PeriodeReveil periode, QObject *parent)
    : QObject(parent), tic_(std::move(tic)), periode_(std::move(periode))
{
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { reveil(); });
    ecoute_ = GardeModale::ecouter([this](bool tenue) { tenir(tenue); });
    tenue_ = GardeModale::gardee();
}

MinuteriePrecise::~MinuteriePrecise() { GardeModale::oublier(ecoute_); }

void MinuteriePrecise::fixerIntervalle(int ms)
{
    intervalle_ = ms < 0 ? 0 : ms;
    relancer();
}

void MinuteriePrecise::tenir(bool tenue)
{
    tenue_ = tenue;
    relancer();
}

void MinuteriePrecise::relancer()
{
    ++generation_;
    aVenir_ = 0;
    if (tenue_ || intervalle_ == 0) {
        timer_.stop();
        return;
    }
    // As many intervals as a frame lasts, a millisecond of it spared: a
    // 60 Hz frame takes two 10 ms ticks.
    const qint64 frame = periode_ ? periode_() : 0;
    const qint64 intervalle = qint64(intervalle_) * 1'000'000;
    ticsParReveil_ = 1;
    if (frame > intervalle)
        ticsParReveil_ = static_cast<int>(std::min<qint64>((frame - 1'000'000 + intervalle - 1) / intervalle, 16));
    // The first tick still comes one interval after the start.
    premier_ = true;
    timer_.start(intervalle_);
}

void MinuteriePrecise::reveil()
{
    const unsigned generation = generation_;
    const int n = premier_ ? 1 : ticsParReveil_;
    if (premier_) {
        premier_ = false;
        if (ticsParReveil_ > 1)
            timer_.setInterval(intervalle_ * ticsParReveil_);
    }
    for (int i = 0; i < n; ++i) {
        // A modal window opened without a guard (or a timeout already
        // queued when one opened) still runs no tick.
        if (generation != generation_ || GardeModale::modaleOuverte())
            break;
        aVenir_ = n - 1 - i;
        tic_();
    }
    aVenir_ = 0;
}

} // namespace vel
