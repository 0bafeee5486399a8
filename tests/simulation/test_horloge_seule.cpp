// The clock tick on its own, without a simulator: the run state, a timer
// and a stand-in that notes, in order, what the tick asks.

#include "simulation/horloge.h"

#include <QtTest>
#include <limits>

using namespace vel;

namespace {

struct Minuterie : MinuteriePeriodique {
    int valeur = 10;
    void fixerIntervalle(int ms) override { valeur = ms; }
    int intervalle() const override { return valeur; }
};

struct SortieNotee : SortieHorloge {
    QStringList journal;
    QString mess;
    bool termine = false;
    QString lanceDans, termineDans;   // the call that throws, the one after which the program has ended
    EtatRobots *etat = nullptr;
    Minuterie *minuterie = nullptr;
    bool arretAuPas = false;   // the step stops the timer, as the driven robot's end does

    void noter(const QString &appel)
    {
        journal << appel;
        if (appel == termineDans)
            termine = true;
        if (appel == lanceDans)
            throw ErreurExecution("essai");
    }
    void executerActions() override
    {
        noter(QStringLiteral("pas"));
        if (arretAuPas)
            minuterie->fixerIntervalle(0);
    }
    void apresPas() override { noter(QStringLiteral("suivi")); }
    void dessinerPas() override { noter(QStringLiteral("dessin")); }
    void finDuMatch() override
    {
        // What the end of a run does to robot 1 and the timer.
        etat->Act_Encours[1] = codes::Fin;
        etat->Par_Encours[1] = 0;
        etat->Avancement[1] = 0;
        minuterie->fixerIntervalle(0);
        noter(QStringLiteral("fin"));
    }
    void ecrireMess(const QString &texte) override
    {
        mess = texte;
        noter(QStringLiteral("mess"));
    }
    bool programmeTermine() const override { return termine; }
    void finFatale(const QString &message) override
    {
        journal << QStringLiteral("fatale : ") + message;
        termine = true;
    }
};

struct GroupesHorloge {
    EtatCourse course{};
    ReglagesSimulation reglages{};
    EtatRobots etat{};
    ListesActions listes{};
    Minuterie minuterie;
    SortieNotee sortie;

    GroupesHorloge()
    {
        sortie.etat = &etat;
        sortie.minuterie = &minuterie;
        // Robot 1 halfway through the first of its two moves.
        listes.nb_actions[1] = 2;
        etat.Num_Action[1] = 1;
        etat.Act_Encours[1] = codes::Avance;
        etat.Par_Encours[1] = 50;
        etat.Avancement[1] = 25;
    }
    void tic() { HorlogeCourse(course, reglages, etat, listes, minuterie, sortie).Timer_Timer(); }
};

const QString Fatale =
    QStringLiteral("fatale : Erreur majeure d'exécution :   Vérifier le fichier de configuration Trajet.ini");

} // namespace

class TestHorlogeSeule : public QObject {
    Q_OBJECT
private slots:
    // The tick after which more than 90 s have passed ends the match, then
    // writes the line once more: robot 1 at "FIN", with the unit of the move
    // the end interrupted.
    void finDuMatch_data()
    {
        QTest::addColumn<int>("coeff");
        QTest::addColumn<int>("depart");
        QTest::addColumn<int>("ticks");   // up to the tick that ends the match
        QTest::addColumn<int>("fin");
        QTest::newRow("Coeff 1") << 1 << 8998 << 3 << 9001;
        QTest::newRow("Coeff 5 jusqu'à 9000") << 5 << 8990 << 3 << 9005;
        QTest::newRow("Coeff 5 au-delà de 9000") << 5 << 8992 << 2 << 9002;
    }
    void finDuMatch()
    {
        QFETCH(int, coeff);
        QFETCH(int, depart);
        QFETCH(int, ticks);
        QFETCH(int, fin);
        GroupesHorloge b;
        b.reglages.Coeff = Entier(coeff);
        b.course.Temps_Ecoule = depart;
        b.course.AngleEnCours = 12.5f;
        b.course.nombreCarreauxComptes = 3;
        for (int t = 1; t < ticks; ++t) {
            b.tic();
            QCOMPARE(b.sortie.journal.join(u' '), QStringLiteral("pas suivi dessin mess"));
            QVERIFY(b.sortie.mess.contains(QStringLiteral(" s     Action 1/2 en cours : AVANCE      25/50 cm Incidence:12.5 "
                                                          "Nbre carreaux:3")));
            b.sortie.journal.clear();
        }
        b.tic();
        QCOMPARE(b.course.Temps_Ecoule, fin);
        QCOMPARE(b.sortie.journal.join(u' '), QStringLiteral("pas suivi dessin fin mess"));
        QCOMPARE(b.sortie.mess, QStringLiteral("     Durée : 1 mn 30 s     Action 1/2 en cours : FIN         "
                                               "0/0 cm Incidence:12.5 Nbre carreaux:3"));
        QCOMPARE(b.minuterie.valeur, 0);
    }

    // A run shown nothing while it goes: no drawing, and the line only once
    // the timer has stopped, by the step or by the end of the match.
    void sansAffichage()
    {
        GroupesHorloge b;
        b.reglages.affichageCourse = false;
        b.tic();
        QCOMPARE(b.sortie.journal.join(u' '), QStringLiteral("pas suivi"));
        b.sortie.arretAuPas = true;
        b.tic();
        QCOMPARE(b.sortie.journal.join(u' '), QStringLiteral("pas suivi pas suivi mess"));
        QVERIFY(b.sortie.mess.startsWith(QStringLiteral("     Durée : 0 mn 00 s     Action 1/2")));

        GroupesHorloge c;
        c.reglages.affichageCourse = false;
        c.course.Temps_Ecoule = 9000;
        c.tic();
        QCOMPARE(c.sortie.journal.join(u' '), QStringLiteral("pas suivi fin mess"));
    }

    // A run-time error that the called operations let through ends the
    // program with the clock's message; a program ended on the way stops
    // the tick where it is.
    void ticInterrompu_data()
    {
        QTest::addColumn<int>("depart");
        QTest::addColumn<QString>("lance");
        QTest::addColumn<QString>("termine");
        QTest::addColumn<QString>("journal");
        QTest::newRow("temps hors 32 bits") << std::numeric_limits<qint32>::max() << "" << "" << Fatale;
        QTest::newRow("pas") << 0 << "pas" << "" << "pas|" + Fatale;
        QTest::newRow("dessin") << 0 << "dessin" << "" << "pas|suivi|dessin|" + Fatale;
        QTest::newRow("ligne d'état") << 0 << "mess" << "" << "pas|suivi|dessin|mess|" + Fatale;
        QTest::newRow("fini par le pas") << 0 << "" << "pas" << "pas";
        QTest::newRow("fini par le dessin") << 0 << "" << "dessin" << "pas|suivi|dessin";
        QTest::newRow("fini par la fin du match") << 9000 << "" << "fin" << "pas|suivi|dessin|fin";
    }
    void ticInterrompu()
    {
        QFETCH(int, depart);
        QFETCH(QString, lance);
        QFETCH(QString, termine);
        QFETCH(QString, journal);
        GroupesHorloge b;
        b.course.Temps_Ecoule = depart;
        b.sortie.lanceDans = lance;
        b.sortie.termineDans = termine;
        b.tic();
        QCOMPARE(b.sortie.journal.join(u'|'), journal);
        if (depart == std::numeric_limits<qint32>::max())
            QCOMPARE(b.course.Temps_Ecoule, depart);

        // Nothing runs once the program has ended.
        b.sortie.journal.clear();
        b.sortie.termine = true;
        b.tic();
        QVERIFY(b.sortie.journal.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHorlogeSeule)
#include "test_horloge_seule.moc"
