// The file written for a drawing: its header, one record per element in
// the table file's syntax, the bytes on disk, the simulator reading it
// back, and the files that cannot be written.

#include "editor/fichier_dessin.h"
#include "files/auteurs.h"
#include "files/fichier_texte.h"
#include "support/stand_ins.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace vel;
using namespace vel::test;

Q_DECLARE_METATYPE(std::vector<ElementDessin>)

namespace {

constexpr Couleur Rouge = 255;
constexpr Couleur Blanc = 16777215;

ElementDessin element(std::int32_t type, std::int32_t x, std::int32_t y, Couleur c, std::int32_t angle,
                      std::int32_t L, std::int32_t larg, std::int32_t ray)
{
    return {type, x, y, c, angle, L, larg, ray};
}

QStringList entete(const QString &nom)
{
    return {QStringLiteral("# Fichier ") + nom + QStringLiteral(".iniréalisé par ") + AdresseCourriel,
            QStringLiteral("# Projet Brelandine. Equipe Kestrane"),
            QStringLiteral("# Site : ") + SiteWeb,
            QString(),
            QStringLiteral("# Fichier de description de l'aire de jeu"),
            QStringLiteral("# "),
            QStringLiteral("M, Généré avec le simulateur")};
}

QStringList fichiers(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TestFichierDessin : public QObject {
    Q_OBJECT

private slots:
    void lignes_data()
    {
        QTest::addColumn<std::vector<ElementDessin>>("elements");
        QTest::addColumn<QStringList>("enregistrements");

        QTest::newRow("aucun element") << std::vector<ElementDessin>{} << QStringList{};
        QTest::newRow("chaque sorte d'item")
            << std::vector<ElementDessin>{element(1, 20, 30, 0, 90, 30, 0, 0), element(2, 20, 30, 0, 0, 30, 0, 0),
                                          element(3, 0, 0, 0, 10, 0, 0, 0), element(4, 210, 0, 0, 10, 0, 0, 0),
                                          element(5, 6, 8, 0, 0, 0, 0, 12), element(6, 1, 2, Blanc, 0, 30, 7, 0),
                                          element(6, 1, 2, 0, 0, 30, 7, 0)}
            << QStringList{QStringLiteral("L, 20,30,20,60"), QStringLiteral("L, 20,30,50,30"),
                           QStringLiteral("X, 0,0,10"),      QStringLiteral("Y, 210,0,10"),
                           QStringLiteral("PB, 6,8,12"),     QStringLiteral("U, 1,2,31,9"),
                           QStringLiteral("V, 1,2,31,9")};
        // Only white and black rectangles have a record; the other items
        // are written whatever their colour.
        QTest::newRow("couleurs")
            << std::vector<ElementDessin>{element(6, 1, 2, Rouge, 0, 30, 7, 0), element(6, 1, 2, 32768, 0, 5, 5, 0),
                                          element(6, 1, 2, 16711680, 0, 5, 5, 0), element(1, 4, 5, Rouge, 90, 6, 0, 0),
                                          element(5, 4, 5, 16711680, 0, 0, 0, 3), element(3, 0, 0, Rouge, 10, 0, 0, 0)}
            << QStringList{QStringLiteral("L, 4,5,4,11"), QStringLiteral("PB, 4,5,3"), QStringLiteral("X, 0,0,10")};
        QTest::newRow("deux balises gauches")
            << std::vector<ElementDessin>{element(3, 0, 0, 0, 10, 0, 0, 0), element(3, 0, 0, 0, 10, 0, 0, 0)}
            << QStringList{QStringLiteral("X, 0,0,10"), QStringLiteral("X, 0,0,10")};
        QTest::newRow("valeurs negatives")
            << std::vector<ElementDessin>{element(1, 3, 5, 0, 90, -20, 0, 0), element(2, -1, 0, 0, 0, -4, 0, 0),
                                          element(6, 10, 10, 0, 0, -20, -30, 0)}
            << QStringList{QStringLiteral("L, 3,5,3,-15"), QStringLiteral("L, -1,0,-5,0"),
                           QStringLiteral("V, 10,10,-10,-20")};
        // The sums do not wrap at 16 bits.
        QTest::newRow("sommes au-dela de 16 bits")
            << std::vector<ElementDessin>{element(2, 32767, 0, 0, 0, 1638, 0, 0)}
            << QStringList{QStringLiteral("L, 32767,0,34405,0")};
    }

    void lignes()
    {
        QFETCH(std::vector<ElementDessin>, elements);
        QFETCH(QStringList, enregistrements);
        QCOMPARE(lignesFichierDessin(QStringLiteral("Essai Table"), elements),
                 entete(QStringLiteral("Essai Table")) + enregistrements);
    }

    void nomSurUneLigne()
    {
        // A line break in the name would end the header's comment line.
        const QStringList l = lignesFichierDessin(QStringLiteral("a\r\nb"), {});
        QCOMPARE(l.size(), 7);
        QVERIFY(l[0].startsWith(QStringLiteral("# Fichier a  b.ini")));
    }

    // Written whole in Windows-1252 with CR LF ends, then read by the
    // simulator as the table of a project, listed among the projects.
    void ecritPuisCharge()
    {
        Banc b;
        b.sim->Installe();
        const QString chemin = cheminFichierDessin(b.sim->fichiers(), QStringLiteral("Essai Table"));
        QCOMPARE(chemin, b.configuration(QStringLiteral("Essai Table.ini")));
        const std::vector<ElementDessin> elements{
            element(2, 0, 19, 0, 0, 200, 0, 0),   element(1, 150, 0, 0, 90, 320, 0, 0),
            element(6, 50, 60, Blanc, 0, 30, 40, 0), element(6, 10, 10, 0, 0, 5, 5, 0),
            element(5, 100, 160, 0, 0, 0, 0, 12),  element(3, 0, 0, 0, 10, 0, 0, 0),
            element(4, 210, 0, 0, 10, 0, 0, 0),   element(6, 0, 0, Rouge, 0, 400, 400, 0)};

        QVERIFY(genererFichierDessin(systemeFichiersReel(), b.messages, chemin, QStringLiteral("Essai Table"),
                                     elements, MessageFinTable));
        QCOMPARE(b.messages.textes, QStringList{QStringLiteral("Génération du fichier terminé!")});
        const QByteArray octets = octetsFichier(chemin);
        QVERIFY(octets.startsWith("# Fichier Essai Table.inir\xE9" "alis\xE9 par "));
        QVERIFY(octets.contains("\r\nM, G\xE9n\xE9r\xE9 avec le simulateur\r\nL, 0,19,200,19\r\n"));
        QVERIFY(octets.endsWith("\r\nY, 210,0,10\r\n"));
        QVERIFY(systemeFichiersReel()
                    .lister(b.sim->fichiers().repertoireConfiguration(), QStringLiteral("* Table.ini"))
                    .contains(QStringLiteral("Essai Table.ini")));

        b.messages.textes.clear();
        b.sim->reglages.Nom_Projet = QStringLiteral("Essai");
        b.sim->LoadTable();
        QCOMPARE(b.messages.textes, QStringList{});
        const ModeleTable &m = b.sim->modele;
        QCOMPARE(m.largeur, 200);
        QCOMPARE(m.longueur, 320);
        QCOMPARE(m.nb_rectangles, 4);
        QCOMPARE(m.rect[3].type, QChar(u'U'));
        QCOMPARE(m.rect[4].type, QChar(u'V'));
        QCOMPARE(m.nb_disques, 3);
        QCOMPARE(m.BaliseDroite.x, 210.0f);
        QCOMPARE(m.BaliseGauche.r, 10.0f);
        QCOMPARE(m.titre, QStringLiteral("\r\n Généré avec le simulateur"));
    }

    // A file that cannot be written is reported with its path, and what
    // was at that path stays as it was.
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
        QVERIFY(!genererFichierDessin(enPanne, messages, chemin, QStringLiteral("Essai Table"),
                                      {element(5, 1, 1, 0, 0, 0, 0, 3)}, MessageFinTable));
        QCOMPARE(messages.textes, QStringList{messageEcritureImpossible(chemin)});
        QVERIFY(messages.textes.first().contains(QDir::toNativeSeparators(chemin)));
        QCOMPARE(fichiers(configuration), presents);   // nothing new, no work file left
        if (sorte == QLatin1String("panne"))
            QCOMPARE(octetsFichier(chemin), avant);
        if (sorte == QLatin1String("lien"))
            QCOMPARE(octetsFichier(cible), avant);
    }
};

QTEST_GUILESS_MAIN(TestFichierDessin)
#include "test_fichier_dessin.moc"
