#include "model/texte.h"

#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vel {

namespace {

bool estChiffre(QChar c) { return c >= u'0' && c <= u'9'; }

// Digits with an optional fraction (its mark already read as a point), as
// a double. Beyond the doubles'
// range the value is infinite (never 0, which would pass a range check);
// below it, 0.
double versDouble(QStringView chiffres)
{
    // Only digits and a point: one byte each, on the stack for any usual
    // number.
    QVarLengthArray<char, 64> a(chiffres.size());
    for (qsizetype k = 0; k < chiffres.size(); ++k)
        a[k] = estChiffre(chiffres[k]) ? static_cast<char>(chiffres[k].unicode()) : '.';
    double v = 0.0;
    const auto [fin, erreur] = std::from_chars(a.constData(), a.constData() + a.size(), v);
    (void)fin;
    if (erreur == std::errc::result_out_of_range) {
        // Out of range: too large when a digit other than 0 comes before
        // the point, too small otherwise.
        for (char c : a) {
            if (c == '.')
                break;
            if (c != '0')
                return std::numeric_limits<double>::infinity();
        }
        return 0.0;
    }
    return v;
}

// Parses sign, digits and fraction starting at pos; returns the length read
// (0 when there is no number). The fraction follows a point or `separateur`.
int lireNombre(QStringView t, int pos, double &valeur, QChar separateur = u'.')
{
    // A view: fields cut from a line are read without a copy.
    int i = pos;
    bool negatif = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) {
        negatif = t[i] == u'-';
        ++i;
    }
    const int debutChiffres = i;
    while (i < t.size() && estChiffre(t[i]))
        ++i;
    const int nbEntiers = i - debutChiffres;
    int nbDecimales = 0;
    if (i < t.size() && (t[i] == u'.' || t[i] == separateur)) {
        int j = i + 1;
        while (j < t.size() && estChiffre(t[j]))
            ++j;
        nbDecimales = j - i - 1;
        if (nbEntiers > 0 || nbDecimales > 0)
            i = j;
    }
    if (nbEntiers == 0 && nbDecimales == 0)
        return 0;
    // The digits, the point and the fraction lie together in the text.
    const QStringView chiffres = t.mid(debutChiffres, i - debutChiffres);
    valeur = negatif ? -versDouble(chiffres) : versDouble(chiffres);
    return i - pos;
}

QString avecSeparateur(QString s, QChar sep)
{
    if (sep != u'.')
        s.replace(u'.', sep);
    return s;
}

QString texteGeneral(double v, int chiffres, QChar separateur)
{
    if (v == 0.0 || std::isnan(v))
        return QStringLiteral("0");
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.*G", chiffres, v);
    QString s = QString::fromLatin1(tampon);
    // "%G" writes a two-digit exponent, as the program's own form does.
    return avecSeparateur(s, separateur);
}

void ajouterGeneral(QString &texte, double v, int chiffres, QChar separateur)
{
    if (v == 0.0 || std::isnan(v)) {
        texte.append(u'0');
        return;
    }
    char tampon[64];
    const int n = std::snprintf(tampon, sizeof tampon, "%.*G", chiffres, v);
    const qsizetype debut = texte.size();
    texte.append(QLatin1StringView(tampon, n));
    if (separateur != u'.')
        for (qsizetype k = debut; k < texte.size(); ++k)
            if (texte[k] == u'.')
                texte[k] = separateur;
}

} // namespace

std::optional<double> lireDecimal(const QString &texte) { return lireDecimal(QStringView(texte)); }

std::optional<double> lireDecimal(QStringView texte)
{
    const QStringView t = vueSansEspaces(texte);
    if (t.isEmpty())
        return std::nullopt;
    double v = 0.0;
    int n = lireNombre(t, 0, v);
    if (n == 0 || n != t.size())
        return std::nullopt;
    return v;
}

std::optional<Entier> lireEntier16(const QString &texte) { return lireEntier16(QStringView(texte)); }

std::optional<Entier> lireEntier16(QStringView texte)
{
    auto v = lireDecimal(texte);
    if (!v)
        return std::nullopt;
    double r = arrondiPair(*v);
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<Entier>(r);
}

double nombreEnTete(const QString &texte)
{
    int i = 0;
    while (i < texte.size() && texte[i] == u' ')
        ++i;
    double v = 0.0;
    if (lireNombre(texte, i, v) == 0)
        return 0.0;
    return v;
}

std::optional<Entier> saisieEntier16(const QString &texte, QChar separateur)
{
    int i = 0;
    while (i < texte.size() && texte[i] == u' ')
        ++i;
    double v = 0.0;
    if (lireNombre(texte, i, v, separateur) == 0)
        return std::nullopt;
    const double r = arrondiPair(v);
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<Entier>(r);
}

QChar separateurDecimal()
{
    static const QChar separateur = [] {
        const QString p = QLocale::system().decimalPoint();
        return p.isEmpty() ? QChar(u'.') : p.at(0);
    }();
    return separateur;
}

QString texteFloat(float v, QChar separateur) { return texteGeneral(static_cast<double>(v), 7, separateur); }

QString texteDouble(double v, QChar separateur) { return texteGeneral(v, 15, separateur); }

void ajouterTexteFloat(QString &texte, float v, QChar separateur)
{
    ajouterGeneral(texte, static_cast<double>(v), 7, separateur);
}

void ajouterTexteDouble(QString &texte, double v, QChar separateur) { ajouterGeneral(texte, v, 15, separateur); }

namespace {

// A format pattern of `entiers` zeros, then `decimales` zeros after the
// point: the value rounded to that many decimals, padded with leading
// zeros, with a minus sign when the value is negative (even when it rounds
// to zero, as the patterns write it).
QString motif(double v, int entiers, int decimales, QChar separateur)
{
    double a = std::fabs(v);
    QString s = decimales == 0 ? QString::number(arrondiPair(a), 'f', 0) : QString::number(a, 'f', decimales);
    qsizetype point = s.indexOf(u'.');
    if (point < 0)
        point = s.size();
    while (point < entiers) {
        s.prepend(u'0');
        ++point;
    }
    if (v < 0)
        s.prepend(u'-');
    return avecSeparateur(s, separateur);
}

} // namespace

QString formatZero(double v, QChar separateur) { return motif(v, 1, 0, separateur); }

QString formatZeroZero(double v, QChar separateur) { return motif(v, 2, 0, separateur); }

QString formatTroisDeux(double v, QChar separateur) { return motif(v, 3, 2, separateur); }

float arrondiDeuxDecimales(float v) { return formatTroisDeux(static_cast<double>(v), u'.').toFloat(); }

QString texteAffichable(const QString &texte, qsizetype caracteresMax, int lignesMax)
{
    const QChar coupe(0x2026);
    QString r;
    int lignes = 0;
    qsizetype debut = 0;
    const qsizetype n = texte.size();
    while (debut <= n) {
        qsizetype fin = texte.indexOf(u'\n', debut);
        if (fin < 0)
            fin = n;
        qsizetype finTexte = fin;
        if (finTexte > debut && texte[finTexte - 1] == u'\r')
            --finTexte;
        if (lignes == lignesMax) {
            r += coupe;
            break;
        }
        if (lignes > 0)
            r += u'\n';
        if (finTexte - debut > caracteresMax) {
            // Both ends stay: a message's line number comes last.
            const qsizetype tete = (caracteresMax - 1) / 2;
            const qsizetype queue = caracteresMax - 1 - tete;
            r += QStringView(texte).mid(debut, tete);
            r += coupe;
            r += QStringView(texte).mid(finTexte - queue, queue);
        } else {
            r += QStringView(texte).mid(debut, finTexte - debut);
        }
        ++lignes;
        if (fin == n)
            break;
        debut = fin + 1;
    }
    return r;
}

QString majuscules(const QString &texte)
{
    // Qt's own scans where they give the same characters: a text already in
    // upper case is shared, a Latin-1 one upper-cased letter for letter but
    // for "ß", which Qt alone makes "SS".
    if (texte.isUpper())
        return texte;
    QString r;
    majuscules(texte, r);
    return r;
}

void majuscules(QStringView texte, QString &resultat)
{
    resultat.truncate(0);
    resultat.append(texte);
    if (QtPrivate::isLatin1(texte) && !texte.contains(QChar(0xDF))) {
        resultat = std::move(resultat).toUpper();
        return;
    }
    for (QChar &c : resultat)
        c = c.toUpper();
}

QStringView vueSansEspaces(QStringView texte)
{
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && texte[debut] == u' ')
        ++debut;
    while (fin > debut && texte[fin - 1] == u' ')
        --fin;
    return texte.sliced(debut, fin - debut);
}

QString sansEspaces(const QString &texte) { return vueSansEspaces(texte).toString(); }

bool contientLettreOuChiffre(const QString &texte) { return contientLettreOuChiffre(QStringView(texte)); }

bool contientLettreOuChiffre(QStringView texte)
{
    for (QChar c : texte) {
        char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
            return true;
    }
    return false;
}

QString surUneLigne(QString texte)
{
    texte.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    texte.replace(u'\r', u' ');
    texte.replace(u'\n', u' ');
    return texte;
}

namespace {

/// The letters a character sorts as at the first level: lower-case,
/// without accents; none for a combining accent on its own.
struct Pli {
    char16_t u[3] = {};
    int n = 0;
};

Pli plierHorsAscii(char16_t c)
{
    Pli p;
    auto deux = [&p](char16_t a, char16_t b) {
        p.u[0] = a;
        p.u[1] = b;
        p.n = 2;
        return p;
    };
    switch (c) {
    case u'œ':
    case u'Œ':
        return deux(u'o', u'e');
    case u'æ':
    case u'Æ':
        return deux(u'a', u'e');
    case u'ß':
        return deux(u's', u's');
    default:
        break;
    }
    const QChar q(c);
    if (q.isSurrogate()) {
        p.u[0] = c;
        p.n = 1;
        return p;
    }
    if (q.isMark())
        return p;
    if (q.decompositionTag() == QChar::NoDecomposition) {
        p.u[0] = q.toCaseFolded().unicode();
        p.n = 1;
        return p;
    }
    for (const QChar d : q.decomposition()) {
        if (d.isMark() || p.n == 3)
            continue;
        p.u[p.n++] = d.toCaseFolded().unicode();
    }
    return p;
}

/// The folds of the characters that the files' Windows-1252 text gives
/// beside ASCII (Latin letters, punctuation, currency, "™"), worked out
/// once: a decomposition is a string of its own.
struct PlisCourants {
    static constexpr char16_t Latin = 0x80, FinLatin = 0x300, Ponctuation = 0x2000, FinPonctuation = 0x2130;
    std::array<Pli, FinLatin - Latin> latin;
    std::array<Pli, FinPonctuation - Ponctuation> ponctuation;
    PlisCourants()
    {
        for (char16_t c = Latin; c < FinLatin; ++c)
            latin[c - Latin] = plierHorsAscii(c);
        for (char16_t c = Ponctuation; c < FinPonctuation; ++c)
            ponctuation[c - Ponctuation] = plierHorsAscii(c);
    }
};

Pli plier(char16_t c)
{
    if (c < 0x80) {
        Pli p;
        p.u[0] = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
        p.n = 1;
        return p;
    }
    static const PlisCourants plis;
    if (c < PlisCourants::FinLatin)
        return plis.latin[c - PlisCourants::Latin];
    if (c >= PlisCourants::Ponctuation && c < PlisCourants::FinPonctuation)
        return plis.ponctuation[c - PlisCourants::Ponctuation];
    return plierHorsAscii(c);
}

/// Reads a text's first-level letters one at a time.
class Lettres {
public:
    explicit Lettres(QStringView t) : t_(t) {}
    /// The next letter, or -1 at the end.
    int suivante()
    {
        while (k_ == pli_.n) {
            if (i_ == t_.size())
                return -1;
            pli_ = plier(t_[i_++].unicode());
            k_ = 0;
        }
        return pli_.u[k_++];
    }

private:
    QStringView t_;
    qsizetype i_ = 0;
    Pli pli_;
    int k_ = 0;
};

} // namespace

int comparerFrancais(QStringView a, QStringView b)
{
    // Equal texts come out equal at every level below (a list of labels
    // often holds one many times).
    if (a == b)
        return 0;
    // While each character of both is one letter, the letters are compared
    // in place, an equal character without folding.
    const qsizetype commun = std::min(a.size(), b.size());
    const char16_t *pa = a.utf16(), *pb = b.utf16();
    qsizetype i = 0;
    for (; i < commun; ++i) {
        const char16_t x = pa[i], y = pb[i];
        if (x == y && x < 0x80)
            continue;
        const Pli px = plier(x), py = plier(y);
        if (px.n != 1 || py.n != 1)
            break;
        if (px.u[0] != py.u[0])
            return px.u[0] < py.u[0] ? -1 : 1;
    }
    Lettres la(a.sliced(i)), lb(b.sliced(i));
    for (;;) {
        const int x = la.suivante();
        const int y = lb.suivante();
        if (x != y)
            return x < y ? -1 : 1;
        if (x < 0)
            break;
    }
    // The same letters: accents decide, then letter case, lower case first.
    if (const int c = a.compare(b, Qt::CaseInsensitive); c != 0)
        return c;
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i] && a[i].isLower() != b[i].isLower())
            return a[i].isLower() ? -1 : 1;
    return a.compare(b, Qt::CaseSensitive);
}

} // namespace vel
