// The files written for a drawing: the table file (the right way up, with
// its floor, one record per element) and the robot file (segments about
// the outline's middle), the bytes on disk, the loaders reading them
// back, the questions before a file is replaced, and the files that
// cannot be written.

#include "editor/fichier_dessin.h"
#include "files/auteurs.h"
#include "files/chargeur_robot.h"
#include "files/chargeur_table.h"
#include "files/fichier_texte.h"
#include "files/systeme_fichiers_en_panne.h"
#include "files/systeme_fichiers_reel.h"
#include "play_area/dessin_table.h"
#include "support/stand_ins.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace vel;
using namespace vel::test;

Q_DECLARE_METATYPE(std::vector<ElementDessin>)
Q_DECLARE_METATYPE(AireDessin)

namespace {

constexpr Couleur Rouge = 255;
constexpr Couleur Vert = 32768;
constexpr Couleur Bleu = 16711680;
constexpr Couleur Blanc = 16777215;
// The default drawing surface, 3855 x 3375 twips.
constexpr AireDessin AireDefaut{193, 169};

ElementDessin element(std::int32_t type, std::int32_t x, std::int32_t y, Couleur c, std::int32_t angle,
                      std::int32_t L, std::int32_t larg, std::int32_t ray)
{
    return {type, x, y, c, angle, L, larg, ray};
}

QStringList entete(const QString &nom, const QString &description)
{
    return {QStringLiteral("# Fichier ") + nom + QStringLiteral(".iniréalisé par ") + AdresseCourriel,
            QStringLiteral("# Projet Brelandine. Equipe Kestrane"),
            QStringLiteral("# Site : ") + SiteWeb,
            QString(),
            description,
            QStringLiteral("# ")};
}

QStringList enteteTable(const QString &nom)
{
    return entete(nom, QStringLiteral("# Fichier de description de l'aire de jeu"))
           << QStringLiteral("M, Généré avec le simulateur");
}

QStringList fichiers(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TestFichierDessin : public QObject {
    Q_OBJECT

private slots:
    void aire()
    {
        QCOMPARE(aireEnUnites(QSizeF(3855, 3375)).w, 193);
        QCOMPARE(aireEnUnites(QSizeF(3855, 3375)).h, 169);
        QCOMPARE(aireEnUnites(QSizeF(4000, 6000)).w, 200);
        QCOMPARE(aireEnUnites(QSizeF(4000, 6000)).h, 300);
        QCOMPARE(aireEnUnites(QSizeF(130, 150)).w, 6);   // 6.5 goes to the even 6
    }

    // The floor at the area's far corner first, then every y as h - y.
    void lignesTable_data()
    {
        QTest::addColumn<std::vector<ElementDessin>>("elements");
        QTest::addColumn<AireDessin>("aire");
        QTest::addColumn<QStringList>("enregistrements");
        QTest::addColumn<int>("omis");

        QTest::newRow("aucun element") << std::vector<ElementDessin>{} << AireDefaut
                                       << QStringList{QStringLiteral("T, 193,169,193,169")} << 0;
        QTest::newRow("aire 200 x 300") << std::vector<ElementDessin>{} << AireDessin{200, 300}
                                        << QStringList{QStringLiteral("T, 200,300,200,300")} << 0;
        QTest::newRow("chaque sorte d'item")
            << std::vector<ElementDessin>{element(1, 20, 30, 0, 90, 30, 0, 0), element(2, 20, 30, 0, 0, 30, 0, 0),
                                          element(3, 0, 0, 0, 10, 0, 0, 0), element(4, 210, 0, 0, 10, 0, 0, 0),
                                          element(5, 6, 8, 0, 0, 0, 0, 12)}
            << AireDefaut
            << QStringList{QStringLiteral("T, 193,169,193,169"), QStringLiteral("L, 20,139,20,109"),
                           QStringLiteral("L, 20,139,50,139"), QStringLiteral("X, 0,169,10"),
                           QStringLiteral("Y, 210,169,10"), QStringLiteral("PB, 6,161,12")}
            << 0;
        // A rectangle's letter is its colour; blue has none.
        QTest::newRow("couleurs des rectangles")
            << std::vector<ElementDessin>{element(6, 1, 2, Blanc, 0, 30, 7, 0), element(6, 1, 2, 0, 0, 30, 7, 0),
                                          element(6, 1, 2, Rouge, 0, 30, 7, 0), element(6, 1, 2, Vert, 0, 30, 7, 0),
                                          element(6, 1, 2, Bleu, 0, 30, 7, 0), element(1, 4, 5, Bleu, 90, 6, 0, 0)}
            << AireDessin{100, 50}
            << QStringList{QStringLiteral("T, 100,50,100,50"), QStringLiteral("U, 1,48,31,41"),
                           QStringLiteral("V, 1,48,31,41"), QStringLiteral("O, 1,48,31,41"),
                           QStringLiteral("T, 1,48,31,41"), QStringLiteral("L, 4,45,4,39")}
            << 1;
        QTest::newRow("tailles negatives")
            << std::vector<ElementDessin>{element(1, 3, 25, 0, 90, -20, 0, 0), element(2, 10, 0, 0, 0, -4, 0, 0),
                                          element(6, 30, 30, 0, 0, -20, -10, 0)}
            << AireDessin{50, 50}
            << QStringList{QStringLiteral("T, 50,50,50,50"), QStringLiteral("L, 3,25,3,45"),
                           QStringLiteral("L, 10,50,6,50"), QStringLiteral("V, 30,20,10,30")}
            << 0;
        // The area made smaller since the drops: what would not load (a
        // corner below the floor, an extent beyond the loader's) is left
        // out; discs are never tested.
        QTest::newRow("hors de l'aire")
            << std::vector<ElementDessin>{element(1, 20, 30, 0, 90, 30, 0, 0), element(5, 6, 80, 0, 0, 0, 0, 12),
                                          element(2, 32000, 0, 0, 0, 1638, 0, 0)}
            << AireDessin{40, 40}
            << QStringList{QStringLiteral("T, 40,40,40,40"), QStringLiteral("PB, 6,-40,12")} << 2;
    }

    void lignesTable()
    {
        QFETCH(std::vector<ElementDessin>, elements);
        QFETCH(AireDessin, aire);
        QFETCH(QStringList, enregistrements);
        QFETCH(int, omis);
        const FichierDessin f = fichierTable(QStringLiteral("Essai Table"), elements, aire);
        QCOMPARE(f.lignes, enteteTable(QStringLiteral("Essai Table")) + enregistrements);
        QCOMPARE(f.omis, omis);
        // The elements said to have a record are those written.
        int ecrits = 0;
        for (const ElementDessin &e : elements)
            ecrits += ecritDansTable(e, aire.h);
        QCOMPARE(ecrits, static_cast<int>(elements.size()) - omis);
    }

    // Segments in the robot's frame (y flipped, forward up), the centre in
    // the middle of their ends, circles and beacons left out.
    void lignesRobot_data()
    {
        QTest::addColumn<std::vector<ElementDessin>>("elements");
        QTest::addColumn<QStringList>("enregistrements");
        QTest::addColumn<int>("omis");

        QTest::newRow("aucun element") << std::vector<ElementDessin>{} << QStringList{QStringLiteral("A,0,0,10")} << 0;
        // Clockwise as seen on the surface from the corner dropped on:
        // top, right, bottom, left; whatever the colour.
        QTest::newRow("rectangle")
            << std::vector<ElementDessin>{element(6, 10, 20, Bleu, 0, 20, 30, 0)}
            << QStringList{QStringLiteral("A,20,134,10"), QStringLiteral("R, 10,149,30,149"),
                           QStringLiteral("R, 30,149,30,119"), QStringLiteral("R, 30,119,10,119"),
                           QStringLiteral("R, 10,119,10,149")}
            << 0;
        QTest::newRow("lignes, cercle et balises")
            << std::vector<ElementDessin>{element(1, 20, 10, 0, 90, 20, 0, 0), element(5, 50, 50, 0, 0, 0, 0, 40),
                                          element(2, 10, 30, Rouge, 0, 21, 0, 0), element(3, 0, 0, 0, 10, 0, 0, 0),
                                          element(4, 312, 0, 0, 10, 0, 0, 0)}
            << QStringList{QStringLiteral("A,20,149,10"), QStringLiteral("R, 20,159,20,139"),
                           QStringLiteral("R, 10,139,31,139")}
            << 3;
        // The centre rounds as the drops do: 21.5 goes to 22, 134.5 to 134.
        QTest::newRow("centre arrondi au pair")
            << std::vector<ElementDessin>{element(2, 11, 34, 0, 0, 21, 0, 0), element(1, 11, 34, 0, 90, 1, 0, 0)}
            << QStringList{QStringLiteral("A,22,134,10"), QStringLiteral("R, 11,135,32,135"),
                           QStringLiteral("R, 11,135,11,134")}
            << 0;
    }

    void lignesRobot()
    {
        QFETCH(std::vector<ElementDessin>, elements);
        QFETCH(QStringList, enregistrements);
        QFETCH(int, omis);
        const FichierDessin f = fichierRobot(QStringLiteral("Essai Robot1"), elements, AireDefaut);
        QCOMPARE(f.lignes, entete(QStringLiteral("Essai Robot1"), QStringLiteral("# Fichier de description du robot"))
                               + QStringList{QStringLiteral("V,100,90")} + enregistrements);
        QCOMPARE(f.omis, omis);
        // The counts of segments are the segments written, after the centre.
        int segments = 0;
        for (const ElementDessin &e : elements)
            segments += nbSegmentsElement(e);
        QCOMPARE(segments, static_cast<int>(enregistrements.size()) - 1);
    }

    // What a drop may not add: a record the loader refuses, a colour
    // without a record, more than the loader's lists or 50 segments.
    void refus()
    {
        const std::vector<ElementDessin> rien;
        const auto table = [&](const ElementDessin &e, const std::vector<ElementDessin> &deja = {}) {
            return refusDepotFichier(SorteDessin::Table, deja, e, AireDefaut);
        };
        QVERIFY(table(element(1, 20, 139, 0, 90, 30, 0, 0)).isEmpty());    // ends at the floor's bottom
        QVERIFY(table(element(1, 20, 140, 0, 90, 30, 0, 0)).contains(QStringLiteral("« L, 20,29,20,-1 »")));
        QVERIFY(!table(element(6, 50, 39, 0, 0, -1638, 20, 0)).isEmpty());   // a negative corner
        QVERIFY(table(element(6, 5, 5, Bleu, 0, 20, 20, 0)).contains(QStringLiteral("bleu")));
        QVERIFY(table(element(5, 5, 500, Bleu, 0, 0, 0, 20)).isEmpty());   // discs are not tested
        QVERIFY(refusDepotFichier(SorteDessin::Robot, rien, element(6, 5, 5, Bleu, 0, 20, 20, 0), AireDefaut)
                    .isEmpty());

        // The floor takes one of the loader's 100 rectangles.
        std::vector<ElementDessin> rectangles(98, element(2, 0, 10, 0, 0, 5, 0, 0));
        rectangles.push_back(element(6, 0, 10, Blanc, 0, 5, 5, 0));
        QVERIFY(table(element(5, 5, 5, 0, 0, 0, 0, 5), rectangles).isEmpty());
        QVERIFY(table(element(1, 5, 5, 0, 90, 5, 0, 0), rectangles).contains(QStringLiteral("99")));
        const std::vector<ElementDessin> disques(100, element(3, 0, 0, 0, 10, 0, 0, 0));
        QVERIFY(table(element(1, 5, 5, 0, 90, 5, 0, 0), disques).isEmpty());
        QVERIFY(table(element(5, 5, 5, 0, 0, 0, 0, 5), disques).contains(QStringLiteral("100")));

        // 12 rectangles and a line make 49 segments: one more line fits,
        // a rectangle does not; circles take none.
        std::vector<ElementDessin> robot(12, element(6, 5, 5, 0, 0, 5, 5, 0));
        robot.push_back(element(1, 5, 5, 0, 90, 5, 0, 0));
        const auto segments = [&](const ElementDessin &e) {
            return refusDepotFichier(SorteDessin::Robot, robot, e, AireDefaut);
        };
        QVERIFY(segments(element(2, 5, 5, 0, 0, 5, 0, 0)).isEmpty());
        QVERIFY(segments(element(6, 5, 5, 0, 0, 5, 5, 0)).contains(QStringLiteral("50")));
        robot.push_back(element(2, 5, 5, 0, 0, 5, 0, 0));
        QVERIFY(!segments(element(1, 5, 5, 0, 90, 5, 0, 0)).isEmpty());
        QVERIFY(segments(element(5, 5, 5, 0, 0, 0, 0, 5)).isEmpty());
    }

    void nomSurUneLigne()
    {
        // A line break in the name would end the header's comment line.
        const QStringList l = fichierTable(QStringLiteral("a\r\nb"), {}, AireDefaut).lignes;
        QCOMPARE(l.size(), 8);
        QVERIFY(l[0].startsWith(QStringLiteral("# Fichier a  b.ini")));
    }

    // Written in Windows-1252 with CR LF ends, then read by the simulator
    // as the table of a project, listed among the projects, the right way
    // up and at the area's size.
    void tableRelue()
    {
        Banc b;
        b.sim->Installe();
        const QString chemin = cheminFichierDessin(b.sim->fichiers(), QStringLiteral("Essai Table"));
        QCOMPARE(chemin, b.configuration(QStringLiteral("Essai Table.ini")));
        const std::vector<ElementDessin> elements{
            element(2, 0, 19, 0, 0, 200, 0, 0),      element(1, 150, 0, 0, 90, 320, 0, 0),
            element(6, 50, 60, Blanc, 0, 30, 40, 0), element(6, 10, 10, 0, 0, 5, 5, 0),
            element(5, 10, 300, 0, 0, 0, 0, 12),     element(3, 0, 0, 0, 10, 0, 0, 0),
            element(4, 210, 0, 0, 10, 0, 0, 0),      element(6, 0, 0, Rouge, 0, 20, 20, 0)};

        QVERIFY(genererFichierDessin(systemeFichiersReel(), b.messages, b.sim->fichiers(), chemin,
                                     SorteDessin::Table, QStringLiteral("Essai Table"), elements, {200, 320}));
        QCOMPARE(b.messages.textes.size(), 1);
        QVERIFY(b.messages.textes[0].startsWith(QStringLiteral("Génération du fichier terminé!\n")));
        QVERIFY(b.messages.textes[0].contains(QStringLiteral("« Essai »")));
        const QByteArray octets = octetsFichier(chemin);
        QVERIFY(octets.startsWith("# Fichier Essai Table.inir\xE9" "alis\xE9 par "));
        QVERIFY(octets.contains("\r\nM, G\xE9n\xE9r\xE9 avec le simulateur\r\nT, 200,320,200,320\r\nL, 0,301,200,301\r\n"));
        QVERIFY(octets.endsWith("\r\nO, 0,320,20,300\r\n"));
        QVERIFY(systemeFichiersReel()
                    .lister(b.sim->fichiers().repertoireConfiguration(), QStringLiteral("* Table.ini"))
                    .contains(QStringLiteral("Essai Table.ini")));

        b.messages.textes.clear();
        b.sim->choisirProjet(QStringLiteral("Essai"));
        b.sim->LoadTable();
        QCOMPARE(b.messages.textes, QStringList{});
        const ModeleTable &m = b.sim->modele();
        QCOMPARE(m.largeur, 200);
        QCOMPARE(m.longueur, 320);
        QCOMPARE(m.nb_rectangles, 6);
        QCOMPARE(m.rect[1].type, QChar(u'T'));
        QCOMPARE(m.rect[1].x2, 200);
        QCOMPARE(m.rect[4].type, QChar(u'U'));
        QCOMPARE((QList<Entier>{m.rect[4].x1, m.rect[4].y1, m.rect[4].x2, m.rect[4].y2}),
                 (QList<Entier>{50, 220, 80, 260}));
        QCOMPARE(m.rect[5].type, QChar(u'V'));
        QCOMPARE(m.rect[6].type, QChar(u'O'));
        // The disc drawn near the bottom-left corner stays there.
        QCOMPARE(m.nb_disques, 3);
        QCOMPARE(m.disque[1].x, 10);
        QCOMPARE(m.disque[1].y, 20);
        QCOMPARE(m.BaliseGauche.y, 320.0f);
        QCOMPARE(m.BaliseDroite.x, 210.0f);
        QCOMPARE(m.titre, QStringLiteral("\r\n Généré avec le simulateur"));

        // A tick repaints the floor where the robots pass: the floor record
        // must not cover what lies elsewhere (the white box, the strip).
        SurfaceDessin t;
        t.redimensionner(QSize(210, 330));
        t.fixerEchelle(-5, m.longueur + 5, m.largeur + 5, -5);
        auto pixel = [&](int x, int y) { return t.imageAffichee().pixel(x + 5, m.longueur + 5 - y); };
        dessinerTable(m, 1, rectangleTableEntiere(m), t);
        t.terminer();
        QCOMPARE(pixel(65, 240), versQColor(couleurs::Blanc).rgb());
        QCOMPARE(pixel(100, 301), versQColor(couleurs::Blanc).rgb());
        dessinerTable(m, 1, RectangleRedessin{0, 30, 0, 30}, t);
        t.terminer();
        QCOMPARE(pixel(65, 240), versQColor(couleurs::Blanc).rgb());
        QCOMPARE(pixel(100, 301), versQColor(couleurs::Blanc).rgb());
        QCOMPARE(pixel(120, 150), versQColor(couleurs::Sol).rgb());
    }

    // The robot file read back: as many points as ends of segments, turned
    // about the outline's middle; what was drawn at the top of the surface
    // is the robot's front.
    void robotRelu()
    {
        QTemporaryDir dossier;
        QVERIFY(QDir().mkpath(dossier.path() + QStringLiteral("/Configuration")));
        const FichiersProjet projet(dossier.path());
        const QString chemin = cheminFichierDessin(projet, QStringLiteral("Essai Robot1"));
        QCOMPARE(chemin, projet.robot(QStringLiteral("Essai"), 1));
        MessagesEnregistres messages;
        // A nose on top of a body, and a circle.
        const std::vector<ElementDessin> elements{element(1, 20, 10, 0, 90, 10, 0, 0),
                                                  element(6, 10, 20, 0, 0, 20, 20, 0),
                                                  element(5, 20, 30, 0, 0, 0, 0, 5)};
        QVERIFY(genererFichierDessin(systemeFichiersReel(), messages, projet, chemin, SorteDessin::Robot,
                                     QStringLiteral("Essai Robot1"), elements, AireDefaut));
        QCOMPARE(messages.textes.size(), 1);
        QVERIFY(messages.textes[0].startsWith(QStringLiteral("Génération du fichier robot terminé!\n1 ")));
        QVERIFY(messages.textes[0].contains(QStringLiteral("robot 1 du projet « Essai »")));

        DonneesRobots robots;
        EtatRobots etat;
        PoleRobot pole;
        const LectureFichier r = lireFichierRobot(systemeFichiersReel(), chemin, 1, robots, etat, pole);
        QVERIFY(!r.echec);
        QCOMPARE(int(robots.nb_points_robot[1]), 10);
        QCOMPARE(robots.centre_x_fichier[1], 20.0f);
        QCOMPARE(robots.centre_y_fichier[1], 144.0f);
        QCOMPARE(robots.vitesse_lineaire[1], 1.0f);
        QCOMPARE(robots.axe_a3[1], 10.0f);
        // The nose's tip (20, 159): straight ahead of the centre.
        QCOMPARE(robots.dist_point[1][1], 15.0f);
        QCOMPARE(robots.angle_point[1][1], 0.0f);
    }

    // A name onto the settings file is refused; an existing file is
    // replaced only after "Oui"; the closing message names what
    // "Charger" offers.
    void remplacer()
    {
        QTemporaryDir dossier;
        const QString configuration = dossier.path() + QStringLiteral("/Configuration");
        QVERIFY(QDir().mkpath(configuration));
        const FichiersProjet projet(dossier.path());
        const std::vector<ElementDessin> cercle{element(5, 1, 1, 0, 0, 0, 0, 3)};
        MessagesEnregistres messages;
        auto enregistrer = [&](const QString &nom, SorteDessin sorte = SorteDessin::Table) {
            messages.textes.clear();
            return genererFichierDessin(systemeFichiersReel(), messages, projet, cheminFichierDessin(projet, nom),
                                        sorte, nom, cercle, AireDefaut);
        };

        for (const QString &nom : {QStringLiteral("Velmora"), QStringLiteral("VELMORA")}) {
            QVERIFY(!enregistrer(nom));
            QCOMPARE(messages.textes, QStringList{messageNomReglages(nom)});
        }
        QCOMPARE(fichiers(configuration), QStringList{});

        const QString chemin = cheminFichierDessin(projet, QStringLiteral("Defaut Robot1"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("R, 0,0,1,1\r\n");
        f.close();
        QVERIFY(!enregistrer(QStringLiteral("Defaut Robot1"), SorteDessin::Robot));   // "Non"
        QCOMPARE(messages.textes, QStringList{questionRemplacer(chemin)});
        QCOMPARE(octetsFichier(chemin), QByteArray("R, 0,0,1,1\r\n"));
        messages.reponses = {true};
        QVERIFY(enregistrer(QStringLiteral("Defaut Robot1"), SorteDessin::Robot));
        QCOMPARE(messages.textes.size(), 2);
        QVERIFY(octetsFichier(chemin).contains("V,100,90"));

        // Names "Charger" does not find are given the one to use.
        QVERIFY(enregistrer(QStringLiteral("Essai")));
        QVERIFY(messages.textes.last().contains(QStringLiteral("« Essai Table »")));
        QVERIFY(enregistrer(QStringLiteral("Essai Table"), SorteDessin::Robot));
        QVERIFY(messages.textes.last().contains(QStringLiteral("« Essai Robot1 »")));
        QVERIFY(enregistrer(QStringLiteral("Essai Robot10"), SorteDessin::Robot));
        QVERIFY(messages.textes.last().contains(QStringLiteral("« Essai Robot10 Robot1 »")));

        // An empty area gives a table the loader refuses: nothing written.
        messages.textes.clear();
        const QString vide = cheminFichierDessin(projet, QStringLiteral("Vide Table"));
        QVERIFY(!genererFichierDessin(systemeFichiersReel(), messages, projet, vide, SorteDessin::Table,
                                      QStringLiteral("Vide Table"), cercle, {0, 0}));
        QCOMPARE(messages.textes.size(), 1);
        QVERIFY(!QFile::exists(vide));
    }

    // A file that cannot be written is reported with its path, and what
    // was at that path stays as it was.
    // The closing message names the project as "Charger" lists it: the
    // ending's letter case ignored, as the list and the loaders do.
    void nomsOfferts_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("robot");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("table") << "Essai Table" << false << "sous le nom de projet « Essai »";
        QTest::newRow("table, autre casse") << "Essai TABLE" << false << "sous le nom de projet « Essai »";
        QTest::newRow("table mal nommée") << "Essai" << false << "« Essai Table »";
        QTest::newRow("robot 3") << "Essai Robot3" << true << "robot 3 du projet « Essai »";
        QTest::newRow("robot, autre casse") << "Essai robot2" << true << "robot 2 du projet « Essai »";
        QTest::newRow("robot 10") << "Essai Robot10" << true << "« Essai Robot10 Robot1 »";
        QTest::newRow("robot nommé en table") << "Essai Table" << true << "« Essai Robot1 »";
    }
    void nomsOfferts()
    {
        QFETCH(QString, nom);
        QFETCH(bool, robot);
        QFETCH(QString, attendu);
        const QString m = messageFinDessin(robot ? SorteDessin::Robot : SorteDessin::Table, nom, 0);
        QVERIFY2(m.contains(attendu), qPrintable(m));
    }

    void echecs_data()
    {
        QTest::addColumn<QString>("sorte");
        QTest::newRow("disque en panne") << QStringLiteral("panne");
        QTest::newRow("repertoire a ce nom") << QStringLiteral("repertoire");
        QTest::newRow("lien symbolique") << QStringLiteral("lien");
        QTest::newRow("repertoire Configuration absent") << QStringLiteral("absent");
    }

    void echecs()
    {
        QFETCH(QString, sorte);
        QTemporaryDir dossier;
        const QString configuration = dossier.path() + QStringLiteral("/Configuration");
        if (sorte != QLatin1String("absent"))
            QVERIFY(QDir().mkpath(configuration));
        FichiersProjet projet(dossier.path());
        const QString chemin = cheminFichierDessin(projet, QStringLiteral("Essai Table"));
        const QByteArray avant = "L, 0,0,10,10\n# le fichier de l'utilisateur\n";
        const QString cible = dossier.path() + QStringLiteral("/ailleurs.ini");

        SystemeFichiersEnPanne enPanne(systemeFichiersReel());
        if (sorte == QLatin1String("panne")) {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(avant);
            enPanne.panne = [&](const QString &c) { return c == chemin; };
        } else if (sorte == QLatin1String("repertoire")) {
            QVERIFY(QDir().mkpath(chemin));
        } else if (sorte == QLatin1String("lien")) {
            QFile f(cible);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(avant);
            f.close();
            QVERIFY(QFile::link(cible, chemin));
        }
        const QStringList presents = fichiers(configuration);

        MessagesEnregistres messages;
        messages.reponses = {true};   // the existing file may be replaced
        QVERIFY(!genererFichierDessin(enPanne, messages, projet, chemin, SorteDessin::Table,
                                      QStringLiteral("Essai Table"), {element(5, 1, 1, 0, 0, 0, 0, 3)}, AireDefaut));
        QCOMPARE(messages.textes.last(), messageEcritureImpossible(chemin));
        QCOMPARE(messages.textes.size(), sorte == QLatin1String("panne") ? 2 : 1);
        QVERIFY(messages.textes.last().contains(QDir::toNativeSeparators(chemin)));
        QCOMPARE(fichiers(configuration), presents);   // nothing new, no work file left
        if (sorte == QLatin1String("panne"))
            QCOMPARE(octetsFichier(chemin), avant);
        if (sorte == QLatin1String("lien"))
            QCOMPARE(octetsFichier(cible), avant);
    }
};

QTEST_GUILESS_MAIN(TestFichierDessin)
#include "test_fichier_dessin.moc"
