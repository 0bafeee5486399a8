#pragma once
// The periodic timer of a run, on a precise Qt timer. An interval of 0
// means stopped: a Qt timer started with 0 would fire as fast as it can.
// It is held while a modal window is open (GardeModale): no tick runs
// then, and the ticks start again one interval after it closes.

#include "ui/services.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace vel {

class MinuteriePrecise : public QObject, public MinuteriePeriodique {
    Q_OBJECT
public:
    explicit MinuteriePrecise(std::function<void()> tic, QObject *parent = nullptr);
    ~MinuteriePrecise() override;
    void fixerIntervalle(int ms) override;
    int intervalle() const override { return intervalle_; }
    /// True while the timer's ticks wait for a modal window to close.
    bool tenue() const { return tenue_; }

private:
    void tenir(bool tenue);

    QTimer timer_;
    int intervalle_ = 0;
    bool tenue_ = false;
    int ecoute_ = 0;
};

} // namespace vel
