#pragma once
// Qt Widgets implementation of the core's message service: modal message
// boxes titled with the application's name, and the end of the program.

#include "ui/services.h"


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

} // namespace vel
