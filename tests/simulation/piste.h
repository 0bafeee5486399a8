#pragma once
// A small track for the interpreter tests: a simulator started on a fresh
// project, whose robots are then given simple, known data and lists of
// moves, and a way to play ticks the way the timer would.

#include "files/projet_defaut.h"
#include "model/texte.h"
#include "support/stand_ins.h"

#include <QtTest>
#include <initializer_list>

namespace vel::test {

struct Mouvement {
    const char *code;
    int p1 = 0;
    int p2 = 0;
};

class TelecommandeEnregistree : public PorteTelecommande {
public:
    QList<bool> appels;
    void Active_Desactive(bool status) override { appels << status; }
};

struct Piste {
    Banc banc;
    Simulateur &s;
    QStringList balises;   // beacon records added to the default table

    explicit Piste(int nbRobots = 1, Entier coeff = 1) : s(*banc.sim)
    {
        // Every robot at (100, 100) heading 0, speeds 1, track 10, no
        // outline, its sensor frame on its reference point, its list "FIN".
        for (int i = 1; i <= RobotsMax; ++i) {
            banc.ecrire(nomRobot(i), FichierRobot{}.lignes());
            banc.ecrire(nomTrajet(i), {QStringLiteral("FIN")});
        }
        banc.demarrer();
        s.fixerNombreRobots(static_cast<Entier>(nbRobots));
        s.fixerTraitementAllege(coeff != 1);
        QCOMPARE(s.reglages().Coeff, coeff);
        QCOMPARE(s.reglages().Mode_Tele, Entier(0));
        QCOMPARE(banc.messages.textes, QStringList());
        QCOMPARE(s.robots().nb_points_robot[RobotsMax], Entier(0));
        QCOMPARE(s.listes().action_code[RobotsMax][1], codes::Fin);
    }

    static QString nomRobot(int i) { return QStringLiteral("Defaut Robot%1.ini").arg(i); }
    static QString nomTrajet(int i) { return QStringLiteral("Defaut Trajet%1.ini").arg(i); }
    /// What a robot file gives: start pose, speeds in hundredths of a unit
    /// a tick, the sensor frame's centre with the tip e3 further along x;
    /// track 10 and no outline.
    struct FichierRobot {
        int x = 100, y = 100, angle = 0;
        int lineaire = 100, rotation = 100;
        int cx = 100, cy = 100, e3 = 0;
        QStringList lignes() const
        {
            return {QStringLiteral("I,%1,%2,%3").arg(x).arg(y).arg(angle),
                    QStringLiteral("V,%1,%2").arg(lineaire).arg(rotation),
                    QStringLiteral("A,%1,%2,10").arg(cx).arg(cy),
                    QStringLiteral("E,%1,%2,%3").arg(cx + e3).arg(cy).arg(e3)};
        }
    };

    /// Robot i's file written anew, then every robot loaded again from its file.
    void fichierRobot(int i, const FichierRobot &r)
    {
        banc.ecrire(nomRobot(i), r.lignes());
        s.LoadRobot();
    }
    /// Robot i's trajectory file written anew, then every list loaded again.
    void fichierTrajet(int i, const QStringList &lignes)
    {
        banc.ecrire(nomTrajet(i), lignes);
        s.LoadTrajet();
    }

    void robot(int i, float x, float y, float angle)
    {
        DonneesRobots r = s.robots();
        r.x_init[i] = x;
        r.y_init[i] = y;
        r.angle_init[i] = angle;
        s.poserRobots(r);
    }

    /// Sensor-frame centre (x, y) with the tip e3 further along x.
    void capteur(int i, float x, float y, float e3)
    {
        DonneesRobots r = s.robots();
        r.centre_x_fichier[i] = x;
        r.centre_y_fichier[i] = y;
        r.extr_x_fichier[i] = x + e3;
        r.extr_y_fichier[i] = y;
        r.extr_e3[i] = e3;
        s.poserRobots(r);
    }

    /// Robot i's list of moves, written as its trajectory file and loaded;
    /// the list loaded must be the one asked.
    void liste(int i, std::initializer_list<Mouvement> mouvements)
    {
        QStringList lignes;
        for (const Mouvement &m : mouvements) {
            const QString code = QString::fromUtf8(m.code);
            switch (genreAction(CodeAction::depuis(code)).enregistrement) {
            case EnregistrementTrajet::DeuxParametres:
                lignes << QStringLiteral("%1,%2,%3").arg(code).arg(m.p1).arg(m.p2);
                break;
            case EnregistrementTrajet::UnParametre:
                lignes << QStringLiteral("%1,%2").arg(code).arg(m.p1);
                break;
            default:
                lignes << code;
            }
        }
        fichierTrajet(i, lignes);
        QCOMPARE(int(s.listes().nb_actions[i]), int(mouvements.size()));
        int k = 0;
        for (const Mouvement &m : mouvements) {
            ++k;
            QCOMPARE(s.listes().action_code[i][k], CodeAction::depuis(QString::fromUtf8(m.code)));
            QCOMPARE(int(s.listes().action_p1[i][k]), m.p1);
            QCOMPARE(int(s.listes().action_p2[i][k]), m.p2);
        }
    }

    /// A list no trajectory file gives (blank or unknown moves, beacons
    /// without the value carried from the line before), set by hand: after
    /// the files, whose loading would replace it.
    void listeALaMain(int i, std::initializer_list<Mouvement> mouvements)
    {
        ListesActions l = s.listes();
        int k = 0;
        for (const Mouvement &m : mouvements) {
            ++k;
            l.action_code[i][k] = CodeAction::depuis(QString::fromUtf8(m.code));
            l.action_p1[i][k] = static_cast<Entier>(m.p1);
            l.action_p2[i][k] = static_cast<Entier>(m.p2);
        }
        l.nb_actions[i] = static_cast<Entier>(k);
        s.poserListes(l);
    }

    /// Puts the right ("Y") or left ("X") beacon at (x, y): a disc of the
    /// table file, added to the default table, which is loaded again.
    void balise(char cote, int x, int y)
    {
        balises << QStringLiteral("%1, %2, %3, 1").arg(QChar::fromLatin1(cote)).arg(x).arg(y);
        banc.ecrire(QStringLiteral("Defaut Table.ini"), tableParDefaut() + balises);
        s.LoadTable();
    }

    bool enCourse() const { return banc.minuterie.valeur != 0; }

    /// Plays up to n ticks, stopping when the timer stops; returns the
    /// ticks played.
    int jouer(int n)
    {
        int joues = 0;
        while (joues < n && enCourse() && !s.termine()) {
            s.Timer_Timer();
            ++joues;
        }
        return joues;
    }

    /// Plays until the timer stops (the match time bounds it).
    int jouerMatch() { return jouer(100000); }

    /// Ticks until robot i's move under way has ended (its code blank).
    int jouerMouvement(int i)
    {
        int joues = jouer(1);   // takes the move
        while (enCourse() && !s.termine() && s.etat().Act_Encours[i] != codes::Aucun && joues < 100000)
            joues += jouer(1);
        return joues;
    }
};

} // namespace vel::test
