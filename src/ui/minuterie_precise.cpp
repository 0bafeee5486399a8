#include "ui/minuterie_precise.h"

namespace vel {

MinuteriePrecise::MinuteriePrecise(std::function<void()> tic, QObject *parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [tic = std::move(tic)] { tic(); });
}

void MinuteriePrecise::fixerIntervalle(int ms)
{
    intervalle_ = ms < 0 ? 0 : ms;
    if (intervalle_ == 0)
        timer_.stop();
    else
        timer_.start(intervalle_);
}

} // namespace vel
