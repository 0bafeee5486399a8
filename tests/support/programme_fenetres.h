#pragma once
// The real program's windows over a temporary program directory, with
// recorded messages: the fixture of the window tests.

#include "panel/controle_course_window.h"
#include "panel/foption_window.h"
#include "panel/sim1_window.h"
#include "support/stand_ins.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

namespace vel::test {

/// Plays ticks of the run under way until simulated time `jusqua` or the
/// timer's stop, as the window's timer would.
inline void jouer(Simulateur &s, qint32 jusqua)
{
    while (s.course().Temps_Ecoule < jusqua && s.Timer().intervalle() != 0)
        s.Timer_Timer();
}

/// The user's settings of a window test in a folder of its own, never the
/// real user's even when run by hand: `preparer` once, `vider` before each
/// test.
class ReglagesDeTest {
public:
    bool preparer()
    {
        if (!dossier_.isValid())
            return false;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dossier_.path());
        return true;
    }
    static void vider() { ControleCourse::reglagesUtilisateur().clear(); }

private:
    QTemporaryDir dossier_;
};

struct ProgrammeFenetres {
    QTemporaryDir dossier;
    MessagesEnregistres messages;
    std::unique_ptr<Sim1> fenetre;

    explicit ProgrammeFenetres(SystemeFichiers &systeme = systemeFichiersReel())
    {
        fenetre = std::make_unique<Sim1>(dossier.path(), messages, systeme);
    }
    Simulateur &sim() { return fenetre->sim(); }
    FOption &panneau() { return fenetre->panneau(); }
    QString configuration(const QString &nom = QString()) const
    {
        return QDir::toNativeSeparators(dossier.path() + "/Configuration/" + nom);
    }
    /// Writes a file of the Configuration directory.
    bool ecrire(const QString &nom, const QStringList &lignes)
    {
        QDir().mkpath(configuration());
        return ecrireLignes(configuration(nom), lignes);
    }
    QByteArray octets(const QString &nom) const { return octetsFichier(configuration(nom)); }
};

} // namespace vel::test
