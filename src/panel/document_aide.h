#pragma once
// The program's help file "VELMORA.HLP": an HTML page in UTF-8 beside the
// program, or with the shared data of an installed copy. Reading it gives
// the page and its table of contents (the headings that carry an id), or
// the reason it could not be read. The page and what it names are bounded,
// so that any file opens at once or is refused with a message: the page's
// layout costs grow much faster than its size with nesting (tables above
// all), and an image may name a device.

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>

namespace vel {

struct EntreeSommaire {
    int niveau = 1;   // 1 for <h1>, 2 for <h2>, 3 for <h3>
    QString titre;
    QString ancre;
};

struct DocumentAide {
    bool lu = false;
    QString html;
    QList<EntreeSommaire> sommaire;
    QString erreur;   // French, shown by the viewer when lu is false
};

/// Bounds on the help page, far above our own file (a few dozen KiB, no
/// nested table), low enough that the page is laid out within a second.
constexpr qint64 TailleMaxAide = 256 * 1024;
constexpr int ProfondeurMaxAide = 100;      // elements open inside each other
constexpr int TablesImbriqueesMaxAide = 6;  // tables inside each other
constexpr int CasesMaxAide = 2000;          // table cells, spans counted out
/// The layout's cost, in characters: a line counts as 20 of them, a cell
/// as 35, and all of them twice more at every table they stand in.
constexpr qint64 ChargeMaxAide = 500 * 1000;
constexpr qint64 ChargeLigneAide = 20;
constexpr qint64 ChargeCaseAide = 35;
/// Bounds on a file the page names (an image, a style sheet).
constexpr qint64 TailleMaxRessourceAide = 4 * 1024 * 1024;
constexpr int CoteMaxImageAide = 4096;

/// The help file of a program directory: beside it (a copy run from its
/// build or a folder), else that of an installed copy, in share/velmora
/// beside the bin directory holding the executable (dossierExecutable;
/// empty for the running program's). When neither exists, the first.
QString cheminAide(const QString &repertoireProgramme, const QString &dossierExecutable = {});

DocumentAide lireAide(const QString &chemin);

/// Why the page goes beyond the bounds above (in French), or empty.
QString depassementAide(const QString &html);

/// The table of contents of an HTML page: its h1 to h3 headings that
/// carry an id, in order, with their text.
QList<EntreeSommaire> sommaireAide(const QString &html);

/// Ends the page with the "À propos de Velmora" section, which gives this
/// version, and adds it to the table of contents.
void ajouterAPropos(DocumentAide &document, const QString &version);
extern const QString AncreAPropos;

/// A file named by the page, for the viewer (`type` as the text document
/// numbers them: an image or a style sheet): read only when it is a regular
/// file inside the help's own directory, within the bounds above. An image
/// comes as a QImage, a style sheet as its text. A refused one is a small
/// stand-in image or an empty text, never a null value (the toolkit would
/// then read the file itself), and `erreur` says why.
QVariant ressourceAide(const QString &repertoireAide, int type, const QUrl &nom, QString &erreur);

/// The text with letter case and accents put aside ("É" → "e"), one
/// character for one, so that a place in it is the same place in the text;
/// the page's paragraph and frame marks become line ends.
QString plierTexte(const QString &texte);

} // namespace vel
