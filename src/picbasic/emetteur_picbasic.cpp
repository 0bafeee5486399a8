#include "picbasic/emetteur_picbasic.h"

#include "files/auteurs.h"
#include "model/texte.h"

#include <cmath>

namespace vel {

namespace {

const QString Tab = QStringLiteral("\t");

QString nombre(Entier v) { return QString::number(v); }

/// Spaces and tabs removed at both ends: labels and "return" lines of a
/// PICBASIC program are often indented with tabs, and the emitter's own
/// subroutines end with Tab "Return".
QStringView vueSansBlancs(QStringView t)
{
    qsizetype debut = 0;
    qsizetype fin = t.size();
    while (debut < fin && (t[debut] == u' ' || t[debut] == u'\t'))
        ++debut;
    while (fin > debut && (t[fin - 1] == u' ' || t[fin - 1] == u'\t'))
        --fin;
    return t.sliced(debut, fin - debut);
}

QString sansBlancs(const QString &t) { return vueSansBlancs(t).toString(); }

/// The last character that is not a space or a tab (a null one if none): a
/// line whose trimmed, lower-cased text must end with a given character is
/// told from the others without a copy.
QChar dernierNonBlanc(const QString &t)
{
    const QStringView v = vueSansBlancs(t);
    return v.isEmpty() ? QChar() : v.back();
}

QString nomFichierSeul(const QString &chemin)
{
    const qsizetype barre = chemin.lastIndexOf(u'/');
    return barre < 0 ? chemin : chemin.mid(barre + 1);
}

} // namespace

const QString &ligneEtoiles()
{
    static const QString etoiles = u'\'' + QString(56, u'*');
    return etoiles;
}

namespace {

/// Whether the text is a sign, digits with at most one point (digits on at
/// least one side of it) and an exponent: what the program's own number
/// form writes.
bool formeNombre(QStringView t, QChar separateur)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto chiffres = [&] {
        const qsizetype debut = i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9')
            ++i;
        return i - debut;
    };
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    qsizetype avant = chiffres(), apres = 0;
    if (i < n && (t[i] == u'.' || t[i] == separateur)) {
        ++i;
        apres = chiffres();
    }
    if (avant == 0 && apres == 0)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        if (chiffres() == 0)
            return false;
    }
    return i == n;
}

} // namespace

std::optional<Entier> valeurGeneration(QStringView texte, QChar separateur)
{
    // Read without a copy: the separator is made a point only in a text that holds one.
    const QStringView t = vueSansEspaces(texte);
    if (!formeNombre(t, separateur))
        return std::nullopt;
    bool ok = false;
    const double v = separateur != u'.' && t.contains(separateur)
        ? t.toString().replace(separateur, u'.').toDouble(&ok)
        : t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    const double r = arrondiPair(v);
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<Entier>(r);
}

SousProgramme sousProgrammeGenere(const QStringList &generation, const QString &nom, QChar separateur)
{
    static const QStringList entete{ligneEtoiles(),
                                    ligneEtoiles(),
                                    QStringLiteral("'*** Code généré pour les trajectoires du Robot Kestrane"),
                                    QStringLiteral("'*** Projet Brelandine. Equipe Kestrane"),
                                    QStringLiteral("'*** Site ") + SiteWeb,
                                    ligneEtoiles(),
                                    ligneEtoiles()};
    SousProgramme r;
    QStringList &s = r.lignes;
    s.reserve(entete.size() + 1 + 2 * generation.size() + 1);
    s << entete << nom + u':';

    // Two pieces of text joined in one allocation: this runs for every line.
    auto joindre = [](QStringView a, QStringView b) {
        QString t;
        t.reserve(a.size() + b.size());
        t.append(a).append(b);
        return t;
    };
    for (qsizetype i = 1; i < generation.size(); ++i) {
        const QString &l = generation[i];
        // The keyword is the line's first six characters upper-cased one
        // by one, compared in place.
        auto motCle = [&l](const char (&cle)[7]) {
            if (l.size() < 6)
                return false;
            for (int j = 0; j < 6; ++j)
                if (l[j].toUpper() != QLatin1Char(cle[j]))
                    return false;
            return true;
        };
        auto valeur = [&](qsizetype debut) {
            auto v = valeurGeneration(QStringView(l).sliced(std::min(debut, l.size())), separateur);
            if (!v)
                r.faute = LigneFautive{int(i + 1), QStringLiteral("nombre absent ou hors limites après « ")
                                                       + l.left(debut) + QStringLiteral(" »")};
            return v.value_or(0);
        };
        static const QString avance = QStringLiteral("\tGosub Action_Avance"),
                             recule = QStringLiteral("\tGosub Action_Recule"),
                             gauche = QStringLiteral("\tGosub Action_Gauche"),
                             droite = QStringLiteral("\tGosub Action_Droite");
        const QString *appel = motCle("AVANCE") ? &avance
            : motCle("RECULE")                  ? &recule
            : motCle("GAUCHE")                  ? &gauche
            : motCle("DROITE")                  ? &droite
                                                : nullptr;
        if (appel) {
            const Entier n = valeur(7);
            s << joindre(u"\tVal_Action=", nombre(n)) << *appel;
        } else if (motCle("DELAY ")) {
            s << joindre(u"\tDelay ", nombre(valeur(7)));
        } else if (motCle("BALDRO")) {
            s << QStringLiteral("\tGosub position_balise");
        } else if (motCle("BALGAU")) {
            s << QStringLiteral("\tGosub position_balise_g");
        } else if (motCle("CARREA")) {
            const Entier m = valeur(9);
            s << joindre(u"\tNBRE_CARREAUX =", nombre(m)) << QStringLiteral("\tGosub VERIFIER_NBRE_CARREAUX");
        } else {
            s << joindre(u"\t'*** ", l);
        }
        if (r.faute)
            return r;
    }
    s << QStringLiteral("\tReturn");
    return r;
}

QString questionEcraser(const QString &ligne)
{
    return ligne + QStringLiteral(" : Cette fonction existe déjà dans le fichier. Voulez-vous l'écraser?");
}

Retrait retirerSousProgramme(const QStringList &depart, const QString &nom,
                             const std::function<bool(const QString &)> &demander)
{
    Retrait r;
    r.lignes.reserve(depart.size());
    const QString etiquette = nom.toLower() + u':';
    for (qsizetype i = 0; i < depart.size(); ++i) {
        const QString &l = depart[i];
        if (dernierNonBlanc(l) != u':' || sansBlancs(l).toLower() != etiquette || !demander(questionEcraser(l))) {
            r.lignes << l;
            continue;
        }
        // Drop the label and its body, up to and including its "return".
        ++i;
        auto estReturn = [](const QString &x) {
            return dernierNonBlanc(x).toLower() == u'n' && sansBlancs(x).toLower() == u"return";
        };
        while (i < depart.size() && !estReturn(depart[i]))
            ++i;
        r.retire = true;
    }
    return r;
}

Menu integrerMenu(const QStringList &depart, const QString &nom)
{
    Menu r;
    QStringList &s = r.lignes;
    const qsizetype n = depart.size();
    s.reserve(n + 11);   // the two entries it adds
    qsizetype i = 0;
    auto cle = [&] { return QStringLiteral("i_menu = ") + nombre(Entier(r.num_menu - 1)); };
    const QString guillemets = u'"' + nom + u'"';

    while (i < n) {
        const QString &l = depart[i];
        // Each key holds "_": a line without one is copied as it is.
        const QString t = l.contains(u'_') ? sansEspaces(l).toLower() : QString();
        if (t.contains(u"const num_menu_max")) {
            const qsizetype egal = l.indexOf(u'=');
            if (egal < 0) {
                r.faute = LigneFautive{int(i + 1), QStringLiteral("la ligne « ") + l + QStringLiteral(" » n'a pas de signe =")};
                return r;
            }
            auto v = lireEntier16(l.mid(egal + 1));
            if (!v || *v == 32767) {
                r.faute = LigneFautive{int(i + 1), QStringLiteral("la valeur de NUM_MENU_MAX de la ligne « ") + l
                                                       + QStringLiteral(" » n'est pas un nombre de -32768 à 32766")};
                return r;
            }
            r.num_menu = Entier(*v + 1);
            s << QStringLiteral("Const NUM_MENU_MAX = ") + nombre(r.num_menu);
            ++i;
        } else if (t.contains(u"action_selectionnee:")) {
            s << l;
            ++i;
            const QString k = cle();
            while (i < n && !depart[i].contains(k))
                s << depart[i++];
            while (i < n) {
                const bool fin = depart[i].contains(u'_') && majuscules(depart[i]).contains(u"CHGT_AFFICHAGE");
                s << depart[i++];
                if (fin)
                    break;
            }
            s << Tab + QStringLiteral("'Généré automatiquement par le simulateur")
              << Tab + QStringLiteral("ElseIf i_menu = ") + nombre(r.num_menu) + QStringLiteral(" Then")
              << Tab + Tab + QStringLiteral("Demande_Affichage = AFFICHER_RESULTAT")
              << Tab + Tab + QStringLiteral("AFF_CHAR = ") + guillemets
              << Tab + Tab + QStringLiteral("Gosub Afficher_LCD")
              << Tab + Tab + QStringLiteral("GOSUB ") + nom
              << Tab + QStringLiteral("'Fin génération automatique ");
        } else if (t.contains(u"affichage_menu")) {
            s << l;
            ++i;
            const QString k = cle();
            bool trouve = false;
            while (i < n && !trouve) {
                trouve = depart[i].contains(k);
                s << depart[i++];
            }
            if (trouve && i < n)
                s << depart[i++];
            s << Tab + QStringLiteral("'Généré automatiquement par le simulateur")
              << Tab + QStringLiteral("ElseIf i_menu = ") + nombre(r.num_menu) + QStringLiteral(" Then")
              << Tab + Tab + QStringLiteral("AFF_CHAR = ") + guillemets
              << Tab + QStringLiteral("'Fin génération automatique ");
        } else {
            s << l;
            ++i;
        }
    }
    return r;
}

bool aUneExtension(const QString &cible) { return nomFichierSeul(cible).contains(u'.'); }

bool extensionBas(const QString &cible)
{
    const QString nomSeul = nomFichierSeul(cible);
    const qsizetype point = nomSeul.indexOf(u'.');
    return point >= 0 && nomSeul.mid(point, 4).toLower() == u".bas";
}

} // namespace vel
