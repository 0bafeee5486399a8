// The number and text rules every part of the program relies on.

#include "model/code_action.h"
#include "model/num16.h"
#include "model/texte.h"

#include <QTest>
#include <limits>

using namespace vel;
Q_DECLARE_METATYPE(std::optional<Entier>)

class TestNombres : public QObject {
    Q_OBJECT
private slots:
    // The tests run with LC_ALL=C: the separator the system gives is ".".
    void initTestCase() { QCOMPARE(separateurDecimal(), QChar(u'.')); }

    // Qt Test pairs this table with the slot of the same name without _data and runs that slot
    // once per row. A row feeds its values in the order the columns were added, so a new column
    // has to be filled in each row too.
    void conversionDecimale_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("valide");
        QTest::addColumn<int>("valeur");
        QTest::newRow("espaces autour") << " 12 " << true << 12;
        QTest::newRow("signe plus") << "+7" << true << 7;
        QTest::newRow("minimum") << "-32768" << true << -32768;
        QTest::newRow("maximum") << "32767" << true << 32767;
        // One above the largest 16-bit value. The 0 of a refused row is only a filler:
        // conversionDecimale compares valeur for accepted rows alone.
        QTest::newRow("trop grand") << "32768" << false << 0;
        QTest::newRow("trop petit") << "-32769" << false << 0;
        // A half goes to the even neighbour, not away from zero: 2.5 gives 2, 1.5 gives 2 and -2.5
        // gives -2.
        QTest::newRow("demi vers pair bas") << "2.5" << true << 2;
        QTest::newRow("demi vers pair haut") << "1.5" << true << 2;
        QTest::newRow("demi negatif") << "-2.5" << true << -2;
        QTest::newRow("fraction seule") << ".5" << true << 0;
        // The range is checked after rounding. 32767.5 lies between 32767 and 32768, the even one
        // is 32768, and that no longer fits; 32767.4 comes back to 32767 and passes.
        QTest::newRow("arrondi qui deborde") << "32767.5" << false << 0;
        QTest::newRow("arrondi qui tient") << "32767.4" << true << 32767;
        QTest::newRow("vide") << "" << false << 0;
        QTest::newRow("espaces seuls") << "   " << false << 0;
        QTest::newRow("lettre apres") << "12a" << false << 0;
        QTest::newRow("espace au milieu") << "1 2" << false << 0;
        QTest::newRow("point seul") << "." << false << 0;
        QTest::newRow("exposant") << "1e3" << false << 0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0;
        QTest::newRow("signe seul") << "-" << false << 0;
        // Spaces around the number are dropped, but a tab is not treated as one, so the text is
        // refused.
        QTest::newRow("tabulation") << "\t5" << false << 0;
        // Beyond a double's range: refused like any value out of range,
        // never read as 0.
        QTest::newRow("309 chiffres") << QString(309, u'9') << false << 0;
        QTest::newRow("-400 chiffres") << u'-' + QString(400, u'9') << false << 0;
        // Leading zeros are skipped, which leaves 1 followed by 308 zeros, far past 32767.
        QTest::newRow("309 chiffres après des zéros") << QString(50, u'0') + u'1' + QString(308, u'0') << false << 0;
        // Too small for a double, whose least positive value is about 4.9E-324, yet accepted as 0:
        // only overflow is a reason to refuse, not underflow.
        QTest::newRow("minuscule, 400 décimales") << "0." + QString(400, u'0') + u'7' << true << 0;
        // The length of the text does not decide: 402 digits are accepted because their value is
        // 12.
        QTest::newRow("zéros en tête") << QString(400, u'0') + "12" << true << 12;
    }
    void conversionDecimale()
    {
        QFETCH(QString, texte);
        QFETCH(bool, valide);
        QFETCH(int, valeur);
        auto v = lireEntier16(texte);
        QCOMPARE(v.has_value(), valide);
        // An empty optional must not be dereferenced. The comparison above has already ended the
        // test if the two disagree, so v holds a value whenever valide is true.
        if (valide)
            QCOMPARE(int(*v), valeur);
    }

    // Unlike lireEntier16, nombreEnTete has no way to refuse: it takes the number at the start,
    // ignores what follows, and gives 0 when there is none.
    void nombreEnTete_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<double>("valeur");
        QTest::newRow("nombre seul") << "100" << 100.0;
        QTest::newRow("espaces devant, unite apres") << "  45cm" << 45.0;
        QTest::newRow("decimal") << "12.75 m" << 12.75;
        QTest::newRow("negatif") << "-30" << -30.0;
        QTest::newRow("pas de nombre") << "abc" << 0.0;
        QTest::newRow("vide") << "" << 0.0;
        // Reading stops at the space after the 3; the digits on either side of it are not joined
        // into 34.
        QTest::newRow("deux nombres") << "3 4" << 3.0;
        // No 16-bit limit applies here: a number too large for a double becomes an infinity of the
        // same sign, which the caller has to expect.
        QTest::newRow("400 chiffres") << QString(400, u'9') + "cm" << qInf();
        QTest::newRow("-400 chiffres") << u'-' + QString(400, u'9') << -qInf();
    }
    void nombreEnTete()
    {
        QFETCH(QString, texte);
        QFETCH(double, valeur);
        // The vel:: is needed: inside the class the plain name finds this test slot, which takes
        // no argument and hides the function under test.
        QCOMPARE(vel::nombreEnTete(texte), valeur);
    }

    // A box of a window: its leading number, with either mark of the
    // fraction; refused only without a number or beyond 16 bits.
    void saisieEntier16_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QChar>("separateur");
        QTest::addColumn<int>("valeur");   // -99999: refused
        QTest::newRow("unite collee") << QString::fromUtf8("90°") << QChar(u',') << 90;
        QTest::newRow("unite apres un espace") << " 12 cm" << QChar(u',') << 12;
        // The comma is read as the fraction mark, then 12.5 goes to the even 12. The next row, at
        // -7.51, is past the half and goes to -8.
        QTest::newRow("virgule de l'utilisateur") << "12,5" << QChar(u',') << 12;
        QTest::newRow("virgule, au plus proche") << "-7,51" << QChar(u',') << -8;
        QTest::newRow("point toujours lu") << "13.5" << QChar(u',') << 14;
        // With a point as separator the comma ends the number, so 12 is read and ",9" is ignored
        // like a unit. Had it been read as a fraction, 12.9 would have given 13.
        QTest::newRow("virgule d'un autre pays") << "12,9" << QChar(u'.') << 12;
        QTest::newRow("bornes") << "-32768" << QChar(u',') << -32768;
        QTest::newRow("arrondi hors 16 bits") << "32767,5" << QChar(u',') << -99999;
        QTest::newRow("hors 16 bits") << "40000 cm" << QChar(u',') << -99999;
        QTest::newRow("pas de nombre") << "cm 12" << QChar(u',') << -99999;
        // The sign must touch its digits: the space after it leaves no number at the start.
        QTest::newRow("signe seul") << "- 5" << QChar(u',') << -99999;
        QTest::newRow("vide") << "" << QChar(u',') << -99999;
        QTest::newRow("400 chiffres") << QString(400, u'9') << QChar(u',') << -99999;
    }
    void saisieEntier16()
    {
        QFETCH(QString, texte);
        QFETCH(QChar, separateur);
        QFETCH(int, valeur);
        const auto v = vel::saisieEntier16(texte, separateur);
        // -99999 lies outside -32768 to 32767, so no accepted value can be mistaken for the mark
        // of a refusal.
        QCOMPARE(v.has_value(), valeur != -99999);
        if (v)
            QCOMPARE(int(*v), valeur);
    }

    void arrondiEt16Bits_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<bool>("deborde");
        QTest::addColumn<int>("attendu");
        QTest::newRow("0.5") << 0.5 << false << 0;
        QTest::newRow("1.5") << 1.5 << false << 2;
        QTest::newRow("-0.5") << -0.5 << false << 0;
        QTest::newRow("-1.5") << -1.5 << false << -2;
        QTest::newRow("2.4999") << 2.4999 << false << 2;
        QTest::newRow("32767.49") << 32767.49 << false << 32767;
        // The two ends are not symmetrical under rounding to even: -32768.5 goes to -32768, which
        // fits, whereas 32767.5 goes to 32768, which does not.
        QTest::newRow("-32768.5") << -32768.5 << false << -32768;
        QTest::newRow("32767.5") << 32767.5 << true << 0;
        QTest::newRow("infini") << std::numeric_limits<double>::infinity() << true << 0;
        // NaN compares false with both bounds, so a plain "below the minimum or above the maximum"
        // check would let it through; it has to end in the same exception as an overflow.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << true << 0;
    }
    void arrondiEt16Bits()
    {
        QFETCH(double, v);
        QFETCH(bool, deborde);
        QFETCH(int, attendu);
        if (deborde) {
            QVERIFY_THROWS_EXCEPTION(ErreurDepassement, cint16(v));
        } else {
            QCOMPARE(int(cint16(v)), attendu);
        }
    }

    void operations16Bits()
    {
        QCOMPARE(int(add16(32766, 1)), 32767);
        QVERIFY_THROWS_EXCEPTION(ErreurDepassement, add16(32767, 1));
        // The 16-bit range has one more negative value than positive: the opposite of -32768 would
        // be 32768.
        QVERIFY_THROWS_EXCEPTION(ErreurDepassement, neg16(-32768));
        // The product is 40000, which would wrap to a negative number if it were simply cut to 16
        // bits.
        QVERIFY_THROWS_EXCEPTION(ErreurDepassement, mul16(200, 200));
        QCOMPARE(int(mul16(5, 10)), 50);
        // The largest float is about 3.4E38, so this double has no finite float counterpart.
        QVERIFY_THROWS_EXCEPTION(ErreurDepassement, verifieFloat(1e39));
        // QCOMPARE allows floats a relative gap of about one in 100000, so five decimals of pi are
        // enough here.
        QCOMPARE(radians(180.0f), 3.14159f);
    }

    void texteParDefaut_data()
    {
        QTest::addColumn<float>("v");
        QTest::addColumn<QString>("texte");
        QTest::newRow("zero") << 0.0f << "0";
        // The sign of a negative zero is dropped here, whereas the patterns tested in motifs keep
        // the sign of a value that rounds to zero.
        QTest::newRow("zero negatif") << -0.0f << "0";
        QTest::newRow("entier") << 270.0f << "270";
        QTest::newRow("demi") << 0.5f << "0.5";
        QTest::newRow("negatif") << -2.5f << "-2.5";
        QTest::newRow("sept chiffres") << 1234567.0f << "1234567";
        // The nearest float is about 359.899994. Keeping seven significant digits gives 359.9000,
        // and the trailing zeros are then removed.
        QTest::newRow("float imprecis") << 359.9f << "359.9";
        QTest::newRow("tiers") << (1.0f / 3.0f) << "0.3333333";
        // Eight digits before the point exceed the seven kept, so the text turns to an exponent of
        // at least two digits. On the small side the switch falls between 0.0001 and 0.00001.
        QTest::newRow("grand") << 12345678.0f << "1.234568E+07";
        QTest::newRow("petit") << 0.0001f << "0.0001";
        QTest::newRow("tres petit") << 0.00001f << "1E-05";
    }
    void texteParDefaut()
    {
        QFETCH(float, v);
        QFETCH(QString, texte);
        // Called without a separator, texteFloat is expected to write a point; that holds because
        // initTestCase has checked the system's separator first.
        QCOMPARE(texteFloat(v), texte);
    }

    void separateurDuPoste()
    {
        QCOMPARE(texteFloat(2.25f, u','), QStringLiteral("2,25"));
        QCOMPARE(texteDouble(0.1, u','), QStringLiteral("0,1"));
        QCOMPARE(formatTroisDeux(3.14159, u','), QStringLiteral("003,14"));
        QCOMPARE(arrondiDeuxDecimales(12.3456f), 12.35f);
    }

    void motifs_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<QString>("zero");
        QTest::addColumn<QString>("zeroZero");
        QTest::addColumn<QString>("troisDeux");
        QTest::newRow("5") << 5.0 << "5" << "05" << "005.00";
        // The same value is rounded for each pattern on its own: to the even 2 without decimals,
        // but left whole at 002.50 with two.
        QTest::newRow("2.5") << 2.5 << "2" << "02" << "002.50";
        QTest::newRow("3.5") << 3.5 << "4" << "04" << "003.50";
        QTest::newRow("-3.2") << -3.2 << "-3" << "-03" << "-003.20";
        QTest::newRow("-0.4") << -0.4 << "-0" << "-00" << "-000.40";
        QTest::newRow("-0.001") << -0.001 << "-0" << "-00" << "-000.00";
        // The sign is not counted in the width: three digits are padded after it, giving -012.50.
        // Widths are minimums too, so 1234.5678 keeps its four digits.
        QTest::newRow("-12.5") << -12.5 << "-12" << "-12" << "-012.50";
        QTest::newRow("123.456") << 123.456 << "123" << "123" << "123.46";
        QTest::newRow("1234.5678") << 1234.5678 << "1235" << "1235" << "1234.57";
        QTest::newRow("0") << 0.0 << "0" << "00" << "000.00";
    }
    void motifs()
    {
        QFETCH(double, v);
        QFETCH(QString, zero);
        QFETCH(QString, zeroZero);
        QFETCH(QString, troisDeux);
        QCOMPARE(formatZero(v), zero);
        QCOMPARE(formatZeroZero(v), zeroZero);
        QCOMPARE(formatTroisDeux(v), troisDeux);
    }

    void majusculesGardentLaLongueur()
    {
        QCOMPARE(majuscules(QStringLiteral("défaut")), QStringLiteral("DÉFAUT"));
        // Full Unicode upper case turns ß into SS and would give 7 characters; the conversion has
        // to keep the 6 of the original.
        QCOMPARE(majuscules(QStringLiteral("straße")).size(), 6);
        QCOMPARE(majuscules(QStringLiteral("ÿ")), QString(QChar(0x178)));
        QCOMPARE(sansEspaces(QStringLiteral("  a b  ")), QStringLiteral("a b"));
        QCOMPARE(sansEspaces(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));
        QVERIFY(contientLettreOuChiffre(QStringLiteral("é é 7")));
        // Neither plain lower-case letters nor, in the next check, accented capitals count. In the
        // check above it is the 7 that makes the answer true.
        QVERIFY(!contientLettreOuChiffre(QStringLiteral("rapide,un")));
        QVERIFY(!contientLettreOuChiffre(QStringLiteral("ÉÀ ,.")));
    }

    void texteAffichable_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("montre");
        const QString e(QChar(0x2026));
        QTest::newRow("court, inchangé") << "Essai" << "Essai";
        QTest::newRow("fins CR LF et LF") << "\r\na\r\nb" << "\na\nb";
        QTest::newRow("ligne à la borne") << "abcdefghij" << "abcdefghij";
        // The 26 characters are cut to exactly 10, the ellipsis included: 4 from the start, 1 for
        // the mark and 5 from the end.
        QTest::newRow("ligne trop longue, début et fin gardés") << "Fichier 0123456789 Ligne 4" << "Fich" + e + "gne 4";
        // The fourth line is dropped and the ellipsis is joined to the third, so the result still
        // has 3 lines.
        QTest::newRow("trop de lignes") << "1\n2\n3\n4" << "1\n2\n3" + e;
        QTest::newRow("fin de ligne finale") << "1\r\n" << "1\n";
    }
    // At most 3 lines of 10 characters here.
    void texteAffichable()
    {
        QFETCH(QString, texte);
        QFETCH(QString, montre);
        QCOMPARE(vel::texteAffichable(texte, 10, 3), montre);
    }

    // The order of the lists: what a French reader expects, and a total
    // order (every pair of distinct texts is told apart, the same way round).
    void ordreFrancais()
    {
        // Written in strictly rising order. Accents and case only settle ties, so "à" comes before
        // "Àb", and œ ranks as the two letters oe.
        const QStringList attendu{"",      "1er",   "a",     "A",     "à",    "Àb",    "Delta", "echec",
                                  "Échec", "ÉCHEC", "oeuf",  "Œuf",   "œufs", "zèbre", "Zed",   "日本"};
        // All 256 ordered pairs are compared, each text with itself included. This catches a
        // comparison that answers differently once its arguments are swapped, or that gives 0 for
        // two different texts.
        for (qsizetype i = 0; i < attendu.size(); ++i)
            for (qsizetype j = 0; j < attendu.size(); ++j) {
                const int c = comparerFrancais(attendu[i], attendu[j]);
                QVERIFY2((c < 0) == (i < j) && (c == 0) == (i == j),
                         qPrintable(attendu[i] + QStringLiteral(" / ") + attendu[j]));
            }
        // A name written with a combining accent sorts with its composed form.
        QVERIFY(avantFrancais(QStringLiteral("Delta"), QStringLiteral("E\u0301chec")));
        QVERIFY(avantFrancais(QStringLiteral("E\u0301chec"), QStringLiteral("Zed")));
    }

    void codesDeDixCaracteres()
    {
        QCOMPARE(codes::Avance.texte(), QStringLiteral("AVANCE    "));
        // A code holds exactly ten characters: longer text is cut, shorter text is filled with
        // spaces on the right, as AVANCE is with four.
        QCOMPARE(CodeAction::depuis(QStringLiteral("BALISE DROITE")).texte(), QStringLiteral("BALISE DRO"));
        QCOMPARE(codes::Aucun.texte(), QString(10, u' '));
        // A leading space is part of the code and makes it a different one; only the filling on
        // the right is supplied by the type.
        QVERIFY(CodeAction::depuis(QStringLiteral(" AVANCE")) != codes::Avance);
        QVERIFY(CodeAction::depuis(QStringLiteral("FIN")) == codes::Fin);
        QCOMPARE(codes::BD.sansEspaces(), QStringLiteral("BD"));
    }
};

// Creates no application object: the slots call plain functions and need neither an event loop nor
// a window.
QTEST_APPLESS_MAIN(TestNombres)
#include "test_nombres.moc"
