#pragma once
// Warnings of a run: a robot whose drawn outline leaves the table's extent,
// and two robots whose drawn outlines overlap. Each episode is reported
// once, when it begins, not at every tick it lasts. The geometry is that of
// the outlines as the robot drawing places them (segments, and circles for
// outlines that have them), so a warning matches what the user sees.

#include "model/code_action.h"
#include "model/num16.h"
#include "model/robots.h"
#include "model/texte.h"
#include "play_area/dessin_robot.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace vel {

struct SegmentContour {
    double x1, y1, x2, y2;
};

/// A box, limits included.
struct BoiteContour {
    double xmin, xmax, ymin, ymax;
    bool rencontre(const BoiteContour &o) const
    {
        return !(xmax < o.xmin || o.xmax < xmin || ymax < o.ymin || o.ymax < ymin);
    }
};

struct CercleContour {
    double x, y, r;
};

/// A robot's outline on the table, in table units.
struct ContourRobot {
    std::vector<SegmentContour> segments;
    std::vector<CercleContour> cercles;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;   // bounding box, once calculerBoite ran

    bool vide() const { return segments.empty() && cercles.empty(); }
    void effacer()
    {
        segments.clear();
        cercles.clear();
    }
    void calculerBoite();
};

/// Places the outline of robot i at the pose (x, y, cap in degrees) from
/// the points the robot drawing draws. A segment with a point that is not a
/// finite number is left out, and so is an odd last point.
void placerContour(const DonneesRobots &robots, int i, float x, float y, float cap, ContourRobot &contour);
/// The same, turning the outline with `tourne` (no sine or cosine when it
/// holds that heading already).
void placerContour(const DonneesRobots &robots, int i, float x, float y, float cap, ContourTourne &tourne,
                   ContourRobot &contour);

/// True when some part of the outline lies outside 0..largeur x 0..longueur
/// (a line lying on the border is still on the table).
bool horsTable(const ContourRobot &c, double largeur, double longueur);

/// True when the two outlines share a point, or one lies inside the other.
bool contoursSeTouchent(const ContourRobot &a, const ContourRobot &b);

/// Hundredths of a second as seconds with two decimals: "74,30".
QString texteSecondes(qint32 temps, QChar separateur = separateurDecimal());

struct Avertissement {
    enum class Genre { Sortie, Contact };
    Genre genre = Genre::Sortie;
    qint32 temps = 0;    // simulated time, hundredths of a second
    int robot = 0;       // the robot leaving, or the lower of the two
    int autre = 0;       // the other robot of a contact
    Entier action = 0;   // move number of the robot leaving
    QString code;        // its code, spaces removed

    /// "12,34 s : robot 2 sort de la table (action 5 AVANCE)" or
    /// "41,00 s : robots 1 et 3 se touchent", with the user's decimal
    /// separator unless another is given.
    QString texte(QChar separateur = separateurDecimal()) const;
};

/// Keeps which episodes are under way and reports the ones that begin.
class Avertissements {
public:
    /// Forgets every episode and warning (a new run).
    void reinitialiser();

    /// Looks at robots 1 to nbRobots on their outlines; adds a warning for
    /// every episode that begins. `actions` and `codes` give each robot's
    /// move for the texts. Returns how many warnings were added.
    int examiner(qint32 temps, int nbRobots, double largeur, double longueur,
                 const std::array<ContourRobot, IndicesRobots> &contours, const ParRobot<Entier> &actions,
                 const ParRobot<CodeAction> &codes);

    /// The same over the simulator's state: outlines at the current poses,
    /// and the move number and code of each robot's list.
    int examiner(qint32 temps, int nbRobots, double largeur, double longueur, const DonneesRobots &robots,
                 const EtatRobots &etat, const ListesActions &listes);

    const std::vector<Avertissement> &liste() const { return liste_; }
    int nombre() const { return static_cast<int>(liste_.size()); }

private:
    std::vector<Avertissement> liste_;
    std::array<bool, IndicesRobots> dehors_{};
    std::array<std::array<bool, IndicesRobots>, IndicesRobots> contact_{};
    std::array<ContourRobot, IndicesRobots> contours_;
    // The pose each outline was placed at: a robot standing still keeps its
    // outline, and a pair of robots standing still keeps its contact.
    struct Pose {
        bool valide = false;
        float x = 0, y = 0, a = 0;
    };
    std::array<Pose, IndicesRobots> poses_{};
    std::array<ContourTourne, IndicesRobots> tournes_;

    // Each outline is first placed roughly, from the sines and cosines of
    // its points taken once a run, with a bound on how far the drawing's
    // points lie from it. The drawing's points are worked out only where
    // the rough outline cannot decide: near the border, and the segments
    // near another outline.
    struct Approche {
        bool sure = false;   // finite and small enough for the bound to hold
        double marge = 0;
        ContourRobot contour;
        std::vector<double> distance, cosinus, sinus;   // taken once a run
        double dmax = 0, amax = 0;   // the largest distance and angle
        std::vector<BoiteContour> boites;   // of the rough segments
        std::vector<std::uint8_t> places;   // per segment: its drawing's points worked out
        std::vector<SegmentContour> exacts;
        bool complet = false;   // contours_ holds the drawing's outline
    };
    std::array<Approche, IndicesRobots> approches_;
    std::array<std::array<std::pair<size_t, size_t>, IndicesRobots>, IndicesRobots> derniersCroisements_{};
    const DonneesRobots *robots_ = nullptr;

    void approcher(const DonneesRobots &robots, int i, float x, float y, float a);
    const ContourRobot &contourExact(int i);
    const SegmentContour &segmentExact(int i, size_t m);
    bool sort(int i, double largeur, double longueur);
    bool touche(int i, int j);
    bool segmentsSeCoupentSurs(int i, size_t m, int j, size_t k);

    template <typename Sortie, typename Touche>
    int examinerAvec(qint32 temps, int nbRobots, const ParRobot<Entier> &actions, const ParRobot<CodeAction> &codes,
                     const std::array<bool, IndicesRobots> &bouge, Sortie sortie, Touche contact);
    ParRobot<Entier> actions_{};
    ParRobot<CodeAction> codes_{};
};

} // namespace vel
