#pragma once
// Contact addresses written into the header comment of every file the
// program creates.

#include "model/texte.h"

#include <QString>
#include <optional>

namespace vel {

inline const QString AdresseCourriel = QStringLiteral("equipe@velmora.example");
inline const QString SiteWeb = QStringLiteral("http://www.velmora.example");

/// How that line starts, before the project's name.
inline constexpr QStringView DebutLigneAuteur = u"# Fichier ";

/// The first line of a project's file that the program writes:
/// "# Fichier <projet><genre><numero>.iniréalisé par <courriel>", the
/// number when there is one; made in one string.
inline QString ligneAuteur(QStringView projet, QStringView genre, std::optional<int> numero)
{
    const Chiffres chiffres(numero.value_or(0));
    const QStringView n = numero ? chiffres.vue() : QStringView();
    const QStringView debut = DebutLigneAuteur, fin = u".iniréalisé par ";
    QString r;
    r.reserve(debut.size() + projet.size() + genre.size() + n.size() + fin.size() + AdresseCourriel.size());
    r.append(debut).append(projet).append(genre).append(n).append(fin).append(AdresseCourriel);
    return r;
}

} // namespace vel
