#include "tarnwell/tables.h"

namespace tarnwell {
namespace {

// m x 10^e, formed in double precision and rounded once to single. Below
// e = 0 it must be one division by an exact power of ten: scaling a
// single-precision base value instead gives e.g. 120.0000076 for 120.
float entry(int mantissa, int exponent)
{
    double value = mantissa;
    double scale = 1.0;
    for (int k = 0; k < (exponent < 0 ? -exponent : exponent); ++k) {
        scale *= 10.0;
    }
    value = exponent < 0 ? value / scale : value * scale;
    return static_cast<float>(value);
}

} // namespace

void filltables(Tables &tables)
{
    // E24 mantissas are value x 10, so entry k is e24[j] x 10^(decade - 1).
    for (int k = 1; k <= std5Last; ++k) {
        tables.std5[k] = entry(e24[(k - 1) % 24], (k - 1) / 24 - 1);
    }
    // E96 mantissas are value x 100 and the table starts at 10 ohm.
    for (int k = 1; k <= std1Last; ++k) {
        tables.std1[k] = entry(e96[(k - 1) % 96], (k - 1) / 96 - 1);
    }
}

} // namespace tarnwell
