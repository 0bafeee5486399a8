#include "simulation/avertissements.h"

#include "model/texte.h"
#include "play_area/dessin_robot.h"

#include <algorithm>
#include <cmath>

namespace vel {

namespace {

struct Point {
    double x, y;
};

double croix(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

int signe(double v) { return (v > 0) - (v < 0); }

/// q on segment pr, knowing the three are aligned.
bool surSegment(Point p, Point q, Point r)
{
    return q.x <= std::max(p.x, r.x) && q.x >= std::min(p.x, r.x) && q.y <= std::max(p.y, r.y)
        && q.y >= std::min(p.y, r.y);
}

struct Boite {
    double xmin, xmax, ymin, ymax;
    bool rencontre(const Boite &o) const { return !(xmax < o.xmin || o.xmax < xmin || ymax < o.ymin || o.ymax < ymin); }
};

Boite boiteDe(const SegmentContour &s)
{
    return {std::min(s.x1, s.x2), std::max(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.y1, s.y2)};
}

/// Segments that cross or touch, end to end or lying along each other.
bool segmentsSeCoupent(const SegmentContour &s, const SegmentContour &t)
{
    const Point p1{s.x1, s.y1}, q1{s.x2, s.y2}, p2{t.x1, t.y1}, q2{t.x2, t.y2};
    const int o1 = signe(croix(p1, q1, p2));
    const int o2 = signe(croix(p1, q1, q2));
    const int o3 = signe(croix(p2, q2, p1));
    const int o4 = signe(croix(p2, q2, q1));
    if (o1 != o2 && o3 != o4)
        return true;
    return (o1 == 0 && surSegment(p1, p2, q1)) || (o2 == 0 && surSegment(p1, q2, q1))
        || (o3 == 0 && surSegment(p2, p1, q2)) || (o4 == 0 && surSegment(p2, q1, q2));
}

double distanceAuSegment(Point c, const SegmentContour &s)
{
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((c.x - s.x1) * dx + (c.y - s.y1) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(c.x - (s.x1 + t * dx), c.y - (s.y1 + t * dy));
}

/// The circle line meets the segment: the segment comes within the radius
/// of the centre without lying wholly inside the circle.
bool segmentCoupeCercle(const SegmentContour &s, const CercleContour &c)
{
    const Point centre{c.x, c.y};
    const double loin = std::max(std::hypot(s.x1 - c.x, s.y1 - c.y), std::hypot(s.x2 - c.x, s.y2 - c.y));
    return distanceAuSegment(centre, s) <= c.r && loin >= c.r;
}

bool cerclesSeCoupent(const CercleContour &a, const CercleContour &b)
{
    const double d = std::hypot(a.x - b.x, a.y - b.y);
    return d <= a.r + b.r && d >= std::fabs(a.r - b.r);
}

/// Points that stand for the outline: segment ends, and eight points around
/// each circle.
void pointsDuContour(const ContourRobot &c, std::vector<Point> &points)
{
    points.clear();
    for (const SegmentContour &s : c.segments) {
        points.push_back({s.x1, s.y1});
        points.push_back({s.x2, s.y2});
    }
    for (const CercleContour &k : c.cercles)
        for (int n = 0; n < 8; ++n) {
            const double a = n * (M_PI / 4);
            points.push_back({k.x + k.r * std::cos(a), k.y + k.r * std::sin(a)});
        }
}

/// Convex hull, counter-clockwise (monotone chain).
std::vector<Point> enveloppe(std::vector<Point> p)
{
    std::sort(p.begin(), p.end(), [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3)
        return p;
    std::vector<Point> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && croix(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && croix(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

bool dansEnveloppe(const std::vector<Point> &h, Point q)
{
    if (h.size() < 3)
        return false;
    for (size_t i = 0; i < h.size(); ++i)
        if (croix(h[i], h[(i + 1) % h.size()], q) < 0)
            return false;
    return true;
}

/// Every point of a lies within the convex hull of b: a robot standing
/// wholly inside another one's body, where no lines meet.
bool dedans(const ContourRobot &a, const ContourRobot &b)
{
    std::vector<Point> pa, pb;
    pointsDuContour(a, pa);
    pointsDuContour(b, pb);
    const std::vector<Point> h = enveloppe(std::move(pb));
    return !pa.empty() && std::all_of(pa.begin(), pa.end(), [&](Point q) { return dansEnveloppe(h, q); });
}

QString texteTemps(qint32 temps, QChar separateur)
{
    const qint32 centiemes = temps % 100;
    return QString::number(temps / 100) + separateur + (centiemes < 10 ? QStringLiteral("0") : QString())
        + QString::number(centiemes) + QStringLiteral(" s : ");
}

} // namespace

void ContourRobot::calculerBoite()
{
    xmin = ymin = INFINITY;
    xmax = ymax = -INFINITY;
    for (const SegmentContour &s : segments) {
        xmin = std::min({xmin, s.x1, s.x2});
        xmax = std::max({xmax, s.x1, s.x2});
        ymin = std::min({ymin, s.y1, s.y2});
        ymax = std::max({ymax, s.y1, s.y2});
    }
    for (const CercleContour &c : cercles) {
        xmin = std::min(xmin, c.x - c.r);
        xmax = std::max(xmax, c.x + c.r);
        ymin = std::min(ymin, c.y - c.r);
        ymax = std::max(ymax, c.y + c.r);
    }
}

void placerContour(const DonneesRobots &robots, int i, float x, float y, float cap, ContourRobot &contour)
{
    contour.effacer();
    const int n = i >= 1 && i < IndicesRobots ? std::min<int>(robots.nb_points_robot[i], PointsMax) : 0;
    const float a = radians(cap);
    for (int k = 1; k + 1 <= n; k += 2) {
        const PointContour p = pointContour(robots, i, k, x, y, a), q = pointContour(robots, i, k + 1, x, y, a);
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(q.x) && std::isfinite(q.y))
            contour.segments.push_back({p.x, p.y, q.x, q.y});
    }
    contour.calculerBoite();
}

bool horsTable(const ContourRobot &c, double largeur, double longueur)
{
    // A robot driven exactly onto the border stays on the table whatever
    // the last digits of its floats say.
    constexpr double Marge = 0.01;
    return !c.vide()
        && (c.xmin < -Marge || c.ymin < -Marge || c.xmax > largeur + Marge || c.ymax > longueur + Marge);
}

bool contoursSeTouchent(const ContourRobot &a, const ContourRobot &b)
{
    if (a.vide() || b.vide() || a.xmax < b.xmin || b.xmax < a.xmin || a.ymax < b.ymin || b.ymax < a.ymin)
        return false;
    // Only segments meeting the part common to both boxes can touch the
    // other outline; each pair then only when their own boxes meet.
    const Boite commune{std::max(a.xmin, b.xmin), std::min(a.xmax, b.xmax), std::max(a.ymin, b.ymin),
                        std::min(a.ymax, b.ymax)};
    thread_local std::vector<Boite> boitesB;
    thread_local std::vector<const SegmentContour *> segmentsB;
    boitesB.clear();
    segmentsB.clear();
    for (const SegmentContour &t : b.segments) {
        const Boite bt = boiteDe(t);
        if (bt.rencontre(commune)) {
            boitesB.push_back(bt);
            segmentsB.push_back(&t);
        }
    }
    for (const SegmentContour &s : a.segments) {
        const Boite bs = boiteDe(s);
        if (!bs.rencontre(commune))
            continue;
        for (size_t k = 0; k < segmentsB.size(); ++k)
            if (bs.rencontre(boitesB[k]) && segmentsSeCoupent(s, *segmentsB[k]))
                return true;
        for (const CercleContour &k : b.cercles)
            if (segmentCoupeCercle(s, k))
                return true;
    }
    for (const CercleContour &k : a.cercles) {
        for (const SegmentContour &t : b.segments)
            if (segmentCoupeCercle(t, k))
                return true;
        for (const CercleContour &l : b.cercles)
            if (cerclesSeCoupent(k, l))
                return true;
    }
    return dedans(a, b) || dedans(b, a);
}

QString Avertissement::texte(QChar separateur) const
{
    if (genre == Genre::Contact)
        return texteTemps(temps, separateur) + QStringLiteral("robots ") + QString::number(robot) + QStringLiteral(" et ")
            + QString::number(autre) + QStringLiteral(" se touchent");
    QString t = texteTemps(temps, separateur) + QStringLiteral("robot ") + QString::number(robot)
        + QStringLiteral(" sort de la table (action ") + QString::number(action);
    if (!code.isEmpty())
        t += u' ' + code;
    return t + u')';
}

void Avertissements::reinitialiser()
{
    liste_.clear();
    poses_.fill(Pose{});
    dehors_.fill(false);
    for (auto &rangee : contact_)
        rangee.fill(false);
}

int Avertissements::examiner(qint32 temps, int nbRobots, double largeur, double longueur,
                             const std::array<ContourRobot, IndicesRobots> &contours,
                             const ParRobot<Entier> &actions, const ParRobot<CodeAction> &codes)
{
    std::array<bool, IndicesRobots> tous;
    tous.fill(true);
    return examinerContours(temps, nbRobots, largeur, longueur, contours, actions, codes, tous);
}

int Avertissements::examinerContours(qint32 temps, int nbRobots, double largeur, double longueur,
                                     const std::array<ContourRobot, IndicesRobots> &contours,
                                     const ParRobot<Entier> &actions, const ParRobot<CodeAction> &codes,
                                     const std::array<bool, IndicesRobots> &bouge)
{
    const size_t avant = liste_.size();
    const int n = std::clamp(nbRobots, 0, RobotsMax);
    for (int i = 1; i < IndicesRobots; ++i) {
        // A robot taken off the table by a smaller robot count ends its episodes.
        const bool sort = i <= n && horsTable(contours[i], largeur, longueur);
        if (sort && !dehors_[i]) {
            Avertissement a;
            a.genre = Avertissement::Genre::Sortie;
            a.temps = temps;
            a.robot = i;
            a.action = actions[i];
            a.code = codes[i].sansEspaces();
            liste_.push_back(std::move(a));
        }
        dehors_[i] = sort;
    }
    for (int i = 1; i < IndicesRobots; ++i)
        for (int j = i + 1; j < IndicesRobots; ++j) {
            if (j <= n && !bouge[i] && !bouge[j])
                continue;
            const bool touche = j <= n && contoursSeTouchent(contours[i], contours[j]);
            if (touche && !contact_[i][j]) {
                Avertissement a;
                a.genre = Avertissement::Genre::Contact;
                a.temps = temps;
                a.robot = i;
                a.autre = j;
                liste_.push_back(std::move(a));
            }
            contact_[i][j] = touche;
        }
    return static_cast<int>(liste_.size() - avant);
}

int Avertissements::examiner(qint32 temps, int nbRobots, double largeur, double longueur,
                             const DonneesRobots &robots, const EtatRobots &etat, const ListesActions &listes)
{
    const int n = std::clamp(nbRobots, 0, RobotsMax);
    std::array<bool, IndicesRobots> bouge{};
    for (int i = 1; i < IndicesRobots; ++i) {
        Pose &p = poses_[i];
        if (i > n) {
            contours_[i].effacer();
            p.valide = false;
            bouge[i] = true;
            continue;
        }
        const float x = etat.X_Robot[i], y = etat.Y_Robot[i], a = etat.A_Robot[i];
        bouge[i] = !(p.valide && p.x == x && p.y == y && p.a == a);
        if (bouge[i]) {
            placerContour(robots, i, x, y, a, contours_[i]);
            p = Pose{true, x, y, a};
        }
        // The move shown is the one the robot is making or has just ended:
        // its number, and its code as the list gives it.
        const Entier k = etat.Num_Action[i];
        actions_[i] = k;
        codes_[i] = k >= 1 && k <= ActionsMax && k <= listes.nb_actions[i] ? listes.action_code[i][k]
                                                                            : etat.Act_Encours[i];
    }
    return examinerContours(temps, nbRobots, largeur, longueur, contours_, actions_, codes_, bouge);
}

} // namespace vel
