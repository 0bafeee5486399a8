// The cheap line count of a word-wrapped text is never below what the
// toolkit's own wrap gives, and tight enough to spare the status line's
// shaping.

#include "ui/lignes_texte.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextLayout>
#include <QtTest>

using namespace vel;

namespace {

AvancesLatin avances(const QFont &f)
{
    AvancesLatin a;
    const QFontMetricsF fm(f);
    for (char16_t c = 0; c < a.avance.size(); ++c)
        a.avance[c] = fm.horizontalAdvance(QChar(c));
    a.plusLarge = *std::max_element(a.avance.begin(), a.avance.end());
    return a;
}

int lignesReelles(const QString &texte, const QFont &f, double largeur)
{
    QTextLayout l(texte, f);
    QTextOption o;
    o.setWrapMode(QTextOption::WordWrap);
    l.setTextOption(o);
    l.beginLayout();
    int n = 0;
    for (QTextLine ligne = l.createLine(); ligne.isValid(); ligne = l.createLine()) {
        ligne.setLineWidth(largeur);
        ++n;
    }
    l.endLayout();
    return n;
}

const QString LigneEtat = QStringLiteral("     Durée : 1 mn 27 s     Action 32/33 en cours : VIRAVGA   "
                                         "   86/360 ° Incidence:359.9986 Nbre carreaux:268");

} // namespace

class TestLignesTexte : public QObject {
    Q_OBJECT
private slots:
    void jamaisSousLeVrai_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::newRow("ligne d'état") << LigneEtat;
        QTest::newRow("position") << QStringLiteral("Xm=61 Ym=74 Xextr=61 Yextr=74");
        QTest::newRow("espaces de tête et de fin") << QStringLiteral("      a bb ccc dddd      ");
        QTest::newRow("mots de longueurs mêlées")
            << QStringLiteral("i WWWWWWWW ii MMMMMM iii ... W.W.W.W.W mmmmm iiiiiiiiiiiiii é à ç ° ÿ");
        QTest::newRow("espace insécable") << QStringLiteral("a\u00a0b\u00a0c\u00a0d e\u00a0f\u00a0g");
        QTest::newRow("vide") << QString();
    }

    // Every width from one that fits a word to one that fits all: the bound
    // is at least the toolkit's count, or unknown.
    void jamaisSousLeVrai()
    {
        QFETCH(QString, texte);
        for (const int taille : {7, 9, 12}) {
            QFont f = QGuiApplication::font();
            f.setPixelSize(taille);
            const AvancesLatin a = avances(f);
            for (int largeur = 20; largeur <= 900; largeur += 7) {
                const int auPlus = lignesAuPlus(texte, a, largeur);
                if (auPlus != 0)
                    QVERIFY2(auPlus >= lignesReelles(texte, f, largeur),
                             qPrintable(QStringLiteral("%1 px, %2 px: %3").arg(taille).arg(largeur).arg(auPlus)));
            }
        }
    }

    void inconnu_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("largeur");
        QTest::newRow("saut de ligne") << QStringLiteral("Doit-on le sauvegarder ?\n( Fichier") << 900;
        QTest::newRow("retour chariot") << QStringLiteral("a\rb") << 900;
        QTest::newRow("hors Latin-1") << QStringLiteral("Projet 日本") << 900;
        QTest::newRow("mot plus large que la ligne") << QStringLiteral("a Incidence:359.9986 b") << 40;
    }

    void inconnu()
    {
        QFETCH(QString, texte);
        QFETCH(int, largeur);
        QCOMPARE(lignesAuPlus(texte, avances(QGuiApplication::font()), largeur), 0);
    }

    // A status line a quarter wider than the window is known to take two
    // lines without shaping it, one a third narrower one line.
    void assezSerre()
    {
        QFont f = QGuiApplication::font();
        f.setPointSizeF(std::max(6.5, f.pointSizeF() * 0.8));
        const AvancesLatin a = avances(f);
        const double large = QFontMetricsF(f).horizontalAdvance(LigneEtat);
        QCOMPARE(lignesReelles(LigneEtat, f, large * 0.8), 2);
        QCOMPARE(lignesAuPlus(LigneEtat, a, large * 0.8), 2);
        QCOMPARE(lignesAuPlus(LigneEtat, a, large * 1.3), 1);
    }
};

QTEST_MAIN(TestLignesTexte)
#include "test_lignes_texte.moc"
