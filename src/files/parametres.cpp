#include "files/parametres.h"

#include "files/auteurs.h"
#include "files/fichiers_projet.h"
#include "files/ligne_config.h"
#include "model/texte.h"

namespace vel {

LectureParametres lireParametres(SystemeFichiers &systeme, const QString &chemin, OptionsGenerales &options)
{
    LectureParametres r;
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
        int index = 0;
        if (l.cle == QLatin1String("RAPIDE"))
            index = 1;
        else if (l.cle == QLatin1String("ALLEGE"))
            index = 2;
        else if (l.cle == QLatin1String("NBROBOT"))
            index = 3;
        else if (l.cle == QLatin1String("HORIZONTALE"))
            index = 4;
        auto v = index ? lireEntier16(l.reste) : std::nullopt;
        if (!v)
            return false;
        options[index] = *v;
        return true;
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

QStringList parametresSauves(const QString &projet, int check1, int check2,
                             const QString &nbRobot, int check3)
{
    QStringList l = enteteParametres();
    l << QStringLiteral("Défaut , ") + projet << QStringLiteral("Rapide,") + QString::number(check1)
      << QStringLiteral("Allege,") + QString::number(check2) << QStringLiteral("NbRobot,") + nbRobot
      << QStringLiteral("Horizontale,") + QString::number(check3) << QString();
    return l;
}

} // namespace vel
