#pragma once
// What the core asks of the windowing layer: modal messages, questions and
// the end of the program, and the periodic timer. The windows implement
// these with Qt; tests implement them with recording stand-ins.

#include <QString>

namespace vel {

/// Title carried by every message box of the program.
inline const QString TitreApplication = QStringLiteral("Velmora");

class ServiceMessages {
public:
    virtual ~ServiceMessages() = default;
    /// Modal message with an OK button.
    virtual void information(const QString &texte) = 0;
    /// Modal question with Yes and No buttons; true for Yes.
    virtual bool question(const QString &texte) = 0;
    /// Ends the program; the caller returns at once and nothing more runs.
    virtual void terminer() = 0;
};

class MinuteriePeriodique {
public:
    virtual ~MinuteriePeriodique() = default;
    /// Interval in milliseconds; 0 stops the timer.
    virtual void fixerIntervalle(int ms) = 0;
    virtual int intervalle() const = 0;
};

/// A timer that only holds its interval: whoever owns it plays the ticks
/// (the command-line tools, without an event loop to wait on).
class MinuterieManuelle : public MinuteriePeriodique {
public:
    void fixerIntervalle(int ms) override { valeur_ = ms; }
    int intervalle() const override { return valeur_; }

private:
    int valeur_ = 0;
};

} // namespace vel
