#pragma once
// Qt implementations of the core's services: modal message boxes titled
// with the application's name, the end of the program, and a precise
// periodic timer for which an interval of 0 means stopped.

#include "ui/services.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace vel {

class QtServiceMessages : public ServiceMessages {
public:
    void information(const QString &texte) override;
    bool question(const QString &texte) override;
    void terminer() override;
    bool termine() const { return termine_; }

private:
    bool termine_ = false;
};

class QtMinuterie : public QObject, public MinuteriePeriodique {
    Q_OBJECT
public:
    explicit QtMinuterie(std::function<void()> tic, QObject *parent = nullptr);
    void fixerIntervalle(int ms) override;
    int intervalle() const override { return intervalle_; }

private:
    QTimer timer_;
    int intervalle_ = 0;
};

} // namespace vel
