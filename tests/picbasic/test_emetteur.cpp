// The emitter's text part: the subroutine made from a generation file, the
// removal of an older subroutine, the menu entries and the target name.

#include "model/texte.h"
#include "picbasic/emetteur_picbasic.h"
#include "picbasic/atelier_picbasic.h"

#include <QtTest>

using namespace vel;
using namespace vel::test;

// Checks the PICBASIC text functions on lists of lines held in memory, so no case reads or writes
// a file. Generation lines go through `sousProgrammeGenere`, start programs through
// `retirerSousProgramme`, `integrerMenu` and `EntreeMenuExistante`, and single texts through the
// number, label and extension checks. Results carry an optional `faute`, which the cases test
// before they look at the lines or at the fault's line number. The expected texts come from the
// fixtures in `atelier_picbasic.h`, so a change in the emitted wording has to be made there as
// well as here. The cases share no state and can run alone or in any order.
class TestEmetteur : public QObject {
    Q_OBJECT

private slots:
    void exempleDuSousProgramme();
    // QTest pairs a table with its test by the `_data` suffix, so the two slots must be renamed
    // together. Without its table, the first `QFETCH` of the test has no data to fetch.
    void lignesDeGeneration_data();
    void lignesDeGeneration();
    void separateurDecimalDuSysteme();
    void formeDesNombres();
    void lignesSansNombre_data();
    void lignesSansNombre();
    void retrait_data();
    void retrait();
    void menu();
    void menuSansConstanteAvant();
    void menuFautif_data();
    void menuFautif();
    void constanteEntreBlancs_data();
    void constanteEntreBlancs();
    void entreeDejaGeneree_data();
    void entreeDejaGeneree();
    void nomDeFonction_data();
    void nomDeFonction();
    void nomDeCible_data();
    void nomDeCible();
};

void TestEmetteur::exempleDuSousProgramme()
{
    // The first header line does not come back in the result, while the other five return as
    // comments under the label. Each movement gives two lines, the value and then the call that
    // uses it, but the pause gives a single `Delay`.
    const auto r = sousProgrammeGenere(
        fichierGeneration({QStringLiteral("AVANCE:100"), QStringLiteral("GAUCHE:90"), QStringLiteral("DELAY :50")}),
        QStringLiteral("TRAJECTOIRE"));
    QVERIFY(!r.faute);
    QCOMPARE(r.lignes, sousProgrammeAttendu(QStringLiteral("TRAJECTOIRE"),
                                            {QStringLiteral("\tVal_Action=100"), QStringLiteral("\tGosub Action_Avance"),
                                             QStringLiteral("\tVal_Action=90"), QStringLiteral("\tGosub Action_Gauche"),
                                             QStringLiteral("\tDelay 50")}));
}

void TestEmetteur::lignesDeGeneration_data()
{
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<QStringList>("attendu");
    // Builds the pair of lines a movement expands to: `action("20", "Recule")` is `Val_Action=20`
    // followed by `Gosub Action_Recule`. The value must be set before the call.
    auto action = [](const QString &v, const QString &sp) {
        return QStringList{QStringLiteral("\tVal_Action=") + v, QStringLiteral("\tGosub Action_") + sp};
    };
    QTest::newRow("recule") << "RECULE:20" << action("20", "Recule");
    QTest::newRow("droite") << "DROITE:45" << action("45", "Droite");
    // Values are rounded, not cut: truncation would give 99 here.
    QTest::newRow("courbe, décimales") << "AVANCE:99.9999999999999" << action("100", "Avance");
    // An exact half goes to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Rounding halves
    // away from zero would pass the second row and fail this one.
    QTest::newRow("moitié vers le pair, bas") << "AVANCE:2.5" << action("2", "Avance");
    QTest::newRow("moitié vers le pair, haut") << "AVANCE:3.5" << action("4", "Avance");
    QTest::newRow("très petit, exposant") << "RECULE:2.65358979335273E-06" << action("0", "Recule");
    // A tiny negative value must print as `0`, with no minus sign left over from the rounding.
    QTest::newRow("négatif") << "AVANCE:-5.30717958E-06" << action("0", "Avance");
    QTest::newRow("minuscules") << "gauche:90" << action("90", "Gauche");
    QTest::newRow("espaces autour") << "AVANCE: 12 " << action("12", "Avance");
    QTest::newRow("pause") << "DELAY :50" << QStringList{"\tDelay 50"};
    QTest::newRow("pause, minuscules") << "delay :7" << QStringList{"\tDelay 7"};
    QTest::newRow("balise droite") << "BALDROITE" << QStringList{"\tGosub position_balise"};
    QTest::newRow("balise gauche") << "balgauche" << QStringList{"\tGosub position_balise_g"};
    QTest::newRow("carreaux") << "CARREAUX:12"
                              << QStringList{"\tNBRE_CARREAUX =12", "\tGosub VERIFIER_NBRE_CARREAUX"};
    // A line that starts with no known keyword is no fault: it is kept whole as a comment, even
    // when it already begins with comment marks.
    QTest::newRow("ligne inconnue") << "'*** PB remplissage fichier"
                                    << QStringList{"\t'*** '*** PB remplissage fichier"};
    // The keyword of a pause includes the space before the colon. Without it the line counts as
    // unknown and becomes a comment, so no `Delay` is emitted.
    QTest::newRow("DELAY collé") << "DELAY:5" << QStringList{"\t'*** DELAY:5"};
    QTest::newRow("ligne vide") << "" << QStringList{"\t'*** "};
}

// One line of the generation file after its header, and what it adds
// between the label and "Return".
void TestEmetteur::lignesDeGeneration()
{
    QFETCH(QString, ligne);
    QFETCH(QStringList, attendu);
    // The first input line is dropped whatever it holds, so `ligne` is the only one that can add
    // to the body.
    const auto r = sousProgrammeGenere({QStringLiteral("en-tête sauté"), ligne}, QStringLiteral("T"));
    QVERIFY(!r.faute);
    // Seven banner lines and the label fill indexes 0 to 7, so index 8 is the first line of the
    // body. Comparing from there to the end also proves that nothing stands between the body and
    // `Return`.
    QCOMPARE(r.lignes.mid(8), attendu + QStringList{QStringLiteral("\tReturn")});
}

// The recorder writes curve lengths with the user's decimal separator.
void TestEmetteur::separateurDecimalDuSysteme()
{
    // The separator is passed as an argument, so the result doesn't depend on the locale of the
    // machine running the test. 70,71… rounds to 71; stopping at the comma would give 70.
    const auto r = sousProgrammeGenere({QString(), QStringLiteral("AVANCE:70,7106781186548")}, QStringLiteral("T"),
                                       u',');
    QVERIFY(!r.faute);
    QCOMPARE(r.lignes.at(8), QStringLiteral("\tVal_Action=71"));
}

// Every text of up to five characters from the characters a number is
// made of: a value exactly for the texts of the number form, with "." or
// the separator as the point, and spaces around.
void TestEmetteur::formeDesNombres()
{
    // This pattern is a second, independent statement of the number form. It needs at least one
    // digit beside the point, so `.` alone is refused while `0.` and `.0` pass, and it allows
    // spaces but no tabs at the ends.
    const QRegularExpression forme(QStringLiteral("^ *[+-]?(\\d+[.,]?\\d*|[.,]\\d+)([eE][+-]?\\d+)? *$"));
    // Seven characters in lengths 0 to 5 make 1 + 7 + 49 + 343 + 2401 + 16807 = 19608 texts. With
    // zero as the only digit, no exponent can push a value out of range, so a refusal can only
    // come from the form.
    const QStringList alphabet{"0", "-", ".", ",", "e", " ", "\t"};   // zeros: every value fits
    int valeurs = 0;
    QString fautif;
    const bool ok = pourChaqueSuite(alphabet, 5, [&](const QStringList &suite) {
        const QString t = suite.join(QString());
        const bool attendu = forme.match(t).hasMatch();
        valeurs += attendu;
        // Recorded before the comparison, so when the loop stops early `fautif` holds the text
        // that disagreed and the failure message can quote it.
        fautif = t;
        return valeurGeneration(t, u',').has_value() == attendu;
    });
    QVERIFY2(ok, qPrintable(QStringLiteral("« %1 »").arg(fautif)));
    // Guards against an empty success: if the pattern matched almost nothing, a parser that
    // refused everything would still agree with it.
    QVERIFY(valeurs > 100);
    // The exponent applies before the rounding: 1,5e1 is 15, whereas rounding 1,5 first would lead
    // to 20.
    QCOMPARE(valeurGeneration(QStringLiteral(" 1,5e1 "), u','), Entier(15));
    QCOMPARE(valeurGeneration(QStringLiteral("-2.5"), u','), Entier(-2));
    // The comma is a decimal point only when it is the separator passed in; the dot is accepted in
    // both cases, as the line above shows with a comma separator.
    QCOMPARE(valeurGeneration(QStringLiteral("1,5"), u'.'), std::nullopt);
    // General number parsers may take some of these forms. Here only ASCII decimal digits count,
    // and words, hexadecimal and digit grouping give no value.
    for (const char *autre : {"\u0661", "inf", "nan", "0x10", "1_000"})   // an Arabic-Indic digit first
        QCOMPARE(valeurGeneration(QString::fromUtf8(autre), u'.'), std::nullopt);
}

void TestEmetteur::lignesSansNombre_data()
{
    QTest::addColumn<QString>("ligne");
    QTest::newRow("deux-points seul") << "AVANCE:";
    QTest::newRow("sans deux-points") << "AVANCE";
    QTest::newRow("texte") << "DELAY :cinq";
    // 40000 is above 32767, the largest signed 16-bit value, so the line is a fault and is neither
    // clamped nor wrapped.
    QTest::newRow("hors 16 bits") << "RECULE:40000";
    QTest::newRow("carreaux vides") << "CARREAUX:";
    // Starting with a movement keyword is enough to be treated as that movement. What follows is
    // not a colon and a number, so this is a fault and not a comment like the unknown lines.
    QTest::newRow("mot plus long") << "AVANCER:5";
}

void TestEmetteur::lignesSansNombre()
{
    QFETCH(QString, ligne);
    // The valid second line shows that the fault belongs to the third. Numbers count from 1 and
    // include the skipped header line.
    const auto r = sousProgrammeGenere({QString(), QStringLiteral("AVANCE:1"), ligne}, QStringLiteral("T"));
    QVERIFY(r.faute);
    QCOMPARE(r.faute->numero, 3);
    QVERIFY(!r.faute->raison.isEmpty());
}

void TestEmetteur::retrait_data()
{
    QTest::addColumn<QStringList>("depart");
    QTest::addColumn<QList<bool>>("reponses");
    QTest::addColumn<QStringList>("questions");   // the label lines asked about
    QTest::addColumn<QStringList>("attendu");
    QTest::addColumn<bool>("retire");

    // The call to `TRAJECTOIRE` in this part must raise no question and must survive the removal,
    // since only a label line opens a subroutine.
    const QStringList avant{"Debut:", "\tGosub TRAJECTOIRE", "\tEnd"};
    const QStringList apres{"Suite:", "\tReturn"};
    // Label and return carry outer spaces and another letter case, so rows using this block also
    // check that both are matched trimmed and without regard to case.
    const QStringList sous{"  Trajectoire:  ", "\tVal_Action=10", "\tGosub Action_Avance", "  RETURN "};

    QTest::newRow("absent: rien demandé") << avant + apres << QList<bool>{} << QStringList{} << avant + apres << false;
    QTest::newRow("oui: retiré jusqu'à return") << avant + sous + apres << QList<bool>{true}
                                                << QStringList{"  Trajectoire:  "} << avant + apres << true;
    QTest::newRow("non: gardé") << avant + sous + apres << QList<bool>{false} << QStringList{"  Trajectoire:  "}
                                << avant + sous + apres << false;
    // With no return to close it, the removal runs to the end of the program and takes the
    // following label `Suite:` with it.
    QTest::newRow("sans return: retiré jusqu'au bout")
        << avant + QStringList{"TRAJECTOIRE:", "\tDelay 5"} + apres.mid(0, 1) << QList<bool>{true}
        << QStringList{"TRAJECTOIRE:"} << avant << true;
    // Only a line holding nothing but the return closes the block. The commented one is passed
    // over, the removal goes on through `Suite:` to the bare `return`, and no line is left.
    QTest::newRow("return suivi d'un commentaire ne termine pas")
        << QStringList{"TRAJECTOIRE:", "\tReturn ' fin", "Suite:", "return"} << QList<bool>{true}
        << QStringList{"TRAJECTOIRE:"} << QStringList{} << true;
    QTest::newRow("étiquette et return indentés par tabulation")
        << avant + QStringList{"\tTRAJECTOIRE:", "\tDelay 5", "\tReturn"} + apres << QList<bool>{true}
        << QStringList{"\tTRAJECTOIRE:"} << avant + apres << true;
    QTest::newRow("texte après les deux-points: pas l'étiquette")
        << QStringList{"TRAJECTOIRE: ' ancien", "\tReturn"} << QList<bool>{} << QStringList{}
        << QStringList{"TRAJECTOIRE: ' ancien", "\tReturn"} << false;
    // Lowered as a whole text: a capital I with a dot lowers to two characters.
    QTest::newRow("lettre hors ASCII: pas l'étiquette")
        << QStringList{"TRAJECTO\u0130RE:", "\tReturn"} << QList<bool>{} << QStringList{}
        << QStringList{"TRAJECTO\u0130RE:", "\tReturn"} << false;
    // Each occurrence gets its own question and answer. Here the first copy goes and the second
    // stays, and `retire` is true because at least one was removed.
    QTest::newRow("deux fois: oui puis non")
        << sous + avant + sous << QList<bool>{true, false} << QStringList{"  Trajectoire:  ", "  Trajectoire:  "}
        << avant + sous << true;
}

void TestEmetteur::retrait()
{
    QFETCH(QStringList, depart);
    QFETCH(QList<bool>, reponses);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, attendu);
    QFETCH(bool, retire);

    QStringList posees;
    // The callback plays the user: it notes the question and hands out the prepared answers in
    // order. Once they run out it answers no, so a surplus question shows up in the comparison of
    // `posees` and not as a read from an empty list.
    const Retrait r = retirerSousProgramme(depart, QStringLiteral("TRAJECTOIRE"), [&](const QString &q) {
        posees << q;
        return reponses.isEmpty() ? false : reponses.takeFirst();
    });
    QStringList attenduesQ;
    // The question quotes the label line as it stands in the program, outer blanks included, not
    // the name that was searched for.
    for (const QString &l : questions)
        attenduesQ << l + QStringLiteral(" : Cette fonction existe déjà dans le fichier. Voulez-vous l'écraser?");
    QCOMPARE(posees, attenduesQ);
    QCOMPARE(r.lignes, attendu);
    QCOMPARE(r.retire, retire);
}

// NUM_MENU_MAX 3: the constant becomes 4 and a branch for 4 follows the
// branch for 3 under both labels.
void TestEmetteur::menu()
{
    const Menu m = integrerMenu(programmeAvecMenu(), QStringLiteral("TRAJECTOIRE"));
    QVERIFY(!m.faute);
    QCOMPARE(m.num_menu, Entier(4));
    QStringList attendu = programmeAvecMenu();
    attendu[1] = QStringLiteral("Const NUM_MENU_MAX = 4");
    // The display block goes in first because it lies lower in the list: index 18 is the `Endif`
    // under `Affichage_Menu:`. Inserting the seven action lines at 11 beforehand would shift it to
    // 25.
    attendu.insert(18, QStringLiteral("\t'Généré automatiquement par le simulateur"));
    attendu.insert(19, QStringLiteral("\tElseIf i_menu = 4 Then"));
    attendu.insert(20, QStringLiteral("\t\tAFF_CHAR = \"TRAJECTOIRE\""));
    attendu.insert(21, QStringLiteral("\t'Fin génération automatique "));
    const QStringList action{QStringLiteral("\t'Généré automatiquement par le simulateur"),
                             QStringLiteral("\tElseIf i_menu = 4 Then"),
                             QStringLiteral("\t\tDemande_Affichage = AFFICHER_RESULTAT"),
                             QStringLiteral("\t\tAFF_CHAR = \"TRAJECTOIRE\""),
                             QStringLiteral("\t\tGosub Afficher_LCD"),
                             QStringLiteral("\t\tGOSUB TRAJECTOIRE"),
                             QStringLiteral("\t'Fin génération automatique ")};
    // Index 11 is the `Endif` under `action_selectionnee:`. Adding `i` keeps the lines in order
    // and leaves the whole block just ahead of that `Endif`, still inside the `If`.
    for (int i = 0; i < action.size(); ++i)
        attendu.insert(11 + i, action[i]);
    QCOMPARE(m.lignes, attendu);
}

// Without the constant before the labels the entry number stays 0: the
// search for the branch "i_menu = -1" runs to the end of the file.
void TestEmetteur::menuSansConstanteAvant()
{
    const QStringList depart{QStringLiteral("action_selectionnee:"), QStringLiteral("\tIf i_menu = 1 Then"),
                             QStringLiteral("\tEndif")};
    const Menu m = integrerMenu(depart, QStringLiteral("T"));
    QVERIFY(!m.faute);
    // The three original lines stay untouched and the block comes after them, beyond `Endif`. Its
    // opening comment is at index 3, so the branch itself is at index 4.
    QCOMPARE(m.lignes.mid(0, 3), depart);
    QCOMPARE(m.lignes.at(4), QStringLiteral("\tElseIf i_menu = 0 Then"));
    // Seven lines are one action block; the display label is absent here, so no second block is
    // added.
    QCOMPARE(m.lignes.size(), 3 + 7);
}

void TestEmetteur::menuFautif_data()
{
    QTest::addColumn<QString>("ligne");
    QTest::newRow("sans signe égal") << "Const NUM_MENU_MAX 3";
    QTest::newRow("sans valeur") << "Const NUM_MENU_MAX =";
    // The value must be alone after the equals sign: a trailing comment makes the line a fault and
    // is not ignored.
    QTest::newRow("commentaire après") << "Const NUM_MENU_MAX = 3 ' entrées";
    // The constant itself still fits in 16 bits, but the new entry would be 32767 + 1 = 32768,
    // which does not.
    QTest::newRow("plus un déborde") << "const num_menu_max = 32767";
}

void TestEmetteur::menuFautif()
{
    QFETCH(QString, ligne);
    const Menu m = integrerMenu({QStringLiteral("' début"), ligne, QStringLiteral("affichage_menu:")}, QStringLiteral("T"));
    QVERIFY(m.faute);
    // Lines are numbered from 1, so the fault points at the constant and not at the label after
    // it.
    QCOMPARE(m.faute->numero, 2);
}

// Tabs around the value count as blanks, as they do around labels.
void TestEmetteur::constanteEntreBlancs_data()
{
    QTest::addColumn<QString>("ligne");
    QTest::newRow("tabulation après =") << "Const NUM_MENU_MAX =\t3";
    QTest::newRow("tabulations autour") << "\tConst NUM_MENU_MAX =\t 3\t";
    QTest::newRow("espaces") << "Const NUM_MENU_MAX =  3 ";
    // Keys are found in any letter case, in lines of any length and with
    // letters beyond ASCII.
    QTest::newRow("casse, longue ligne") << "\tCONST num_MENU_max =" + QString(300, u'\t') + "3";
    QTest::newRow("casse, espace insécable avant") << "\u00A0const NUM_menu_max = 3";
}

void TestEmetteur::constanteEntreBlancs()
{
    QFETCH(QString, ligne);
    QStringList depart = programmeAvecMenu();
    depart[1] = ligne;
    const Menu m = integrerMenu(depart, QStringLiteral("TRAJECTOIRE"));
    QVERIFY(!m.faute);
    QCOMPARE(m.num_menu, Entier(4));
    // Comparing with the result for the plain spelling shows that the constant line is rewritten
    // in its standard form: the tabs, spaces and letter case of the input do not survive.
    QCOMPARE(m.lignes, integrerMenu(programmeAvecMenu(), QStringLiteral("TRAJECTOIRE")).lignes);
}

void TestEmetteur::entreeDejaGeneree_data()
{
    QTest::addColumn<QStringList>("depart");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("trouvee");
    // Uses real output of `integrerMenu`, so the search is tied to what is really emitted. If the
    // wording of the block changes on one side only, the rows expecting true fail.
    const QStringList genere = integrerMenu(programmeAvecMenu(), QStringLiteral("TRAJECTOIRE")).lignes;
    QTest::newRow("sans entrée générée") << programmeAvecMenu() << "TRAJECTOIRE" << false;
    QTest::newRow("générée pour ce nom") << genere << "TRAJECTOIRE" << true;
    QTest::newRow("autre casse du nom") << genere << "Trajectoire" << true;
    // The program does hold an `AFF_CHAR` line for `MATCH`, but it stands outside the generated
    // blocks.
    QTest::newRow("générée pour un autre nom") << genere << "MATCH" << false;
    // The whole quoted name has to match; a shared beginning is not enough.
    QTest::newRow("nom plus court") << genere << "TRAJ" << false;
    // Only the simulator's own blocks count: a hand-written entry is the user's.
    QTest::newRow("écrite à la main") << programmeAvecMenu() << "MATCH" << false;
    QStringList horsBloc = genere;
    // Removes the opening comments only. The lines with the name and the closing comments remain,
    // which shows that the opening comment is what makes a line count.
    horsBloc.removeAll(QStringLiteral("\t'Généré automatiquement par le simulateur"));
    QTest::newRow("hors d'un bloc généré") << horsBloc << "TRAJECTOIRE" << false;
    QStringList blancs = programmeAvecMenu();
    // The markers differ from the emitted ones in their outer blanks: no leading tab, a space
    // after the first and none after the last. They must still be recognised.
    blancs << QStringLiteral("'Généré automatiquement par le simulateur ") << QStringLiteral(" \t aff_char = \"TRAJECTOIRE\"\t")
           << QStringLiteral("'Fin génération automatique");
    QTest::newRow("blancs et casse") << blancs << "TRAJECTOIRE" << true;
}

void TestEmetteur::entreeDejaGeneree()
{
    QFETCH(QStringList, depart);
    QFETCH(QString, nom);
    QFETCH(bool, trouvee);
    // The object takes the program one line at a time and remembers whether it is inside a
    // generated block, so lines must be fed in file order and each program needs a new object.
    EntreeMenuExistante e(nom);
    for (const QString &l : depart)
        e.ligne(l);
    QCOMPARE(e.trouvee(), trouvee);
}

// A valid name starts with an ASCII letter and goes on with ASCII letters, digits or underscores.
// Nothing is trimmed first, so an outer space is enough for a refusal.
void TestEmetteur::nomDeFonction_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("etiquette");
    QTest::newRow("majuscules") << "TRAJECTOIRE" << true;
    QTest::newRow("lettres, chiffres, _") << "Traj_2b" << true;
    QTest::newRow("une lettre") << "x" << true;
    QTest::newRow("vide") << "" << false;
    QTest::newRow("japonais") << "日本" << false;
    QTest::newRow("accent") << "Étape" << false;
    QTest::newRow("saut de ligne") << "A\nB" << false;
    QTest::newRow("deux-points") << "A:B" << false;
    QTest::newRow("espace autour") << " TRAJ" << false;
    QTest::newRow("chiffre en tête") << "2TRAJ" << false;
    QTest::newRow("_ en tête") << "_TRAJ" << false;
    QTest::newRow("guillemet") << "A\"B" << false;
}

void TestEmetteur::nomDeFonction()
{
    QFETCH(QString, nom);
    QFETCH(bool, etiquette);
    QCOMPARE(etiquettePicbasic(nom), etiquette);
}

// Only the part after the last slash is searched for a dot. The extension is then the four
// characters from the first dot there, in any letter case: `prog.old.bas` gives `.old` and is
// refused, `prog.basic` gives `.bas` and is accepted.
void TestEmetteur::nomDeCible_data()
{
    QTest::addColumn<QString>("cible");
    QTest::addColumn<bool>("point");
    QTest::addColumn<bool>("bas");
    QTest::newRow("simple") << "/tmp/prog.bas" << true << true;
    QTest::newRow("majuscules") << "/tmp/DefautGENERE.BAS" << true << true;
    QTest::newRow("répertoire à point") << "/home/equipe/.robots/prog.bas" << true << true;
    // The dot of `.robots` belongs to a directory; searching the whole path would find it and
    // report an extension that the name lacks.
    QTest::newRow("répertoire à point, nom sans point") << "/home/equipe/.robots/prog" << false << false;
    QTest::newRow("autre extension") << "/tmp/prog.txt" << true << false;
    QTest::newRow("premier point du nom") << "/tmp/prog.old.bas" << true << false;
    QTest::newRow("quatre caractères au premier point") << "/tmp/prog.basic" << true << true;
}

void TestEmetteur::nomDeCible()
{
    QFETCH(QString, cible);
    QFETCH(bool, point);
    QFETCH(bool, bas);
    QCOMPARE(aUneExtension(cible), point);
    QCOMPARE(extensionBas(cible), bas);
}

// Runs the slots under a `QCoreApplication`, so no display is needed. The moc include after it is
// required because the `Q_OBJECT` class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestEmetteur)
#include "test_emetteur.moc"
