#pragma once
// What the core asks of the windowing layer: modal messages, questions and
// the end of the program, and the periodic timer. The windows implement
// these with Qt; tests implement them with recording stand-ins.

#include <QString>
#include <QStringList>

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

/// Messages kept instead of shown, every question answered No: for a
/// project played or tried where nobody can answer (the command-line tools,
/// a reload checked before it is shown).
class MessagesRetenus : public ServiceMessages {
public:
    QStringList textes;
    void information(const QString &texte) override { textes << texte; }
    bool question(const QString &texte) override
    {
        textes << texte;
        return false;
    }
    void terminer() override {}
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
