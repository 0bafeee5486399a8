#pragma once
// The periodic timer of a run, on a precise Qt timer. An interval of 0
// means stopped: a Qt timer started with 0 would fire as fast as it can.

#include "ui/services.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace vel {

class MinuteriePrecise : public QObject, public MinuteriePeriodique {
    Q_OBJECT
public:
    explicit MinuteriePrecise(std::function<void()> tic, QObject *parent = nullptr);
    void fixerIntervalle(int ms) override;
    int intervalle() const override { return intervalle_; }

private:
    QTimer timer_;
    int intervalle_ = 0;
};

} // namespace vel
