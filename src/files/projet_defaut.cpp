#include "files/projet_defaut.h"

#include "files/auteurs.h"
#include "files/fichier_texte.h"
#include "files/parametres.h"

#include <array>
#include <cstring>

namespace vel {

namespace {

QString nombreImprime(int v) { return u' ' + QString::number(v) + u' '; }

QStringList construireTable()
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

// The files without their first line, which alone names the project.
QStringList construireRobot(int)
{
    return {
        QString(),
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

QStringList construireTrajet(int n)
{
    QStringList l{
        QString(),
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

// A new project writes these files each time it is named: their lines are
// built once per file number, and only the first line, the one naming the
// project, is made for each project.
using Gardes = std::array<QStringList, 10>;

QStringList avecEntete(Gardes &gardes, QStringList (*construire)(int), QString entete, int n)
{
    QStringList l;
    if (n >= 1 && n < int(gardes.size())) {
        if (gardes[n].isEmpty())
            gardes[n] = construire(n);
        l = gardes[n];
    } else {
        l = construire(n);
    }
    l[0] = std::move(entete);
    return l;
}

// The same files as bytes, for the installation: the lines after the
// first are encoded once per file number, and so are the first's fixed
// parts; only the project's name is encoded for each project. One byte
// per UTF-16 unit, as octetsLignes writes each line.
using GardesOctets = std::array<QByteArray, 10>;

QByteArray octetsAvecEntete(GardesOctets &gardes, QStringList (*construire)(int), const QString &projet,
                            const QByteArray &nom, QStringView genre, int n)
{
    if (n < 1 || n >= int(gardes.size())) {
        QStringList l = construire(n);
        l[0] = ligneAuteur(projet, genre, n);
        return octetsLignes(l);
    }
    QByteArray &suite = gardes[n];
    if (suite.isNull()) {
        // What follows the project's name in the first line, and the
        // other lines.
        QStringList l = construire(n);
        l[0] = ligneAuteur({}, genre, n).sliced(DebutLigneAuteur.size());
        suite = octetsLignes(l);
    }
    static const QByteArray debut = versWindows1252(DebutLigneAuteur.toString());
    QByteArray r(debut.size() + nom.size() + suite.size(), Qt::Uninitialized);
    char *p = r.data();
    std::memcpy(p, debut.constData(), static_cast<size_t>(debut.size()));
    std::memcpy(p + debut.size(), nom.constData(), static_cast<size_t>(nom.size()));
    p += debut.size() + nom.size();
    std::memcpy(p, suite.constData(), static_cast<size_t>(suite.size()));
    return r;
}

// `nom`: the project's name in Windows-1252, encoded once by the caller
// for the project's eighteen files.
QByteArray octetsRobot(const QString &projet, const QByteArray &nom, int n)
{
    static GardesOctets gardes;
    return octetsAvecEntete(gardes, construireRobot, projet, nom, u" Robot", n);
}

QByteArray octetsTrajet(const QString &projet, const QByteArray &nom, int n)
{
    static GardesOctets gardes;
    return octetsAvecEntete(gardes, construireTrajet, projet, nom, u" Trajet", n);
}

} // namespace

QStringList tableParDefaut()
{
    static const QStringList table = construireTable();
    return table;
}

QStringList robotParDefaut(const QString &projet, int n)
{
    static Gardes gardes;
    return avecEntete(gardes, construireRobot, ligneAuteur(projet, u" Robot", n), n);
}

QStringList trajetParDefaut(const QString &projet, int n)
{
    static Gardes gardes;
    return avecEntete(gardes, construireTrajet, ligneAuteur(projet, u" Trajet", n), n);
}

void installerProjet(SystemeFichiers &systeme, const FichiersProjet &fichiers, const QString &projet,
                     const RappelsInstallation &rappels)
{
    systeme.creerRepertoire(fichiers.repertoireConfiguration());
    if (!systeme.existe(fichiers.general()))
        systeme.ecrireLignes(fichiers.general(), parametresParDefaut());
    if (!FichiersProjet::nomAcceptable(projet))
        return;
    // A file of the project under another letter case is the project's.
    // Configuration is listed once for the nineteen lookups.
    FichiersProjet::Noms noms;
    bool present = false;
    const QString table = fichiers.tableTrouvee(systeme, projet, &noms, &present);
    if (!present) {
        if (rappels.avantTable)
            rappels.avantTable();
        static const QByteArray octetsTable = octetsLignes(tableParDefaut());
        systeme.ecrireOctets(table, octetsTable);
    }
    const QByteArray nom = versWindows1252(projet);
    for (int n = 1; n <= 9; ++n) {
        const QString robot = fichiers.robotTrouve(systeme, projet, n, &noms, &present);
        if (!present)
            systeme.ecrireOctets(robot, octetsRobot(projet, nom, n));
        const QString trajet = fichiers.trajetTrouve(systeme, projet, n, &noms, &present);
        if (!present) {
            if (rappels.avantTrajet)
                rappels.avantTrajet();
            systeme.ecrireOctets(trajet, octetsTrajet(projet, nom, n));
        }
    }
}

} // namespace vel
