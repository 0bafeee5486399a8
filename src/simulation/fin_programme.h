#pragma once
// What the units of a tick ask of their owner about the end of the
// program: whether it has ended, and ending it after an error no step
// handled.

#include <QString>

namespace vel {

class FinProgramme {
public:
    virtual ~FinProgramme() = default;
    /// True once the program has been ended: nothing else may run.
    virtual bool programmeTermine() const = 0;
    /// A run-time error that no called operation handled: the message is
    /// shown and the program ends.
    virtual void finFatale(const QString &message) = 0;
};

} // namespace vel
