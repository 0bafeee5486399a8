#include "files/fichiers_projet.h"

#include "files/fichier_texte.h"
#include "model/texte.h"

#include <QDir>
#include <algorithm>
#include <array>

namespace vel {

FichiersProjet::FichiersProjet(QString repertoireProgramme)
    : programme_(std::move(repertoireProgramme)),
      configuration_(QDir::toNativeSeparators(programme_ + QStringLiteral("/Configuration"))),
      general_(dansConfiguration(QStringLiteral("Velmora.ini")))
{
}

QString FichiersProjet::repertoireConfiguration() const { return configuration_; }

namespace {

// A path of the Configuration directory made in one string: the loaders
// make one for each of their files at every loading.
QString chemin(const QString &programme, QStringView projet, QStringView genre, QStringView numero)
{
    const QStringView configuration = u"/Configuration/";
    const QStringView ini = u".ini";
    QString r;
    r.reserve(programme.size() + configuration.size() + projet.size() + genre.size() + numero.size() + ini.size());
    r.append(programme).append(configuration).append(projet).append(genre).append(numero).append(ini);
    return QDir::toNativeSeparators(r);
}

/// The ending of a project's numbered file (" Robot3.ini"): those of the
/// nine robots are made once, as a new project looks each one up.
QString finNumerotee(QStringView genre, int n, std::array<QString, 10> &faites)
{
    const bool garde = n >= 1 && n < int(faites.size());
    if (garde && !faites[n].isNull())
        return faites[n];
    const Chiffres numero(n);
    QString fin;
    fin.reserve(genre.size() + numero.vue().size() + 4);
    fin.append(genre).append(numero.vue()).append(u".ini");
    if (garde)
        faites[n] = fin;
    return fin;
}

} // namespace

QString FichiersProjet::dansConfiguration(const QString &nom) const
{
    return QDir::toNativeSeparators(programme_ + QStringLiteral("/Configuration/") + nom);
}

QString FichiersProjet::general() const { return general_; }

QString FichiersProjet::table(const QString &projet) const { return chemin(programme_, projet, u" Table", {}); }

QString FichiersProjet::numerote(std::array<QString, 10> &faits, const QString &projet, QStringView genre, int n) const
{
    if (n < 1 || n >= int(faits.size()))
        return chemin(programme_, projet, genre, Chiffres(n).vue());
    if (dernierProjet_.isNull() || dernierProjet_ != projet) {
        robots_ = {};
        trajets_ = {};
        dernierProjet_ = projet;
    }
    QString &c = faits[n];
    if (c.isNull())
        c = chemin(programme_, projet, genre, Chiffres(n).vue());
    return c;
}

QString FichiersProjet::robot(const QString &projet, int n) const { return numerote(robots_, projet, u" Robot", n); }

QString FichiersProjet::trajet(const QString &projet, int n) const { return numerote(trajets_, projet, u" Trajet", n); }

bool FichiersProjet::nomAcceptable(const QString &projet)
{
    if (projet == QLatin1String(".") || projet == QLatin1String(".."))
        return false;
    return !projet.contains(u'/') && !projet.contains(u'\\') && !projet.contains(QChar(0));
}

QString FichiersProjet::raisonNomRefuse(const QString &projet)
{
    if (!nomAcceptable(projet))
        return QStringLiteral("il ne doit contenir ni « / » ni « \\ » et ne peut être « . » ou « .. »");
    if (projet.contains(u'#'))
        return QStringLiteral("« # » commence un commentaire dans le fichier Velmora.ini, qui n'en garderait que le début");
    if (projet.contains(u'\r') || projet.contains(u'\n'))
        return QStringLiteral("un saut de ligne couperait la ligne du projet dans le fichier Velmora.ini");
    // What Windows-1252 cannot hold comes back as "?".
    const QString relu = depuisWindows1252(versWindows1252(projet));
    for (qsizetype i = 0; i < projet.size(); ++i) {
        if (relu[i] == projet[i])
            continue;
        const qsizetype n = projet[i].isHighSurrogate() && i + 1 < projet.size() ? 2 : 1;
        return QStringLiteral("le caractère « ") + projet.mid(i, n)
            + QStringLiteral(" » ne s'écrit pas dans le fichier Velmora.ini (jeu de caractères Windows-1252)");
    }
    if (sansEspaces(projet) != projet)
        return QStringLiteral("les espaces au début et à la fin du nom sont retirés à la relecture du fichier Velmora.ini");
    return {};
}

QString messageNomProjetRefuse(const QString &projet)
{
    const QString raison = FichiersProjet::raisonNomRefuse(projet);
    if (raison.isEmpty())
        return {};
    return QStringLiteral("Le nom « ") + projet + QStringLiteral(" » ne peut pas servir de nom de projet : ") + raison
        + u'.';
}

std::optional<QString> FichiersProjet::projetDuNom(const QString &nomFichier, QStringView fin)
{
    const qsizetype p = nomFichier.indexOf(fin, 0, Qt::CaseInsensitive);
    if (p < 0)
        return std::nullopt;
    // Only spaces are trimmed: a tab or another blank is part of the name.
    return sansEspaces(nomFichier.left(p));
}

QString FichiersProjet::trouver(SystemeFichiers &fs, const QString &exact, const QString &projet,
                                const QString &fin, Noms *noms, bool *present) const
{
    const bool existe = fs.existe(exact);
    if (present)
        *present = existe;
    if (existe)
        return exact;
    // The names that the list shows for this project, from the first in
    // the listing's order.
    const QString repertoire = repertoireConfiguration();
    // A name stands for the project only if, past its leading spaces, it
    // starts with the project's name: most are left at that.
    const auto commencePar = [&projet](QStringView nom) {
        while (nom.startsWith(u' '))
            nom = nom.sliced(1);
        return nom.startsWith(projet);
    };
    // The shared listing keeps only the names that start so: the lookups
    // that share it are for one project.
    if (noms && !*noms) {
        *noms = fs.lister(repertoire, QStringLiteral("*"));
        (*noms)->removeIf([&](const QString &nom) { return !commencePar(nom); });
    }
    // The whole listing filtered by the ending keeps the order of the one
    // made with "*" + fin, and matches the same names: no ending asked for
    // holds a letter with a case partner outside ASCII.
    const QStringList liste = noms ? **noms : fs.lister(repertoire, QStringLiteral("*") + fin);
    // The start first: the ending, letter case ignored, is the dearer test.
    for (const QString &nom : liste)
        if (commencePar(nom) && (!noms || nom.endsWith(fin, Qt::CaseInsensitive)) && projetDuNom(nom, fin) == projet) {
            const QString chemin = QDir::toNativeSeparators(QDir(repertoire).filePath(nom));
            if (present)
                *present = fs.existe(chemin);
            return chemin;
        }
    return exact;
}

QString FichiersProjet::tableTrouvee(SystemeFichiers &fs, const QString &projet, Noms *noms, bool *present) const
{
    return trouver(fs, table(projet), projet, QStringLiteral(" Table.ini"), noms, present);
}

QString FichiersProjet::robotTrouve(SystemeFichiers &fs, const QString &projet, int n, Noms *noms,
                                    bool *present) const
{
    static std::array<QString, 10> fins;
    return trouver(fs, robot(projet, n), projet, finNumerotee(u" Robot", n, fins), noms, present);
}

QString FichiersProjet::trajetTrouve(SystemeFichiers &fs, const QString &projet, int n, Noms *noms,
                                     bool *present) const
{
    static std::array<QString, 10> fins;
    return trouver(fs, trajet(projet, n), projet, finNumerotee(u" Trajet", n, fins), noms, present);
}

} // namespace vel
