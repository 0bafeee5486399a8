/*
 * Turns a comma-separated text file into keyed records. Each line loses its comment, is skipped
 * when no letter or digit remains, and is split at its first comma before going to the caller's
 * callback. The first line without a comma, or refused by the callback, ends the loop. The field
 * splitters then work on the text after the key.
 */
#include "files/ligne_config.h"

#include "files/champs_entiers.h"
#include "model/texte.h"

#include <algorithm>

namespace vel {

QString sansCommentaire(const QString &ligne)
{
    qsizetype diese = ligne.indexOf(u'#');
    return diese < 0 ? ligne : ligne.left(diese);
}

LigneConfig analyserLigneConfig(const QString &ligne)
{
    LigneConfig r;
    QString utile = sansCommentaire(ligne);
    if (!contientLettreOuChiffre(utile))
        return r;
    qsizetype virgule = utile.indexOf(u',');
    if (virgule < 0) {
        r.etat = LigneConfig::Etat::SansVirgule;
        return r;
    }
    r.etat = LigneConfig::Etat::Valide;
    // Upper-casing keeps every character's place and makes no space: the
    // key is cut to its text first, in one copy.
    r.cle = majuscules(vueSansEspaces(QStringView(utile).left(virgule)).toString());
    // Left untrimmed: "Rapide , 1" gives the key "RAPIDE" and the rest " 1".
    r.reste = utile.mid(virgule + 1);
    return r;
}

LectureFichier lireFichierConfig(SystemeFichiers &systeme, const QString &chemin,
                                 const std::function<bool(const LigneConfig &ligne)> &enregistrement)
{
    LectureFichier r;
    auto lecteur = systeme.ouvrirLecture(chemin);
    if (!lecteur) {
        r.echec = true;
        return r;
    }
    QString ligne;
    while (lecteur->lireLigne(ligne)) {
        ++r.nbLignes;
        LigneConfig l = analyserLigneConfig(ligne);
        l.numero = r.nbLignes;
        // Skipped only after being counted, so that reported numbers match the file.
        if (l.etat == LigneConfig::Etat::Ignoree)
            continue;
        if (l.etat != LigneConfig::Etat::Valide || !enregistrement(l)) {
            r.echec = true;
            r.ligneEchec = r.nbLignes;
            return r;
        }
    }
    if (lecteur->enErreur()) {
        // The line that could not be read, or that went past a bound.
        r.echec = true;
        r.ligneEchec = ++r.nbLignes;
    }
    return r;
}

std::optional<QStringList> decouperChamps(const QString &reste, int n)
{
    QStringList champs;
    qsizetype debut = 0;
    // With n = 3, "1,2,3,4" gives "1", "2" and "3,4".
    for (int i = 0; i < n - 1; ++i) {
        qsizetype virgule = reste.indexOf(u',', debut);
        if (virgule < 0)
            return std::nullopt;
        champs.append(reste.mid(debut, virgule - debut));
        debut = virgule + 1;
    }
    champs.append(reste.mid(debut));
    return champs;
}

std::optional<QList<Entier>> lireChampsEntiers(const QString &reste, int n)
{
    // An n of 0 or less still reads one field.
    QList<Entier> valeurs(std::max(n, 1));
    if (!lireChampsDans(reste, valeurs.data(), static_cast<int>(valeurs.size())))
        return std::nullopt;
    return valeurs;
}

} // namespace vel
