// The procedures of the calculators: what each one's calculate button runs.
#include "tarnwell/calculators.h"

#include <cfloat>
#include <cmath>
#include <optional>

#include "tarnwell/convert.h"

namespace tarnwell::procedures {
namespace {

// Where rounding to single precision starts to give infinity: FLT_MAX plus
// half a unit in its last place (about 3.4028235677973366e38).
constexpr double singleLimit = static_cast<double>(FLT_MAX) + 0x1p103;

// The number rounded to single precision, or nothing when it does not fit.
std::optional<float> single(double number)
{
    if (!(std::fabs(number) < singleLimit)) {
        return std::nullopt;
    }
    if (std::fabs(number) > static_cast<double>(FLT_MAX)) {
        return std::copysign(FLT_MAX, static_cast<float>(number > 0 ? 1 : -1));
    }
    return static_cast<float>(number);
}

// A quotient with a finite result, or nothing (zero divisor, overflow).
std::optional<double> divide(double dividend, double divisor)
{
    if (divisor == 0) {
        return std::nullopt;
    }
    const double quotient = dividend / divisor;
    if (!std::isfinite(quotient)) {
        return std::nullopt;
    }
    return quotient;
}

std::optional<double> finite(double number)
{
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

struct Reciprocals {
    double first;  // 1 / fv
    double second; // 1 / sv, rounded to single precision
};

// The calculators of a pair of values: blank the sheet, read fv and sv from
// the first two fields, and pass the two zero tests (None when they pass).
Stop readpair(Calculation &c)
{
    c.core.clearlist();
    const auto fv = val(c.window.fieldText(c.field(0)));
    if (!fv) {
        return rangeStop(c.field(0));
    }
    c.v.fv = *fv;
    const auto number = val(c.window.fieldText(c.field(1)));
    const auto sv = number ? single(*number) : std::nullopt;
    if (!sv) {
        return rangeStop(c.field(1));
    }
    c.v.sv = *sv;
    if (c.v.fv == 0) {
        return Stop::FvZero;
    }
    return c.v.sv == 0.0F ? Stop::SvZero : Stop::None;
}

std::optional<Reciprocals> reciprocals(const Variables &v)
{
    const auto known = single(1.0 / static_cast<double>(v.sv));
    const auto inverse = divide(1.0, v.fv);
    if (!known || !inverse) {
        return std::nullopt;
    }
    return Reciprocals{*inverse, static_cast<double>(*known)};
}

} // namespace

Stop dividers(Calculation &c)
{
    Variables &v = c.v;
    // Each conversion is stored before the next field is read; a number
    // beyond the double range stops the run there, as a zero would.
    const auto tri = val(c.window.fieldText(c.field(0)));
    if (!tri) {
        return rangeStop(c.field(0));
    }
    v.tri = *tri;
    const auto tvi = val(c.window.fieldText(c.field(1)));
    if (!tvi) {
        return rangeStop(c.field(1));
    }
    v.tvi = *tvi;
    const auto vout = val(c.window.fieldText(c.field(2)));
    if (!vout) {
        return rangeStop(c.field(2));
    }
    const auto io = val(c.window.fieldText(c.field(3)));
    if (!io) {
        return rangeStop(c.field(3));
    }
    v.io = *io;

    if (v.tri == 0) {
        return Stop::TriZero;
    }
    if (v.tvi == 0) {
        return Stop::TviZero;
    }
    if (*vout == 0) {
        return Stop::VoutZero;
    }
    // At every limit below (overflow, a current that underflows to 0, a load
    // current of exactly -i) the run stops with the sheet untouched.
    const auto i = divide(v.tvi, v.tri);
    if (!i) {
        return Stop::I;
    }
    v.i = *i;
    const auto r1 = divide(*vout, v.i);
    if (!r1) {
        return Stop::R1;
    }
    v.r1 = *r1;
    const auto drop = finite(v.tvi - *vout);
    const auto current = finite(v.i + v.io);
    const auto r2 = drop && current ? divide(*drop, *current) : std::nullopt;
    if (!r2) {
        return Stop::R2;
    }
    v.r2 = *r2;
    c.core.clearlist();
    c.core.results(v.r1, v.r2);
    return Stop::None;
}

// Past each limit (no single-precision reciprocal, overflow, a zero sum) the
// run stops with rows 0..18 blank; r1 may already hold the series value.
Stop seriesparallel(Calculation &c)
{
    Variables &v = c.v;
    if (const Stop stop = readpair(c); stop != Stop::None) {
        return stop;
    }
    const auto r1 = finite(v.fv + static_cast<double>(v.sv));
    if (!r1) {
        return Stop::R1;
    }
    v.r1 = *r1;
    const auto rec = reciprocals(v);
    const auto r2 = rec ? divide(1.0, rec->first + rec->second) : std::nullopt;
    if (!r2) {
        return Stop::R2;
    }
    v.r2 = *r2;
    c.core.results(v.r1, v.r2);
    return Stop::None;
}

// The same limits; equal reciprocals (1024 and 1024) leave a zero divisor.
Stop parallel(Calculation &c)
{
    Variables &v = c.v;
    if (const Stop stop = readpair(c); stop != Stop::None) {
        return stop;
    }
    const auto rec = reciprocals(v);
    const auto r1 = rec ? divide(1.0, rec->first - rec->second) : std::nullopt;
    if (!r1) {
        return Stop::R1;
    }
    v.r1 = *r1;
    v.r2 = v.fv;
    c.core.results(v.r1, v.r2);
    return Stop::None;
}

} // namespace tarnwell::procedures
