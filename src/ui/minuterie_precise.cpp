#include "ui/minuterie_precise.h"

#include "ui/garde_modale.h"

namespace vel {

MinuteriePrecise::MinuteriePrecise(std::function<void()> tic, QObject *parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [tic = std::move(tic)] {
        // A modal window opened without a guard (or a timeout already
        // queued when one opened) still runs no tick.
        if (!GardeModale::modaleOuverte())
            tic();
    });
    ecoute_ = GardeModale::ecouter([this](bool tenue) { tenir(tenue); });
    tenue_ = GardeModale::gardee();
}

MinuteriePrecise::~MinuteriePrecise() { GardeModale::oublier(ecoute_); }

void MinuteriePrecise::fixerIntervalle(int ms)
{
    intervalle_ = ms < 0 ? 0 : ms;
    if (intervalle_ == 0 || tenue_)
        timer_.stop();
    else
        timer_.start(intervalle_);
}

void MinuteriePrecise::tenir(bool tenue)
{
    tenue_ = tenue;
    if (tenue_ || intervalle_ == 0)
        timer_.stop();
    else
        timer_.start(intervalle_);
}

} // namespace vel
