// The table kept as an image between ticks gives, at every drawing, the
// pixels and the drawing state that drawing every element again gives.

#include "play_area/dessin_table.h"
#include "simulation/suivi_course.h"
#include "simulation/traces_trajets.h"
#include "support/stand_ins.h"

#include <QRandomGenerator>
#include <QtTest>
#include <optional>
#include <cstring>

using namespace vel;
using namespace vel::test;

namespace {

/// Draws the table both ways from the surface's current picture and state:
/// every element again onto a copy, with every traced pixel over it, and
/// through the simulator. Returns false, with the first differing pixel,
/// when they differ.
/// With `echelle`, the kept image is drawn at that scale instead of the
/// simulator's, as a layout at that scale would have it.
bool dessinerDesDeuxFacons(Simulateur &s, QString &ecart, const TracesTrajets *traces = nullptr,
                           std::optional<Entier> echelle = std::nullopt)
{
    SurfaceDessin &t = s.surface();
    static SurfaceDessin reference;
    if (reference.taille() != t.taille())
        reference.redimensionner(t.taille());
    const auto c = t.echelleUtilisateur();
    reference.fixerEchelle(c[0], c[1], c[2], c[3]);
    reference.accesDirect().image = t.imageAffichee().copy();
    reference.fixerCouleurTrait(t.couleurTrait());
    reference.fixerCouleurRemplissage(t.couleurRemplissage());
    reference.fixerEpaisseur(t.epaisseur());
    reference.fixerStyleTrait(t.styleTrait());
    reference.fixerStyleRemplissage(t.styleRemplissage());

    dessinerTable(s.modele(), echelle.value_or(s.miseEnPage().echelle), s.redessin(), reference);
    if (traces) {
        QImage &image = reference.accesDirect().image;
        for (const TracesTrajets::Pixel &p : traces->pixels())
            image.setPixel(p.x, p.y, versQColor(p.couleur).rgb());
    }
    if (echelle)
        s.imageTable().dessiner(s.modele(), *echelle, s.redessin(), t);
    else
        s.Dessine_Table();

    const QImage &a = t.imageAffichee(), &b = reference.imageAffichee();
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), static_cast<size_t>(a.width()) * 4) == 0)
            continue;
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ecart = QStringLiteral("pixel (%1, %2): %3 au lieu de %4")
                            .arg(x)
                            .arg(y)
                            .arg(a.pixel(x, y), 0, 16)
                            .arg(b.pixel(x, y), 0, 16);
                return false;
            }
    }
    if (t.couleurTrait() != reference.couleurTrait() || t.couleurRemplissage() != reference.couleurRemplissage()
        || t.epaisseur() != reference.epaisseur() || t.styleTrait() != reference.styleTrait()
        || t.styleRemplissage() != reference.styleRemplissage()) {
        ecart = QStringLiteral("état de dessin différent");
        return false;
    }
    return true;
}

/// What a display shows when it repaints only the zone the surface gives
/// after each change (and all of it at a new size).
class EcranPartiel {
public:
    /// Repaints the zone; false, with the first stale pixel, when the
    /// display then differs from the image.
    bool suivre(SurfaceDessin &t, QString &ecart)
    {
        const QImage &image = t.imageAffichee();
        const std::vector<QRect> zone = t.zoneAMontrer();
        if (montre_.size() != image.size()) {
            montre_ = image.copy();
            return true;
        }
        for (const QRect &r : zone)
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::memcpy(montre_.scanLine(y) + r.left() * 4, image.constScanLine(y) + r.left() * 4,
                            static_cast<size_t>(r.width()) * 4);
        for (int y = 0; y < image.height(); ++y) {
            if (std::memcmp(montre_.constScanLine(y), image.constScanLine(y), static_cast<size_t>(image.width()) * 4) == 0)
                continue;
            for (int x = 0; x < image.width(); ++x)
                if (montre_.pixel(x, y) != image.pixel(x, y)) {
                    ecart = QStringLiteral("pixel (%1, %2) hors de la zone à montrer").arg(x).arg(y);
                    return false;
                }
        }
        return true;
    }

private:
    QImage montre_;
};

void rectangle(ModeleTable &m, char type, Entier x1, Entier y1, Entier x2, Entier y2)
{
    const int i = ++m.nb_rectangles;
    m.rect[i] = {{x1, y1, x2, y2}, QChar(type)};
}

void disque(ModeleTable &m, const char *type, Entier x, Entier y, Entier r)
{
    const int i = ++m.nb_disques;
    m.disque[i] = {x, y, r, QString::fromLatin1(type)};
}

/// Rectangles of several colours over each other, with every other kind
/// of element, on a table of largeur x longueur.
/// Changes the simulator's table model through `f`.
template <typename F>
void changerModele(Simulateur &s, F &&f)
{
    ModeleTable m = s.modele();
    f(m);
    s.poserTable(m);
}

void tableChargee(Simulateur &s, Entier largeur, Entier longueur, char premiere = 'L', const char *premier = "PB")
{
    ModeleTable m;
    m.largeur = largeur;
    m.longueur = longueur;
    const Entier l = largeur, h = longueur;
    rectangle(m, premiere, 0, 0, l / 2, h / 2);
    rectangle(m, 'O', l / 4, h / 4, l * 3 / 4, h * 3 / 4);
    rectangle(m, 'V', l / 3, 0, l / 3 + l / 20, h);
    rectangle(m, 'T', 0, h / 3, l, h / 3 + h / 30);
    rectangle(m, 'W', l * 2 / 3, h * 2 / 3, l, h);
    rectangle(m, 'U', l / 2, h / 2, l * 2 / 3, h * 5 / 6);
    m.zone[++m.nb_zones] = {{Entier(l / 10), Entier(h / 10), Entier(l / 2), Entier(h / 2)}};
    m.zone[++m.nb_zones] = ZoneTable::cercle(l / 2, h / 2, l / 5);
    m.ligne[++m.nb_lignes] = {0, h, l, 0};
    m.ellipse[++m.nb_ellipses] = {{Entier(l / 5), Entier(h / 5), Entier(l * 4 / 5), Entier(h * 3 / 5)}};
    disque(m, premier, l / 2, h / 2, l / 10);
    disque(m, "BB", l / 4, h * 3 / 4, l / 8);
    disque(m, "PN", 0, 0, l / 6);
    s.poserTable(m);
}

// The columns of the whole-match checks: the overlapping table or the
// default one, drawn persistently or to the screen.
void colonnesMatch()
{
    QTest::addColumn<bool>("chargee");
    QTest::addColumn<bool>("persistant");
}

// A 9-robot match ready to run on that table.
Simulateur &preparerMatch(Banc &banc, bool chargee, bool persistant)
{
    banc.demarrer();
    Simulateur &s = *banc.sim;
    if (chargee)
        tableChargee(s, 200, 320);
    s.Init_Table();
    s.fixerAffichageRapide(!persistant);
    s.fixerNombreRobots(9);
    return s;
}

} // namespace

class TestImageTable : public QObject {
    Q_OBJECT
private slots:
    void matchEntier_data()
    {
        colonnesMatch();
        QTest::newRow("table par défaut, dessin à l'écran") << false << false;
        QTest::newRow("éléments qui se recouvrent, dessin persistant") << true << true;
    }

    // Every tick of a 9-robot match, as the tick handler runs it.
    void matchEntier()
    {
        QFETCH(bool, chargee);
        QFETCH(bool, persistant);
        Banc banc;
        Simulateur &s = preparerMatch(banc, chargee, persistant);
        s.Dessine_Table();
        s.Dessine_Robot();
        s.Run_Jeu();
        // Checked after each tick's step, before its drawing.
        SuiviCourse suivi(s);
        QString ecart, premierEcart;
        int ticks = 0;
        suivi.surPas([&] {
            if (premierEcart.isEmpty() && !dessinerDesDeuxFacons(s, ecart))
                premierEcart = QStringLiteral("tick %1, ").arg(ticks) + ecart;
        });
        while (banc.minuterie.valeur != 0 && ticks < 20000) {
            s.Timer_Timer();
            QVERIFY2(premierEcart.isEmpty(), qPrintable(premierEcart));
            ++ticks;
        }
        QCOMPARE(ticks, 9001);
        QVERIFY(banc.messages.textes.isEmpty());
    }

    void matchAvecTraces_data()
    {
        colonnesMatch();
        QTest::newRow("table par défaut, dessin persistant") << false << true;
        QTest::newRow("éléments qui se recouvrent, dessin à l'écran") << true << false;
    }

    // The traced paths lie over every element of the table at every tick,
    // wherever the redraw rectangle is, and go with the next run.
    void matchAvecTraces()
    {
        QFETCH(bool, chargee);
        QFETCH(bool, persistant);
        Banc banc;
        Simulateur &s = preparerMatch(banc, chargee, persistant);
        SuiviCourse suivi(s);
        suivi.activerTraces(true);
        QString ecart, premierEcart;
        int course = 0, tick = 0;
        // Checked after each tick's step and traced points, before its drawing.
        suivi.surPas([&] {
            if (premierEcart.isEmpty() && !dessinerDesDeuxFacons(s, ecart, &suivi.traces()))
                premierEcart = QStringLiteral("course %1, tick %2, ").arg(course).arg(tick) + ecart;
        });
        for (course = 0; course < 2; ++course) {
            s.Dessine_Table();
            s.Dessine_Robot();
            s.Run_Jeu();
            // The second run starts on a clean table (its robots wait first).
            for (tick = 0; tick < (course == 0 ? 9001 : 100) && banc.minuterie.valeur != 0; ++tick) {
                s.Timer_Timer();
                QVERIFY2(premierEcart.isEmpty(), qPrintable(premierEcart));
            }
            QCOMPARE(suivi.traces().vide(), course == 1);
        }
        QVERIFY(banc.messages.textes.isEmpty());
    }

    void zoneAMontrerSurUnMatch_data()
    {
        QTest::addColumn<QSize>("ecran");
        QTest::addColumn<bool>("chargee");
        QTest::addColumn<bool>("persistant");
        QTest::newRow("1366 x 768, dessin à l'écran") << QSize(1366, 768) << false << false;
        QTest::newRow("1920 x 1080, éléments qui se recouvrent") << QSize(1920, 1080) << true << true;
        QTest::newRow("3840 x 2160, dessin persistant") << QSize(3840, 2160) << false << true;
    }

    // A display that repaints only the zone the surface gives after each
    // tick shows, tick after tick, the image itself: robots, traced paths
    // and everything the kept table writes back, whatever the screen.
    void zoneAMontrerSurUnMatch()
    {
        QFETCH(QSize, ecran);
        QFETCH(bool, chargee);
        QFETCH(bool, persistant);
        Banc banc;
        banc.vue.m.largeurEcran = ecran.width() * 15;
        banc.vue.m.hauteurEcran = ecran.height() * 15;
        Simulateur &s = preparerMatch(banc, chargee, persistant);
        SuiviCourse suivi(s);
        suivi.activerTraces(true);
        suivi.activerAvertissements(true);
        EcranPartiel affichage;
        QString ecart;
        s.Dessine_Table();
        s.Dessine_Robot();
        QVERIFY(affichage.suivre(s.surface(), ecart));
        s.Run_Jeu();
        int ticks = 0;
        while (banc.minuterie.valeur != 0 && ticks < 20000) {
            s.Timer_Timer();
            QVERIFY2(affichage.suivre(s.surface(), ecart), qPrintable(QStringLiteral("tick %1, ").arg(ticks) + ecart));
            ++ticks;
        }
        QVERIFY(ticks > 9000);
        QVERIFY(!suivi.traces().vide());
        QVERIFY(banc.messages.textes.isEmpty());
    }

    void dessinsQuelconques_data()
    {
        QTest::addColumn<int>("table");
        QTest::newRow("table par défaut") << 0;
        QTest::newRow("éléments qui se recouvrent") << 1;
        QTest::newRow("moins d'un pixel par unité") << 2;
        QTest::newRow("lettre et clé inconnues en tête") << 3;
    }

    // Any drawing on the surface between two table drawings, any redraw
    // rectangle (beyond the table, upside down), persistent drawing
    // switched on and off: the picture is the one of drawing everything.
    void dessinsQuelconques()
    {
        QFETCH(int, table);
        Banc banc;
        banc.demarrer();
        Simulateur &s = *banc.sim;
        if (table == 1)
            tableChargee(s, 200, 320);
        else if (table == 2)
            tableChargee(s, 3000, 4000);
        else if (table == 3)
            tableChargee(s, 200, 320, '?', "ZZ");
        s.Init_Table();
        SurfaceDessin &t = s.surface();
        QRandomGenerator g(42 + static_cast<quint32>(table));
        const int l = s.modele().largeur, h = s.modele().longueur;
        auto x = [&] { return g.bounded(-l / 10 - 10, l + l / 10 + 10); };
        auto y = [&] { return g.bounded(-h / 10 - 10, h + h / 10 + 10); };
        const Couleur palette[] = {couleurs::Cyan, couleurs::Jaune, couleurs::Noir, couleurs::Sol, rgb(12, 34, 56)};
        auto couleur = [&] { return palette[g.bounded(5)]; };
        QString ecart;
        EcranPartiel ecran;
        for (int k = 0; k < 150; ++k) {
            const int dessins = g.bounded(4);
            for (int d = 0; d < dessins; ++d) {
                t.fixerEpaisseur(g.bounded(1, 4));
                t.fixerStyleTrait(g.bounded(2) ? SurfaceDessin::StyleTrait::Plein
                                               : SurfaceDessin::StyleTrait::Pointille);
                t.fixerCouleurRemplissage(couleur());
                t.fixerCouleurTrait(couleur());
                switch (g.bounded(5)) {
                case 0:
                    t.ligne(x(), y(), x(), y());
                    break;
                case 1:
                    t.cadre(x(), y(), x(), y());
                    break;
                case 2:
                    t.cercle(x(), y(), g.bounded(1, l / 4 + 2));
                    break;
                case 3:
                    t.rectanglePlein(x(), y(), x(), y());
                    break;
                default:
                    t.fixerPersistance(!t.persistance());
                    if (g.bounded(2))
                        t.rafraichir();
                }
            }
            // Mostly small moves of the rectangle, as ticks make them.
            if (k == 0 || g.bounded(4) == 0) {
                s.fixerRedessin({static_cast<Entier>(x()), static_cast<Entier>(x()), static_cast<Entier>(y()),
                                 static_cast<Entier>(y())});
            } else {
                RectangleRedessin r = s.redessin();
                r.xmin = static_cast<Entier>(r.xmin + g.bounded(-3, 4));
                r.xmax = static_cast<Entier>(r.xmax + g.bounded(-3, 4));
                r.ymin = static_cast<Entier>(r.ymin + g.bounded(-3, 4));
                r.ymax = static_cast<Entier>(r.ymax + g.bounded(-3, 4));
                s.fixerRedessin(r);
            }
            QVERIFY2(ecran.suivre(t, ecart), qPrintable(QStringLiteral("avant le dessin %1, ").arg(k) + ecart));
            QVERIFY2(dessinerDesDeuxFacons(s, ecart), qPrintable(QStringLiteral("dessin %1, ").arg(k) + ecart));
            QVERIFY2(ecran.suivre(t, ecart), qPrintable(QStringLiteral("dessin %1, ").arg(k) + ecart));
        }
    }

    void dessinLaisseHorsDuSol_data()
    {
        QTest::addColumn<int>("epaisseur");
        QTest::newRow("trait fin, pixels notés") << 1;
        QTest::newRow("trait épais, tuiles marquées") << 3;
    }

    // What is drawn outside the floor painted stays there, and is painted
    // over once the redraw rectangle grows over it, even where the image
    // held the whole table before.
    void dessinLaisseHorsDuSol()
    {
        QFETCH(int, epaisseur);
        Banc banc;
        banc.demarrer();
        Simulateur &s = *banc.sim;
        s.Init_Table();
        SurfaceDessin &t = s.surface();
        QString ecart;
        const int l = s.modele().largeur, h = s.modele().longueur;
        s.fixerRedessin(rectangleTableEntiere(s.modele()));
        QVERIFY2(dessinerDesDeuxFacons(s, ecart), qPrintable(ecart));
        s.fixerRedessin({Entier(l / 10), Entier(l / 5), Entier(h / 10), Entier(h / 5)});
        QVERIFY2(dessinerDesDeuxFacons(s, ecart), qPrintable(ecart));
        t.fixerEpaisseur(epaisseur);
        t.ligne(l / 2, h / 2, l * 3 / 4, h * 2 / 3, couleurs::Jaune);
        t.fixerEpaisseur(1);   // as the table is drawn
        const QImage avecTrait = t.imageAffichee().copy();
        QVERIFY2(dessinerDesDeuxFacons(s, ecart), qPrintable(ecart));
        QCOMPARE(t.imageAffichee(), avecTrait);
        s.fixerRedessin(rectangleTableEntiere(s.modele()));
        QVERIFY2(dessinerDesDeuxFacons(s, ecart), qPrintable(ecart));
        QVERIFY(t.imageAffichee() != avecTrait);
    }

    // A new layout, a quarter turn or a changed element is drawn anew.
    void changementsDuModele()
    {
        Banc banc;
        banc.demarrer();
        Simulateur &s = *banc.sim;
        QString ecart;
        s.Dessine_Table();
        changerModele(s, [](ModeleTable &m) { m.rect[3].type = QChar('O'); });
        QVERIFY2(dessinerDesDeuxFacons(s, ecart), qPrintable(ecart));
        s.horizontal();
        s.Init_Table();
        QVERIFY2(dessinerDesDeuxFacons(s, ecart), qPrintable(ecart));
        changerModele(s, [](ModeleTable &m) { disque(m, "BJ", 50, 50, 10); });
        QVERIFY2(dessinerDesDeuxFacons(s, ecart), qPrintable(ecart));
        const Entier echelle = 90;   // wider ellipses
        tableChargee(s, 320, 200);
        QVERIFY2(dessinerDesDeuxFacons(s, ecart, nullptr, echelle), qPrintable(ecart));
        s.surface().fixerEpaisseur(3);   // lines and zones take the width found
        QVERIFY2(dessinerDesDeuxFacons(s, ecart, nullptr, echelle), qPrintable(ecart));
    }

    void allerRetour_data()
    {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("longueur");
        QTest::addColumn<double>("dpi");
        QTest::newRow("table en long, petite image") << 200 << 320 << 24.0;
        QTest::newRow("table en long, grande image") << 200 << 320 << 96.0;
        QTest::newRow("table carrée : même taille tournée") << 250 << 250 << 24.0;
    }

    // Turning the table and back, again and again, with a traced path and
    // an element changed on the way: each picture is the one of drawing
    // everything. The traced pixels follow the current layout: they go
    // with a new size of the image, and stay over a layout of the same size.
    void allerRetour()
    {
        QFETCH(int, largeur);
        QFETCH(int, longueur);
        QFETCH(double, dpi);
        Banc banc;
        banc.vue.m.dpi = dpi;
        banc.demarrer();
        Simulateur &s = *banc.sim;
        tableChargee(s, static_cast<Entier>(largeur), static_cast<Entier>(longueur));
        s.Init_Table();
        const bool memeTaille = largeur == longueur;
        QString ecart;
        QVERIFY2(dessinerDesDeuxFacons(s, ecart), qPrintable(ecart));
        TracesTrajets traces;
        traces.suivre(s.surface(), 1, largeur / 5.0f, longueur / 7.0f, couleurs::Jaune);
        traces.suivre(s.surface(), 1, largeur * 0.8f, longueur * 0.6f, couleurs::Jaune);
        traces.montrer(s.surface(), s.imageTable());
        QVERIFY(!s.imageTable().sansTraces());
        QVERIFY2(dessinerDesDeuxFacons(s, ecart, &traces), qPrintable(ecart));
        for (int tour = 1; tour <= 6; ++tour) {
            if (tour % 2)
                s.horizontal();
            else
                s.vertical();
            s.Init_Table();
            if (tour == 3)
                // The layout before is out of date.
                changerModele(s, [](ModeleTable &m) { m.rect[2].x2 += 5; });
            traces.montrer(s.surface(), s.imageTable());
            const QString etape = QStringLiteral("tour %1, ").arg(tour);
            QVERIFY2(dessinerDesDeuxFacons(s, ecart, memeTaille ? &traces : nullptr), qPrintable(etape + ecart));
            QCOMPARE(s.imageTable().sansTraces(), !memeTaille);
            // A partial redraw after a return, as the ticks make them.
            s.fixerRedessin({Entier(largeur / 4), Entier(largeur / 3), Entier(longueur / 5), Entier(longueur / 2)});
            QVERIFY2(dessinerDesDeuxFacons(s, ecart, memeTaille ? &traces : nullptr),
                     qPrintable(etape + QStringLiteral("redessin partiel, ") + ecart));
        }
        // Cleared, the paths leave the table as it was under them.
        traces.cacher(s.imageTable());
        s.fixerRedessin(rectangleTableEntiere(s.modele()));
        QVERIFY2(dessinerDesDeuxFacons(s, ecart), qPrintable(QStringLiteral("sans traces, ") + ecart));
    }

    // One field of one element changed in place, the counts unchanged, is
    // drawn anew: every field of every kind of element is in the key.
    void elementChangeSurPlace()
    {
        const std::pair<const char *, void (*)(ModeleTable &)> changements[] = {
            {"coin de rectangle", [](ModeleTable &m) { m.rect[2].x2 += 7; }},
            {"couleur de rectangle", [](ModeleTable &m) { m.rect[5].type = QChar('L'); }},
            {"rayon de disque", [](ModeleTable &m) { m.disque[2].r += 4; }},
            {"couleur de disque", [](ModeleTable &m) { m.disque[3].type = QStringLiteral("BJ"); }},
            {"bout de ligne", [](ModeleTable &m) { m.ligne[1].y2 += 40; }},
            {"coin de zone", [](ModeleTable &m) { m.zone[1].y1 += 9; }},
            {"rayon de zone circulaire", [](ModeleTable &m) { m.zone[2].x2 += 6; }},
            {"coin d'ellipse", [](ModeleTable &m) { m.ellipse[1].x1 -= 12; }},
        };
        for (const auto &[nom, changer] : changements) {
            Banc banc;
            banc.demarrer();
            Simulateur &s = *banc.sim;
            QString ecart;
            tableChargee(s, 200, 320);
            s.Dessine_Table();
            changerModele(s, changer);
            QVERIFY2(dessinerDesDeuxFacons(s, ecart), qPrintable(QString::fromLatin1(nom) + QStringLiteral(": ") + ecart));
        }
    }
};

QTEST_GUILESS_MAIN(TestImageTable)
#include "test_image_table.moc"
