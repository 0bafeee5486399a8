// Driving a robot through the simulator's remote-control operations:
// what the list of moves and the generation table receive, the files
// SauvRobot writes byte for byte, the pose shown on a turned table, and
// the moves refused before anything is played.

#include "files/auteurs.h"
#include "files/systeme_fichiers_en_panne.h"
#include "files/systeme_fichiers_reel.h"
#include "pilotage/enregistrement.h"
#include "pilotage/regles_telecommande.h"
#include "simulation/piste.h"

#include <QFile>

using namespace vel;
using namespace vel::test;

namespace {

/// Lines as the files hold them: Windows-1252 (Latin-1 for these
/// characters), each ended by CR LF.
QByteArray octets(const QStringList &lignes)
{
    // toLatin1 gives one byte per character, so an accented letter is one byte here where UTF-8
    // would give two. An empty line still yields its CR LF, and an empty list gives an empty
    // array.
    QByteArray r;
    for (const QString &l : lignes)
        r += l.toLatin1() + "\r\n";
    return r;
}

// Expected head of a saved move file, for robot n. It is compared byte for byte, so the joined
// words of the first line, the empty fourth line and the bare "#" lines count. The tests add the
// "Init" line and the moves after it.
QStringList enteteTrajet(int n)
{
    return {
        QStringLiteral("# Fichier Defaut Trajet%1.iniréalisé par ").arg(n) + AdresseCourriel,
        QStringLiteral("# Projet Brelandine. Equipe Kestrane"),
        QStringLiteral("# Site : ") + SiteWeb,
        QString(),
        QStringLiteral("# Fichier de description du déplacement du robot."),
        QStringLiteral("#"),
        QStringLiteral("# Description du fichier dans le document Word"),
        QStringLiteral("#"),
    };
}

QStringList enteteGeneration()
{
    return {
        QStringLiteral("# Fichier Defaut PourGenerer10.iniréalisé par ") + AdresseCourriel,
        QStringLiteral("# Projet Brelandine. Equipe Kestrane"),
        QStringLiteral("# Site : ") + SiteWeb,
        QString(),
        QStringLiteral("# Fichier de description du déplacement du robot: POUR GENERATION DU CODE PICBASIC."),
        QStringLiteral("#"),
    };
}

// The boxes as typed, handed to tele_action beside the numeric par and par2. For a curve, cm holds
// the radius and degre the angle, whereas par is the angle and par2 the radius: VIRAVGA 90, 100
// goes with saisies("100", "90").
SaisiesEnregistrement saisies(const char *cm, const char *degre, bool damier = false)
{
    return {QString::fromUtf8(cm), QString::fromUtf8(degre), damier};
}

struct Conduite : Piste {
    TelecommandeEnregistree tele;
    explicit Conduite(int robots = 1) : Piste(robots) { s.brancherTelecommande(&tele); }

    /// "Début Enr." for robot i from the typed pose.
    void debut(Entier i, Entier x, Entier y, Entier a)
    {
        s.tele_set_xya(i, x, y, a);
        s.Set_Sauv_Robot(i);
    }
    // False means the move was refused, with the reason in the messages; nothing is then played or
    // appended, as refus() checks.
    bool action(Entier i, const char *act, Entier par, Entier par2, const SaisiesEnregistrement &e)
    {
        return s.tele_action(i, QString::fromUtf8(act), par, par2, e);
    }
    QString chemin(const QString &nom) const { return banc.configuration(nom); }
    // A file that does not exist reads as "<absent>", so one QCOMPARE can check both presence and
    // contents.
    QByteArray fichier(const QString &nom) const { return octetsFichier(chemin(nom)); }
};

} // namespace

class TestEnregistrement : public QObject {
    Q_OBJECT

private slots:
    void mouvementJoueEtAjoute();
    void fichiersEcrits();
    void derniereReponse_data();
    void derniereReponse();
    void tableTournee_data();
    void tableTournee();
    void refus_data();
    void refus();
    void echecsEcriture_data();
    void echecsEcriture();
};

void TestEnregistrement::mouvementJoueEtAjoute()
{
    Conduite c(2);
    // Robot 2 gets an advance long enough to be still under way after the five ticks played below,
    // 1 then 4.
    c.liste(2, {{"AVANCE", 50}});
    c.debut(1, 40, 60, 0);
    QCOMPARE(c.s.reglages().Mode_Tele, Entier(1));
    QCOMPARE(c.banc.minuterie.valeur, 10);
    // The first tick finds nothing under way for the driven robot: it waits.
    QCOMPARE(c.jouer(5), 1);
    QCOMPARE(c.tele.appels, QList<bool>{true});

    QVERIFY(c.action(1, "AVANCE", 3, 0, saisies("3", "90")));
    QCOMPARE(c.banc.minuterie.valeur, 10);
    QCOMPARE(c.jouer(100), 4);   // three steps of 1 cm, the third ends it, then the wait
    QCOMPARE(c.tele.appels, (QList<bool>{true, true}));
    QCOMPARE(c.s.etat().X_Robot[1], 43.f);
    // The other robot plays its own list meanwhile.
    QCOMPARE(c.s.etat().Act_Encours[2], codes::Avance);

    // No tick runs between this call and the checks: tele_action itself makes the move current and
    // appends it. Rows count from 1, so the second move is at index 2.
    QVERIFY(c.action(1, "BALISE DROITE", 0, 0, saisies("3", "90")));
    QCOMPARE(c.s.etat().Act_Encours[1], codes::BaliseDroite);
    QCOMPARE(c.s.listes().nb_actions[1], Entier(2));
    QCOMPARE(c.s.listes().action_code[1][2], codes::BaliseDroite);

    // "Arrêter" during the recording: the next move starts a new run from
    // the start pose and the list again from its first move.
    c.s.Fin_Jeu();
    QVERIFY(c.action(1, "RECULE", 7, 0, saisies("7", "90")));
    QCOMPARE(c.s.legendes().logoAffiche, false);
    // Back at the typed 40, not the 43 reached before the stop. No tick has run yet, so the 7 cm
    // backward have not begun.
    QCOMPARE(c.s.etat().X_Robot[1], 40.f);
    QCOMPARE(c.s.etat().Num_Action[1], Entier(1));
    QCOMPARE(c.s.listes().nb_actions[1], Entier(1));
    QCOMPARE(c.s.listes().action_code[1][1], codes::Recule);
    QCOMPARE(c.s.listes().action_p1[1][1], Entier(7));
}

// Records two robots in turn, saves them in one call, checks the three files, then loads the
// result back. No tick is played: tele_action alone fills the lists and the generation table.
void TestEnregistrement::fichiersEcrits()
{
    Conduite c(2);
    c.debut(1, 50, 40, 90);
    QVERIFY(c.action(1, "AVANCE", 30, 0, saisies("30", "90")));
    QVERIFY(c.action(1, "VIRAVGA", 90, 100, saisies("100", "90")));
    QVERIFY(c.action(1, "BALISE DROITE", 0, 0, saisies("100", "90")));
    QVERIFY(c.action(1, "PAUSE", 200, 0, saisies("200", "90")));
    QVERIFY(c.action(1, "VIRARDR", 30, 50, saisies("50", "30")));
    QVERIFY(c.action(1, "FIN", 50, 0, saisies("50", "30")));
    QCOMPARE(c.banc.messages.textes, QStringList{QStringLiteral("PB remplissage tableau à générer")});
    // "FIN" takes row 6 of the list but no row of the generation table, which stays at the five
    // moves before it. A curve takes a single row there, though it becomes three lines once
    // written.
    QCOMPARE(c.s.listes().action_code[1][6], codes::Fin);
    QCOMPARE(c.s.enregistrement().nbre_a_generer, Entier(5));

    // A second recording, of another robot, with the tile grid in use:
    // the tile count follows each move but the pause.
    c.s.Fin_Jeu();
    c.debut(2, 100, 100, 0);
    QVERIFY(c.action(2, "AVANCE", 50, 0, saisies("50", "90", true)));
    const Entier carreaux = c.s.course().nombreCarreauxComptes;
    QCOMPARE(carreaux, Entier(1));
    QCOMPARE(c.banc.panneau.nbreCarreaux, QStringLiteral("1"));
    QVERIFY(c.action(2, "PAUSE", 10, 0, saisies("10", "90", true)));
    QVERIFY(c.action(2, "BALISE GAUCHE", 0, 0, saisies("10", "90", true)));
    // The table carries on from the 5 rows of the first recording. The advance and the beacon take
    // two rows each, move and tile count, and the pause one: 5 + 2 + 1 + 2 = 10.
    QCOMPARE(c.s.enregistrement().nbre_a_generer, Entier(10));

    // Only what SauvRobot says is compared, so the earlier message is cleared. Two answers are
    // queued for three texts: one question per recorded robot, then the path of the generation
    // file, which takes no answer.
    c.banc.messages.textes.clear();
    c.banc.messages.reponses = {true, true};
    c.s.SauvRobot(systemeFichiersReel());

    const QString generation = c.chemin(QStringLiteral("Defaut PourGenerer10.ini"));
    QCOMPARE(c.banc.messages.textes,
             (QStringList{QStringLiteral("Vous avez modifié le trajet du robot 1\r\nDoit-on le sauvegarder ?\r\n"
                                         "( Fichier : ")
                              + c.chemin(QStringLiteral("Defaut Trajet1.ini")),
                          QStringLiteral("Vous avez modifié le trajet du robot 2\r\nDoit-on le sauvegarder ?\r\n"
                                         "( Fichier : ")
                              + c.chemin(QStringLiteral("Defaut Trajet2.ini")),
                          generation}));
    QCOMPARE(c.s.legendes().Mess, c.banc.messages.textes[1]);

    // Move names are padded or cut to ten characters: "AVANCE" gains four spaces and "BALISE
    // DROITE" loses three letters. The closing "FIN" has neither padding nor value, though it was
    // sent with 50.
    QCOMPARE(c.fichier(QStringLiteral("Defaut Trajet1.ini")),
             octets(enteteTrajet(1)
                    + QStringList{"Init,50,40,90", "AVANCE    ,30", "VIRAVGA   ,90,100", "BALISE DRO",
                                  "PAUSE     ,200", "VIRARDR   ,30,50", "FIN"}));
    // No "FIN" was recorded for robot 2, yet its file ends with one: saving adds it when the list
    // lacks it. The file of robot 1 shows that a recorded one is not doubled.
    QCOMPARE(c.fichier(QStringLiteral("Defaut Trajet2.ini")),
             octets(enteteTrajet(2)
                    + QStringList{"Init,100,100,0", "AVANCE    ,50", "PAUSE     ,10", "BALISE GAU", "FIN"}));
    // A curve of radius R and angle A is written as a leg of R sin A, a 90 turn and a leg of R (1
    // - cos A). Radius 50 and angle 30 give about 25 then 6.70; radius 100 and angle 90 give about
    // 100 twice. The legs are compared as text, digit for digit, so a change in the constants or
    // in the order of the arithmetic shows here. Tile counts follow the moves of robot 2 except
    // the pause.
    QCOMPARE(octetsFichier(generation),
             octets(enteteGeneration()
                    + QStringList{"AVANCE:30", "AVANCE:99.999999999912", "GAUCHE:90", "AVANCE:99.9998673205103",
                                  "BALDROITE", "DELAY :200", "RECULE:24.9999808493628", "DROITE:90",
                                  "RECULE:6.69871875415816", "AVANCE:50", "CARREAUX:1", "DELAY :10", "BALGAUCHE",
                                  "CARREAUX:1"}));

    // The saved file loads back as the moves driven, and they play.
    const ListesActions avant = c.s.listes();
    c.s.LoadTrajet();
    QCOMPARE(c.banc.messages.textes.size(), 3);
    QCOMPARE(c.s.listes().nb_actions[1], Entier(6));
    for (int k = 1; k <= 6; ++k) {
        // A name cut to ten characters must still be recognised: "BALISE DRO" has to come back as
        // BaliseDroite.
        QCOMPARE(c.s.listes().action_code[1][k], avant.action_code[1][k]);
        // A beacon reads no value and "FIN" none is written.
        if (avant.action_code[1][k] != codes::BaliseDroite && avant.action_code[1][k] != codes::Fin)
            QCOMPARE(c.s.listes().action_p1[1][k], avant.action_p1[1][k]);
        // Second values are compared on each row, beacon and "FIN" included. Those were sent with
        // 0, which is also what a value missing from the file must load as.
        QCOMPARE(c.s.listes().action_p2[1][k], avant.action_p2[1][k]);
    }
    QCOMPARE(c.s.robots().x_init[1], 50.f);
    QCOMPARE(c.s.robots().angle_init[1], 90.f);

    // Everything was offered once: nothing is asked again.
    c.banc.messages.textes.clear();
    c.s.SauvRobot(systemeFichiersReel());
    QCOMPARE(c.banc.messages.textes, QStringList());
}

void TestEnregistrement::derniereReponse_data()
{
    QTest::addColumn<bool>("reponse1");
    QTest::addColumn<bool>("reponse2");
    QTest::newRow("oui, oui") << true << true;
    QTest::newRow("oui, puis non : pas de fichier de génération") << true << false;
    QTest::newRow("non, puis oui") << false << true;
    QTest::newRow("non, non") << false << false;
}

// The generation file hangs on the last answer alone: after yes then no it is not written, after
// no then yes it is, even though the file of robot 1 was declined.
void TestEnregistrement::derniereReponse()
{
    QFETCH(bool, reponse1);
    QFETCH(bool, reponse2);
    Conduite c(2);
    // Robot 1 starts with a move in its list, yet its saved file below holds only "Init" and
    // "FIN": starting a recording empties the list even when no move follows.
    c.liste(1, {{"AVANCE", 5}, {"FIN"}});
    const QByteArray trajet1 = c.fichier(QStringLiteral("Defaut Trajet1.ini"));
    const QByteArray trajet2 = c.fichier(QStringLiteral("Defaut Trajet2.ini"));
    c.debut(1, 10, 20, 30);   // a recording with no move
    c.debut(2, 100, 100, 0);
    QVERIFY(c.action(2, "GAUCHE", 45, 0, saisies("100", "45")));
    c.banc.messages.reponses = {reponse1, reponse2};
    c.s.SauvRobot(systemeFichiersReel());

    QCOMPARE(c.fichier(QStringLiteral("Defaut Trajet1.ini")),
             reponse1 ? octets(enteteTrajet(1) + QStringList{"Init,10,20,30", "FIN"}) : trajet1);
    QCOMPARE(c.fichier(QStringLiteral("Defaut Trajet2.ini")),
             reponse2 ? octets(enteteTrajet(2) + QStringList{"Init,100,100,0", "GAUCHE    ,45", "FIN"}) : trajet2);
    QCOMPARE(c.fichier(QStringLiteral("Defaut PourGenerer10.ini")),
             reponse2 ? octets(enteteGeneration() + QStringList{"GAUCHE:45"}) : QByteArray("<absent>"));
    QCOMPARE(c.banc.messages.textes.size(), reponse2 ? 3 : 2);
}

// Poses are given in the frame of the file, that of the table before its quarter turn. montre is
// what the remote control displays, in whole numbers: 10.4 shows as 10 and 20.6 as 21. The heading
// is not brought back under 360, so 450 stays 450.
void TestEnregistrement::tableTournee_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("a");
    QTest::addColumn<QStringList>("montre");
    QTest::addColumn<bool>("inchange");   // starting from what is shown keeps the turned pose
    QTest::newRow("pose entière") << 100.f << 30.f << 0.f << QStringList{"100", "30", "0"} << true;
    QTest::newRow("cap au-delà d'un tour") << 0.f << 320.f << 450.f << QStringList{"0", "320", "450"} << true;
    // (20.6, 190) on the turned table is shown as (10, 21), and becomes (21, 190).
    QTest::newRow("fractions arrondies par le quart de tour") << 10.4f << 20.6f << 0.f << QStringList{"10", "21", "0"}
                                                       << false;
}

void TestEnregistrement::tableTournee()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(float, a);
    QFETCH(QStringList, montre);
    QFETCH(bool, inchange);
    Conduite c;
    c.robot(1, x, y, a);
    QCOMPARE(c.s.modele().largeur, Entier(200));
    c.s.tournerTable(true);

    Simulateur::PoseTexte p = c.s.tele_get_xya(1);
    QCOMPARE((QStringList{p.x, p.y, p.a}), montre);
    // Read before the recording overwrites it. Whole numbers are typed back, so a fraction cannot
    // return: 20.6 becomes 21, and the expected pose is rounded to match.
    float tx = c.s.robots().x_init[1], ty = c.s.robots().y_init[1], ta = c.s.robots().angle_init[1];
    if (!inchange) {
        tx = std::round(tx);
        ty = std::round(ty);
    }

    // "Début Enr." with what is shown: the pose of the turned table again.
    c.debut(1, montre[0].toShort(), montre[1].toShort(), montre[2].toShort());
    QCOMPARE(c.s.robots().x_init[1], tx);
    QCOMPARE(c.s.robots().y_init[1], ty);
    QCOMPARE(c.s.robots().angle_init[1], ta);
    QCOMPARE(c.s.etat().X_Robot[1], tx);
    p = c.s.tele_get_xya(1);
    QCOMPARE((QStringList{p.x, p.y, p.a}), montre);

    // Saved in the file's frame; the table stays turned.
    c.banc.messages.reponses = {true};
    c.s.SauvRobot(systemeFichiersReel());
    // The file gets the pose as shown, "Init,100,30,0" for the first row, not the turned
    // coordinates held in memory.
    QCOMPARE(c.fichier(QStringLiteral("Defaut Trajet1.ini")),
             octets(enteteTrajet(1) + QStringList{"Init," + montre.join(u','), "FIN"}));
    // The width was 200 before the turn, so 320 tells that saving did not leave the table turned
    // back.
    QCOMPARE(c.s.modele().largeur, Entier(320));
    QCOMPARE(c.s.robots().x_init[1], tx);
    QCOMPARE(c.s.robots().angle_init[1], ta);
}

// Rows set one move against a limit, often in pairs that sit on either side of it. A move answers
// only for the boxes it records: cm for a straight move or a pause, degre for a turn, both for a
// curve, neither for a beacon or "FIN".
void TestEnregistrement::refus_data()
{
    QTest::addColumn<QString>("act");
    QTest::addColumn<QString>("cm");
    QTest::addColumn<QString>("degre");
    QTest::addColumn<bool>("damier");
    QTest::addColumn<int>("numAction");    // -1: no run under way
    QTest::addColumn<int>("lignes");       // rows already in the generation table
    QTest::addColumn<int>("carreaux");     // tiles already counted
    QTest::addColumn<QString>("message");  // empty: accepted

    const QString cm = QStringLiteral("La case « cm » vaut « %1 » : pour être enregistré, le mouvement demande "
                                      "un nombre de 0 à 255.");
    const QString degre = QStringLiteral("La case « degré » vaut « %1 » : pour être enregistré, le mouvement "
                                         "demande un nombre de 0 à 255.");
    const QString plein = QStringLiteral("Le trajet du robot 1 compte déjà 1000 mouvements : ce mouvement n'est pas "
                                         "enregistré.");
    const QString finSeule = QStringLiteral("Le trajet du robot 1 compte déjà 999 mouvements : seul « Fin » peut "
                                            "encore être enregistré.");
    const QString table = QStringLiteral("Le tableau à générer est plein (1001 lignes) : ce mouvement n'est pas "
                                         "enregistré.");
    const QString tuiles = QStringLiteral("Le nombre de carreaux comptés serait 256 : pour être enregistré, il doit "
                                          "aller de 0 à 255. Ce mouvement n'est pas joué.");
    QTest::newRow("distance au-delà de 255") << "AVANCE" << "256" << "90" << false << -1 << 0 << 0 << cm.arg("256");
    QTest::newRow("distance 255") << "RECULE" << "255" << "90" << false << -1 << 0 << 0 << QString();
    QTest::newRow("angle négatif") << "GAUCHE" << "10" << "-1" << false << -1 << 0 << 0 << degre.arg("-1");
    QTest::newRow("rayon de courbe") << "VIRAVDR" << "300" << "90" << false << 3 << 0 << 0 << cm.arg("300");
    QTest::newRow("angle de courbe") << "VIRARGA" << "30" << "360" << false << 3 << 0 << 0 << degre.arg("360");
    QTest::newRow("pause de 3 s") << "PAUSE" << "300" << "90" << false << -1 << 0 << 0 << cm.arg("300");
    QTest::newRow("la case angle ne compte pas pour une pause") << "PAUSE" << "20" << "999" << false << -1 << 0 << 0
                                                              << QString();
    QTest::newRow("les balises n'enregistrent aucune case") << "BALISE DROITE" << "999" << "-9" << false << 3 << 0 << 0 << QString();
    QTest::newRow("la fin n'enregistre rien") << "FIN" << "999" << "90" << false << 3 << 0 << 0 << QString();
    // Of the 1000 places in a list the last is kept for "FIN": after 998 moves an advance still
    // fits, after 999 only "FIN" does, and after 1000 even "FIN" is refused.
    QTest::newRow("1001e mouvement") << "FIN" << "10" << "90" << false << 1000 << 0 << 0 << plein;
    QTest::newRow("1000e mouvement, gardé pour la fin") << "AVANCE" << "10" << "90" << false << 999 << 0 << 0 << finSeule;
    QTest::newRow("1000e mouvement, la fin") << "FIN" << "10" << "90" << false << 999 << 0 << 0 << QString();
    QTest::newRow("999e mouvement") << "AVANCE" << "10" << "90" << false << 998 << 0 << 0 << QString();
    QTest::newRow("liste pleine, nouvelle course") << "AVANCE" << "10" << "90" << false << -1 << 0 << 0 << QString();
    // The table has 1001 rows. With 1000 used, one is left: enough for an advance, too few for an
    // advance on the tile grid, which needs a second row for the count, and enough for a pause,
    // which adds no count.
    QTest::newRow("dernière rangée") << "AVANCE" << "10" << "90" << false << 3 << 1000 << 0 << QString();
    QTest::newRow("plus de rangée") << "AVANCE" << "10" << "90" << false << 3 << 1001 << 0 << table;
    QTest::newRow("plus de rangée pour les carreaux") << "AVANCE" << "10" << "90" << true << 3 << 1000 << 0 << table;
    QTest::newRow("une pause prend une rangée") << "PAUSE" << "10" << "90" << true << 3 << 1000 << 0 << QString();
    // The limit bears on the count the move would lead to: 255 passes and 256 does not. With no
    // run under way the count starts afresh, so the 256 of the last row no longer matters.
    QTest::newRow("plus de 255 carreaux") << "BALISE GAUCHE" << "0" << "0" << true << 3 << 0 << 256 << tuiles;
    QTest::newRow("255 carreaux") << "BALISE GAUCHE" << "0" << "0" << true << 3 << 0 << 255 << QString();
    QTest::newRow("le compte repart avec la course") << "BALISE GAUCHE" << "0" << "0" << true << -1 << 0 << 256
                                                     << QString();
}

// Tries a row first on the rule alone, fed with a made-up state, then, where the row allows, on
// the simulator itself, which must give the same verdict and the same text.
void TestEnregistrement::refus()
{
    QFETCH(QString, act);
    QFETCH(QString, cm);
    QFETCH(QString, degre);
    QFETCH(bool, damier);
    QFETCH(int, numAction);
    QFETCH(int, lignes);
    QFETCH(int, carreaux);
    QFETCH(QString, message);
    Conduite c;
    c.debut(1, 100, 100, 0);

    // The rule, in the state of the row: its moves played, rows used and
    // tiles counted (no run under way: the move starts one, from nothing).
    EtatEnregistrement enregistrement;
    enregistrement.nbre_a_generer = Entier(lignes);
    const DepartMouvement depart{numAction < 0 ? 0 : numAction, 100, 100};
    // par comes from the cm box even for a turn. The verdict rests on the typed text: "GAUCHE"
    // with 10 and "-1" is refused for its angle.
    const Entier par = lireEntier16(cm).value_or(0);
    // The callable gives the tile count after the move. Without a run it answers 0 whatever the
    // row says, as a new run counts from nothing.
    const QString refus = refusMouvement(enregistrement, c.s.robots(), c.s.modele(), 1, depart, act, par, 0,
                                         {cm, degre, damier}, [&] { return Entier(numAction < 0 ? 0 : carreaux); });
    QCOMPARE(refus, message);
    // A list, a generation table or a count that full takes a thousand
    // driven moves: the simulator is tried on the rows that need none.
    if (numAction >= 0 && numAction != 3)
        return;
    if (lignes != 0 || carreaux != 0)
        return;
    // Rows with 3 moves played are tried from a stopped simulator too, since their limits on the
    // boxes do not depend on a run. Clearing the messages makes the text of the refusal the only
    // one expected.
    c.s.Fin_Jeu();
    c.banc.messages.textes.clear();
    const ListesActions listes = c.s.listes();
    const EtatRobots etat = c.s.etat();
    const int intervalle = c.banc.minuterie.valeur;

    const bool accepte = c.s.tele_action(1, act, par, 0, {cm, degre, damier});
    QCOMPARE(accepte, message.isEmpty());
    if (accepte) {
        QCOMPARE(c.banc.minuterie.valeur, 10);
        // Num_Action is the row being played, so this finds the move both appended and current.
        QCOMPARE(c.s.listes().action_code[1][c.s.etat().Num_Action[1]], CodeAction::depuis(act));
        return;
    }
    QCOMPARE(c.banc.messages.textes, QStringList{message});
    // Nothing was played, appended or recorded.
    QCOMPARE(c.banc.minuterie.valeur, intervalle);
    QVERIFY(c.s.legendes().logoAffiche);
    QCOMPARE(c.s.enregistrement().nbre_a_generer, Entier(0));
    QCOMPARE(c.s.course().nombreCarreauxComptes, Entier(0));
    QCOMPARE(c.s.listes().nb_actions[1], listes.nb_actions[1]);
    QCOMPARE(c.s.etat().Num_Action[1], etat.Num_Action[1]);
    QCOMPARE(c.s.etat().Act_Encours[1], etat.Act_Encours[1]);
    QCOMPARE(c.s.etat().X_Robot[1], etat.X_Robot[1]);
    // lignes is 0 on the rows that get this far, so the first row of the table is looked at; it
    // must still be value-initialised.
    QCOMPARE(c.s.enregistrement().tableau_a_generer[std::min(lignes, LignesGeneration - 1)], (LigneGeneration{}));
}

void TestEnregistrement::echecsEcriture_data()
{
    QTest::addColumn<QString>("enPanne");
    QTest::newRow("fichier de trajet") << QStringLiteral("Defaut Trajet1.ini");
    QTest::newRow("fichier de génération") << QStringLiteral("Defaut PourGenerer10.ini");
}

void TestEnregistrement::echecsEcriture()
{
    QFETCH(QString, enPanne);
    Conduite c(2);
    const QString chemin = c.chemin(enPanne);
    // A generation file from an earlier session, which must survive a failed write.
    QVERIFY(systemeFichiersReel().ecrireLignes(c.chemin(QStringLiteral("Defaut PourGenerer10.ini")), {"ancien"}));
    // Read after "ancien" is written: when the generation file is the failing one, these are the
    // bytes that must survive.
    const QByteArray avant = octetsFichier(chemin);
    SystemeFichiersEnPanne fs(systemeFichiersReel());
    // The failure strikes the one path under test; other files reach the real file system. chemin
    // is captured by reference and outlives fs.
    fs.panne = [&](const QString &p) { return p == chemin; };

    c.debut(1, 10, 20, 30);
    c.debut(2, 40, 50, 60);
    c.banc.messages.reponses = {true, true};
    c.s.SauvRobot(fs);

    // Searched with contains, because the questions to the user stand in the same list.
    QVERIFY(c.banc.messages.textes.contains(QStringLiteral("Impossible d'écrire le fichier ") + chemin
                                            + QStringLiteral(" : le disque qui contient « ") + chemin
                                            + QStringLiteral(" » est plein ; il n'a pas été enregistré.")));
    QCOMPARE(octetsFichier(chemin), avant);
    // The other files are still written.
    QCOMPARE(c.fichier(QStringLiteral("Defaut Trajet2.ini")),
             octets(enteteTrajet(2) + QStringList{"Init,40,50,60", "FIN"}));
    // When the move file fails, the generation file is still due, as the last answer was yes. It
    // replaces "ancien" and holds only its header, since neither robot recorded a move. In the
    // other case the comparison with avant covers it.
    if (enPanne != QStringLiteral("Defaut PourGenerer10.ini"))
        QCOMPARE(c.fichier(QStringLiteral("Defaut PourGenerer10.ini")), octets(enteteGeneration()));
}

QTEST_GUILESS_MAIN(TestEnregistrement)
#include "test_enregistrement.moc"
