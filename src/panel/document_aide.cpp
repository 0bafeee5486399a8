#include "panel/document_aide.h"

#include "files/lecture_octets.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>

namespace vel {

// Used both as the id of the added heading and as the target of its contents entry. It goes into
// the HTML unescaped, so it must hold no quote or markup character.
const QString AncreAPropos = QStringLiteral("velmora-a-propos");

QString cheminAide(const QString &repertoireProgramme, const QString &dossierExecutable)
{
    const QString voisin = QDir::toNativeSeparators(repertoireProgramme + QStringLiteral("/VELMORA.HLP"));
    if (QFileInfo::exists(voisin))
        return voisin;
    // An installed copy keeps Configuration in the user's data directory
    // and its help with its shared data.
    QString executable = dossierExecutable;
    // applicationDirPath needs an existing application object, hence the test for an instance.
    if (executable.isEmpty() && QCoreApplication::instance())
        executable = QCoreApplication::applicationDirPath();
    // With no directory, the path below would start at the root of the file system.
    if (executable.isEmpty())
        return voisin;
    // For an executable in /opt/velmora/bin this gives /opt/velmora/share/velmora/VELMORA.HLP.
    // cleanPath removes the ".." in the text of the path, without following links.
    const QString installe =
        QDir::toNativeSeparators(QDir::cleanPath(executable + QStringLiteral("/../share/velmora/VELMORA.HLP")));
    // When neither file exists, the neighbouring path is returned all the same, and lireAide then
    // names it in its "introuvable" message.
    return QFileInfo::exists(installe) ? installe : voisin;
}

DocumentAide lireAide(const QString &chemin)
{
    DocumentAide d;
    QByteArray octets;
    // The reason follows the sentence directly, so it brings its own " : " or is empty. Both
    // values go through one arg call, so a "%2" within the path is not taken for a place to fill.
    const auto refus = [&](const QString &raison) {
        d.erreur = QStringLiteral("Le fichier d'aide %1 ne peut pas être lu%2.").arg(chemin, raison);
        return d;
    };
    switch (lireOctetsFichier(chemin, TailleMaxAide, octets)) {
    case LectureOctets::Lu:
        break;
    case LectureOctets::Absent:
        d.erreur = QStringLiteral("Le fichier d'aide %1 est introuvable.").arg(chemin);
        return d;
    case LectureOctets::PasFichier:
        return refus(QStringLiteral(" : ce n'est pas un fichier ordinaire"));
    case LectureOctets::TropGrand:
        return refus(QStringLiteral(" : il dépasse %1 Kio").arg(TailleMaxAide / 1024));
    case LectureOctets::Erreur:
        return refus(QString());
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texte = utf8.decode(octets);
    // Decoding replaces invalid bytes instead of failing, so the error has to be asked for once
    // the text has been decoded.
    if (utf8.hasError())
        return refus(QStringLiteral(" : il n'est pas écrit en UTF-8"));
    // The scan comes before the page is handed over, so a page beyond the bounds leaves here with
    // lu false and no html.
    const QString depasse = depassementAide(texte);
    if (!depasse.isEmpty()) {
        d.erreur = QStringLiteral("Le fichier d'aide %1 ne peut pas être affiché : %2.").arg(chemin, depasse);
        return d;
    }
    d.lu = true;
    d.html = std::move(texte);
    // Read from d.html, since texte has just been moved from.
    d.sommaire = sommaireAide(d.html);
    return d;
}

namespace {

// These elements have no end tag. If depassementAide counted them as open, a run of <br> would
// look like deep nesting.
bool estVide(QStringView nom)
{
    static const QStringList vides = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                      "link", "meta", "param", "source", "track", "wbr"};
    return vides.contains(nom, Qt::CaseInsensitive);
}

/// Elements that the page's reader closes by itself when a sibling opens:
/// they never stack up.
bool seFermeSeul(QStringView nom)
{
    static const QStringList seuls = {"p", "li", "dt", "dd", "tr", "td", "th", "thead", "tbody",
                                      "tfoot", "option", "colgroup", "caption"};
    return seuls.contains(nom, Qt::CaseInsensitive);
}

/// Elements that start a line of their own.
bool estLigne(QStringView nom)
{
    static const QStringList lignes = {"p", "br", "li", "div", "h1", "h2", "h3", "h4", "h5", "h6", "tr", "pre",
                                       "blockquote", "dt", "dd", "hr"};
    return lignes.contains(nom, Qt::CaseInsensitive);
}

// Reads a cell's colspan or rowspan, never less than 1: a missing attribute and a span of 0 both
// give 1.
int fusion(const QString &balise, const QRegularExpression &attribut)
{
    const QRegularExpressionMatch m = attribut.match(balise);
    if (!m.hasMatch())
        return 1;
    // Digits beyond the bound's own length already say "too many".
    const QString chiffres = m.captured(1).left(9);
    // Nine digits reach 999999999 at most, which fits an int. A longer number would make toInt
    // fail and return 0, and so pass for a span of 1.
    return std::max(1, chiffres.toInt());
}

} // namespace

QString depassementAide(const QString &html)
{
    // A tag-soup scan, as lenient as the reader it stands for: every start
    // tag counts, an end tag closes the innermost element of its name and
    // those inside it, an end tag without its start counts for nothing.
    static const QRegularExpression colspan(QStringLiteral("\\bcolspan\\s*=\\s*[\"']?\\s*(\\d+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rowspan(QStringLiteral("\\browspan\\s*=\\s*[\"']?\\s*(\\d+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The layout's cost: each character, line and cell counts once outside
    // any table and twice more at every table it stands in, as the toolkit
    // lays a table's cells out more than once.
    QList<QString> ouverts;
    int tables = 0;
    qint64 cases = 0;
    qint64 charge = 0;
    // Each open table doubles the weight: 100 characters inside two tables count as 400. The shift
    // stays small, because a seventh nested table ends the scan. Outside tables, the text of a
    // file within TailleMaxAide cannot reach the bound alone, as 262144 is below 500000.
    const auto compter = [&](qint64 unites) {
        charge += unites << tables;
        return charge > ChargeMaxAide;
    };
    const QString tropLourd = QStringLiteral("sa mise en page serait trop longue (trop de texte, de lignes ou de "
                                             "cases, surtout dans des tableaux imbriqués)");
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        // The text up to the next tag, then the tag.
        const qsizetype debutBalise = html.indexOf(u'<', i);
        // The text is charged before the end of the page is tested, so what follows the last tag
        // counts too.
        if (compter((debutBalise < 0 ? n : debutBalise) - i))
            return tropLourd;
        if (debutBalise < 0)
            break;
        i = debutBalise;
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype finCommentaire = html.indexOf(QLatin1String("-->"), i + 4);
            // A comment that is never closed swallows the rest of the page, so nothing remains to
            // measure.
            if (finCommentaire < 0)
                break;
            i = finCommentaire + 3;
            continue;
        }
        qsizetype j = i + 1;
        const bool fermeture = j < n && html[j] == u'/';
        if (fermeture)
            ++j;
        const qsizetype debutNom = j;
        while (j < n && (html[j].isLetterOrNumber() || html[j] == u'-'))
            ++j;
        const QString nom = html.mid(debutNom, j - debutNom).toLower();
        // The end of the tag, past quoted attribute values.
        QChar guillemet;
        // A ">" between quotes does not end the tag, as in <img alt="a > b">. A tag left open runs
        // to the end of the page.
        for (; j < n; ++j) {
            const QChar c = html[j];
            if (!guillemet.isNull()) {
                if (c == guillemet)
                    guillemet = QChar();
            } else if (c == u'"' || c == u'\'') {
                guillemet = c;
            } else if (c == u'>') {
                break;
            }
        }
        const QString balise = html.mid(i, j - i);
        // The scan resumes on the ">" itself, which then counts as one character of text. As j is
        // beyond the "<", every round moves forward.
        i = j;
        // The test for an empty name comes first, since debutNom may then be the end of the page.
        // Doctypes and a lone "<" stop here.
        if (nom.isEmpty() || !html[debutNom].isLetter())
            continue;
        if (fermeture) {
            const qsizetype k = ouverts.lastIndexOf(nom);
            if (k >= 0) {
                // With div, table and b open, </div> closes all three, and tables drops by one for
                // the table among them.
                for (qsizetype m = k; m < ouverts.size(); ++m)
                    tables -= ouverts[m] == QLatin1String("table");
                ouverts.resize(k);
            }
            continue;
        }
        if (nom == QLatin1String("td") || nom == QLatin1String("th")) {
            // A cell with colspan 3 and rowspan 2 counts as 6. Two spans of nine digits multiply
            // to just under 10^18, which a qint64 holds. The bound on cases is tested before the
            // charge is computed, so that product stays small too.
            const qint64 c = qint64(fusion(balise, colspan)) * fusion(balise, rowspan);
            cases += c;
            if (cases > CasesMaxAide)
                return QStringLiteral("ses tableaux comptent plus de %1 cases").arg(CasesMaxAide);
            if (compter(ChargeCaseAide * c))
                return tropLourd;
        } else if (estLigne(nom) && compter(ChargeLigneAide)) {
            return tropLourd;
        }
        // Without this, 150 paragraphs written without </p> would pass for 150 nested elements and
        // break the depth bound of 100.
        if (estVide(nom) || seFermeSeul(nom) || balise.endsWith(u'/'))
            continue;
        ouverts << nom;
        // tables goes up only when a table is put on the stack, so it always equals the number of
        // tables in ouverts. Six nested tables pass and the seventh is refused.
        if (nom == QLatin1String("table") && ++tables > TablesImbriqueesMaxAide)
            return QStringLiteral("il imbrique plus de %1 tableaux").arg(TablesImbriqueesMaxAide);
        if (ouverts.size() > ProfondeurMaxAide)
            return QStringLiteral("il imbrique plus de %1 éléments").arg(ProfondeurMaxAide);
    }
    // Elements still open at the end are no reason to refuse the page.
    return QString();
}

QList<EntreeSommaire> sommaireAide(const QString &html)
{
    // Every repeat is bounded, so that a page without closing tags costs a
    // bounded scan per heading start, not one to the end of the file.
    static const QRegularExpression titre(
        QStringLiteral("<h([1-3])\\b[^>]{0,200}?\\bid\\s*=\\s*\"([^\"]{0,200})\"[^>]{0,200}>(.{0,1000}?)</h\\1\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QList<EntreeSommaire> sommaire;
    for (auto it = titre.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        EntreeSommaire e;
        e.niveau = m.captured(1).toInt();
        e.ancre = m.captured(2);
        // Takes out inner tags, decodes entities and joins runs of spaces: "<b>Aire</b>  &amp;
        // robots" becomes "Aire & robots".
        e.titre = QTextDocumentFragment::fromHtml(m.captured(3)).toPlainText().simplified();
        sommaire << e;
    }
    return sommaire;
}

// Each call adds another section and another entry, so it is meant to run once per document.
void ajouterAPropos(DocumentAide &document, const QString &version)
{
    const QString titre = QStringLiteral("À propos de Velmora");
    // The version is put into HTML, so its special characters are escaped; a blank one gets a
    // sentence of its own.
    const QString texte = version.trimmed().isEmpty()
                              ? QStringLiteral("Velmora, version non renseignée.")
                              : QStringLiteral("Velmora, version %1.").arg(version.trimmed().toHtmlEscaped());
    const QString section = QStringLiteral("<h2 id=\"%1\">%2</h2>\n<p>%3</p>\n<p>Simulateur de l'aire de jeu "
                                           "et de ses robots.</p>\n")
                                .arg(AncreAPropos, titre, texte);
    // The closing ">" is left out of the search, so "</body >" is found too. Without an end tag,
    // the section goes at the end of the text.
    const qsizetype finCorps = document.html.lastIndexOf(QLatin1String("</body"), -1, Qt::CaseInsensitive);
    if (finCorps >= 0)
        document.html.insert(finCorps, section);
    else
        document.html += section;
    document.sommaire << EntreeSommaire{2, titre, AncreAPropos};
}

namespace {

/// What stands for an image left out: a small grey frame. It must not be a
/// null image, or the toolkit loads the file by its name itself.
QImage imageAbsente()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(0xd0, 0xd0, 0xd0));
    // Each step sets one point on each of the four sides and on both diagonals, which draws a
    // crossed box.
    for (int i = 0; i < 16; ++i)
        for (const QPoint p : {QPoint(i, 0), QPoint(i, 15), QPoint(0, i), QPoint(15, i), QPoint(i, i), QPoint(15 - i, i)})
            image.setPixel(p, qRgb(0x60, 0x60, 0x60));
    return image;
}

} // namespace

QVariant ressourceAide(const QString &repertoireAide, int type, const QUrl &nom, QString &erreur)
{
    // Prepared first, so that every refusal below returns a value that is not null and suits the
    // type asked for.
    const QVariant vide = type == QTextDocument::ImageResource ? QVariant(imageAbsente()) : QVariant(QByteArray());
    const QString affiche = nom.toDisplayString();
    if (type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource) {
        erreur = QStringLiteral("« %1 » n'est pas une partie de l'aide.").arg(affiche);
        return vide;
    }
    // A relative name has no scheme and goes on; a web address stops here.
    if (!nom.scheme().isEmpty() && !nom.isLocalFile()) {
        erreur = QStringLiteral("« %1 » n'est pas un fichier du dossier de l'aide.").arg(affiche);
        return vide;
    }
    // Percent signs are decoded, so "mon%20image.png" is looked up as "mon image.png".
    const QString chemin = nom.isLocalFile() ? nom.toLocalFile() : nom.path(QUrl::FullyDecoded);
    const QString dossier = QFileInfo(repertoireAide).canonicalFilePath();
    // The canonical path has links and ".." resolved, so the comparison below concerns the file's
    // real place. It is empty when the file does not exist. An absolute name is not placed under
    // the help's directory by absoluteFilePath.
    const QString vrai = QFileInfo(QDir(repertoireAide).absoluteFilePath(chemin)).canonicalFilePath();
    if (vrai.isEmpty()) {
        erreur = QStringLiteral("« %1 » est introuvable.").arg(affiche);
        return vide;
    }
    // The added slash keeps "/aide-bis/x.png" from passing as part of "/aide". An empty directory
    // would reduce the prefix to "/", which begins any absolute Unix path.
    if (dossier.isEmpty() || !vrai.startsWith(dossier + u'/')) {
        erreur = QStringLiteral("« %1 » n'est pas un fichier du dossier de l'aide.").arg(affiche);
        return vide;
    }
    QByteArray octets;
    // Opens the resolved path, the one just compared, and not the name as the page wrote it.
    switch (lireOctetsFichier(vrai, TailleMaxRessourceAide, octets)) {
    case LectureOctets::Lu:
        break;
    case LectureOctets::Absent:
        erreur = QStringLiteral("« %1 » est introuvable.").arg(affiche);
        return vide;
    case LectureOctets::PasFichier:
        erreur = QStringLiteral("« %1 » n'est pas un fichier ordinaire.").arg(affiche);
        return vide;
    case LectureOctets::TropGrand:
        erreur = QStringLiteral("« %1 » dépasse %2 Mio.").arg(affiche).arg(TailleMaxRessourceAide >> 20);
        return vide;
    case LectureOctets::Erreur:
        erreur = QStringLiteral("« %1 » ne peut pas être lu.").arg(affiche);
        return vide;
    }
    if (type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(octets);
    // The buffer works on octets without copying it, so octets must outlive the reader.
    QBuffer tampon(&octets);
    QImageReader lecteur(&tampon);
    // The size is asked for before any pixel is decoded, because a small compressed file can
    // announce a huge image. At 4096 by 4096 and four bytes a pixel, an image takes 64 MiB.
    const QSize taille = lecteur.size();
    if (!taille.isValid() || taille.width() > CoteMaxImageAide || taille.height() > CoteMaxImageAide) {
        erreur = taille.isValid() ? QStringLiteral("l'image « %1 » dépasse %2 × %2 points.").arg(affiche).arg(CoteMaxImageAide)
                                  : QStringLiteral("« %1 » n'est pas une image lisible.").arg(affiche);
        return vide;
    }
    QImage image = lecteur.read();
    // A valid header does not mean that the pixels decode, so a damaged image is caught here.
    if (image.isNull()) {
        erreur = QStringLiteral("« %1 » n'est pas une image lisible.").arg(affiche);
        return vide;
    }
    return image;
}

QString plierTexte(const QString &texte)
{
    QString plie = texte;
    for (QChar &c : plie) {
        switch (c.unicode()) {
        case 0xFDD0:   // start and end of a frame (a table, a cell)
        case 0xFDD1:
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            c = u'\n';
            // This continue belongs to the for loop: a replaced character skips the folding below.
            continue;
        case QChar::Nbsp:
            c = u' ';
            continue;
        case 0x2019:   // the typographic apostrophe, as typed
            c = u'\'';
            continue;
        default:
            break;
        }
        // Half of a surrogate pair has no decomposition or case of its own, so the pair stays as
        // it is and positions do not shift.
        if (c.isSurrogate())
            continue;
        // Keeps the base letter at each step: "ế" becomes "ê", then "e". Compatibility forms such
        // as the "ﬁ" ligature are left alone, since they do not stand for one letter with an
        // accent.
        for (int n = 0; n < 4 && c.decompositionTag() == QChar::Canonical; ++n)
            c = c.decomposition().at(0);
        // Folding a single QChar gives one character back, so "ß" does not grow into "ss" and the
        // length holds.
        c = c.toCaseFolded();
    }
    return plie;
}

} // namespace vel
