#include "files/chargeur_trajet.h"

#include "files/champs_entiers.h"
#include "files/ligne_config.h"
#include "model/texte.h"

#include <array>

namespace vel {

LectureFichier lireFichierTrajet(SystemeFichiers &systeme, const QString &chemin, int n, ListesActions &listes,
                                 DonneesRobots &robots,
                                 Entier &premiereValeur, std::vector<int> *lignes)
{
    LectureFichier r;
    if (n < 1 || n >= IndicesRobots) {
        r.echec = true;
        return r;
    }
    listes.nb_actions[n] = 0;
    if (lignes)
        lignes->clear();

    auto lecteur = systeme.ouvrirLecture(chemin);
    if (!lecteur) {
        r.echec = true;
        return r;
    }

    int compteur = 0;
    auto echec = [&r, &compteur] {
        r.echec = true;
        r.ligneEchec = compteur;
        return r;
    };

    // Each line is read through a view: of the line itself when it is
    // already in upper case, else of one buffer kept from line to line: no
    // string of its own for a line or a field. The comment is cut first:
    // upper-casing keeps every character's place and gives "#" from "#" only.
    QString brute, majuscule;
    while (lecteur->lireLigne(brute)) {
        ++compteur;
        const qsizetype diese = brute.indexOf(u'#');
        QStringView ligne = brute;
        if (diese >= 0 || !brute.isUpper()) {
            majuscules(diese < 0 ? ligne : ligne.left(diese), majuscule);
            ligne = majuscule;
        }
        if (!contientLettreOuChiffre(ligne))
            continue;

        const qsizetype virgule = ligne.indexOf(u',');
        const CodeAction code = CodeAction::depuis(virgule < 0 ? ligne : ligne.left(virgule));
        const QStringView reste = virgule < 0 ? QStringView() : ligne.sliced(virgule + 1);
        Entier secondeValeur = 0;

        switch (genreAction(code).enregistrement) {
        case EnregistrementTrajet::SansParametre:
            premiereValeur = 0;
            break;
        case EnregistrementTrajet::UnParametre: {
            // Without a comma the parameter would be the whole line, which
            // is never a number.
            auto v = virgule < 0 ? std::nullopt : lireEntier16(reste);
            if (!v)
                return echec();
            premiereValeur = *v;
            break;
        }
        case EnregistrementTrajet::DeuxParametres: {
            std::array<Entier, 2> v;
            if (virgule < 0 || !lireChampsDans(reste, v.data(), 2))
                return echec();
            premiereValeur = v[0];
            secondeValeur = v[1];
            break;
        }
        case EnregistrementTrajet::Balise:
            break;
        case EnregistrementTrajet::PoseDepart: {
            std::array<Entier, 3> v;
            if (virgule < 0 || !lireChampsDans(reste, v.data(), 3))
                return echec();
            robots.x_init[n] = v[0];
            robots.y_init[n] = v[1];
            robots.angle_init[n] = v[2];
            robots.ligne_init[n] = compteur;
            robots.init_du_trajet[n] = true;
            continue;
        }
        case EnregistrementTrajet::Refuse:
            return echec();
        }

        if (listes.nb_actions[n] >= ActionsMax)
            return echec();
        const int k = listes.nb_actions[n] + 1;
        listes.nb_actions[n] = static_cast<Entier>(k);
        listes.action_code[n][k] = code;
        listes.action_p1[n][k] = premiereValeur;
        listes.action_p2[n][k] = secondeValeur;
        if (lignes)
            lignes->push_back(compteur);
    }
    if (lecteur->enErreur()) {
        // The line that could not be read, or that went past a bound.
        ++compteur;
        return echec();
    }
    return r;
}

} // namespace vel
