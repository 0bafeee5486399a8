#pragma once
// What the simulator tells the additions that follow a run (warnings,
// traces, the per-tick rows of the command line): the start and the end of
// a run, the end of each interpreter pass, and each table repaint about to
// be made. Nothing follows a run unless one is plugged in.

namespace vel {

class ObservateurCourse {
public:
    virtual ~ObservateurCourse() = default;
    /// Run_Jeu begins, before anything is drawn.
    virtual void departCourse() {}
    /// A tick has moved the robots, before they are drawn.
    virtual void apresPas() {}
    /// Dessine_Table is about to repaint the redraw rectangle.
    virtual void avantTable() {}
    /// Fin_Jeu has ended the run.
    virtual void finCourse() {}
};

} // namespace vel
