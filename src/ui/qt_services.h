#pragma once
// Qt Widgets implementation of the core's message service: modal message
// boxes titled with the application's name, and the end of the program;
// and the one way our windows open a modal dialog. Every modal window goes
// through here, so that each holds the run's timer while it is open.

#include "ui/services.h"

class QDialog;
class QWidget;

namespace vel {

/// Beyond this many characters a message is shortened in its middle: no
/// path or reason comes near it, only a name of megabytes would.
inline constexpr qsizetype LongueurMessageMax = 1 << 20;

/// The text a message box shows: the whole text, but for one longer than
/// LongueurMessageMax, which keeps its two ends around "…".
QString texteDeMessage(const QString &texte);

class QtServiceMessages : public ServiceMessages {
public:
    void information(const QString &texte) override;
    bool question(const QString &texte) override;
    void terminer() override;
    bool termine() const { return termine_; }

private:
    bool termine_ = false;
};

/// Runs a modal dialog, the run's timer held while it is open.
int executerModal(QDialog &dialogue);

/// The save dialog of a file, beside `parent`, the run's timer held while
/// it is open; empty when cancelled. With `suffixe`, a name typed without
/// it gets it before the dialog checks for a file to replace.
QString nomFichierEnregistrement(QWidget *parent, const QString &titre, const QString &dossier,
                                 const QString &filtre, const QString &suffixe = {});

} // namespace vel
