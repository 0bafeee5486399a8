#pragma once
// The program's rules for turning text into numbers and numbers into text,
// and its upper-casing. Every part of the program goes through these.

#include "model/num16.h"

#include <QChar>
#include <QString>
#include <optional>

namespace vel {

/// The usual decimal conversion of file fields: spaces around the number
/// are ignored, then an optional sign, digits and an optional fraction.
/// Anything else, the empty text included, fails. The result is rounded to
/// nearest-even and must fit 16 bits.
std::optional<Entier> lireEntier16(const QString &texte);

/// The same grammar, without the 16-bit limit (for 32-bit float fields).
std::optional<double> lireDecimal(const QString &texte);

/// The leading number of a typed text: the longest number at the start of
/// the text after leading spaces; a text with no number reads as 0.
double nombreEnTete(const QString &texte);

/// Decimal separator of the user's locale, used by the default
/// number-to-text form. Tests fix it; the program takes the system's.
QChar separateurDecimal();
void fixerSeparateurDecimal(QChar c);

/// Default number-to-text form: up to 7 significant digits, no trailing
/// zeros, no decimal point for whole numbers.
QString texteFloat(float v);
/// The same for a 64-bit value: up to 15 significant digits.
QString texteDouble(double v);

/// Format pattern "0" (nearest whole number, no padding) and "00" (at least
/// two digits); a minus sign when the value is negative.
QString formatZero(double v);
QString formatZeroZero(double v);
/// Format pattern "000.00": at least three whole digits, two decimals, with
/// the user's decimal separator.
QString formatTroisDeux(double v);
/// A float brought to two decimals the way the program does it: formatted
/// with "000.00" and read back as a 32-bit float.
float arrondiDeuxDecimales(float v);

/// Upper-cases character by character, keeping the length ("é" -> "É").
QString majuscules(const QString &texte);

/// Removes spaces (only spaces) at both ends.
QString sansEspaces(const QString &texte);

/// True when the text holds an ASCII "A" to "Z" or "0" to "9".
bool contientLettreOuChiffre(const QString &texte);

} // namespace vel
