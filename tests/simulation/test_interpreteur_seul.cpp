// The interpreter on its own, without a simulator: robots' state, data and
// lists of moves, and a stand-in that notes what the interpreter asks.

#include "simulation/interpreteur.h"

#include <QtTest>

using namespace vel;

namespace {

struct SortieNotee : SortieInterpreteur {
    QStringList journal;
    bool termine = false;
    bool termineALActionInconnue = false;   // as when the end of the run's drawing fails
    void positionChangee() override {}
    void mesureBalise(float, float, float) override {}
    void attendreTelecommande() override { journal << QStringLiteral("télécommande"); }
    void carreauxAuDepart(int i) override { journal << QStringLiteral("carreaux %1").arg(i); }
    void actionInconnue(const QString &message) override
    {
        journal << message;
        termine = termineALActionInconnue;
    }
    bool programmeTermine() const override { return termine; }
    void finFatale(const QString &message) override
    {
        journal << QStringLiteral("fatale : ") + message;
        termine = true;
    }
};

struct GroupesInterpreteur {
    EtatRobots etat{};
    DonneesRobots robots{};
    ModeleTable modele{};
    ListesActions listes{};
    ReglagesSimulation reglages{};
    float incidence = 0;
    SortieNotee sortie;

    GroupesInterpreteur()
    {
        for (int i = 1; i <= RobotsMax; ++i) {
            robots.vitesse_lineaire[i] = 1;
            robots.vitesse_rotation[i] = 1;
            robots.axe_a3[i] = 10;
        }
    }
    void liste(int i, const QList<std::tuple<QString, Entier, Entier>> &moves)
    {
        listes.nb_actions[i] = Entier(moves.size());
        for (int k = 0; k < moves.size(); ++k) {
            listes.action_code[i][k + 1] = CodeAction::depuis(std::get<0>(moves[k]));
            listes.action_p1[i][k + 1] = std::get<1>(moves[k]);
            listes.action_p2[i][k + 1] = std::get<2>(moves[k]);
        }
    }
    void passe()
    {
        Interpreteur(etat, robots, modele, listes, reglages, incidence, sortie).Executer_Actions();
    }
};

const QString Fatale = QStringLiteral("fatale : Erreur majeure d'exécution : Vérifier le fichier de configuration Trajet.ini.");

} // namespace

class TestInterpreteurSeul : public QObject {
    Q_OBJECT
private slots:
    // A list goes move by move to its step rules: each move is taken on a
    // tick of its own, only moves that go somewhere predict tiles, a blank
    // move costs a tick and "FIN" stops the robot whatever follows it.
    void listeJouee()
    {
        GroupesInterpreteur b;
        b.liste(1, {{"AVANCE", 3, 0}, {"GAUCHE", 2, 0}, {"PAUSE", 2, 0}, {"", 0, 0}, {"FIN", 0, 0}, {"AVANCE", 5, 0}});
        QList<int> numeros;
        for (int t = 0; t < 15; ++t) {
            b.passe();
            numeros << b.etat.Num_Action[1];
        }
        QCOMPARE(numeros, (QList<int>{1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 5, 5, 5}));
        QCOMPARE(b.etat.Act_Encours[1], codes::Fin);
        QCOMPARE(b.etat.X_Robot[1], 3.f);
        QCOMPARE(b.etat.A_Robot[1], 2.f);
        QCOMPARE(b.etat.Avancement[1], 0.f);
        QCOMPARE(b.sortie.journal, (QStringList{"carreaux 1", "carreaux 1"}));

        // Past the end of a list without "FIN": the robot stays on its last move.
        GroupesInterpreteur c;
        c.liste(1, {{"PAUSE", 0, 0}});
        for (int t = 0; t < 3; ++t)
            c.passe();
        QCOMPARE(c.etat.Num_Action[1], 1);
        QCOMPARE(c.etat.Act_Encours[1], codes::Fin);
    }

    // Every robot up to Nb_Robot, read once per pass, in turn: an unknown
    // move is reported and the next robot still plays; the driven robot
    // takes no move of its list and waits for the remote control.
    void robotsDUnePasse()
    {
        GroupesInterpreteur b;
        b.reglages.Nb_Robot = 3;
        b.reglages.Mode_Tele = 2;
        b.etat.Act_Encours[1] = CodeAction::depuis(QStringLiteral("TOURNE"));
        b.etat.Num_Action[1] = 4;
        b.liste(2, {{"AVANCE", 10, 0}});
        b.etat.Avancement[2] = 7;
        b.liste(3, {{"RECULE", 10, 0}});
        b.liste(4, {{"AVANCE", 10, 0}});
        b.passe();
        QCOMPARE(b.sortie.journal, (QStringList{"Erreur : L'action 4 TOURNE     du robot 1 est inconnue !",
                                                "télécommande", "carreaux 3"}));
        QCOMPARE(b.etat.Num_Action[2], 0);
        QCOMPARE(b.etat.Avancement[2], 0.f);
        QCOMPARE(b.etat.Act_Encours[3], codes::Recule);
        QCOMPARE(b.etat.Num_Action[4], 0);
    }

    // A run-time error of a step or of a robot number ends the program with
    // the interpreter's message; a program ended during the pass (the end
    // of the run failed) stops it there too.
    void passeInterrompue_data()
    {
        QTest::addColumn<int>("cas");
        QTest::addColumn<QString>("journal");
        QTest::newRow("courbe sans demi-voie") << 0 << Fatale;
        QTest::newRow("numéro de mouvement hors des listes") << 1 << Fatale;
        QTest::newRow("numéro de robot hors des tableaux") << 2 << "carreaux 2|" + Fatale;
        QTest::newRow("programme fini par la fin de la course")
            << 3 << "Erreur : L'action 0 ?          du robot 1 est inconnue !";
    }
    void passeInterrompue()
    {
        QFETCH(int, cas);
        QFETCH(QString, journal);
        GroupesInterpreteur b;
        b.reglages.Nb_Robot = 2;
        b.liste(2, {{"AVANCE", 10, 0}});
        switch (cas) {
        case 0:
            b.robots.axe_a3[1] = -20;
            b.etat.Act_Encours[1] = codes::VirAvGa;
            b.etat.Par_Encours[1] = 90;
            b.etat.Par2_Encours[1] = 10;
            break;
        case 1:
            b.listes.nb_actions[1] = ActionsMax + 5;
            b.etat.Num_Action[1] = ActionsMax;
            break;
        case 2:
            b.reglages.Nb_Robot = IndicesRobots;
            for (int i = 1; i < IndicesRobots; ++i)
                b.etat.Act_Encours[i] = codes::Fin;
            b.etat.Act_Encours[2] = codes::Aucun;
            break;
        case 3:
            b.etat.Act_Encours[1] = CodeAction::depuis(QStringLiteral("?"));
            b.sortie.termineALActionInconnue = true;
            break;
        }
        b.passe();
        QCOMPARE(b.sortie.journal.join(u'|'), journal);
        if (cas != 2)
            QCOMPARE(b.etat.Num_Action[2], 0);   // robot 2 had no turn
    }
};

QTEST_GUILESS_MAIN(TestInterpreteurSeul)
#include "test_interpreteur_seul.moc"
