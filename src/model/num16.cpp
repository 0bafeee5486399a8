#include "model/num16.h"

#include <cmath>
#include <limits>

namespace vel {

double arrondiPair(double v)
{
    // std::nearbyint follows the current rounding mode, which is
    // round-to-nearest-even unless someone changed it; do it by hand instead.
    double f = std::floor(v);
    double diff = v - f;
    if (diff > 0.5)
        return f + 1.0;
    if (diff < 0.5)
        return f;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

Entier verifie16(long long v)
{
    if (v < std::numeric_limits<Entier>::min() || v > std::numeric_limits<Entier>::max())
        throw ErreurDepassement();
    return static_cast<Entier>(v);
}

Entier cint16(double v)
{
    if (!std::isfinite(v))
        throw ErreurDepassement();
    double r = arrondiPair(v);
    if (r < -32768.0 || r > 32767.0)
        throw ErreurDepassement();
    return static_cast<Entier>(r);
}

float verifieFloat(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        throw ErreurDepassement();
    return static_cast<float>(v);
}

} // namespace vel
