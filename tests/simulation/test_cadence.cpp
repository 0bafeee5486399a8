// The speed of a run: at every speed a whole match goes through exactly the
// states of x1, stops at the same tick and leaves the same picture; a pause
// plays nothing; a batch of ticks stops where the run stops.

#include "piste.h"
#include "simulation/cadence.h"

#include <QHash>

using namespace vel;
using namespace vel::test;

namespace {

/// Everything a tick changes that the user can see or that later ticks use.
QString etat(const Simulateur &s)
{
    auto f = [](float v) { return QString::number(static_cast<double>(v), 'g', 9); };
    QString t = QString::number(s.course().Temps_Ecoule) + u'|' + s.legendes().Mess + u'|' + s.legendes().Info + u'|'
        + QString::number(s.course().nombreCarreauxComptes) + u'|' + f(s.course().AngleEnCours);
    const EtatRobots &e = s.etat();
    for (int i = 1; i <= s.reglages().Nb_Robot; ++i)
        t += u'|' + f(e.X_Robot[i]) + u',' + f(e.Y_Robot[i]) + u',' + f(e.A_Robot[i]) + u',' + f(e.Xm[i]) + u','
            + f(e.Ym[i]) + u',' + f(e.Xextr[i]) + u',' + f(e.Yextr[i]) + u',' + QString::number(e.Num_Action[i])
            + u',' + e.Act_Encours[i].texte() + u',' + QString::number(e.Par_Encours[i]) + u','
            + f(e.Avancement[i]);
    return t;
}

void preparer(Banc &banc, int coeff)
{
    banc.demarrer();
    banc.sim->fixerNombreRobots(9);
    banc.sim->fixerTraitementAllege(coeff != 1);
    QCOMPARE(int(banc.sim->reglages().Coeff), coeff);
    banc.sim->demarrerCourse();
}

} // namespace

class TestCadence : public QObject {
    Q_OBJECT

private slots:
    void matchEntier_data();
    void matchEntier();
    void pauseEtReprise();
    void arretAuMilieuDuLot();
};

void TestCadence::matchEntier_data()
{
    QTest::addColumn<int>("coeff");
    QTest::addColumn<int>("facteur");
    QTest::newRow("x2") << 1 << 2;
    QTest::newRow("x10") << 1 << 10;
    QTest::newRow("Max") << 1 << int(Cadence::Max);
    QTest::newRow("x5, traitement allégé") << 5 << 5;
}

// The default project with nine robots, played at x1 tick by tick, then at
// the chosen speed: after every timer interval the state is the one x1 had
// at the same simulated time, and the match ends on the same tick.
void TestCadence::matchEntier()
{
    QFETCH(int, coeff);
    QFETCH(int, facteur);

    // The x1 match of each Coeff, played once for all the speeds.
    struct Reference {
        QHash<qint32, QString> etats;
        QImage image;
        qint32 fin = 0;
        QString mess;
    };
    static QHash<int, Reference> references;
    if (!references.contains(coeff)) {
        Banc banc;
        preparer(banc, coeff);
        Reference r;
        while (banc.minuterie.valeur != 0) {
            banc.sim->Timer_Timer();
            r.etats.insert(banc.sim->course().Temps_Ecoule, etat(*banc.sim));
        }
        QVERIFY(banc.messages.textes.isEmpty());
        r.image = banc.sim->surface().imageAffichee();
        r.fin = banc.sim->course().Temps_Ecoule;
        r.mess = banc.sim->legendes().Mess;
        references.insert(coeff, r);
    }
    const Reference &reference = references[coeff];
    const QHash<qint32, QString> &etats = reference.etats;

    Banc rapide;
    preparer(rapide, coeff);
    Simulateur &s = *rapide.sim;
    // "Max" measures its ticks: a clock that advances 0.5 ms per reading
    // makes it play a known number of them in each 10 ms interval.
    std::chrono::nanoseconds maintenant{0};
    Cadence cadence([&] { return maintenant += std::chrono::microseconds(500); });
    cadence.fixerFacteur(facteur);
    int intervalles = 0;
    int plusGrandLot = 0;
    while (rapide.minuterie.valeur != 0) {
        const int joues = cadence.jouerIntervalle(
            rapide.minuterie.valeur, [&] { s.Timer_Timer(); }, [&] { return rapide.minuterie.valeur != 0; });
        QVERIFY(joues >= 1);
        plusGrandLot = std::max(plusGrandLot, joues);
        ++intervalles;
        QVERIFY2(etats.contains(s.course().Temps_Ecoule), qPrintable(QString::number(s.course().Temps_Ecoule)));
        QCOMPARE(etat(s), etats.value(s.course().Temps_Ecoule));
    }
    QCOMPARE(s.course().Temps_Ecoule, reference.fin);
    QCOMPARE(s.legendes().Mess, reference.mess);
    QCOMPARE(rapide.panneau.legendeCommande1, QStringLiteral("Démarrer"));
    QVERIFY(rapide.messages.textes.isEmpty());
    QCOMPARE(s.surface().imageAffichee(), reference.image);
    const int tics = static_cast<int>(etats.size());
    if (facteur != Cadence::Max) {
        QCOMPARE(plusGrandLot, facteur);
        QCOMPARE(intervalles, (tics + facteur - 1) / facteur);
    } else {
        QVERIFY2(plusGrandLot > 5, qPrintable(QString::number(plusGrandLot)));
    }
}

void TestCadence::pauseEtReprise()
{
    Piste p(1);
    p.liste(1, {{"AVANCE", 50}});
    p.s.Run_Jeu();
    Cadence cadence;
    cadence.fixerFacteur(5);
    auto intervalle = [&] {
        return cadence.jouerIntervalle(10, [&] { p.s.Timer_Timer(); }, [&] { return p.enCourse(); });
    };
    QCOMPARE(intervalle(), 5);
    const QString avant = etat(p.s);
    cadence.fixerPause(true);
    QCOMPARE(intervalle(), 0);
    QCOMPARE(intervalle(), 0);
    QCOMPARE(etat(p.s), avant);
    QVERIFY(p.enCourse());
    cadence.fixerPause(false);
    QCOMPARE(intervalle(), 5);
    QCOMPARE(p.s.course().Temps_Ecoule, qint32(10));
}

// The remote control's robot ends its move in the first tick of a batch:
// the timer stops there and no more ticks of the batch are played.
void TestCadence::arretAuMilieuDuLot()
{
    Piste p(1);
    const Simulateur::PoseTexte pose = p.s.tele_get_xya(1);
    p.s.tele_set_xya(1, Entier(pose.x.toInt()), Entier(pose.y.toInt()), Entier(pose.a.toInt()));
    QCOMPARE(int(p.s.reglages().Mode_Tele), 1);
    Cadence cadence;
    cadence.fixerFacteur(10);
    QCOMPARE(cadence.jouerIntervalle(10, [&] { p.s.Timer_Timer(); }, [&] { return p.enCourse(); }), 1);
    QCOMPARE(p.s.course().Temps_Ecoule, qint32(1));
}

QTEST_GUILESS_MAIN(TestCadence)
#include "test_cadence.moc"
