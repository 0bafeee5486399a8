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

// The timer never runs: nothing plays its ticks.
using MinuterieArretee = MinuterieManuelle;

} // namespace vel::fuzz
