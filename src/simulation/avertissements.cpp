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

BoiteContour boiteDe(const SegmentContour &s)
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

QString texteTemps(qint32 temps, QChar separateur) { return texteSecondes(temps, separateur) + QStringLiteral(" s : "); }

} // namespace

QString texteSecondes(qint32 temps, QChar separateur)
{
    const qint32 centiemes = temps % 100;
    return QString::number(temps / 100) + separateur + (centiemes < 10 ? QStringLiteral("0") : QString())
        + QString::number(centiemes);
}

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
    ContourTourne tourne;
    placerContour(robots, i, x, y, cap, tourne, contour);
}

void placerContour(const DonneesRobots &robots, int i, float x, float y, float cap, ContourTourne &tourne,
                   ContourRobot &contour)
{
    contour.effacer();
    const int n = i >= 1 && i < IndicesRobots ? std::min<int>(robots.nb_points_robot[i], PointsMax) : 0;
    if (n >= 2)
        tourne.tourner(robots, i, radians(cap), n);
    for (int k = 1; k + 1 <= n; k += 2) {
        const PointContour p = tourne.point(k, x, y), q = tourne.point(k + 1, x, y);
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
    const BoiteContour commune{std::max(a.xmin, b.xmin), std::min(a.xmax, b.xmax), std::max(a.ymin, b.ymin),
                        std::min(a.ymax, b.ymax)};
    thread_local std::vector<BoiteContour> boitesB;
    thread_local std::vector<const SegmentContour *> segmentsB;
    boitesB.clear();
    segmentsB.clear();
    for (const SegmentContour &t : b.segments) {
        const BoiteContour bt = boiteDe(t);
        if (bt.rencontre(commune)) {
            boitesB.push_back(bt);
            segmentsB.push_back(&t);
        }
    }
    for (const SegmentContour &s : a.segments) {
        const BoiteContour bs = boiteDe(s);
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
    return examinerAvec(
        temps, nbRobots, actions, codes, tous, [&](int i) { return horsTable(contours[i], largeur, longueur); },
        [&](int i, int j) { return contoursSeTouchent(contours[i], contours[j]); });
}

template <typename Sortie, typename Touche>
int Avertissements::examinerAvec(qint32 temps, int nbRobots, const ParRobot<Entier> &actions,
                                 const ParRobot<CodeAction> &codes, const std::array<bool, IndicesRobots> &bouge,
                                 Sortie sortie, Touche contact)
{
    const size_t avant = liste_.size();
    const int n = std::clamp(nbRobots, 0, RobotsMax);
    for (int i = 1; i < IndicesRobots; ++i) {
        // A robot taken off the table by a smaller robot count ends its episodes.
        const bool sort = i <= n && sortie(i);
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
            const bool touche = j <= n && contact(i, j);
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

void Avertissements::approcher(const DonneesRobots &robots, int i, float x, float y, float cap)
{
    Approche &p = approches_[i];
    if (p.distance.empty() && robots.nb_points_robot[i] >= 2) {
        const int n = std::min<int>(robots.nb_points_robot[i], PointsMax) / 2 * 2;
        p.dmax = p.amax = 0;
        for (int k = 1; k <= n; ++k) {
            p.distance.push_back(robots.dist_point[i][k]);
            p.cosinus.push_back(std::cos(static_cast<double>(robots.angle_point[i][k])));
            p.sinus.push_back(std::sin(static_cast<double>(robots.angle_point[i][k])));
            p.dmax = std::max(p.dmax, std::fabs(p.distance.back()));
            p.amax = std::max(p.amax, std::fabs(double(robots.angle_point[i][k])));
        }
    }
    ContourRobot &c = p.contour;
    const size_t segments = p.distance.size() / 2;
    // Every slot is written below: no clearing first.
    c.cercles.clear();
    c.segments.resize(segments);
    p.boites.resize(segments);
    double xmin = INFINITY, ymin = INFINITY, xmax = -INFINITY, ymax = -INFINITY;
    const double a = radians(cap);
    const double ca = std::cos(a), sa = std::sin(a);
    const double dmax = p.dmax, amax = p.amax;
    bool fini = std::isfinite(x) && std::isfinite(y) && std::isfinite(a);
    SegmentContour *segment = c.segments.data();
    BoiteContour *boite = p.boites.data();
    const double *distance = p.distance.data(), *cosinus = p.cosinus.data(), *sinus = p.sinus.data();
    // A coordinate that is not a number, or infinite, makes the sum so,
    // where min and max could pass over it.
    double somme = 0;
    for (size_t k = 0, m = 0; m < segments; k += 2, ++m) {
        const double x1 = x + distance[k] * (ca * cosinus[k] - sa * sinus[k]);
        const double y1 = y + distance[k] * (sa * cosinus[k] + ca * sinus[k]);
        const double x2 = x + distance[k + 1] * (ca * cosinus[k + 1] - sa * sinus[k + 1]);
        const double y2 = y + distance[k + 1] * (sa * cosinus[k + 1] + ca * sinus[k + 1]);
        segment[m] = {x1, y1, x2, y2};
        somme += x1 + y1 + x2 + y2;
        const BoiteContour r{std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
        boite[m] = r;
        xmin = std::min(xmin, r.xmin);
        xmax = std::max(xmax, r.xmax);
        ymin = std::min(ymin, r.ymin);
        ymax = std::max(ymax, r.ymax);
    }
    c.xmin = xmin;
    c.xmax = xmax;
    c.ymin = ymin;
    c.ymax = ymax;
    fini = fini && std::isfinite(somme);
    // The drawing's point differs from this one by the rounding of the
    // heading plus the point's angle to a float (times the distance), and
    // of the point to a float; twice that, and a little for the doubles.
    constexpr double Ulp = 1.0 / (1 << 23);
    const double xy = std::max(std::fabs(double(x)), std::fabs(double(y)));
    p.marge = 2 * (dmax * Ulp * (std::fabs(a) + amax + 1) + Ulp * (xy + dmax)) + 1e-9 * (1 + dmax + xy);
    p.sure = fini && dmax < 1e6 && xy < 1e6 && std::fabs(a) < 1e6;
    p.places.assign(c.segments.size(), 0);
    p.exacts.resize(c.segments.size());
    p.complet = false;
}

const SegmentContour &Avertissements::segmentExact(int i, size_t m)
{
    Approche &p = approches_[i];
    if (!p.places[m]) {
        const Pose &o = poses_[i];
        const float a = radians(o.a);
        const int k = 2 * int(m) + 1;
        const PointContour u = pointContour(*robots_, i, k, o.x, o.y, a);
        const PointContour v = pointContour(*robots_, i, k + 1, o.x, o.y, a);
        p.exacts[m] = {u.x, u.y, v.x, v.y};
        p.places[m] = 1;
    }
    return p.exacts[m];
}

const ContourRobot &Avertissements::contourExact(int i)
{
    Approche &p = approches_[i];
    if (!p.complet) {
        const Pose &o = poses_[i];
        placerContour(*robots_, i, o.x, o.y, o.a, tournes_[i], contours_[i]);
        p.complet = true;
    }
    return contours_[i];
}

bool Avertissements::sort(int i, double largeur, double longueur)
{
    const Approche &p = approches_[i];
    if (!p.sure)
        return horsTable(contourExact(i), largeur, longueur);
    const ContourRobot &c = p.contour;
    if (c.vide())
        return false;
    constexpr double Marge = 0.01;   // horsTable's
    const double e = p.marge;
    // Each bound: out for sure, in for sure, or too near to tell.
    const double ecarts[4] = {-Marge - c.xmin, -Marge - c.ymin, c.xmax - largeur - Marge, c.ymax - longueur - Marge};
    bool douteux = false;
    for (double d : ecarts) {
        if (d > e)
            return true;
        douteux = douteux || d >= -e;
    }
    return douteux && horsTable(contourExact(i), largeur, longueur);
}

bool Avertissements::segmentsSeCoupentSurs(int i, size_t m, int j, size_t k)
{
    // What the drawing's segments give (their boxes meet, then they cross),
    // from the rough ones when the bounds leave no doubt.
    const Approche &p = approches_[i], &q = approches_[j];
    const double e = p.marge + q.marge;
    const BoiteContour &u = p.boites[m], &v = q.boites[k];
    const double ecarts[4] = {v.xmin - u.xmax, u.xmin - v.xmax, v.ymin - u.ymax, u.ymin - v.ymax};
    bool boitesSures = true;
    for (double d : ecarts) {
        if (d > e)
            return false;
        boitesSures = boitesSures && d < -e;
    }
    auto exact = [&] {
        const SegmentContour &s = segmentExact(i, m), &t = segmentExact(j, k);
        return boiteDe(s).rencontre(boiteDe(t)) && segmentsSeCoupent(s, t);
    };
    if (!boitesSures)
        return exact();
    const SegmentContour &s = p.contour.segments[m], &t = q.contour.segments[k];
    const Point p1{s.x1, s.y1}, q1{s.x2, s.y2}, p2{t.x1, t.y1}, q2{t.x2, t.y2};
    // The sign of each turn, when moving its three points by up to their
    // bounds cannot change it: a point moved by e at most moves the turn
    // by 2e times the sides' coordinates, plus 8e squared.
    int o[4];
    const Point triplets[4][3] = {{p1, q1, p2}, {p1, q1, q2}, {p2, q2, p1}, {p2, q2, q1}};
    for (int n = 0; n < 4; ++n) {
        const Point a = triplets[n][0], b = triplets[n][1], c = triplets[n][2];
        const double ax = b.x - a.x, ay = b.y - a.y, bx = c.x - a.x, by = c.y - a.y;
        const double t1 = ax * by, t2 = ay * bx;
        const double doute = 2 * (2 * e * (std::fabs(ax) + std::fabs(ay) + std::fabs(bx) + std::fabs(by)) + 8 * e * e)
            + 1e-12 * (std::fabs(t1) + std::fabs(t2)) + 1e-300;
        const double c0 = t1 - t2;
        if (std::fabs(c0) <= doute)
            return exact();
        o[n] = c0 > 0 ? 1 : -1;
    }
    return o[0] != o[1] && o[2] != o[3];
}

bool Avertissements::touche(int i, int j)
{
    const Approche &p = approches_[i], &q = approches_[j];
    if (!p.sure || !q.sure)
        return contoursSeTouchent(contourExact(i), contourExact(j));
    const ContourRobot &a = p.contour, &b = q.contour;
    if (a.vide() || b.vide())
        return false;
    // Where the drawing's outlines can share a point: within both boxes
    // widened by the bounds.
    const double ea = p.marge, eb = q.marge;
    const BoiteContour commune{std::max(a.xmin - ea, b.xmin - eb), std::min(a.xmax + ea, b.xmax + eb),
                        std::max(a.ymin - ea, b.ymin - eb), std::min(a.ymax + ea, b.ymax + eb)};
    if (commune.xmin > commune.xmax || commune.ymin > commune.ymax)
        return false;
    // A crossing lies on a segment of each whose rough box, widened, meets
    // that part: only those are worked out and tried.
    // Robots touching stay so for a while, mostly by the same segments:
    // those of the last crossing found are tried first.
    auto &dernier = derniersCroisements_[i][j];
    if (dernier.first < p.boites.size() && dernier.second < q.boites.size()
        && segmentsSeCoupentSurs(i, dernier.first, j, dernier.second))
        return true;
    thread_local std::vector<size_t> sb;
    auto retenu = [&commune](const Approche &c, size_t m) {
        const double e = c.marge;
        return c.boites[m].rencontre({commune.xmin - e, commune.xmax + e, commune.ymin - e, commune.ymax + e});
    };
    sb.clear();
    for (size_t k = 0; k < q.boites.size(); ++k)
        if (retenu(q, k))
            sb.push_back(k);
    for (size_t m = 0; m < p.boites.size(); ++m)
        if (retenu(p, m))
            for (size_t k : sb)
                if (segmentsSeCoupentSurs(i, m, j, k)) {
                    dernier = {m, k};
                    return true;
                }
    // No crossing: one inside the other, impossible when each sticks out of
    // the other's box on some side (a point outside the box is outside the
    // hull), with room for the roundings of the hull's test.
    auto peutEtreDedans = [](const ContourRobot &u, double eu, const ContourRobot &v, double ev) {
        const double g = 1e-6 * (1 + std::max({std::fabs(u.xmin), std::fabs(u.xmax), std::fabs(u.ymin),
                                               std::fabs(u.ymax), std::fabs(v.xmin), std::fabs(v.xmax),
                                               std::fabs(v.ymin), std::fabs(v.ymax)}));
        const double e = eu + ev + g;
        return !(u.xmin + e < v.xmin || u.xmax - e > v.xmax || u.ymin + e < v.ymin || u.ymax - e > v.ymax);
    };
    if (!peutEtreDedans(a, ea, b, eb) && !peutEtreDedans(b, eb, a, ea))
        return false;
    return contoursSeTouchent(contourExact(i), contourExact(j));
}

int Avertissements::examiner(qint32 temps, int nbRobots, double largeur, double longueur,
                             const DonneesRobots &robots, const EtatRobots &etat, const ListesActions &listes)
{
    robots_ = &robots;
    const int n = std::clamp(nbRobots, 0, RobotsMax);
    std::array<bool, IndicesRobots> bouge{};
    for (int i = 1; i < IndicesRobots; ++i) {
        Pose &p = poses_[i];
        if (i > n) {
            p.valide = false;
            bouge[i] = true;
            continue;
        }
        const float x = etat.X_Robot[i], y = etat.Y_Robot[i], a = etat.A_Robot[i];
        bouge[i] = !(p.valide && p.x == x && p.y == y && p.a == a);
        if (bouge[i]) {
            if (!p.valide) {
                approches_[i].distance.clear();
                approches_[i].cosinus.clear();
                approches_[i].sinus.clear();
            }
            p = Pose{true, x, y, a};
            approcher(robots, i, x, y, a);
        }
        // The move shown is the one the robot is making or has just ended:
        // its number, and its code as the list gives it.
        const Entier k = etat.Num_Action[i];
        actions_[i] = k;
        codes_[i] = k >= 1 && k <= ActionsMax && k <= listes.nb_actions[i] ? listes.action_code[i][k]
                                                                            : etat.Act_Encours[i];
    }
    return examinerAvec(
        temps, n, actions_, codes_, bouge, [&](int i) { return sort(i, largeur, longueur); },
        [&](int i, int j) { return touche(i, j); });
}

} // namespace vel
