#include "picbasic/emetteur_picbasic.h"

#include "files/auteurs.h"
#include "model/texte.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace vel {

namespace {

const QString Tab = QStringLiteral("\t");

/// A text, a number's digits as QString::number writes them, and a text
/// after them, made in one string.
QString avecNombre(QStringView debut, Entier v, QStringView fin = {})
{
    const Chiffres chiffres(v);
    const QStringView nombre = chiffres.vue();
    QString r;
    r.reserve(debut.size() + nombre.size() + fin.size());
    r.append(debut).append(nombre).append(fin);
    return r;
}

/// Spaces and tabs removed at both ends: labels and "return" lines of a
/// PICBASIC program are often indented with tabs, and the emitter's own
/// subroutines end with Tab "Return".
bool blanc(char16_t c) { return c == u' ' || c == u'\t'; }

QStringView vueSansBlancs(QStringView t)
{
    // Through the characters themselves: this runs on every line, twice.
    const char16_t *debut = t.utf16(), *fin = debut + t.size();
    while (debut < fin && blanc(*debut))
        ++debut;
    while (fin > debut && blanc(fin[-1]))
        --fin;
    return QStringView(debut, fin);
}

/// The last character that is not a space or a tab (a null one if none): a
/// line whose trimmed, lower-cased text must end with a given character is
/// told from the others without a copy.
QChar dernierNonBlanc(const QString &t)
{
    // From the end only: the blanks at the start do not change it.
    const auto *debut = reinterpret_cast<const char16_t *>(t.constData()), *fin = debut + t.size();
    while (fin > debut && blanc(fin[-1]))
        --fin;
    return fin > debut ? QChar(fin[-1]) : QChar();
}

// Each ASCII character with the letters from `De` to `De` + 25 moved to
// those from `A`: the lower-case or the upper-case one.
template <char De, char A>
struct TableCasse {
    char16_t c[128];
    constexpr TableCasse() : c{}
    {
        for (int i = 0; i < 128; ++i)
            c[i] = char16_t(i >= De && i <= De + 25 ? i - De + A : i);
    }
};
constexpr TableCasse<'A', 'a'> MinusculesAscii;
constexpr TableCasse<'a', 'A'> MajusculesAscii;

/// A text lowered as toLower() lowers it. An ASCII text of a line's
/// length (nearly every one) is lowered into a buffer of its own by a
/// look-up per character: no allocation, and no comparison of ours per
/// character; the search and the comparison are the toolkit's.
class EnMinuscules {
public:
    explicit EnMinuscules(QStringView t)
    {
        if (t.size() <= qsizetype(std::size(court_)) && QtPrivate::isAscii(t)) {
            std::transform(t.utf16(), t.utf16() + t.size(), court_, [](char16_t c) { return MinusculesAscii.c[c]; });
            vue_ = QStringView(court_, t.size());
        } else {
            long_ = t.toString().toLower();
            vue_ = long_;
        }
    }
    EnMinuscules(const EnMinuscules &) = delete;
    EnMinuscules &operator=(const EnMinuscules &) = delete;
    QStringView vue() const { return vue_; }

private:
    char16_t court_[256];
    QString long_;
    QStringView vue_;
};

/// Whether the text upper-cased as majuscules() does holds `motif`. An
/// ASCII text of a line's length is upper-cased into a buffer of its own,
/// as EnMinuscules lowers one: no allocation.
bool contientEnMajuscules(const QString &t, QStringView motif)
{
    char16_t court[256];
    if (t.size() <= qsizetype(std::size(court)) && QtPrivate::isAscii(t)) {
        std::transform(t.utf16(), t.utf16() + t.size(), court, [](char16_t c) { return MajusculesAscii.c[c]; });
        return QStringView(court, t.size()).contains(motif);
    }
    return majuscules(t).contains(motif);
}

bool egalEnMinuscules(QStringView t, QStringView motif)
{
    // Lowering an ASCII text keeps its length.
    if (t.size() != motif.size() && QtPrivate::isAscii(t))
        return false;
    return EnMinuscules(t).vue() == motif;
}

QStringView nomFichierSeul(const QString &chemin) { return QStringView(chemin).sliced(chemin.lastIndexOf(u'/') + 1); }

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
    const auto versEntier = [](double v) -> std::optional<Entier> {
        const double r = arrondiPair(v);
        if (r < -32768.0 || r > 32767.0)
            return std::nullopt;
        return static_cast<Entier>(r);
    };
    // The usual separators and a short text: read by the C library from a
    // copy on the stack, rounded to the nearest double as the toolkit
    // rounds. Zero (the toolkit refuses a value that underflows to it), an
    // error and any other text go through the toolkit.
    if ((separateur == u'.' || separateur == u',') && t.size() <= 40) {
        char octets[40];
        qsizetype n = 0;
        for (const QChar c : t)
            octets[n++] = c == separateur ? '.' : static_cast<char>(c.unicode());
        const char *debut = octets + (octets[0] == '+');
        double v = 0.0;
        if (std::from_chars(debut, octets + n, v).ec == std::errc() && std::isfinite(v) && v != 0.0)
            return versEntier(v);
    }
    bool ok = false;
    const double v = separateur != u'.' && t.contains(separateur)
        ? t.toString().replace(separateur, u'.').toDouble(&ok)
        : t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return versEntier(v);
}

SousProgrammeEnFlux::SousProgrammeEnFlux(QString nom, QChar separateur)
    : nom_(std::move(nom)), separateur_(separateur)
{
}

void SousProgrammeEnFlux::debut(const RecepteurLignes &sortie) const
{
    static const QStringList entete{ligneEtoiles(),
                                    ligneEtoiles(),
                                    QStringLiteral("'*** Code généré pour les trajectoires du Robot Kestrane"),
                                    QStringLiteral("'*** Projet Brelandine. Equipe Kestrane"),
                                    QStringLiteral("'*** Site ") + SiteWeb,
                                    ligneEtoiles(),
                                    ligneEtoiles()};
    for (const QString &l : entete)
        sortie(l);
    sortie(nom_ + u':');
}

namespace {

/// A keyword's six characters in the two words of a line's upper-cased head.
struct MotCle {
    consteval explicit MotCle(const char (&cle)[7])
    {
        for (int j = 0; j < 4; ++j)
            quatre |= std::uint64_t(static_cast<unsigned char>(cle[j])) << (16 * j);
        for (int j = 4; j < 6; ++j)
            deux |= std::uint32_t(static_cast<unsigned char>(cle[j])) << (16 * (j - 4));
    }
    std::uint64_t quatre = 0;
    std::uint32_t deux = 0;
};

} // namespace

void SousProgrammeEnFlux::lire(const QString &l, const RecepteurLignes *sortie)
{
    if (faute_ || numero_++ == 0)
        return;   // the generation file's first line is skipped
    // Two pieces of text joined in the kept line: this runs for every line,
    // and a receiver that does not keep the line leaves its room to the next.
    auto joindre = [this](QStringView a, QStringView b) -> const QString & {
        // Room for a line of common length at once: reserve() makes a new
        // buffer even for the capacity it has, and a kept line is left to
        // its receiver.
        const qsizetype n = a.size() + b.size();
        if (!ligne_.isDetached() || ligne_.capacity() < n) {
            ligne_ = QString();
            ligne_.reserve(std::max<qsizetype>(n, 120));
        } else {
            ligne_.resize(0);
        }
        ligne_.append(a).append(b);
        return ligne_;
    };
    // A number's digits, as QString::number writes them, without a text of their own.
    auto joindreNombre = [&joindre](QStringView a, Entier n) -> const QString & {
        const Chiffres chiffres(n);
        return joindre(a, chiffres.vue());
    };
    // The keyword is the line's first six characters upper-cased one by
    // one, upper-cased once, not once per keyword tried, and held in two
    // words: each keyword is two comparisons with its constant words.
    // An ASCII character by the table, without a call into the toolkit.
    const auto majuscule = [](QChar c) -> char16_t {
        return c.unicode() < 128 ? MajusculesAscii.c[c.unicode()] : c.toUpper().unicode();
    };
    std::uint64_t tete4 = 0;
    std::uint32_t tete2 = 0;
    const bool six = l.size() >= 6;
    if (six) {
        for (int j = 0; j < 4; ++j)
            tete4 |= std::uint64_t(majuscule(l[j])) << (16 * j);
        for (int j = 4; j < 6; ++j)
            tete2 |= std::uint32_t(majuscule(l[j])) << (16 * (j - 4));
    }
    const auto motCle = [six, tete4, tete2](MotCle m) { return six && tete4 == m.quatre && tete2 == m.deux; };
    auto valeur = [&](qsizetype debut) -> std::optional<Entier> {
        auto v = valeurGeneration(QStringView(l).sliced(std::min(debut, l.size())), separateur_);
        if (!v)
            faute_ = LigneFautive{numero_, QStringLiteral("nombre absent ou hors limites après « ") + l.left(debut)
                                               + QStringLiteral(" »")};
        return v;
    };
    static const QString avance = QStringLiteral("\tGosub Action_Avance"),
                         recule = QStringLiteral("\tGosub Action_Recule"),
                         gauche = QStringLiteral("\tGosub Action_Gauche"),
                         droite = QStringLiteral("\tGosub Action_Droite");
    const QString *appel = motCle(MotCle("AVANCE")) ? &avance
        : motCle(MotCle("RECULE"))                  ? &recule
        : motCle(MotCle("GAUCHE"))                  ? &gauche
        : motCle(MotCle("DROITE"))                  ? &droite
                                            : nullptr;
    if (appel) {
        const auto n = valeur(7);
        if (n && sortie) {
            (*sortie)(joindreNombre(u"\tVal_Action=", *n));
            (*sortie)(*appel);
        }
    } else if (motCle(MotCle("DELAY "))) {
        const auto n = valeur(7);
        if (n && sortie)
            (*sortie)(joindreNombre(u"\tDelay ", *n));
    } else if (!sortie) {
        if (motCle(MotCle("CARREA")))
            valeur(9);
    } else if (motCle(MotCle("BALDRO"))) {
        (*sortie)(QStringLiteral("\tGosub position_balise"));
    } else if (motCle(MotCle("BALGAU"))) {
        (*sortie)(QStringLiteral("\tGosub position_balise_g"));
    } else if (motCle(MotCle("CARREA"))) {
        if (const auto m = valeur(9)) {
            (*sortie)(joindreNombre(u"\tNBRE_CARREAUX =", *m));
            (*sortie)(QStringLiteral("\tGosub VERIFIER_NBRE_CARREAUX"));
        }
    } else {
        (*sortie)(joindre(u"\t'*** ", l));
    }
}

void SousProgrammeEnFlux::fin(const RecepteurLignes &sortie) const { sortie(QStringLiteral("\tReturn")); }

SousProgramme sousProgrammeGenere(const QStringList &generation, const QString &nom, QChar separateur)
{
    SousProgramme r;
    QStringList &s = r.lignes;
    s.reserve(8 + 2 * generation.size() + 1);
    const RecepteurLignes ajouter = [&s](const QString &l) { s << l; };
    SousProgrammeEnFlux flux(nom, separateur);
    flux.debut(ajouter);
    for (const QString &l : generation) {
        flux.ligne(l, ajouter);
        if (flux.faute()) {
            r.faute = flux.faute();
            return r;
        }
    }
    flux.fin(ajouter);
    return r;
}

QString questionEcraser(const QString &ligne)
{
    return ligne + QStringLiteral(" : Cette fonction existe déjà dans le fichier. Voulez-vous l'écraser?");
}

RetraitEnFlux::RetraitEnFlux(const QString &nom, std::function<bool(const QString &)> demander)
    : demander_(std::move(demander))
{
    // One text made, once per generation.
    const EnMinuscules minuscules(nom);
    etiquette_.reserve(minuscules.vue().size() + 1);
    etiquette_.append(minuscules.vue()).append(u':');
}

void RetraitEnFlux::ligne(const QString &l, const RecepteurLignes &sortie)
{
    if (dansRetrait_) {
        // The body is dropped up to and including its "return".
        dansRetrait_ = !(dernierNonBlanc(l).toLower() == u'n' && egalEnMinuscules(vueSansBlancs(l), u"return"));
        return;
    }
    if (dernierNonBlanc(l) == u':' && egalEnMinuscules(vueSansBlancs(l), etiquette_) && demander_(questionEcraser(l))) {
        dansRetrait_ = retire_ = true;
        return;
    }
    sortie(l);
}

Retrait retirerSousProgramme(const QStringList &depart, const QString &nom,
                             const std::function<bool(const QString &)> &demander)
{
    Retrait r;
    r.lignes.reserve(depart.size());
    RetraitEnFlux flux(nom, demander);
    const RecepteurLignes ajouter = [&r](const QString &l) { r.lignes << l; };
    for (const QString &l : depart)
        flux.ligne(l, ajouter);
    r.retire = flux.retire();
    return r;
}

namespace {

const QString DebutBloc = QStringLiteral("'Généré automatiquement par le simulateur");
const QString FinBloc = QStringLiteral("'Fin génération automatique ");

} // namespace

MenuEnFlux::MenuEnFlux(const QString &nom) : nom_(nom) {}

namespace {

void emettre(const RecepteurLignes *sortie, const QString &l)
{
    if (sortie)
        (*sortie)(l);
}

// The branches' fixed lines, made once.
const QString DebutBranche = Tab + DebutBloc;
const QString FinBranche = Tab + FinBloc;
const QString AfficherResultat = QStringLiteral("\t\tDemande_Affichage = AFFICHER_RESULTAT");
const QString AfficherLcd = QStringLiteral("\t\tGosub Afficher_LCD");

} // namespace

void MenuEnFlux::brancheAction(const RecepteurLignes *sortie)
{
    // Only checked: the branch is not made.
    if (sortie) {
        const RecepteurLignes &s = *sortie;
        s(DebutBranche);
        s(avecNombre(u"\tElseIf i_menu = ", num_menu_, u" Then"));
        s(AfficherResultat);
        s(QStringLiteral("\t\tAFF_CHAR = \"") + nom_ + u'"');
        s(AfficherLcd);
        s(QStringLiteral("\t\tGOSUB ") + nom_);
        s(FinBranche);
    }
    modifie_ = true;
    etat_ = Etat::Ligne;
}

void MenuEnFlux::brancheAffichage(const RecepteurLignes *sortie)
{
    if (sortie) {
        const RecepteurLignes &s = *sortie;
        s(DebutBranche);
        s(avecNombre(u"\tElseIf i_menu = ", num_menu_, u" Then"));
        s(QStringLiteral("\t\tAFF_CHAR = \"") + nom_ + u'"');
        s(FinBranche);
    }
    modifie_ = true;
    etat_ = Etat::Ligne;
}

void MenuEnFlux::lire(const QString &l, const RecepteurLignes *sortie)
{
    if (faute_)
        return;
    ++numero_;
    switch (etat_) {
    case Etat::ActionCle:
        // Copied up to the branch of the previous last entry, then on to
        // the end of that branch.
        if (!l.contains(cle_)) {
            emettre(sortie, l);
            return;
        }
        etat_ = Etat::ActionFin;
        [[fallthrough]];
    case Etat::ActionFin:
        emettre(sortie, l);
        if (l.contains(u'_') && contientEnMajuscules(l, u"CHGT_AFFICHAGE"))
            brancheAction(sortie);
        return;
    case Etat::AffichageCle:
        emettre(sortie, l);
        if (l.contains(cle_))
            etat_ = Etat::AffichageSuivante;
        return;
    case Etat::AffichageSuivante:
        emettre(sortie, l);
        brancheAffichage(sortie);
        return;
    case Etat::Ligne:
        break;
    }
    // Each key holds "_m" or "_s", in either case: a line without one is
    // copied as it is, without making its lower-cased form.
    auto peutEtreCle = [&l] {
        for (qsizetype i = l.indexOf(u'_'); i >= 0 && i + 1 < l.size(); i = l.indexOf(u'_', i + 1)) {
            const QChar c = l[i + 1];
            if (c == u'm' || c == u'M' || c == u's' || c == u'S')
                return true;
        }
        return false;
    };
    if (!peutEtreCle()) {
        emettre(sortie, l);
        return;
    }
    const EnMinuscules minuscules(vueSansEspaces(l));
    const QStringView t = minuscules.vue();
    if (t.contains(u"const num_menu_max")) {
        const qsizetype egal = l.indexOf(u'=');
        if (egal < 0) {
            faute_ = LigneFautive{numero_, QStringLiteral("la ligne « ") + l + QStringLiteral(" » n'a pas de signe =")};
            return;
        }
        // Tabs around the value count as blanks, as they do around labels.
        auto v = lireEntier16(vueSansBlancs(QStringView(l).sliced(egal + 1)));
        if (!v || *v == 32767) {
            faute_ = LigneFautive{numero_, QStringLiteral("la valeur de NUM_MENU_MAX de la ligne « ") + l
                                               + QStringLiteral(" » n'est pas un nombre de -32768 à 32766")};
            return;
        }
        num_menu_ = Entier(*v + 1);
        const QString nouvelle = avecNombre(u"Const NUM_MENU_MAX = ", num_menu_);
        modifie_ = modifie_ || nouvelle != l;
        emettre(sortie, nouvelle);
    } else if (t.contains(u"action_selectionnee:")) {
        emettre(sortie, l);
        cle_ = avecNombre(u"i_menu = ", Entier(num_menu_ - 1));
        etat_ = Etat::ActionCle;
    } else if (t.contains(u"affichage_menu")) {
        emettre(sortie, l);
        cle_ = avecNombre(u"i_menu = ", Entier(num_menu_ - 1));
        etat_ = Etat::AffichageCle;
    } else {
        emettre(sortie, l);
    }
}

void MenuEnFlux::terminer(const RecepteurLignes *sortie)
{
    if (faute_)
        return;
    if (etat_ == Etat::ActionCle || etat_ == Etat::ActionFin)
        brancheAction(sortie);
    else if (etat_ == Etat::AffichageCle || etat_ == Etat::AffichageSuivante)
        brancheAffichage(sortie);
}

Menu integrerMenu(const QStringList &depart, const QString &nom)
{
    Menu r;
    r.lignes.reserve(depart.size() + 11);   // the two entries it adds
    MenuEnFlux flux(nom);
    const RecepteurLignes ajouter = [&r](const QString &l) { r.lignes << l; };
    for (const QString &l : depart)
        flux.ligne(l, ajouter);
    flux.fin(ajouter);
    r.num_menu = flux.num_menu();
    r.faute = flux.faute();
    return r;
}

EntreeMenuExistante::EntreeMenuExistante(const QString &nom)
{
    const EnMinuscules minuscules(nom);
    const QStringView debut = u"aff_char = \"";
    affChar_.reserve(debut.size() + minuscules.vue().size() + 1);
    affChar_.append(debut).append(minuscules.vue()).append(u'"');
}

void EntreeMenuExistante::ligne(const QString &l)
{
    if (trouvee_)
        return;
    const QStringView t = vueSansBlancs(l);
    if (t.startsWith(u'\'')) {
        if (t == DebutBloc)
            dansBloc_ = true;
        else if (t.startsWith(vueSansBlancs(FinBloc)))
            dansBloc_ = false;
    } else if (dansBloc_ && t.size() == affChar_.size() && t.compare(affChar_, Qt::CaseInsensitive) == 0) {
        trouvee_ = true;
    }
}

bool etiquettePicbasic(const QString &nom)
{
    auto lettre = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    if (nom.isEmpty() || !lettre(nom[0]))
        return false;
    for (QChar c : nom)
        if (!lettre(c) && !(c >= u'0' && c <= u'9') && c != u'_')
            return false;
    return true;
}

bool aUneExtension(const QString &cible) { return nomFichierSeul(cible).contains(u'.'); }

bool extensionBas(const QString &cible)
{
    const QStringView nomSeul = nomFichierSeul(cible);
    const qsizetype point = nomSeul.indexOf(u'.');
    return point >= 0 && egalEnMinuscules(nomSeul.sliced(point).first(std::min<qsizetype>(4, nomSeul.size() - point)), u".bas");
}

} // namespace vel
