#include "tarnwell/core.h"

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

// The stop of a field whose number does not fit.
Stop rangeStop(Field field)
{
    return static_cast<Stop>(static_cast<int>(Stop::Text1Range) + static_cast<int>(field) -
                             static_cast<int>(Field::Text1));
}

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

    if (tab >= 0 && tab < static_cast<std::int16_t>(titles.size())) {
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

    const bool second = showsSecond(tab);
    for (const Section &s : sections) {
        if (s.value == Value::R2 && !second) {
            continue;
        }
        set(s.header, s.text);
        search(s.value == Value::R1 ? n1 : n2, s);
    }
}

void Core::search(double n, const Section &s)
{
    const Nearest found = nearest(n, s, tables_);
    v_.ld = found.low;
    v_.ud = found.high;
    if (found.below) {
        entry(s.below, *found.below, " Ohms amount smaller ");
    }
    if (found.above) {
        entry(s.above, *found.above, " Ohms amount larger  ");
    }
    v_.x = static_cast<std::int16_t>(entries(tables_, s.series).size() + 1);
}

void Core::entry(int row, const Entry &e, std::string_view middle)
{
    row_.clear();
    appendValue(row_, e.value);
    row_ += middle;
    appendDistance(row_, e.distance);
    row_ += " Ohms";
    set(row, row_);
}

void Core::dividers()
{
    stop_ = runDividers();
}

void Core::seriesparallel()
{
    stop_ = runSeriesparallel();
}

void Core::parallel()
{
    stop_ = runParallel();
}

Stop Core::runDividers()
{
    // Each conversion is stored before the next field is read; a number
    // beyond the double range stops the run there, as a zero would.
    const auto tri = val(window_.fieldText(Field::Text1));
    if (!tri) {
        return Stop::Text1Range;
    }
    v_.tri = *tri;
    const auto tvi = val(window_.fieldText(Field::Text2));
    if (!tvi) {
        return Stop::Text2Range;
    }
    v_.tvi = *tvi;
    const auto vout = val(window_.fieldText(Field::Text3));
    if (!vout) {
        return Stop::Text3Range;
    }
    const auto io = val(window_.fieldText(Field::Text4));
    if (!io) {
        return Stop::Text4Range;
    }
    v_.io = *io;

    if (v_.tri == 0) {
        return Stop::TriZero;
    }
    if (v_.tvi == 0) {
        return Stop::TviZero;
    }
    if (*vout == 0) {
        return Stop::VoutZero;
    }
    // At every limit below (overflow, a current that underflows to 0, a load
    // current of exactly -i) the run stops with the sheet untouched.
    const auto i = divide(v_.tvi, v_.tri);
    if (!i) {
        return Stop::I;
    }
    v_.i = *i;
    const auto r1 = divide(*vout, v_.i);
    if (!r1) {
        return Stop::R1;
    }
    v_.r1 = *r1;
    const auto drop = finite(v_.tvi - *vout);
    const auto current = finite(v_.i + v_.io);
    const auto r2 = drop && current ? divide(*drop, *current) : std::nullopt;
    if (!r2) {
        return Stop::R2;
    }
    v_.r2 = *r2;
    clearlist();
    results(v_.r1, v_.r2);
    return Stop::None;
}

Stop Core::readpair(Field first, Field second)
{
    clearlist();
    const auto fv = val(window_.fieldText(first));
    if (!fv) {
        return rangeStop(first);
    }
    v_.fv = *fv;
    const auto number = val(window_.fieldText(second));
    const auto sv = number ? single(*number) : std::nullopt;
    if (!sv) {
        return rangeStop(second);
    }
    v_.sv = *sv;
    if (v_.fv == 0) {
        return Stop::FvZero;
    }
    return v_.sv == 0.0F ? Stop::SvZero : Stop::None;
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
Stop Core::runSeriesparallel()
{
    if (const Stop stop = readpair(Field::Text5, Field::Text6); stop != Stop::None) {
        return stop;
    }
    const auto r1 = finite(v_.fv + static_cast<double>(v_.sv));
    if (!r1) {
        return Stop::R1;
    }
    v_.r1 = *r1;
    const auto rec = reciprocals();
    const auto r2 = rec ? divide(1.0, rec->first + rec->second) : std::nullopt;
    if (!r2) {
        return Stop::R2;
    }
    v_.r2 = *r2;
    results(v_.r1, v_.r2);
    return Stop::None;
}

// The same limits; equal reciprocals (1024 and 1024) leave a zero divisor.
Stop Core::runParallel()
{
    if (const Stop stop = readpair(Field::Text7, Field::Text8); stop != Stop::None) {
        return stop;
    }
    const auto rec = reciprocals();
    const auto r1 = rec ? divide(1.0, rec->first - rec->second) : std::nullopt;
    if (!r1) {
        return Stop::R1;
    }
    v_.r1 = *r1;
    v_.r2 = v_.fv;
    results(v_.r1, v_.r2);
    return Stop::None;
}

} // namespace tarnwell
