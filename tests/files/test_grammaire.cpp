// The configuration-line grammar and the text files underneath it.

#include "files/fichier_texte.h"
#include "files/systeme_fichiers_reel.h"
#include "files/champs_entiers.h"
#include "files/ligne_config.h"
#include "files/fichiers_projet.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vel;

// Checks the layers beneath the loaders one at a time, without a simulator. Bytes of a file become
// lines, a line is sorted into ignored, faulty or valid and split into key and rest, and the rest
// becomes a fixed number of 16-bit integers. File naming and the rule for project names are
// checked apart from that path. The tests share no state, and the one that touches the disk works
// in a temporary directory.
class TestGrammaire : public QObject {
    Q_OBJECT
private slots:
    void lignes_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<int>("etat");   // 0 ignored, 1 no comma, 2 valid
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("reste");
        QTest::newRow("vide") << "" << 0 << "" << "";
        QTest::newRow("commentaire") << "# Fichier 12" << 0 << "" << "";
        // Only unaccented capitals and digits make a line count, and this is judged before the key
        // is upper-cased. So "rapide,un" is ignored while "rapide,1" is valid.
        QTest::newRow("minuscules seules") << "rapide,un" << 0 << "" << "";
        QTest::newRow("accents ne comptent pas") << "é,à" << 0 << "" << "";
        QTest::newRow("chiffre suffit") << "rapide,1" << 2 << "RAPIDE" << "1";
        QTest::newRow("sans virgule") << "RAPIDE" << 1 << "" << "";
        // The comment is cut before the comma is looked for, so a comma inside it does not turn
        // the line into a valid one.
        QTest::newRow("virgule dans le commentaire") << "RAPIDE # a,b" << 1 << "" << "";
        QTest::newRow("cle rognee") << "  l , 0, 1 " << 2 << "L" << " 0, 1 ";
        // The key is trimmed and upper-cased, accents included; the rest keeps its case and its
        // spaces, which matters for values that are free text.
        QTest::newRow("commentaire coupe") << "Défaut ,  Mon projet  # note" << 2 << "DÉFAUT" << "  Mon projet  ";
        QTest::newRow("seul le premier diese") << "M,a#b#c" << 2 << "M" << "a";
    }
    void lignes()
    {
        QFETCH(QString, ligne);
        QFETCH(int, etat);
        QFETCH(QString, cle);
        QFETCH(QString, reste);
        LigneConfig l = analyserLigneConfig(ligne);
        QCOMPARE(int(l.etat), etat);
        // Key and rest are compared for valid lines only; the empty texts in the other rows just
        // fill the columns.
        if (etat == 2) {
            QCOMPARE(l.cle, cle);
            QCOMPARE(l.reste, reste);
        }
    }

    void champs_data()
    {
        QTest::addColumn<QString>("reste");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("valide");
        QTest::addColumn<QList<int>>("valeurs");
        QTest::newRow("quatre") << " 0, 19, 200, 21" << 4 << true << QList<int>{0, 19, 200, 21};
        QTest::newRow("un manquant") << " 0, 19, 200" << 4 << false << QList<int>{};
        QTest::newRow("un de trop") << "1, 2, 3, 4" << 3 << false << QList<int>{};
        QTest::newRow("champ vide") << "1,,3" << 3 << false << QList<int>{};
        QTest::newRow("pas un nombre") << "1, x, 3" << 3 << false << QList<int>{};
        // The largest value a signed 16-bit integer holds is 32767, so 40000 is refused rather
        // than wrapped to a negative number.
        QTest::newRow("hors 16 bits") << "1, 40000" << 2 << false << QList<int>{};
    }
    void champs()
    {
        QFETCH(QString, reste);
        QFETCH(int, n);
        QFETCH(bool, valide);
        QFETCH(QList<int>, valeurs);
        auto v = lireChampsEntiers(reste, n);
        QCOMPARE(v.has_value(), valide);
        if (valide) {
            QList<int> lu;
            for (Entier e : *v)
                lu << e;
            QCOMPARE(lu, valeurs);
        }
        // The loaders' fixed-size reading gives the same.
        const auto fixes = [&]<int N>() -> std::optional<QList<int>> {
            const auto a = champsEntiers<N>(reste);
            return a ? std::optional(QList<int>(a->begin(), a->end())) : std::nullopt;
        };
        // Maps the row's count to a compile-time one. Anything other than 2 or 3 is read as 4, so
        // a row with another count needs a branch of its own.
        const auto f = n == 2 ? fixes.operator()<2>() : n == 3 ? fixes.operator()<3>() : fixes.operator()<4>();
        QCOMPARE(f.has_value(), valide);
        if (valide)
            QCOMPARE(*f, valeurs);
    }

    void finsDeLigneEtWindows1252()
    {
        QTemporaryDir d;
        const QString chemin = d.filePath(QStringLiteral("f.ini"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Mixes the three line endings: CR LF, LF alone and CR alone each end one line, and the
        // doubled CR LF gives one empty line. The last line has no ending and must still be
        // returned.
        f.write("a\r\nb\nc\rd\r\n\r\n\xE9t\xE9 \x80\x93\x9C");
        f.close();
        auto lignes = systemeFichiersReel().lireLignes(chemin);
        QVERIFY(lignes);
        QCOMPARE(*lignes, (QStringList{"a", "b", "c", "d", "", QStringLiteral("été €\u201C\u0153")}));

        QVERIFY(systemeFichiersReel().ecrireLignes(chemin, {QStringLiteral("Défaut , Defaut"), QString(), QStringLiteral("€")}));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Writing uses CR LF throughout, after the last line too, and one byte per character. The
        // literal is split after E9 because the "fa" that follows would be read as further hex
        // digits.
        QCOMPARE(f.readAll(), QByteArray("D\xE9" "faut , Defaut\r\n\r\n\x80\r\n"));
        f.close();

        QVERIFY(!systemeFichiersReel().lireLignes(d.filePath(QStringLiteral("absent.ini"))));
        QVERIFY(!systemeFichiersReel().lireLignes(d.path()));   // a directory is not a file
        // An empty file reads as a list of no lines, which callers can tell from the missing
        // result of an absent file.
        QVERIFY(systemeFichiersReel().ecrireLignes(chemin, {}));
        QCOMPARE(systemeFichiersReel().lireLignes(chemin)->size(), 0);
    }

    // The name becomes part of a file path, so separators are refused, as are "." and ".." when
    // they are the whole name. Dots inside a longer name are fine, and an empty name is accepted.
    void nomsDeProjet_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("defaut") << "Defaut" << true;
        QTest::newRow("espaces") << "Mon projet" << true;
        QTest::newRow("vide") << "" << true;
        QTest::newRow("barre") << "../../etc/x" << false;
        QTest::newRow("barre inverse") << "a\\b" << false;
        QTest::newRow("point") << "." << false;
        QTest::newRow("deux points") << ".." << false;
        QTest::newRow("points dans le nom") << "v1..2" << true;
    }
    void nomsDeProjet()
    {
        QFETCH(QString, nom);
        QFETCH(bool, accepte);
        QCOMPARE(FichiersProjet::nomAcceptable(nom), accepte);
    }

    void nommage()
    {
        // The paths are only put together as text, so the directory need not exist. Spaces in the
        // project name are kept as they are.
        FichiersProjet f(QStringLiteral("/opt/v"));
        QCOMPARE(f.general(), QStringLiteral("/opt/v/Configuration/Velmora.ini"));
        QCOMPARE(f.table(QStringLiteral("Mon projet")), QStringLiteral("/opt/v/Configuration/Mon projet Table.ini"));
        QCOMPARE(f.robot(QStringLiteral("Defaut"), 1), QStringLiteral("/opt/v/Configuration/Defaut Robot1.ini"));
        QCOMPARE(f.trajet(QStringLiteral("Defaut"), 9), QStringLiteral("/opt/v/Configuration/Defaut Trajet9.ini"));
    }
};

QTEST_APPLESS_MAIN(TestGrammaire)
#include "test_grammaire.moc"
