#pragma once
// The per-tick rows of a run for a spreadsheet or a plot: one row per tick
// and robot with the simulated time, the pose and the move under way, as
// comma-separated values with a point as decimal separator (whatever the
// user's locale), so that any tool reads them alike.

#include "model/robots.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>

namespace vel {

class SystemeFichiers;

/// The rows of a run as the bytes of their file (Windows-1252, CR LF after
/// each row), the header row first.
class LignesTrace {
public:
    LignesTrace();

    /// Room for the rows of this many ticks of nbRobots robots.
    void reserver(qsizetype pas, int nbRobots);
    /// Appends the rows of robots 1 to nbRobots at simulated time temps (in
    /// hundredths of a second).
    void ajouter(qint32 temps, int nbRobots, const EtatRobots &etat);

    const QByteArray &octets() const { return octets_; }
    /// Writes the rows to chemin as a whole new file; false when it could
    /// not, with the file system's reason.
    bool ecrire(SystemeFichiers &systeme, const QString &chemin) const;

private:
    /// The longest row after its time: five numbers of at most 20 digits, a
    /// sign, a point and a comma each, a code of ten characters quoted with
    /// its quotes doubled, CR LF.
    static constexpr int QueueMax = 5 * 23 + 2 * CodeAction::Longueur + 2 + 2;

    /// A robot's last row after its time, kept with what it was made of: a
    /// robot that stands still, about half of a match's rows, writes it
    /// again as it is; one that moves keeps the text of its code.
    struct Queue {
        std::array<quint32, 3> pose{};
        Entier action = 0;
        CodeAction code;
        bool valide = false;
        int taille = 0;
        char texte[QueueMax + 8];
        CodeAction codeEcrit;
        bool codeValide = false;
        int tailleCode = 0;
        char texteCode[2 * CodeAction::Longueur + 2];
    };
    /// Makes the queue of robot i; false when the toolkit has to write the row.
    static bool faire(Queue &q, int i, const EtatRobots &etat);

    QByteArray octets_;
    std::array<Queue, RobotsMax + 1> queues_{};
};

} // namespace vel
