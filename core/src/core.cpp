#include "tarnwell/core.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "tarnwell/convert.h"
#include "tarnwell/pattern.h"

namespace tarnwell {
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

constexpr std::string_view header5r1 = "The closest 5% values for R1 are:";
constexpr std::string_view header5r2 = "The closest 5% values for R2 are:";
constexpr std::string_view header1r1 = "The closest 1% values for R1 are:";
constexpr std::string_view header1r2 = "The closest 1% values for R2 are:";

struct Titles {
    std::string_view first;
    std::string_view second; // empty: row 1 is not written
};

constexpr std::array<Titles, 3> titles = {{
    {"R1 calulated value= ", "R2 calulated value= "},
    {"R1 calculated series value= ", "R2 calculated parallel value= "},
    {"R1 calculated value= ", {}},
}};

} // namespace

void Core::load()
{
    filltables(tables_);
    clearlist(); // on a fresh list this adds rows 0..18
    set(19, note5);
    set(20, note1);
}

void Core::clearlist()
{
    for (int row = 0; row <= 18; ++row) {
        set(row, {});
    }
}

void Core::results(double n1, double n2)
{
    const std::int16_t tab = window_.selectedTab();
    const bool both = tab == 0 || tab == 1;

    if (tab >= 0 && tab <= 2) {
        const Titles &t = titles[static_cast<std::size_t>(tab)];
        row_.assign(t.first);
        appendValue(row_, n1);
        set(0, row_);
        if (!t.second.empty()) {
            row_.assign(t.second);
            appendValue(row_, n2);
            set(1, row_);
        }
    }

    const Search std5{tables_.std5.data(), std5Last, 0.06, 4, 5};
    const Search std1{tables_.std1.data(), std1Last, 0.02, 12, 13};

    set(3, header5r1);
    search(n1, std5);
    if (both) {
        set(7, header5r2);
        search(n2, {std5.table, std5.last, std5.factor, 8, 9});
    }
    set(11, header1r1);
    search(n1, std1);
    if (both) {
        set(15, header1r2);
        search(n2, {std1.table, std1.last, std1.factor, 16, 17});
    }
}

// The nearest entry on each side of n inside [n - f n, n + f n], bounds
// included. Entries widen to double for every comparison and distance, so a
// distance is never negative. The tables rise strictly, so the largest entry
// <= n and the smallest >= n are found by bisection; that gives the rows a
// full scan would (the tests compare the two).
void Core::search(double n, const Search &s)
{
    const double t = s.factor * n;
    v_.ld = n - t;
    v_.ud = n + t;
    const float *first = s.table + 1;
    const float *last = s.table + s.last + 1;

    const float *above = std::lower_bound(
        first, last, n, [](float e, double value) { return static_cast<double>(e) < value; });
    // Below: the last entry <= n; an entry equal to n is both.
    const float *below = std::upper_bound(
        first, last, n, [](double value, float e) { return value < static_cast<double>(e); });
    if (below != first) {
        const double e = *(below - 1);
        if (e >= v_.ld) {
            entry(s.below, e, " Ohms amount smaller ", n - e);
        }
    }
    if (above != last) {
        const double e = *above;
        if (e <= v_.ud) {
            entry(s.above, e, " Ohms amount larger  ", e - n);
        }
    }
    v_.x = static_cast<std::int16_t>(s.last + 1);
}

void Core::entry(int row, double e, std::string_view middle, double distance)
{
    row_.clear();
    appendValue(row_, e);
    row_ += middle;
    appendDistance(row_, distance);
    row_ += " Ohms";
    set(row, row_);
}

void Core::dividers()
{
    // Each conversion is stored before the next field is read; a number
    // beyond the double range stops the run there, as a zero would.
    const auto tri = val(window_.fieldText(Field::Text1));
    if (!tri) {
        return;
    }
    v_.tri = *tri;
    const auto tvi = val(window_.fieldText(Field::Text2));
    if (!tvi) {
        return;
    }
    v_.tvi = *tvi;
    const auto vout = val(window_.fieldText(Field::Text3));
    if (!vout) {
        return;
    }
    const auto io = val(window_.fieldText(Field::Text4));
    if (!io) {
        return;
    }
    v_.io = *io;

    if (v_.tri == 0 || v_.tvi == 0 || *vout == 0) {
        return;
    }
    // At every limit below (overflow, a current that underflows to 0, a load
    // current of exactly -i) the run stops with the sheet untouched.
    const auto i = divide(v_.tvi, v_.tri);
    if (!i) {
        return;
    }
    v_.i = *i;
    const auto r1 = divide(*vout, v_.i);
    if (!r1) {
        return;
    }
    v_.r1 = *r1;
    const auto drop = finite(v_.tvi - *vout);
    const auto current = finite(v_.i + v_.io);
    const auto r2 = drop && current ? divide(*drop, *current) : std::nullopt;
    if (!r2) {
        return;
    }
    v_.r2 = *r2;
    clearlist();
    results(v_.r1, v_.r2);
}

bool Core::readpair(Field first, Field second)
{
    clearlist();
    const auto fv = val(window_.fieldText(first));
    if (!fv) {
        return false;
    }
    v_.fv = *fv;
    const auto number = val(window_.fieldText(second));
    const auto sv = number ? single(*number) : std::nullopt;
    if (!sv) {
        return false;
    }
    v_.sv = *sv;
    return v_.fv != 0 && v_.sv != 0.0F;
}

std::optional<Core::Reciprocals> Core::reciprocals() const
{
    const auto known = single(1.0 / static_cast<double>(v_.sv));
    const auto inverse = divide(1.0, v_.fv);
    if (!known || !inverse) {
        return std::nullopt;
    }
    return Reciprocals{*inverse, static_cast<double>(*known)};
}

// Past each limit (no single-precision reciprocal, overflow, a zero sum) the
// run stops with rows 0..18 blank; r1 may already hold the series value.
void Core::seriesparallel()
{
    if (!readpair(Field::Text5, Field::Text6)) {
        return;
    }
    const auto r1 = finite(v_.fv + static_cast<double>(v_.sv));
    if (!r1) {
        return;
    }
    v_.r1 = *r1;
    const auto rec = reciprocals();
    const auto r2 = rec ? divide(1.0, rec->first + rec->second) : std::nullopt;
    if (!r2) {
        return;
    }
    v_.r2 = *r2;
    results(v_.r1, v_.r2);
}

// The same limits; equal reciprocals (1024 and 1024) leave a zero divisor.
void Core::parallel()
{
    if (!readpair(Field::Text7, Field::Text8)) {
        return;
    }
    const auto rec = reciprocals();
    const auto r1 = rec ? divide(1.0, rec->first - rec->second) : std::nullopt;
    if (!r1) {
        return;
    }
    v_.r1 = *r1;
    v_.r2 = v_.fv;
    results(v_.r1, v_.r2);
}

} // namespace tarnwell
