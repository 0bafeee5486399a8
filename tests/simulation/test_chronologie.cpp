// The moments of a match: a seek to any time gives the state a run shown
// on screen has when played to that time, and the lists of moves give each
// move's file line and start.

#include "simulation/chronologie.h"
#include "simulation/suivi_course.h"
#include "support/stand_ins.h"

#include <QtTest>
#include <memory>

using namespace vel;
using namespace vel::test;

namespace {

/// FNV-1a over the pixels.
quint64 empreinte(const QImage &image)
{
    quint64 h = 14695981039346656037ull;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *p = image.constScanLine(y);
        for (qsizetype k = 0; k < qsizetype(image.width()) * 4; ++k)
            h = (h ^ p[k]) * 1099511628211ull;
    }
    return h;
}

/// The default project with nine robots, warnings and traced lines, the
/// table turned or not, at Coeff 1 or 5, drawn as the panel leaves it.
struct Match {
    ProjetEnMemoire p;
    std::unique_ptr<SuiviCourse> suivi;
    Simulateur &s;

    Match(int coeff, bool tourne, const QStringList &table = {}) : s(*p.sim)
    {
        if (!table.isEmpty())
            p.ecrire(QStringLiteral("Defaut Table.ini"), table);
        p.demarrer();
        s.fixerNombreRobots(9);
        s.fixerTraitementAllege(coeff == 5);
        if (tourne)
            s.tournerTable(true);
        suivi = std::make_unique<SuiviCourse>(s);
        suivi->activerAvertissements(true);
        suivi->activerTraces(true);
        s.redessinerApresReglage();
    }

    /// Ticks of the run under way up to time t.
    void jouerJusqua(qint32 t)
    {
        while (s.course().Temps_Ecoule < t && p.minuterie.valeur != 0 && !s.termine())
            s.Timer_Timer();
    }
    QStringList journal() const
    {
        QStringList r;
        for (const Avertissement &a : suivi->avertissements().liste())
            r << a.texte();
        return r;
    }
};

/// The first field where two simulators differ, or empty.
QString difference(const Match &a, const Match &b)
{
#define CHAMP(expr)                  \
    if (!(a.s.expr == b.s.expr))     \
        return QStringLiteral(#expr);
    CHAMP(etat().X_Robot) CHAMP(etat().Y_Robot) CHAMP(etat().A_Robot) CHAMP(etat().Xm) CHAMP(etat().Ym)
    CHAMP(etat().Xextr) CHAMP(etat().Yextr) CHAMP(etat().Num_Action) CHAMP(etat().Act_Encours)
    CHAMP(etat().Par_Encours) CHAMP(etat().Par2_Encours) CHAMP(etat().Avancement)
    CHAMP(course().Temps_Ecoule) CHAMP(course().AngleEnCours) CHAMP(course().nombreCarreauxComptes)
    CHAMP(course().nouvelleCouleurDetectee)
    CHAMP(miseEnPage().echelle) CHAMP(miseEnPage().redessin_xmin) CHAMP(miseEnPage().redessin_xmax)
    CHAMP(miseEnPage().redessin_ymin) CHAMP(miseEnPage().redessin_ymax)
    CHAMP(legendes().Mess) CHAMP(legendes().Info) CHAMP(legendes().logoAffiche)
    CHAMP(reglages().Nom_Projet) CHAMP(reglages().Nb_Robot) CHAMP(reglages().Mode_Tele) CHAMP(reglages().Coeff)
    CHAMP(reglages().Option_AutoRedraw) CHAMP(reglages().Option_Horizontal) CHAMP(reglages().affichageCourse)
    CHAMP(damier().Lignes_X) CHAMP(damier().Lignes_Y) CHAMP(damier().Damier)
    CHAMP(robots().nb_points_robot) CHAMP(robots().dist_point) CHAMP(robots().angle_point) CHAMP(robots().x_init)
    CHAMP(robots().y_init) CHAMP(robots().angle_init) CHAMP(robots().centre_x_fichier)
    CHAMP(robots().centre_y_fichier) CHAMP(robots().extr_x_fichier) CHAMP(robots().extr_y_fichier)
    CHAMP(listes().nb_actions) CHAMP(listes().action_code) CHAMP(listes().action_p1) CHAMP(listes().action_p2)
    CHAMP(modele().largeur) CHAMP(modele().longueur) CHAMP(modele().rect) CHAMP(modele().disque)
    CHAMP(surface().persistance()) CHAMP(surface().taille())
#undef CHAMP
    if (a.p.panneau.legendeCommande1 != b.p.panneau.legendeCommande1 || a.p.panneau.nbreCarreaux != b.p.panneau.nbreCarreaux
        || a.p.panneau.optionsActives != b.p.panneau.optionsActives)
        return QStringLiteral("panneau");
    if (a.p.vue.logo != b.p.vue.logo)
        return QStringLiteral("logo");
    if (a.journal() != b.journal())
        return QStringLiteral("journal");
    if (a.suivi->traces().pixels().size() != b.suivi->traces().pixels().size())
        return QStringLiteral("traces");
    return {};
}

} // namespace

class TestChronologie : public QObject {
    Q_OBJECT

private slots:
    void commeJoue_data();
    void commeJoue();
    void reprendre();
    void listeDeplacements();
};

void TestChronologie::commeJoue_data()
{
    QTest::addColumn<int>("coeff");
    QTest::addColumn<bool>("tourne");
    QTest::addColumn<QStringList>("table");
    // Painted rectangles over each other: a repaint of part of the floor
    // leaves pictures that a whole repaint would not.
    const std::optional<QStringList> grands =
        systemeFichiersReel().lireLignes(QStringLiteral(VELMORA_SOURCES "/bench/tables/grands_rectangles.ini"));
    QVERIFY(grands);
    QTest::newRow("Coeff 1") << 1 << false << QStringList();
    QTest::newRow("Coeff 5") << 5 << false << QStringList();
    QTest::newRow("Coeff 1, table tournée") << 1 << true << QStringList();
    QTest::newRow("Coeff 5, table tournée") << 5 << true << QStringList();
    QTest::newRow("rectangles superposés") << 1 << false << *grands;
}

// Moments across the whole match, each reached from a later or an earlier
// one: every group of the state, the status and position lines, the
// panel, the journal, the lines traced and the picture shown are those of
// the run played there.
void TestChronologie::commeJoue()
{
    QFETCH(int, coeff);
    QFETCH(bool, tourne);
    QFETCH(QStringList, table);
    Match joue(coeff, tourne, table), vu(coeff, tourne, table);
    Chronologie c(vu.s, vu.suivi.get());
    QCOMPARE(c.fin(), qint32(9000 + coeff));

    joue.s.demarrerCourse();
    const QList<qint32> moments{5, 10, 495, 500, 505, 1240, 3000, 4515, 6000, 7425, 8995, 9000, 9000 + coeff};
    for (qint32 t : moments) {
        joue.jouerJusqua(t);
        QCOMPARE(joue.s.course().Temps_Ecoule, t);
        // From elsewhere in the match first.
        c.aller((t + 4000) % c.fin());
        c.aller(t);
        QCOMPARE(c.moment(), t);
        const QString champ = difference(joue, vu);
        QVERIFY2(champ.isEmpty(), qPrintable(QStringLiteral("%1 à %2").arg(champ).arg(t)));
        QCOMPARE(empreinte(vu.s.surface().imageAffichee()), empreinte(joue.s.surface().imageAffichee()));
        QCOMPARE(c.journal(), joue.journal());
        QCOMPARE(vu.p.minuterie.valeur, 0);
    }
    QVERIFY(joue.journal().size() > 0);
    QVERIFY(!joue.suivi->traces().vide());
    QCOMPARE(joue.p.messages.textes, QStringList());
    QCOMPARE(vu.p.messages.textes, QStringList());
}

// "Reprendre" goes on from the moment shown as the run would have; the
// ticks either side step through the same states.
void TestChronologie::reprendre()
{
    Match joue(1, false), vu(1, false);
    Chronologie c(vu.s, vu.suivi.get());
    c.aller(7000);
    c.aller(2345);
    c.tickSuivant();
    c.tickSuivant();
    c.tickPrecedent();
    QCOMPARE(c.moment(), qint32(2346));
    c.reprendre();
    QCOMPARE(vu.p.minuterie.valeur, 10);
    vu.jouerJusqua(5000);
    joue.s.demarrerCourse();
    joue.jouerJusqua(5000);
    QCOMPARE(difference(joue, vu), QString());
    QCOMPARE(empreinte(vu.s.surface().imageAffichee()), empreinte(joue.s.surface().imageAffichee()));

    // Past the end the run is over: nothing goes on.
    c.aller(100000);
    QCOMPARE(c.moment(), c.fin());
    c.reprendre();
    QCOMPARE(vu.p.minuterie.valeur, 0);
    QCOMPARE(vu.p.panneau.legendeCommande1, QStringLiteral("Démarrer"));
}

// A trajectory file with comments, blank lines, a start pose and lines
// after "FIN": each move keeps its line, its start comes from the match,
// and each list says how it ends against the 90 s.
void TestChronologie::listeDeplacements()
{
    ProjetEnMemoire p;
    p.ecrire(QStringLiteral("Defaut Trajet1.ini"), {QStringLiteral("# deux pauses"), QString(),
                                                      QStringLiteral("INIT,100,40,90"),
                                                      QStringLiteral("Pause,100   # une seconde"),
                                                      QStringLiteral("   # rien"), QStringLiteral("PAUSE,50"),
                                                      QStringLiteral("FIN"), QStringLiteral("AVANCE,20")});
    p.ecrire(QStringLiteral("Defaut Trajet2.ini"), {QStringLiteral("PAUSE,10000"), QStringLiteral("FIN")});
    p.demarrer();
    p.sim->fixerNombreRobots(2);
    Chronologie c(*p.sim);

    const ListeDeplacements &l1 = c.deplacements(1);
    QCOMPARE(int(l1.deplacements.size()), 4);
    const QList<int> lignes{4, 6, 7, 8};
    const QStringList textes{QStringLiteral("PAUSE 100"), QStringLiteral("PAUSE 50"), QStringLiteral("FIN"),
                             QStringLiteral("AVANCE 20")};
    // Taken at the first tick, each pause lasts its hundredths and one tick
    // more, and the next move is taken at the tick after.
    const QList<qint32> debuts{1, 103, 155, -1};
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(l1.deplacements[size_t(k)].ligne, lignes[k]);
        QCOMPARE(l1.deplacements[size_t(k)].texte(), textes[k]);
        QCOMPARE(l1.deplacements[size_t(k)].debut, debuts[k]);
    }
    QCOMPARE(l1.texteFin(u','), QStringLiteral("fin de liste à 1,55 s"));
    QCOMPARE(l1.indiceA(0), -1);
    QCOMPARE(l1.indiceA(120), 1);
    QCOMPARE(c.deplacements(2).texteFin(u','), QStringLiteral("non terminée à 90 s : action 1/2"));
    QCOMPARE(c.deplacements(2).deplacements[0].ligne, 1);
    QCOMPARE(c.deplacements(3).deplacements.size(), size_t(0));

    // The list does not move the moment shown; the next and previous moves
    // of a robot land on their starts.
    QCOMPARE(c.moment(), qint32(0));
    c.aller(50);
    QCOMPARE(c.deplacementSuivant(1), std::optional<qint32>(103));
    QCOMPARE(c.deplacementPrecedent(1), std::optional<qint32>(1));
    c.aller(155);
    QCOMPARE(c.deplacementSuivant(1), std::nullopt);
    QCOMPARE(p.sim->etat().Num_Action[1], Entier(3));
    QCOMPARE(p.messages.textes, QStringList());
}

QTEST_GUILESS_MAIN(TestChronologie)
#include "test_chronologie.moc"
