#include "editor/fichier_dessin.h"

#include "files/auteurs.h"

#include <QDir>

namespace vel {

namespace {

QString champs(std::initializer_list<std::int64_t> valeurs)
{
    QStringList t;
    for (std::int64_t v : valeurs)
        t << QString::number(v);
    return t.join(u',');
}

} // namespace

QString ligneElement(const ElementDessin &e)
{
    // Sums in 64 bits: the fields are 32-bit and the sum must not wrap.
    const std::int64_t x = e.X, y = e.Y;
    switch (e.Val_type) {
    case types_item::LigneVerticale:
        return QStringLiteral("L, ") + champs({x, y, x, y + e.L});
    case types_item::LigneHorizontale:
        return QStringLiteral("L, ") + champs({x, y, x + e.L, y});
    case types_item::BaliseGauche:
        return QStringLiteral("X, ") + champs({x, y, e.angle});
    case types_item::BaliseDroite:
        return QStringLiteral("Y, ") + champs({x, y, e.angle});
    case types_item::Cercle:
        return QStringLiteral("PB, ") + champs({x, y, e.ray});
    case types_item::Rectangle:
        // White is the table's "U" rectangle, black its "V" one; other
        // colours have no rectangle record.
        if (e.couleur == couleurs::Blanc)
            return QStringLiteral("U, ") + champs({x, y, x + e.L, y + e.larg});
        if (e.couleur == couleurs::Noir)
            return QStringLiteral("V, ") + champs({x, y, x + e.L, y + e.larg});
        return {};
    default:
        return {};
    }
}

QStringList lignesFichierDessin(const QString &nomProjet, const std::vector<ElementDessin> &elements)
{
    // The name sits in a comment line, which a line break would end.
    QString nom = nomProjet;
    nom.replace(u'\r', u' ').replace(u'\n', u' ');
    QStringList l{
        QStringLiteral("# Fichier ") + nom + QStringLiteral(".iniréalisé par ") + AdresseCourriel,
        QStringLiteral("# Projet Brelandine. Equipe Kestrane"),
        QStringLiteral("# Site : ") + SiteWeb,
        QString(),
        QStringLiteral("# Fichier de description de l'aire de jeu"),
        QStringLiteral("# "),
        QStringLiteral("M, Généré avec le simulateur"),
    };
    for (const ElementDessin &e : elements) {
        QString ligne = ligneElement(e);
        if (!ligne.isEmpty())
            l << ligne;
    }
    return l;
}

QString cheminFichierDessin(const FichiersProjet &fichiers, const QString &nomProjet)
{
    return QDir::toNativeSeparators(fichiers.repertoireProgramme() + QStringLiteral("/Configuration/") + nomProjet
                                    + QStringLiteral(".ini"));
}

QString messageNomRefuse(const QString &nomProjet)
{
    return messageNomProjetRefuse(nomProjet) + QStringLiteral(" Aucun fichier n'a été écrit.");
}

QString messageEcritureImpossible(const QString &chemin)
{
    return QStringLiteral("Impossible de créer le fichier %1. Le fichier n'a pas été écrit.")
        .arg(QDir::toNativeSeparators(chemin));
}

bool genererFichierDessin(SystemeFichiers &fs, ServiceMessages &messages, const QString &Fich,
                          const QString &nomProjet, const std::vector<ElementDessin> &elements,
                          const QString &messageFin)
{
    // Only a regular file is ever replaced: never a directory, nor what a
    // link points to.
    if ((fs.existe(Fich) && !fs.estFichier(Fich)) || !fs.ecrireLignes(Fich, lignesFichierDessin(nomProjet, elements))) {
        messages.information(messageEcritureImpossible(Fich));
        return false;
    }
    messages.information(messageFin);
    return true;
}

} // namespace vel
