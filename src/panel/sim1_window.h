#pragma once
// The main simulator window: the status line, the diagnostic line and the
// table with its logo and title. It owns the simulator core, runs the
// start-up and forwards the timer's ticks and the clicks to the core.

#include "files/systeme_fichiers_reel.h"
#include "simulation/ports.h"
#include "simulation/cadence.h"
#include "simulation/simulateur.h"
#include "simulation/suivi_course.h"
#include "ui/minuterie_precise.h"
#include "ui/qt_services.h"
#include "ui/lignes_texte.h"
#include "ui/qt_widgets.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

namespace vel {

class FOption;
class Telecommande;
class ControleCourse;
class Journal;

class Sim1 : public QWidget, public VueSimulateur {
    Q_OBJECT
public:
    Sim1(const QString &repertoireProgramme, ServiceMessages &messages,
         SystemeFichiers &systeme = systemeFichiersReel());
    ~Sim1() override;

    Simulateur &sim() { return *sim_; }
    FOption &panneau();
    bool panneauExiste() const { return panneau_ != nullptr; }
    Telecommande &telecommande();

    // Following a run beyond the match.
    Cadence &cadence() { return cadence_; }
    SuiviCourse &suivi() { return *suivi_; }
    Journal &journal();
    void brancherControleCourse(ControleCourse *c) { controle_ = c; }
    /// Runs f with the status lines shown once, at its end (a moment
    /// sought plays many ticks).
    template <typename F>
    void legendesUneFois(F &&f)
    {
        const RetenueLegendes retenue(*this);
        f();
    }
    /// Shows at once what the timer's ticks changed since the last frame:
    /// the table's changed parts and the status lines.
    void montrerImage();

    void Form_Load();
    void Form_Unload();

    // VueSimulateur
    void legendesChangees() override;
    void logoVisible(bool visible) override;
    MesuresFenetre mesures() const override;
    void appliquerDisposition(const Disposition &d) override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    /// Holds the labels while it lives; they then show the last texts.
    class RetenueLegendes {
    public:
        explicit RetenueLegendes(Sim1 &f);
        ~RetenueLegendes();
        RetenueLegendes(const RetenueLegendes &) = delete;
        RetenueLegendes &operator=(const RetenueLegendes &) = delete;

    private:
        Sim1 &f_;
        bool avant_;
    };
    /// Holds the table and the labels over one timer interval; at its end
    /// they are shown when a screen frame has passed since the last ones
    /// (or the run stopped), else at the next frame.
    class RetenueImage {
    public:
        explicit RetenueImage(Sim1 &f);
        ~RetenueImage();
        RetenueImage(const RetenueImage &) = delete;
        RetenueImage &operator=(const RetenueImage &) = delete;

    private:
        Sim1 &f_;
    };
    /// The screen's frame period, in nanoseconds.
    qint64 periodeImage() const;
    void Table_Click();
    void montrerPanneau();
    void logo_Click();
    bool messSurPlusieursLignes(int largeur) const;
    /// The status line's font advances, measured again when its font data
    /// changes.
    const AvancesLatin &avancesMess() const;
    /// The most lines the status line shows at its height and this width.
    int lignesTenues(int largeur) const;
    void montrerLegendes();
    void placerTitre();
    /// Waits a little for the window manager to frame the shown window, so
    /// that the layout starts from the real frame sizes.
    void attendreCadre();
    /// The table and the robots, drawn at last on a display; the window
    /// paints again from there.
    void dessinerTable();
    /// Sets the heights of the status lines and the table below them, and
    /// the window's fixed size; the status line takes a second line when it
    /// is wider than the window.
    void placerControles();
    /// Puts the panel beside the window, inside the screen.
    void placerPanneau();
    void brancherCourse();
    /// One timer interval: as many ticks as the speed says.
    void Timer_Tic();

    ServiceMessages &messages_;
    std::unique_ptr<MinuteriePrecise> minuterie_;
    std::unique_ptr<Simulateur> sim_;
    Cadence cadence_;
    std::unique_ptr<SuiviCourse> suivi_;   // after sim_: it unplugs itself first
    std::unique_ptr<Journal> journal_;
    ControleCourse *controle_ = nullptr;
    std::unique_ptr<FOption> panneau_;
    std::unique_ptr<Telecommande> telecommande_;
    Disposition disposition_;
    bool dispose_ = false;
    int hauteurMess_ = 0;   // pixels, one line or more
    bool panneauPlace_ = false;
    QPoint positionPanneau_;   // where the panel was last put
    bool legendesRetenues_ = false, legendesEnAttente_ = false;
    bool imageRetenue_ = false;
    QTimer imageSuivante_;   // the next frame, when the ticks left one waiting
    QElapsedTimer depuisImage_;
    // The Latin-1 advances of the status line's font, for the cheap wrap
    // check; measured again when the font or its metrics change.
    mutable std::optional<QFontMetrics> metriquesConnues_;
    mutable AvancesLatin avancesLatin_;
    // How many lines the status line's height holds, for that height and
    // width (-1: to be measured again).
    mutable int lignesTenues_ = -1;
    mutable int hauteurTenue_ = -1, largeurTenue_ = -1;

    // Found by these object names.
    QLabel *Mess = nullptr;
    QLabel *Info = nullptr;
    PictureBox *Table = nullptr;
    ClickableLabel *logo = nullptr;
    QLabel *LNom = nullptr;
};

} // namespace vel
