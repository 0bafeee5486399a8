// The viewer's scan: which lines are labels, their order, and the code
// shown for one of them.

#include "files/systeme_fichiers_reel.h"
#include "picbasic/atelier_picbasic.h"
#include "picbasic/etiquettes_picbasic.h"

#include <QtTest>

using namespace vel;
using namespace vel::test;

class TestEtiquettes : public QObject {
    Q_OBJECT

private slots:
    void liste();
    void code_data();
    void code();
    void codeCommeLaLectureDuFichier();
    void fichierIllisible();
};

void TestEtiquettes::liste()
{
    const QStringList lignes{
        QStringLiteral("Boucle:"),         QStringLiteral("Boucle: "),        QStringLiteral("' suite :"),
        QStringLiteral("  retour_menu:"),  QStringLiteral("Gosub Boucle"),    QStringLiteral("zèbre:"),
        QStringLiteral("Attente:"),        QStringLiteral("boucle:"),         QStringLiteral(""),
        QStringLiteral(":"),               QStringLiteral("échec:"),          QStringLiteral("Delta:"),
    };
    // In French order: the accented label between its neighbours.
    QCOMPARE(etiquettes(lignes), (QStringList{"  RETOUR_MENU:", "' SUITE :", ":", "ATTENTE:", "BOUCLE:", "BOUCLE:",
                                              "DELTA:", "ÉCHEC:", "ZÈBRE:"}));
}

void TestEtiquettes::code_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QString>("entree");
    QTest::addColumn<QString>("attendu");   // lines joined by "|", after the first line break

    const QStringList prog{"Main:", "\tGosub Avance", "\tEnd", "Avance:", "\tVal_Action=1", "\tReturn", "Fin:", "\tEnd"};
    QTest::newRow("jusqu'au return") << prog << "AVANCE:" << "Avance:|\tVal_Action=1|\tReturn";
    QTest::newRow("sans return: jusqu'au bout") << prog << "FIN:" << "Fin:|\tEnd";
    QTest::newRow("mot plus long") << QStringList{"a:", "x = ReturnValue", "y"} << "A:" << "a:|x = ReturnValue";
    QTest::newRow("commentaire") << QStringList{"a:", "' pas de return ici", "y"} << "A:" << "a:|' pas de return ici";
    QTest::newRow("l'étiquette contient RETURN") << QStringList{"Retour_Return:", "\tDelay 1", "\tReturn"}
                                                 << "RETOUR_RETURN:" << "Retour_Return:";
    QTest::newRow("deux fois: la dernière") << QStringList{"a:", "un", "return", "A:", "deux", "RETURN"} << "A:"
                                            << "A:|deux|RETURN";
    QTest::newRow("la recherche reprend après le return")
        << QStringList{"a:", "a:", "return", "a:", "trois", "Return"} << "A:" << "a:|trois|Return";
}

void TestEtiquettes::code()
{
    QFETCH(QStringList, lignes);
    QFETCH(QString, entree);
    QFETCH(QString, attendu);
    QCOMPARE(codeEtiquette(lignes, entree), QStringLiteral("\r\n") + attendu.split(u'|').join(QStringLiteral("\r\n")));
}

namespace {

// The viewer's reading, line after line: a match starts the text again,
// and the lines after it are appended up to one holding RETURN.
QString codeLuLigneALigne(const QStringList &lignes, const QString &entree)
{
    QString visu;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        if (lignes[i].toUpper() != entree)
            continue;
        visu = QStringLiteral("\r\n") + lignes[i];
        while (!lignes[i].toUpper().contains(QStringLiteral("RETURN")) && i + 1 < lignes.size())
            visu += QStringLiteral("\r\n") + lignes[++i];
    }
    return visu;
}

} // namespace

// Every file of up to six lines drawn from a few labels, RETURN lines and
// others, and every label of each: one scan answers as the reading does.
void TestEtiquettes::codeCommeLaLectureDuFichier()
{
    const QStringList sortes{"a:", "A:", "b:", "Return", "x", "b: return"};
    const QStringList entrees{"A:", "B:", "B: RETURN", "X"};
    QString fautif;
    const bool ok = pourChaqueSuite(sortes, 6, [&](const QStringList &lignes) {
        const CodesEtiquettes codes(lignes);
        for (const QString &e : entrees)
            if (codes.code(e) != codeLuLigneALigne(lignes, e)) {
                fautif = lignes.join(u'|') + QStringLiteral(" → ") + e;
                return false;
            }
        return true;
    });
    QVERIFY2(ok, qPrintable(fautif));
}

void TestEtiquettes::fichierIllisible()
{
    QTemporaryDir d;
    const LectureEtiquettes r = lireEtiquettes(systemeFichiersReel(), d.path() + QStringLiteral("/absent.bas"));
    QVERIFY(r.erreur);
    QVERIFY(r.etiquettes.isEmpty());
    QCOMPARE(messageLectureEtiquettes(d.path() + QStringLiteral("/absent.bas")),
             QStringLiteral("Erreur lors de la lecture du fichier ") + d.path() + QStringLiteral("/absent.bas"));

    ecrireOctets(d.path() + QStringLiteral("/p.bas"), "Main:\r\n\tEnd\nboucle:");
    QCOMPARE(lireEtiquettes(systemeFichiersReel(), d.path() + QStringLiteral("/p.bas")).etiquettes,
             (QStringList{"BOUCLE:", "MAIN:"}));
}

QTEST_GUILESS_MAIN(TestEtiquettes)
#include "test_etiquettes.moc"
