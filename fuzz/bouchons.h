#pragma once
// Stand-ins for the windowing services in the fuzz targets: messages are
// only counted (questions answered No), the timer never runs.

#include "ui/services.h"

namespace vel::fuzz {

class MessagesMuets : public ServiceMessages {
public:
    int nombre = 0;
    void information(const QString &) override { ++nombre; }
    bool question(const QString &) override
    {
        ++nombre;
        return false;
    }
    void terminer() override {}
};

class MinuterieArretee : public MinuteriePeriodique {
public:
    void fixerIntervalle(int ms) override { valeur_ = ms; }
    int intervalle() const override { return valeur_; }

private:
    int valeur_ = 0;
};

} // namespace vel::fuzz
