/*
 * Reads the general settings into a project name and a set of options, and builds the lines that
 * store them again. Reading passes each considered line to a callback, which accepts it or ends
 * the reading there. One table of keys and member pointers serves both the reading and the saved
 * lines, while the default lines spell out their own keys. The writers only return lists of lines;
 * storing them is the caller's task.
 */
#include "files/parametres.h"

#include "files/auteurs.h"
#include "files/fichiers_projet.h"
#include "files/ligne_config.h"
#include "model/texte.h"

#include <array>

namespace vel {

namespace {

/// Each option's key in the file, as it is written (read in any case).
struct CleOption {
    const char *cle;
    Entier OptionsGenerales::*valeur;
};
// An entry added here is both read and saved; the order is that of the saved lines.
constexpr CleOption ClesOptions[] = {
    {"Rapide", &OptionsGenerales::rapide},
    {"Allege", &OptionsGenerales::allege},
    {"NbRobot", &OptionsGenerales::nbRobot},
    {"Horizontale", &OptionsGenerales::horizontale},
};

} // namespace

LectureParametres lireParametres(SystemeFichiers &systeme, const QString &chemin, OptionsGenerales &options)
{
    LectureParametres r;
    // Only the base part is assigned, so the project name that the callback has meanwhile put in r
    // survives.
    static_cast<LectureFichier &>(r) = lireFichierConfig(systeme, chemin, [&](const LigneConfig &l) {
        if (l.cle == QStringLiteral("DÉFAUT")) {
            QString nom = sansEspaces(l.reste);
            // The name becomes part of file paths: refuse one reaching
            // outside the Configuration directory.
            if (!FichiersProjet::nomAcceptable(nom))
                return false;
            r.nomProjet = nom;
            return true;
        }
        // The keys as the lines give them, upper-cased once.
        static const auto cles = [] {
            std::array<QString, std::size(ClesOptions)> k;
            for (std::size_t i = 0; i < k.size(); ++i)
                k[i] = QString::fromLatin1(ClesOptions[i].cle).toUpper();
            return k;
        }();
        for (std::size_t i = 0; i < cles.size(); ++i) {
            const CleOption &c = ClesOptions[i];
            if (l.cle != cles[i])
                continue;
            // A value that does not convert ends the reading at this line; options set by earlier
            // lines keep their new values.
            auto v = lireEntier16(l.reste);
            if (!v)
                return false;
            options.*c.valeur = *v;
            return true;
        }
        // An unknown key is refused, not skipped.
        return false;
    });
    return r;
}

QString messageEcriture(const QString &chemin, const EchecEcriture &echec)
{
    return QStringLiteral("Impossible d'enregistrer le fichier ") + chemin + QStringLiteral(" : ") + raisonEchec(echec)
        + QStringLiteral(" ; le fichier précédent est conservé.");
}

QStringList enteteParametres()
{
    return {
        QStringLiteral("# Fichier Velmora.ini réalisé par ") + AdresseCourriel,
        QStringLiteral("# Projet Brelandine. Equipe Kestrane"),
        QStringLiteral("# Site : ") + SiteWeb,
        QStringLiteral("#"),
        QStringLiteral("# Fichier de configuration général"),
        QStringLiteral("#"),
        QStringLiteral("# Description du fichier dans Readme.txt"),
        QStringLiteral("#"),
        QString(),
    };
}

QStringList parametresParDefaut()
{
    QStringList l = enteteParametres();
    l << QStringLiteral("Défaut , Defaut") << QStringLiteral("Rapide , 1") << QStringLiteral("Allege , 0")
      << QStringLiteral("NbRobot, 1") << QStringLiteral("Horizontale, 0") << QString();
    return l;
}

QStringList parametresSauves(const QString &projet, const OptionsGenerales &options)
{
    QStringList l = enteteParametres();
    l << QStringLiteral("Défaut , ") + projet;
    // The raw value is written, not the clamped one: an nbRobot of 12 is saved as "NbRobot,12",
    // though nombreRobots() gives 9.
    for (const CleOption &c : ClesOptions)
        l << QString::fromLatin1(c.cle) + u',' + QString::number(options.*c.valeur);
    l << QString();
    return l;
}

QStringList parametresSauves(const QString &projet, int check1, int check2, const QString &nbRobot, int check3)
{
    // The values follow the field order of OptionsGenerales. Text that is not a number gives 0,
    // which nombreRobots() raises to 1.
    return parametresSauves(projet, OptionsGenerales{Entier(check1), Entier(check2), Entier(nbRobot.toInt()),
                                                     Entier(check3)});
}

} // namespace vel
