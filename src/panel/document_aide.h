#pragma once
// The program's help file "VELMORA.HLP": an HTML page in UTF-8 beside the
// program, or with the shared data of an installed copy. Reading it gives the page and its table of contents (the
// headings that carry an id), or the reason it could not be read.

#include <QList>
#include <QString>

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

/// Largest help file we read; anything bigger is not ours.
constexpr qint64 TailleMaxAide = 4 * 1024 * 1024;

/// The help file of a program directory: beside it (a copy run from its
/// build or a folder), else that of an installed copy, in share/velmora
/// beside the bin directory holding the executable (dossierExecutable;
/// empty for the running program's). When neither exists, the first.
QString cheminAide(const QString &repertoireProgramme, const QString &dossierExecutable = {});

DocumentAide lireAide(const QString &chemin);

/// The table of contents of an HTML page: its h1 to h3 headings that
/// carry an id, in order, with their text.
QList<EntreeSommaire> sommaireAide(const QString &html);

} // namespace vel
