#pragma once
// 16-bit signed arithmetic with overflow errors, and the rounding rules of
// the program (nearest integer, halves to the even neighbour).

#include <cstdint>
#include <stdexcept>

namespace vel {

using Entier = std::int16_t;

/// Raised by any computation whose result does not fit its type, and by the
/// few other run-time faults (division by zero, an index outside an array).
class ErreurExecution : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ErreurDepassement : public ErreurExecution {
public:
    ErreurDepassement() : ErreurExecution("Dépassement de capacité") {}
};

/// Nearest integer, halves to even, as a double (no range check).
double arrondiPair(double v);

/// Checks that v fits 16 bits; throws ErreurDepassement otherwise.
Entier verifie16(long long v);

/// Rounds to nearest-even and checks the 16-bit range (NaN and infinities
/// overflow too).
Entier cint16(double v);

inline Entier add16(long long a, long long b) { return verifie16(a + b); }
inline Entier sub16(long long a, long long b) { return verifie16(a - b); }
inline Entier mul16(long long a, long long b) { return verifie16(a * b); }
inline Entier neg16(long long a) { return verifie16(-a); }

/// A float result that became infinite or NaN is an overflow.
float verifieFloat(double v);

/// Degrees to radians with the program's constant, never the exact pi.
constexpr float PI_PROGRAMME = 3.14159f;
inline float radians(float degres) { return degres * PI_PROGRAMME / 180.0f; }

} // namespace vel
