#pragma once
// The program's rules for turning text into numbers and numbers into text,
// and its upper-casing. Every part of the program goes through these.

#include "model/num16.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <charconv>
#include <optional>

namespace vel {

/// The usual decimal conversion of file fields: spaces around the number
/// are ignored, then an optional sign, digits and an optional fraction.
/// Anything else, the empty text included, fails. The result is rounded to
/// nearest-even and must fit 16 bits.
std::optional<Entier> lireEntier16(const QString &texte);
std::optional<Entier> lireEntier16(QStringView texte);

/// The same grammar, without the 16-bit limit (for 32-bit float fields).
/// A number too large for a double (309 digits and more) is infinite, so
/// that any range check refuses it.
std::optional<double> lireDecimal(const QString &texte);
std::optional<double> lireDecimal(QStringView texte);

/// The leading number of a typed text: the longest number at the start of
/// the text after leading spaces; a text with no number reads as 0. A
/// number too large for a double is infinite, as above.
double nombreEnTete(const QString &texte);

/// Decimal separator of the user's locale, taken once, at the first use
/// (the start-up), from the system's numeric settings (LC_NUMERIC, LANG).
/// The forms below use it unless they are given another one.
QChar separateurDecimal();

/// A field typed into a box, as a 16-bit value: its leading number (after
/// leading spaces; the fraction after a point or the user's separator),
/// nearest whole, ties to even. Nothing when the text starts with no
/// number or the value leaves 16 bits: "90°" reads 90, "12,5" reads 12.
std::optional<Entier> saisieEntier16(const QString &texte, QChar separateur = separateurDecimal());

/// Default number-to-text form: up to 7 significant digits, no trailing
/// zeros, no decimal point for whole numbers.
QString texteFloat(float v, QChar separateur = separateurDecimal());
/// The same for a 64-bit value: up to 15 significant digits.
QString texteDouble(double v, QChar separateur = separateurDecimal());
/// A whole number's decimal digits, as QString::number writes them, held
/// on the stack: a line built in one piece needs no string for them.
class Chiffres {
public:
    explicit Chiffres(long long v)
    {
        char c[24];
        char *fin = std::to_chars(c, c + sizeof c, v).ptr;
        taille_ = fin - c;
        std::copy(c, fin, u_);
    }
    QStringView vue() const { return QStringView(u_, taille_); }

private:
    char16_t u_[24];
    qsizetype taille_;
};

/// Append those forms to a text: a line built in one piece needs no string
/// of its own for each number.
void ajouterTexteFloat(QString &texte, float v, QChar separateur = separateurDecimal());
void ajouterTexteDouble(QString &texte, double v, QChar separateur = separateurDecimal());

/// Format pattern "0" (nearest whole number, no padding) and "00" (at least
/// two digits); a minus sign when the value is negative.
QString formatZero(double v, QChar separateur = separateurDecimal());
QString formatZeroZero(double v, QChar separateur = separateurDecimal());
/// Format pattern "000.00": at least three whole digits, two decimals, with
/// the user's decimal separator.
QString formatTroisDeux(double v, QChar separateur = separateurDecimal());
/// A float brought to two decimals the way the program does it: formatted
/// with "000.00" and read back as a 32-bit float.
float arrondiDeuxDecimales(float v);

/// A text cut to what a window can show: at most `lignesMax` lines (CR LF
/// or LF ends, shown as "\n") of at most `caracteresMax` characters each;
/// what is cut is marked with "…". Names and titles of any length stay
/// quick to show; the text itself (a file name) is not changed.
QString texteAffichable(const QString &texte, qsizetype caracteresMax = 200, int lignesMax = 25);

/// The text on one line: every line break (CR LF, CR or LF) becomes a
/// space, for the `key: value` lines of the command-line tools.
QString surUneLigne(QString texte);

/// Upper-cases character by character, keeping the length ("é" -> "É").
QString majuscules(const QString &texte);
/// The same into `resultat`, whose storage is kept from one call to the next.
void majuscules(QStringView texte, QString &resultat);

/// Removes spaces (only spaces) at both ends.
QString sansEspaces(const QString &texte);
/// The same, as a view of the text: nothing is copied.
QStringView vueSansEspaces(QStringView texte);

/// Compares two texts in the order a French reader expects of a list:
/// letter case and accents are ignored first ("Échec" comes between
/// "Delta" and "Zed", "œ" reads "oe"), then accents, then case decide, so
/// that the order is total. Negative, 0 or positive.
int comparerFrancais(QStringView a, QStringView b);
/// a before b in that order, for sorting.
inline bool avantFrancais(QStringView a, QStringView b) { return comparerFrancais(a, b) < 0; }

/// True when the text holds an ASCII "A" to "Z" or "0" to "9".
bool contientLettreOuChiffre(const QString &texte);
bool contientLettreOuChiffre(QStringView texte);

} // namespace vel
