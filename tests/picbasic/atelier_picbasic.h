#pragma once
// Small fixtures shared by the PICBASIC tests: files written byte for byte,
// a generation file as the recorder writes it, and the generated
// subroutine spelled out line by line.

#include "files/fichier_texte.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace vel::test {

inline bool ecrireOctets(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

/// The generation file of the project "Defaut" with these moves.
inline QStringList fichierGeneration(const QStringList &mouvements)
{
    return QStringList{QStringLiteral("# Fichier Defaut PourGenerer10.ini réalisé par equipe@velmora.example"),
                       QStringLiteral("# Projet Brelandine. Equipe Kestrane"),
                       QStringLiteral("# Site : http://www.velmora.example"),
                       QString(),
                       QStringLiteral("# Fichier de description du déplacement du robot: POUR GENERATION DU CODE PICBASIC."),
                       QStringLiteral("#")}
        + mouvements;
}

/// The subroutine `nom` made from a generation file whose five header
/// lines after the first are those of fichierGeneration(), with `corps`
/// for its moves.
inline QStringList sousProgrammeAttendu(const QString &nom, const QStringList &corps)
{
    const QString etoiles = QStringLiteral("'********************************************************");
    return QStringList{etoiles,
                       etoiles,
                       QStringLiteral("'*** Code généré pour les trajectoires du Robot Kestrane"),
                       QStringLiteral("'*** Projet Brelandine. Equipe Kestrane"),
                       QStringLiteral("'*** Site http://www.velmora.example"),
                       etoiles,
                       etoiles,
                       nom + u':',
                       QStringLiteral("\t'*** # Projet Brelandine. Equipe Kestrane"),
                       QStringLiteral("\t'*** # Site : http://www.velmora.example"),
                       QStringLiteral("\t'*** "),
                       QStringLiteral("\t'*** # Fichier de description du déplacement du robot: POUR GENERATION DU CODE PICBASIC."),
                       QStringLiteral("\t'*** #")}
        + corps + QStringList{QStringLiteral("\tReturn")};
}

/// A start program whose menu has the entries 1 and 3 and whose
/// NUM_MENU_MAX is 3, set before the two labels.
inline QStringList programmeAvecMenu()
{
    return {
        QStringLiteral("' Programme du robot"),
        QStringLiteral("Const NUM_MENU_MAX = 3"),
        QStringLiteral("action_selectionnee:"),
        QStringLiteral("\tIf i_menu = 1 Then"),
        QStringLiteral("\t\tDemande_Affichage = AFFICHER_RESULTAT"),
        QStringLiteral("\t\tGOSUB Homologation"),
        QStringLiteral("\t\tDemande_Affichage = CHGT_AFFICHAGE"),
        QStringLiteral("\tElseIf i_menu = 3 Then"),
        QStringLiteral("\t\tDemande_Affichage = AFFICHER_RESULTAT"),
        QStringLiteral("\t\tGOSUB Match"),
        QStringLiteral("\t\tDemande_Affichage = chgt_affichage"),
        QStringLiteral("\tEndif"),
        QStringLiteral("\tReturn"),
        QStringLiteral("Affichage_Menu:"),
        QStringLiteral("\tIf i_menu = 1 Then"),
        QStringLiteral("\t\tAFF_CHAR = \"HOMOLOGATION\""),
        QStringLiteral("\tElseIf i_menu = 3 Then"),
        QStringLiteral("\t\tAFF_CHAR = \"MATCH\""),
        QStringLiteral("\tEndif"),
        QStringLiteral("\tReturn"),
    };
}

/// Calls `f` with every sequence of 0 to `longueurMax` of the elements,
/// repeats allowed, until it returns false; true when it never did.
template <typename F>
bool pourChaqueSuite(const QStringList &elements, int longueurMax, F f)
{
    const int m = int(elements.size());
    for (int n = 0, combinaisons = 1; n <= longueurMax; ++n, combinaisons *= m)
        for (int c = 0; c < combinaisons; ++c) {
            QStringList suite;
            for (int k = 0, reste = c; k < n; ++k, reste /= m)
                suite << elements[reste % m];
            if (!f(suite))
                return false;
        }
    return true;
}

} // namespace vel::test
