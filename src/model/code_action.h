#pragma once
// A move code: the move's name in upper case, cut or padded with spaces to
// exactly ten characters, compared character for character. Beside it, the
// one table of what each code is: its family in a trajectory file, the step
// rule the interpreter applies, and the unit of its progress.

#include <QString>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace vel {

class CodeAction {
public:
    static constexpr int Longueur = 10;

    constexpr CodeAction() = default;
    /// A code from a literal name (cut or padded to ten characters).
    template <std::size_t N>
    constexpr explicit CodeAction(const char16_t (&nom)[N])
    {
        for (std::size_t i = 0; i + 1 < N && i < Longueur; ++i)
            c_[i] = nom[i];
    }
    /// Cuts the text to ten characters or pads it with spaces (no case change).
    static CodeAction depuis(QStringView texte)
    {
        CodeAction code;
        for (int i = 0; i < Longueur && i < texte.size(); ++i)
            code.c_[i] = texte[i].unicode();
        return code;
    }

    QString texte() const
    {
        return QString(reinterpret_cast<const QChar *>(c_.data()), Longueur);
    }
    /// The ten characters, without a copy.
    constexpr std::u16string_view vue() const { return {c_.data(), c_.size()}; }
    /// The code with leading and trailing spaces removed.
    QString sansEspaces() const { return texte().trimmed(); }
    constexpr bool estVide() const { return *this == CodeAction(); }

    friend constexpr bool operator==(const CodeAction &a, const CodeAction &b)
    {
        // As five words, without a call to memcmp: codes are compared for
        // every line read and every move played.
        using Mots = std::array<std::uint32_t, Longueur / 2>;
        const Mots x = std::bit_cast<Mots>(a.c_), y = std::bit_cast<Mots>(b.c_);
        return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3]) | (x[4] ^ y[4])) == 0;
    }
    friend constexpr bool operator!=(const CodeAction &a, const CodeAction &b) { return !(a == b); }

private:
    // Copied whole rather than filled a character at a time: a simulator's
    // lists hold ten thousand codes.
    static constexpr std::array<char16_t, Longueur> Blanc{u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' '};
    std::array<char16_t, Longueur> c_ = Blanc;
};

namespace codes {
inline constexpr CodeAction Aucun{};
inline constexpr CodeAction Fin{u"FIN"};
inline constexpr CodeAction Pause{u"PAUSE"};
inline constexpr CodeAction Avance{u"AVANCE"};
inline constexpr CodeAction Recule{u"RECULE"};
inline constexpr CodeAction Droite{u"DROITE"};
inline constexpr CodeAction Gauche{u"GAUCHE"};
inline constexpr CodeAction VirAvDr{u"VIRAVDR"};
inline constexpr CodeAction VirAvGa{u"VIRAVGA"};
inline constexpr CodeAction VirArDr{u"VIRARDR"};
inline constexpr CodeAction VirArGa{u"VIRARGA"};
inline constexpr CodeAction BaliseDroite{u"BALISE DRO"};
inline constexpr CodeAction BaliseGauche{u"BALISE GAU"};
inline constexpr CodeAction BD{u"BD"};
inline constexpr CodeAction BG{u"BG"};
inline constexpr CodeAction Init{u"INIT"};
} // namespace codes

/// How a trajectory file line of a code is read.
enum class EnregistrementTrajet : std::uint8_t {
    SansParametre,   // FIN: first value 0
    UnParametre,
    DeuxParametres,  // curves: angle and radius
    Balise,          // no parameter, values kept from the line before
    PoseDepart,      // INIT: start pose, not a move
    Refuse,          // not a trajectory file code
};

/// The step rule the interpreter applies to a move under way.
enum class RegleAction : std::uint8_t {
    Aucune,      // FIN and unknown codes
    Pause,
    Droit,       // straight move
    Rotation,    // turn on the spot
    Virage,      // curve
    Balise,      // alignment on a beacon
};

enum class UniteAction : std::uint8_t { Aucune, Millisecondes, Centimetres, Degres };

struct GenreAction {
    EnregistrementTrajet enregistrement = EnregistrementTrajet::Refuse;
    RegleAction regle = RegleAction::Aucune;
    UniteAction unite = UniteAction::Aucune;
    /// +1 or -1: the sign the first parameter takes (back, right).
    std::int8_t sens = 1;
    /// Curves: the heading offset of the curve's centre, in degrees.
    std::int16_t decalage = 0;
    /// Beacons: 1 right, 2 left.
    std::uint8_t cote = 0;

    /// Moves whose crossed tiles are predicted when they are taken.
    constexpr bool deplacement() const
    {
        return regle == RegleAction::Droit || regle == RegleAction::Rotation || regle == RegleAction::Virage;
    }
};

constexpr GenreAction genreAction(const CodeAction &c)
{
    using E = EnregistrementTrajet;
    using R = RegleAction;
    using U = UniteAction;
    // The first letter leaves one code or a few to compare with.
    switch (c.vue()[0]) {
    case u'F':
        if (c == codes::Fin)
            return {E::SansParametre, R::Aucune, U::Aucune};
        break;
    case u'P':
        if (c == codes::Pause)
            return {E::UnParametre, R::Pause, U::Millisecondes};
        break;
    case u'A':
        if (c == codes::Avance)
            return {E::UnParametre, R::Droit, U::Centimetres, 1};
        break;
    case u'R':
        if (c == codes::Recule)
            return {E::UnParametre, R::Droit, U::Centimetres, -1};
        break;
    case u'D':
        if (c == codes::Droite)
            return {E::UnParametre, R::Rotation, U::Degres, -1};
        break;
    case u'G':
        if (c == codes::Gauche)
            return {E::UnParametre, R::Rotation, U::Degres, 1};
        break;
    case u'V':
        if (c == codes::VirAvDr)
            return {E::DeuxParametres, R::Virage, U::Aucune, -1, 90};
        if (c == codes::VirAvGa)
            return {E::DeuxParametres, R::Virage, U::Aucune, 1, -90};
        if (c == codes::VirArDr)
            return {E::DeuxParametres, R::Virage, U::Aucune, -1, -90};
        if (c == codes::VirArGa)
            return {E::DeuxParametres, R::Virage, U::Aucune, 1, 90};
        break;
    case u'B':
        if (c == codes::BaliseDroite)
            return {E::Balise, R::Balise, U::Degres, 1, 0, 1};
        if (c == codes::BaliseGauche)
            return {E::Balise, R::Balise, U::Degres, 1, 0, 2};
        // The short beacon codes are played but never read from a file.
        if (c == codes::BD)
            return {E::Refuse, R::Balise, U::Degres, 1, 0, 1};
        if (c == codes::BG)
            return {E::Refuse, R::Balise, U::Degres, 1, 0, 2};
        break;
    case u'I':
        if (c == codes::Init)
            return {E::PoseDepart, R::Aucune, U::Aucune};
        break;
    default:
        break;
    }
    return {};
}

/// The unit shown after a move's progress in the status line.
const QString &texteUnite(UniteAction u);

} // namespace vel
