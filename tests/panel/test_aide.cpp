// The help viewer over help files of the test's own: the bounds that keep a
// hostile file from freezing or swelling the program, the search, the
// contents that follow the page, and what assistive tools read of it.

#include "panel/aide_window.h"
#include "panel/document_aide.h"
#include "support/controles_fenetre.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScrollBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace vel;
using namespace vel::test;

namespace {

// Opening with WriteOnly empties an existing file, which lets a test replace its help page under
// the same name. The file is closed on return, so the bytes are in place before the viewer reads
// them. A failed check leaves this helper only, not the test that called it.
void creer(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(octets), octets.size());
}

// Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
// here does. Code that opens one without looking at its type first would therefore hang the test.
void creerFifo(const QString &chemin)
{
    QCOMPARE(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
}

/// A page long enough to scroll, with two parts that both say "démarrer".
QByteArray pageEssai()
{
    // Sixty paragraphs follow each part, so that in the 400-pixel-high windows of the tests the
    // parts cannot all be in view together.
    const QByteArray bourrage = QByteArray("<p>Ligne de texte.</p>\n").repeated(60);
    // The ids and headings are what the contents tests look up. The literal is split before
    // "commande" because a hexadecimal escape takes every hexadecimal digit after it, and the c
    // would be swallowed.
    return "<h1 id=\"accueil\">Aide</h1><p>Bienvenue.</p>\n"
           "<h2 id=\"panneau\">Le panneau</h2><p>\xC2\xAB D\xC3\xA9marrer \xC2\xBB lance un match.</p>\n" +
           bourrage +
           "<h2 id=\"tele\">La t\xC3\xA9l\xC3\xA9" "commande</h2>"
           "<table border=\"1\"><tr><td>Case</td><td>Pour d\xC3\xA9marrer</td></tr></table>\n" +
           bourrage + "<p><a href=\"#panneau\">Retour au panneau</a></p>";
}

// The viewer's controls.
QTreeWidget *sommaireDe(const Aide &aide) { return controle<QTreeWidget>(aide, "Sommaire"); }
PageAide *pageDe(const Aide &aide) { return controle<PageAide>(aide, "Page"); }
QLabel *etatDe(const Aide &aide) { return controle<QLabel>(aide, "Etat"); }
QLineEdit *rechercheDe(const Aide &aide) { return controle<QLineEdit>(aide, "Recherche"); }

// Gives an empty text when no entry is current, so a comparison fails cleanly instead of following
// a null pointer.
QString entreeCourante(const Aide &aide)
{
    return sommaireDe(aide)->currentItem() ? sommaireDe(aide)->currentItem()->text(0) : QString();
}

} // namespace

// The tests work at two levels. Some call depassementAide and ressourceAide directly, with one
// input per row; the others write a help page in a temporary folder, open it in an Aide window and
// look at its page, contents and status line, found by their object names. Each builds its own
// folder and window, so they share nothing but the process: its memory limit, working directory
// and application version.
class TestAide : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
#ifndef __SANITIZE_ADDRESS__
        // A viewer that reads a device whole fails here, at a bound, rather
        // than by taking the machine's memory.
        const rlimit borne{rlim_t(4) << 30, rlim_t(4) << 30};
        // Runs before the other tests and caps the address space at 4 GiB. The shift is done in
        // rlim_t because 4 << 30 does not fit a 32-bit int. The address sanitizer reserves far
        // more address space than this, hence the condition around the limit.
        QCOMPARE(::setrlimit(RLIMIT_AS, &borne), 0);
#endif
    }

    void pageBornee_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("raison");
        // Builds n opening tags, one letter, then n closing tags, so the depth is exactly n.
        const auto imbrique = [](const char *ouvre, const char *ferme, int n) {
            return QString::fromLatin1(ouvre).repeated(n) + u'x' + QString::fromLatin1(ferme).repeated(n);
        };
        QTest::newRow("50 tableaux sans fin") << QStringLiteral("<table><tr><td>").repeated(50) + "x"
                                              << "il imbrique plus de 6 tableaux";
        QTest::newRow("7 tableaux fermés") << imbrique("<table><tr><td>", "</td></tr></table>", 7)
                                           << "il imbrique plus de 6 tableaux";
        // Exactly at the limit, and accepted; the row above, with one table more, is refused.
        QTest::newRow("6 tableaux fermés") << imbrique("<TABLE border=1><tr><td>", "</td></tr></TABLE>", 6) << "";
        // Depth is what counts, not the number of tables: 300 in a row never go deeper than one,
        // and their 600 cells stay under 2000.
        QTest::newRow("tableaux côte à côte")
            << QStringLiteral("<table><tr><td>a</td><td>b</td></tr></table>\n").repeated(300) << "";
        QTest::newRow("balises en ligne sans fin") << QStringLiteral("<b><i>").repeated(20000)
                                                   << "il imbrique plus de 100 éléments";
        QTest::newRow("listes sans fin") << QStringLiteral("<ul><li>").repeated(5000)
                                         << "il imbrique plus de 100 éléments";
        QTest::newRow("100 blocs fermés") << imbrique("<div>", "</div>", 100) << "";
        // The closing div also ends the b left open inside it. If those stayed counted, 500 of
        // them would pass the limit of 100.
        QTest::newRow("fermeture sautée") << QStringLiteral("<div><b>x</div>").repeated(500) << "";
        // A new p ends the one before it and br has no content, so neither adds to the depth, even
        // 5000 times.
        QTest::newRow("paragraphes non fermés") << QStringLiteral("<p>x<br>").repeated(5000) << "";
        QTest::newRow("2001 cases") << "<table><tr>" + QStringLiteral("<td>a</td>").repeated(2001) + "</tr></table>"
                                    << "ses tableaux comptent plus de 2000 cases";
        // A cell counts for the columns it spans: this single td is weighed as 100000 cells.
        QTest::newRow("une case très large") << QStringLiteral("<table><tr><td colspan=\"100000\">a</td></tr></table>")
                                             << "ses tableaux comptent plus de 2000 cases";
        // Text costs twice more at every table it stands in.
        const QString tropLourd = QStringLiteral("sa mise en page serait trop longue (trop de texte, de lignes ou de "
                                                 "cases, surtout dans des tableaux imbriqués)");
        // Chosen to pass the other limits: 5 tables around one more make 6, and 1990 cells plus
        // the 5 outer ones make 1995. Only the estimated layout cost is left to refuse it.
        QTest::newRow("1990 cases dans 5 tableaux")
            << QStringLiteral("<table><tr><td>").repeated(5) + "<table>" +
                   QStringLiteral("<tr>%1</tr>").arg(QStringLiteral("<td>a</td>").repeated(10)).repeated(199)
            << tropLourd;
        QTest::newRow("paragraphes dans 6 tableaux")
            << QStringLiteral("<table><tr><td>").repeated(6) + QStringLiteral("<p>abc</p>").repeated(20000) << tropLourd;
        // The same 100000 letters pass in two tables and are refused in three. With the cost
        // doubling at each table, the text weighs about 400000 here and 800000 in the next row,
        // and the bound lies between.
        QTest::newRow("texte dans 2 tableaux") << QStringLiteral("<table><tr><td>").repeated(2) + QString(100000, u'a')
                                               << "";
        QTest::newRow("texte dans 3 tableaux") << QStringLiteral("<table><tr><td>").repeated(3) + QString(100000, u'a')
                                               << tropLourd;
        // The cost bound must not refuse plain text that the size limit allows: outside a table, a
        // text of the full permitted length still passes.
        QTest::newRow("texte seul au plus grand") << QString(TailleMaxAide, u'a') << "";
        // Without a single letter the page is still refused, so lines have a cost of their own.
        QTest::newRow("lignes vides") << QStringLiteral("<br>").repeated(30000) << tropLourd;
        // Markup inside a comment, or inside a quoted attribute as in the next row, opens nothing;
        // if it were counted, 50 tables would exceed the limit of 6.
        QTest::newRow("dans un commentaire") << "<!--" + QStringLiteral("<table>").repeated(50) + "-->" << "";
        QTest::newRow("dans un attribut")
            << "<p title=\"" + QStringLiteral("<table>").repeated(50) + "\">x</p>" << "";
        // Closing tags with nothing open are ignored: the page is accepted and the depth is not
        // upset by them.
        QTest::newRow("fermetures seules") << QStringLiteral("</table></div>").repeated(500) << "";
    }
    void pageBornee()
    {
        QFETCH(QString, html);
        QFETCH(QString, raison);
        QCOMPARE(depassementAide(html), raison);
    }

    void ressources_data()
    {
        // What an image of the page names, and the start of the refusal
        // (empty: read).
        QTest::addColumn<QString>("nom");
        // Holds only the beginning of the message, since ressources compares with startsWith; what
        // follows it is left free.
        QTest::addColumn<QString>("refus");
        QTest::newRow("image du dossier") << "robot.png" << "";
        // The name is a URL, so %20 has to be decoded before it matches the file "robot bleu.png".
        QTest::newRow("sous-dossier") << "images/robot%20bleu.png" << "";
        QTest::newRow("/dev/zero") << "/dev/zero" << "« /dev/zero » n'est pas un fichier du dossier";
        QTest::newRow("file:///dev/zero") << "file:///dev/zero" << "« file:///dev/zero » n'est pas un fichier du dossier";
        // The name itself is inside the folder; only following the link shows that its target is
        // not.
        QTest::newRow("lien vers /dev/zero") << "zero.png" << "« zero.png » n'est pas un fichier du dossier";
        QTest::newRow("FIFO") << "fifo.png" << "« fifo.png » n'est pas un fichier ordinaire";
        // The test creates this file as a valid image, so the refusal comes from where it stands
        // and not from its absence.
        QTest::newRow("hors du dossier") << "../dehors.png" << "« ../dehors.png » n'est pas un fichier du dossier";
        QTest::newRow("réseau") << "http://exemple.fr/a.png" << "« http://exemple.fr/a.png » n'est pas un fichier";
        QTest::newRow("absente") << "manque.png" << "« manque.png » est introuvable";
        QTest::newRow("trop grande") << "grand.png" << "« grand.png » dépasse 4 Mio";
        QTest::newRow("trop de points") << "large.png" << "l'image « large.png » dépasse 4096 × 4096 points";
        QTest::newRow("pas une image") << "texte.png" << "« texte.png » n'est pas une image lisible";
    }
    void ressources()
    {
        QFETCH(QString, nom);
        QFETCH(QString, refus);
        QTemporaryDir racine;
        // The help folder is one level below the temporary one, which leaves room for a file just
        // outside it that is still removed with the rest.
        const QString dossier = racine.path() + "/aide";
        QVERIFY(QDir().mkpath(dossier + "/images"));
        QImage petite(8, 4, QImage::Format_RGB32);
        petite.fill(Qt::red);
        QVERIFY(petite.save(dossier + "/robot.png"));
        QVERIFY(petite.save(dossier + "/images/robot bleu.png"));
        QVERIFY(petite.save(racine.path() + "/dehors.png"));
        // One pixel too wide and only one high: passing the limit on a single side is enough to be
        // refused.
        QVERIFY(QImage(CoteMaxImageAide + 1, 1, QImage::Format_RGB32).save(dossier + "/large.png"));
        QVERIFY(QFile::link("/dev/zero", dossier + "/zero.png"));
        creerFifo(dossier + "/fifo.png");
        // One byte over the limit, so the refusal is tested right at its edge.
        creer(dossier + "/grand.png", QByteArray(TailleMaxRessourceAide + 1, 'a'));
        creer(dossier + "/texte.png", "pas une image");

        QString erreur;
        const QVariant v = ressourceAide(dossier, QTextDocument::ImageResource, QUrl(nom), erreur);
        // Refused or not, the answer is an image: a null one would let the
        // toolkit read the file by its name itself.
        const QImage image = v.value<QImage>();
        QVERIFY(!image.isNull());
        if (refus.isEmpty()) {
            QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
            QCOMPARE(image.size(), QSize(8, 4));
        } else {
            QVERIFY2(erreur.startsWith(refus), qPrintable(erreur));
            // A refusal answers with a 16 × 16 image. The valid files are 8 × 4, so the size tells
            // which of the two came back.
            QCOMPARE(image.size(), QSize(16, 16));
        }
    }

    void pageNeMeneNullePartAilleurs()
    {
        // Another page or a style sheet outside the help is not read either.
        QTemporaryDir d;
        QString erreur;
        // The answer is not null even for a refused page, for the same reason as with images, so
        // the refusal can only be told from erreur.
        QVERIFY(!ressourceAide(d.path(), QTextDocument::HtmlResource, QUrl("/etc/passwd"), erreur).isNull());
        QVERIFY(!erreur.isEmpty());
        // Emptied between calls, or the message of the previous refusal would satisfy the next
        // check.
        erreur.clear();
        QVERIFY(!ressourceAide(d.path(), QTextDocument::StyleSheetResource, QUrl("/dev/zero"), erreur).isNull());
        QVERIFY(!erreur.isEmpty());
        creer(d.path() + "/style.css", "p { color: red }");
        erreur.clear();
        QCOMPARE(ressourceAide(d.path(), QTextDocument::StyleSheetResource, QUrl("style.css"), erreur).toString(),
                 QStringLiteral("p { color: red }"));
        QVERIFY(erreur.isEmpty());
    }

    void imagesHostilesDansLaVisionneuse()
    {
        // The page opens; the images that name a device or a FIFO are left
        // out, and the viewer says so.
        // The FIFO is named by its full path and by the one relative to the
        // working directory too, where the toolkit would look for it.
        QTemporaryDir d;
        creerFifo(d.path() + "/fifo");
        creer(cheminAide(d.path()), "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"fifo\"></head><body>"
                                    "<h1 id=\"a\">Aide</h1><p><img src=\"/dev/zero\"> <img src=\"fifo\"> <img src=\"" +
                                        QFile::encodeName(d.path()) + "/fifo\"></p>"
                                        "<table><tr><td>Case lue</td></tr></table></body></html>");
        const QString ici = QDir::currentPath();
        // The relative name "fifo" now leads to a real FIFO from the working directory as well, so
        // a fallback to that path would block.
        QVERIFY(QDir::setCurrent(d.path()));
        Aide aide;
        // Connected before the page is opened, so that a refusal sent while it loads is counted
        // too.
        QSignalSpy refus(pageDe(aide), &PageAide::refus);
        aide.ouvrir(cheminAide(d.path()));
        QVERIFY(aide.document().lu);
        aide.show();   // laying the page out reads its images
        // Waits with the event loop running until the layout has asked for the images. Four
        // refusals are expected: the style sheet and three images, "fifo" being reported once for
        // each use.
        QTRY_COMPARE(refus.size(), 4);
        QDir::setCurrent(ici);
        QVERIFY(refus[0][0].toString().contains("« fifo » n'est pas un fichier ordinaire"));   // the style sheet
        QVERIFY(refus[1][0].toString().contains("/dev/zero"));
        QVERIFY(refus[2][0].toString().contains("« fifo » n'est pas un fichier ordinaire"));
        QVERIFY(refus[3][0].toString().contains("/fifo » n'est pas un fichier ordinaire"));
        QVERIFY(etatDe(aide)->text().startsWith(QStringLiteral("Une partie de l'aide n'est pas affichée : ")));
        // A refused resource does not stop the rest of the page from being shown.
        QVERIFY(pageDe(aide)->toPlainText().contains(QStringLiteral("Case lue")));

        // A help that the bounds refuse is reported in the page.
        creer(cheminAide(d.path()), QStringLiteral("<table><tr><td>").repeated(50).toUtf8());
        aide.ouvrir(cheminAide(d.path()));
        QVERIFY(!aide.document().lu);
        QCOMPARE(pageDe(aide)->toPlainText(), aide.document().erreur);
        QVERIFY(etatDe(aide)->text().endsWith(QStringLiteral("il imbrique plus de 6 tableaux.")));
        // The entries of the first page must be gone, or the contents would point to parts no
        // longer shown.
        QCOMPARE(sommaireDe(aide)->topLevelItemCount(), 0);
    }

    void recherche()
    {
        QTemporaryDir d;
        creer(cheminAide(d.path()), pageEssai());
        Aide aide;
        // Kept small so that the page has to scroll, and the place shown matters to the search and
        // to the contents.
        aide.resize(800, 400);
        aide.show();
        aide.ouvrir(cheminAide(d.path()));
        // The answer stands by the field, above the page.
        QVERIFY(etatDe(aide)->mapTo(&aide, QPoint()).y() < pageDe(aide)->mapTo(&aide, QPoint()).y());

        // Letter case and accents aside, from the place shown on, round.
        QVERIFY(aide.rechercher(QStringLiteral("DEMARRER")));
        QCOMPARE(pageDe(aide)->textCursor().selectedText(), QStringLiteral("Démarrer"));
        QCOMPARE(etatDe(aide)->text(), QStringLiteral("Trouvé : 1 sur 2."));
        QCOMPARE(entreeCourante(aide), QStringLiteral("Le panneau"));
        // The search goes on from the match just selected. The word stands twice in the page, so
        // this call finds the second and the next one comes round to the first.
        QVERIFY(aide.rechercher(QStringLiteral("démarrer")));
        QCOMPARE(pageDe(aide)->textCursor().selectedText(), QStringLiteral("démarrer"));
        QCOMPARE(etatDe(aide)->text(), QStringLiteral("Trouvé : 2 sur 2."));
        QCOMPARE(entreeCourante(aide), QStringLiteral("La télécommande"));
        QVERIFY(aide.rechercher(QStringLiteral("Démarrer")));
        QCOMPARE(etatDe(aide)->text(), QStringLiteral("Trouvé : 1 sur 2."));
        QVERIFY(aide.rechercher(QStringLiteral("telecommande")));
        QCOMPARE(etatDe(aide)->text(), QStringLiteral("Trouvé une fois."));
        // Across a table's cells: no mark of the table's own is matched.
        QVERIFY(!aide.rechercher(QStringLiteral("Case Pour")));
        QCOMPARE(etatDe(aide)->text(), QStringLiteral("« Case Pour » ne figure pas dans l'aide."));
        // An empty search is not a failed one: it returns false but clears the status line, with
        // no message about a missing word.
        QVERIFY(!aide.rechercher(QString()));
        QCOMPARE(etatDe(aide)->text(), QString());
    }

    void sommaireSuitLaPage()
    {
        QTemporaryDir d;
        creer(cheminAide(d.path()), pageEssai());
        Aide aide;
        aide.resize(800, 400);
        aide.show();
        aide.ouvrir(cheminAide(d.path()));
        QCOMPARE(entreeCourante(aide), QStringLiteral("Aide"));
        QScrollBar *barre = pageDe(aide)->verticalScrollBar();
        QVERIFY(barre->maximum() > 0);
        barre->setValue(barre->maximum());
        // This part is not in the test's page: the viewer adds it after the content, which makes
        // it the last one reached by scrolling.
        QCOMPARE(entreeCourante(aide), QStringLiteral("À propos de Velmora"));
        barre->setValue(0);
        QCOMPARE(entreeCourante(aide), QStringLiteral("Aide"));

        // An entry chosen shows its part, and stays the current one.
        QTreeWidgetItem *tele = sommaireDe(aide)->findItems(QStringLiteral("La télécommande"),
                                                         Qt::MatchExactly | Qt::MatchRecursive).value(0);
        // value(0) gives null on an empty list, so this check has to come before the item is made
        // current.
        QVERIFY(tele);
        sommaireDe(aide)->setCurrentItem(tele);
        QVERIFY(barre->value() > 0);
        QCOMPARE(entreeCourante(aide), QStringLiteral("La télécommande"));
        // A link of the page leads within it, and the contents follow.
        emit pageDe(aide)->anchorClicked(QUrl(QStringLiteral("#panneau")));
        QCOMPARE(entreeCourante(aide), QStringLiteral("Le panneau"));
        // An address outside the help moves nothing: the current entry stays and the status line
        // explains why.
        emit pageDe(aide)->anchorClicked(QUrl(QStringLiteral("https://exemple.fr/")));
        QCOMPARE(entreeCourante(aide), QStringLiteral("Le panneau"));
        QVERIFY(etatDe(aide)->text().startsWith(QStringLiteral("Ce lien ne mène pas à une partie de l'aide")));
    }

    void texteAccessible()
    {
        // What a screen reader reads: the words, without the toolkit's marks
        // for tables and paragraphs, at the same places as in the page.
        QTemporaryDir d;
        creer(cheminAide(d.path()), pageEssai());
        Aide aide;
        aide.ouvrir(cheminAide(d.path()));
        QAccessibleInterface *acces = QAccessible::queryAccessibleInterface(pageDe(aide));
        QVERIFY(acces && acces->textInterface());
        QAccessibleTextInterface *texte = acces->textInterface();
        const QString tout = texte->text(0, texte->characterCount());
        QCOMPARE(acces->text(QAccessible::Value), tout);
        // Qt's text document marks the limits of frames and table cells with U+FDD0 and U+FDD1,
        // and separates paragraphs with U+2029; none of them should be read aloud.
        for (const QChar marque : {QChar(0xFDD0), QChar(0xFDD1), QChar(QChar::ParagraphSeparator)})
            QVERIFY(!tout.contains(marque));
        QVERIFY(tout.contains(QStringLiteral("Case\nPour démarrer")));
        const int ou = int(tout.indexOf(QStringLiteral("Pour démarrer")));
        // "Pour démarrer" has 13 characters. The selection is made with an offset found in the
        // accessible text and checked in the page, so it fails if a mark was removed instead of
        // being replaced by one character.
        texte->setSelection(0, ou, ou + 13);
        QCOMPARE(pageDe(aide)->textCursor().selectedText(), QStringLiteral("Pour démarrer"));
    }

    void echapFerme()
    {
        QTemporaryDir d;
        creer(cheminAide(d.path()), pageEssai());
        Aide aide;
        aide.ouvrir(cheminAide(d.path()));
        aide.show();
        aide.activateWindow();
        // Keyboard focus belongs to the active window, so the test waits for it before giving the
        // focus to the search field.
        QVERIFY(QTest::qWaitForWindowActive(&aide));
        rechercheDe(aide)->setFocus();
        // Sent to the field and not to the window: Escape has to close the help even while the
        // user is typing a search.
        QTest::keyClick(rechercheDe(aide), Qt::Key_Escape);
        QVERIFY(!aide.isVisible());
    }

    // Beside the window that asked, narrowed to the room of its larger
    // side while a page stays readable (600 pixels), else in the middle.
    void placement()
    {
        const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget voisin;
        Aide aide;
        // Sets the size back to 820 × 640 each time because placer may narrow the window, and one
        // case would otherwise start from the width left by the one before.
        auto placerApres = [&](int gauche, int largeur) {
            voisin.setGeometry(ecran.left() + gauche, ecran.top() + 10, largeur, 200);
            aide.resize(820, 640);
            aide.placer(&voisin);
        };
        placerApres(0, ecran.width() - 700);   // 700 pixels left on the right
        // QRect::right() is the last column inside the rectangle, so the first free one is one
        // further. The 700 pixels left are less than 820 but more than 600, so the window is
        // narrowed to fill them.
        QCOMPARE(aide.geometry(), QRect(voisin.geometry().right() + 1, voisin.y(), 700, aide.height()));
        placerApres(650, ecran.width() - 650);   // 650 on the left
        QCOMPARE(aide.geometry(), QRect(ecran.left(), voisin.y(), 650, aide.height()));
        // Each side keeps half the screen less 100 pixels, for instance 300 on a screen 800 wide.
        // That is under 600 as long as the screen is narrower than 1400.
        placerApres(ecran.width() / 2 - 100, 200);   // less than 600 on either side
        QCOMPARE(aide.width(), std::min(820, ecran.width()));
        QCOMPARE(aide.geometry().center().x(), ecran.center().x());
        QVERIFY(ecran.contains(aide.geometry()));
    }

    void aPropos_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("texte");
        QTest::newRow("donnée") << "2.1.0" << "Velmora, version 2.1.0.";
        QTest::newRow("absente") << "" << "Velmora, version non renseignée.";
        // The tags must appear as written. If the version were inserted as markup, the page would
        // show a bold 3 and this text would not be found.
        QTest::newRow("balisée") << "<b>3</b>" << "Velmora, version <b>3</b>.";
    }
    void aPropos()
    {
        QFETCH(QString, version);
        QFETCH(QString, texte);
        QTemporaryDir d;
        creer(cheminAide(d.path()), pageEssai());
        const QString avant = QCoreApplication::applicationVersion();
        // The version belongs to the whole process. It is set before the window is built and put
        // back once the page is open, so the next row and the other tests find the former one.
        QCoreApplication::setApplicationVersion(version);
        Aide aide;
        aide.ouvrir(cheminAide(d.path()));
        QCoreApplication::setApplicationVersion(avant);
        QTreeWidgetItem *racine = sommaireDe(aide)->topLevelItem(0);
        QCOMPARE(racine->child(racine->childCount() - 1)->text(0), QStringLiteral("À propos de Velmora"));
        const QString page = pageDe(aide)->toPlainText();
        // Also fails when the text is missing, since indexOf then gives -1, which is not after the
        // link that ends the test's page.
        QVERIFY(page.indexOf(texte) > page.indexOf(QStringLiteral("Retour au panneau")));
    }
};

// Widgets need an application object, which this macro creates before the tests run.
QTEST_MAIN(TestAide)
#include "test_aide.moc"
