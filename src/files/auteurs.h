#pragma once
// Contact addresses written into the header comment of every file the
// program creates.

#include <QString>
#include <charconv>
#include <optional>

namespace vel {

inline const QString AdresseCourriel = QStringLiteral("equipe@velmora.example");
inline const QString SiteWeb = QStringLiteral("http://www.velmora.example");

/// The first line of a project's file that the program writes:
/// "# Fichier <projet><genre><numero>.iniréalisé par <courriel>", the
/// number when there is one; made in one string.
inline QString ligneAuteur(QStringView projet, QStringView genre, std::optional<int> numero)
{
    char chiffres[12];
    const char *finChiffres = numero ? std::to_chars(chiffres, chiffres + sizeof chiffres, *numero).ptr : chiffres;
    const QLatin1StringView n(chiffres, finChiffres - chiffres);
    const QStringView debut = u"# Fichier ", fin = u".iniréalisé par ";
    QString r;
    r.reserve(debut.size() + projet.size() + genre.size() + n.size() + fin.size() + AdresseCourriel.size());
    r.append(debut).append(projet).append(genre).append(n).append(fin).append(AdresseCourriel);
    return r;
}

} // namespace vel
