#include "files/projet_defaut.h"

#include "files/auteurs.h"
#include "files/parametres.h"


namespace vel {

namespace {

QString nombreImprime(int v) { return u' ' + QString::number(v) + u' '; }

} // namespace

QStringList tableParDefaut()
{
    QStringList l{
        QStringLiteral("# Fichier table.ini réalisé par ") + AdresseCourriel,
        QStringLiteral("# Projet Brelandine. Equipe Kestrane"),
        QStringLiteral("# Site : ") + SiteWeb,
        QStringLiteral("#"),
        QStringLiteral("# Fichier de description de l'aire de jeu"),
        QStringLiteral("#"),
        QStringLiteral("# Description du fichier dans Readme.txt"),
        QStringLiteral("#"),
        QStringLiteral("M,,,Fichier de configuration par défaut"),
        QString(),
    };
    for (int y = 19; y <= 299; y += 40)
        l << QStringLiteral("L , 0, %1, 200, %2").arg(y).arg(y + 2);
    l << QString();
    for (int x = 19; x <= 179; x += 40)
        l << QStringLiteral("L , %1, 0, %2, 320").arg(x).arg(x + 2);
    return l;
}

QStringList robotParDefaut(const QString &projet, int n)
{
    return {
        QStringLiteral("# Fichier ") + projet + QStringLiteral(" Robot") + QString::number(n)
            + QStringLiteral(".iniréalisé par ") + AdresseCourriel,
        QStringLiteral("# Projet Brelandine. Equipe Kestrane"),
        QStringLiteral("# Site : ") + SiteWeb,
        QStringLiteral("#"),
        QStringLiteral("# Fichier de description du robot"),
        QStringLiteral("#"),
        QStringLiteral("# Description du fichier dans Readme.txt"),
        QStringLiteral("#"),
        QString(),
        QStringLiteral("V,100,90"),
        QStringLiteral("A,10,14,10"),
        QString(),
        QStringLiteral("R, 0, 0,20, 0"),
        QStringLiteral("R, 0,28,20,28"),
        QStringLiteral("R, 0, 0, 0,34"),
        QStringLiteral("R,20, 0,20,34"),
        QStringLiteral("R, 0, 0,10,28"),
        QStringLiteral("R,20, 0,10,28"),
    };
}

QStringList trajetParDefaut(const QString &projet, int n)
{
    QStringList l{
        QStringLiteral("# Fichier ") + projet + QStringLiteral(" Trajet") + QString::number(n)
            + QStringLiteral(".iniréalisé par ") + AdresseCourriel,
        QStringLiteral("# Projet Brelandine. Equipe Kestrane"),
        QStringLiteral("# Site : ") + SiteWeb,
        QString(),
        QStringLiteral("# Fichier de description du déplacement du robot."),
        QStringLiteral("#"),
        QStringLiteral("# Description du fichier dans Readme.txt"),
        QStringLiteral("#"),
        QStringLiteral("Init,100,") + QString::number(30 * n) + QStringLiteral(",0"),
        QStringLiteral("Pause,") + QString::number(500 * (n - 1)),
        QStringLiteral("Droite, 360"),
        QStringLiteral("Gauche, 360"),
        QStringLiteral("Pause,") + nombreImprime(4000 - 500 * (n - 1)),
        QStringLiteral("Avance,80"),
        QStringLiteral("Recule,160"),
        QStringLiteral("Avance,80"),
        QStringLiteral("VirAvDr,360,30"),
        QStringLiteral("VirAvGa,360,30"),
        QStringLiteral("VirArDr,360,20"),
        QStringLiteral("VirArGa,360,20"),
        QStringLiteral("Pause,") + nombreImprime(60 * (n - 1)),
        QStringLiteral("VirAvDr,90,10"),
        QStringLiteral("Avance,") + nombreImprime(30 * (n - 1)),
        QStringLiteral("VirAvGa,90,0"),
        QStringLiteral("Avance,30"),
        QStringLiteral("VirAvGa,90,40"),
        QStringLiteral("Avance,160"),
    };
    for (int i = 0; i < 6; ++i)
        l << QStringLiteral("VirAvGa,180,80") << QStringLiteral("Avance,120");
    l << QStringLiteral("VirAvGa,180,80") << QStringLiteral("Avance,320") << QStringLiteral("FIN");
    return l;
}

void installerProjet(SystemeFichiers &systeme, const FichiersProjet &fichiers, const QString &projet,
                     const RappelsInstallation &rappels)
{
    systeme.creerRepertoire(fichiers.repertoireConfiguration());
    if (!systeme.existe(fichiers.general()))
        systeme.ecrireLignes(fichiers.general(), parametresParDefaut());
    if (!FichiersProjet::nomAcceptable(projet))
        return;
    if (!systeme.existe(fichiers.table(projet))) {
        if (rappels.avantTable)
            rappels.avantTable();
        systeme.ecrireLignes(fichiers.table(projet), tableParDefaut());
    }
    for (int n = 1; n <= 9; ++n) {
        if (!systeme.existe(fichiers.robot(projet, n)))
            systeme.ecrireLignes(fichiers.robot(projet, n), robotParDefaut(projet, n));
        if (!systeme.existe(fichiers.trajet(projet, n))) {
            if (rappels.avantTrajet)
                rappels.avantTrajet();
            systeme.ecrireLignes(fichiers.trajet(projet, n), trajetParDefaut(projet, n));
        }
    }
}

} // namespace vel
