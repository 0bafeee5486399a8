// Reading the general settings file: project name, options, the message
// with its line number, and the installation of a newly named project.

#include "files/fichiers_projet.h"
#include "files/parametres.h"
#include "files/systeme_fichiers_memoire.h"
#include "support/stand_ins.h"

#include <QFile>
#include <QTest>

using namespace vel;
using namespace vel::test;

// Most cases write a Velmora.ini into a fresh bench, call LoadGeneral, then compare the project
// name, the four options and the recorded messages with what the lines should give. Reading is
// line by line: values read before a bad line stay, and the bad line ends the reading with one
// message. Two data tables drive the bulk of the checks, one for file contents and one for project
// names. The name cases skip the bench and go through an in-memory file system, so that the
// refusal rule and the real write and read round trip are held against each other.
class TestParametres : public QObject {
    Q_OBJECT
private slots:
    void lecture_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QString>("projet");
        QTest::addColumn<QList<int>>("options");   // entries 1 to 4
        QTest::addColumn<int>("ligneErreur");      // 0 = no message

        // The four numbers follow the order in which lecture() collects them: rapide, allege,
        // nbRobot, horizontale.
        QTest::newRow("fichier par defaut") << parametresParDefaut() << "Defaut" << QList<int>{1, 0, 1, 0} << 0;
        QTest::newRow("nom avec commentaire")
            << QStringList{"Défaut ,   Mon projet   # commentaire"} << "Mon projet" << QList<int>{0, 0, 0, 0} << 0;
        QTest::newRow("cle en minuscules accentuees")
            << QStringList{"défaut , Essai"} << "Essai" << QList<int>{0, 0, 0, 0} << 0;
        // Only the first comma separates key from value, so the second one stays in the name.
        QTest::newRow("nom vide ou avec virgules")
            << QStringList{"DÉFAUT , a, b"} << "a, b" << QList<int>{0, 0, 0, 0} << 0;
        QTest::newRow("Defaut sans accent")
            << QStringList{"# en-tete", "Rapide,1", "Defaut , X", "Allege,1"} << "Defaut" << QList<int>{1, 0, 0, 0} << 3;
        QTest::newRow("rapide,1 est lu") << QStringList{"rapide,1"} << "Defaut" << QList<int>{1, 0, 0, 0} << 0;
        // No message is expected here, unlike NbRobot,deux below, which is reported.
        QTest::newRow("rapide,un est ignore") << QStringList{"rapide,un"} << "Defaut" << QList<int>{0, 0, 0, 0} << 0;
        QTest::newRow("sans virgule") << QStringList{"", "RAPIDE"} << "Defaut" << QList<int>{0, 0, 0, 0} << 2;
        QTest::newRow("espaces autour du nombre") << QStringList{"NbRobot, 2 "} << "Defaut" << QList<int>{0, 0, 2, 0} << 0;
        QTest::newRow("pas un nombre") << QStringList{"NbRobot,deux"} << "Defaut" << QList<int>{0, 0, 0, 0} << 1;
        QTest::newRow("hors 16 bits") << QStringList{"Allege,1", "Rapide,70000"} << "Defaut" << QList<int>{0, 1, 0, 0} << 2;
        QTest::newRow("pas de controle de plage") << QStringList{"NbRobot,42", "Horizontale,-3"} << "Defaut" << QList<int>{0, 0, 42, -3} << 0;
        QTest::newRow("le dernier gagne") << QStringList{"Rapide,1", "RAPIDE , 0", "Défaut,A", "Défaut,B"} << "B" << QList<int>{0, 0, 0, 0} << 0;
        QTest::newRow("cle inconnue") << QStringList{"Vitesse,3"} << "Defaut" << QList<int>{0, 0, 0, 0} << 1;
        // A project name reaching outside the Configuration directory is refused.
        QTest::newRow("nom avec chemin") << QStringList{"Défaut , ../../tmp/x"} << "Defaut" << QList<int>{0, 0, 0, 0} << 1;
        QTest::newRow("nom point point") << QStringList{"Défaut,A", "Défaut , .."} << "A" << QList<int>{0, 0, 0, 0} << 2;
    }
    void lecture()
    {
        QFETCH(QStringList, lignes);
        QFETCH(QString, projet);
        QFETCH(QList<int>, options);
        QFETCH(int, ligneErreur);
        Banc b;
        b.ecrire("Velmora.ini", lignes);
        b.sim->LoadGeneral();
        QCOMPARE(b.sim->reglages().Nom_Projet, projet);
        QList<int> lu;
        const OptionsGenerales &o = b.sim->optionsGenerales();
        // This order must match the "options" column; swapping two fields here would make the rows
        // check the wrong option.
        lu << o.rapide << o.allege << o.nbRobot << o.horizontale;
        QCOMPARE(lu, options);
        // In this table 0 stands for silence, so the "Ligne 0" message of a missing file cannot be
        // expressed as a row and has its own test, fichierAbsent().
        if (ligneErreur == 0) {
            QCOMPARE(b.messages.textes, QStringList());
        } else {
            QCOMPARE(b.messages.textes,
                     QStringList{QStringLiteral("Erreur lors de la lecture du fichier ") + b.configuration("Velmora.ini")
                                 + QStringLiteral(" Ligne ") + QString::number(ligneErreur)});
        }
    }

    void fichierAbsent()
    {
        Banc b;
        b.sim->LoadGeneral();
        QCOMPARE(b.messages.textes, QStringList{QStringLiteral("Erreur lors de la lecture du fichier ")
                                                + b.configuration("Velmora.ini") + QStringLiteral(" Ligne 0")});
        QCOMPARE(b.sim->reglages().Nom_Projet, QStringLiteral("Defaut"));
    }

    // Installation is triggered by a name that differs from the current one, which is "Defaut" on
    // a fresh bench. Two of the new project's files are enough to show that it ran.
    void nouveauProjetInstalle()
    {
        Banc b;
        b.ecrire("Velmora.ini", {"Défaut , Essai"});
        b.sim->LoadGeneral();
        QVERIFY(QFile::exists(b.configuration("Essai Table.ini")));
        QVERIFY(QFile::exists(b.configuration("Essai Trajet9.ini")));

        // Naming the project already current installs nothing.
        Banc c;
        c.ecrire("Velmora.ini", {"Défaut , Defaut"});
        c.sim->LoadGeneral();
        QVERIFY(!QFile::exists(c.configuration("Defaut Table.ini")));
    }

    void optionsAbsentesGardentLeurValeur()
    {
        // Both loads must go through the same bench: the second file names only Allege, so Rapide
        // 1 and NbRobot 5 can only come from the first load.
        Banc b;
        b.ecrire("Velmora.ini", parametresSauves(QStringLiteral("Defaut"), OptionsGenerales{1, 1, 5, 1}));
        b.sim->LoadGeneral();
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into several macro arguments.
        QCOMPARE(b.sim->optionsGenerales(), (OptionsGenerales{1, 1, 5, 1}));
        b.ecrire("Velmora.ini", {"Allege, 0"});
        b.sim->LoadGeneral();
        QCOMPARE(int(b.sim->optionsGenerales().rapide), 1);
        QCOMPARE(int(b.sim->optionsGenerales().allege), 0);
        QCOMPARE(int(b.sim->optionsGenerales().nbRobot), 5);
    }

    void ecritureRelue()
    {
        // What SaveGeneral writes reads back to the values it was written from.
        Banc b;
        // The name and the values 1, 7 and 1 differ from a fresh bench's "Defaut" and zeros, so a
        // load that skipped those lines would fail.
        b.ecrire("Velmora.ini", parametresSauves(QStringLiteral("Mon projet"), 0, 1, QStringLiteral("7"), 1));
        b.sim->LoadGeneral();
        QCOMPARE(b.sim->reglages().Nom_Projet, QStringLiteral("Mon projet"));
        QCOMPARE(int(b.sim->optionsGenerales().rapide), 0);
        QCOMPARE(int(b.sim->optionsGenerales().allege), 1);
        QCOMPARE(int(b.sim->optionsGenerales().nbRobot), 7);
        QCOMPARE(int(b.sim->optionsGenerales().horizontale), 1);
        QVERIFY(b.messages.textes.isEmpty());
    }

    void nomsDeProjet_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("raison");   // a piece of the reason; empty: the name is kept
        QTest::newRow("simple") << "Mon projet" << "";
        QTest::newRow("virgules") << "A,B" << "";
        QTest::newRow("accents") << "Été 2027 œuvre" << "";
        QTest::newRow("euro") << "€uro" << "";
        // Only spaces at the ends are refused; a leading tab survives the round trip.
        QTest::newRow("tabulation") << "\tB" << "";
        // Byte 0x81 has no character in Windows-1252 and reads back as U+0081. U+0080 below is
        // refused, because byte 0x80 is the euro sign.
        QTest::newRow("octet non attribué") << "a\u0081b" << "";
        QTest::newRow("vide") << "" << "";
        // Read back, this name would stop at the comment sign and give "A".
        QTest::newRow("dièse") << "A#B" << "« # » commence un commentaire";
        QTest::newRow("japonais") << "日本" << "le caractère « 日 »";
        // This character takes two UTF-16 units in a QString; the reason must quote the whole
        // pair, not half of it.
        QTest::newRow("hors du plan de base") << "a\U0001F600" << "le caractère « \U0001F600 »";
        QTest::newRow("commande C1") << "a\u0080" << "Windows-1252";
        QTest::newRow("saut de ligne") << "a\nb" << "saut de ligne";
        QTest::newRow("retour chariot") << "a\rb" << "saut de ligne";
        QTest::newRow("espace devant") << " X" << "espaces au début et à la fin";
        QTest::newRow("espace derrière") << "X " << "espaces au début et à la fin";
        QTest::newRow("séparateur") << "a/b" << "ni « / »";
        QTest::newRow("point point") << ".." << "ni « / »";
    }
    // A name is accepted exactly when what SaveGeneral writes for it reads
    // back as the same name; otherwise the reason says why.
    void nomsDeProjet()
    {
        QFETCH(QString, nom);
        QFETCH(QString, raison);
        QCOMPARE(FichiersProjet::raisonNomRefuse(nom).isEmpty(), raison.isEmpty());
        // An empty expected piece is contained in any string, so for accepted names the real check
        // is the comparison above.
        QVERIFY2(FichiersProjet::raisonNomRefuse(nom).contains(raison), qPrintable(FichiersProjet::raisonNomRefuse(nom)));
        if (!raison.isEmpty())
            QVERIFY(messageNomProjetRefuse(nom).startsWith(QStringLiteral("Le nom « ") + nom));
        SystemeFichiersMemoire fs;
        QVERIFY(fs.creerRepertoire(QStringLiteral("/p")));
        // Refused names are written too, and the write itself must succeed: the damage is to show
        // up when reading back.
        QVERIFY(fs.ecrireLignes(QStringLiteral("/p/Velmora.ini"), parametresSauves(nom, 1, 0, QStringLiteral("1"), 0)));
        OptionsGenerales options{};
        const LectureParametres lu = lireParametres(fs, QStringLiteral("/p/Velmora.ini"), options);
        // For a refused name either outcome counts, a failed read or a different name: "X " may
        // come back as "X".
        QCOMPARE(!lu.echec && lu.nomProjet == nom, raison.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestParametres)
#include "test_parametres.moc"
