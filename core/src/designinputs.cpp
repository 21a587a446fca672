// The designer's inputs, read as the command line and the window read them.
#include "tarnwell/designinputs.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "tarnwell/calculators.h"
#include "tarnwell/convert.h"
#include "tarnwell/core.h"
#include "tarnwell/howread.h"
#include "tarnwell/stock.h"
#include "tarnwell/window.h"

namespace tarnwell {
namespace {

// The Dividers calculator's field of the desired Vout.
Field voutField()
{
    // Looked up by procedure rather than by position, so the order of the calculator table does
    // not matter; Text3 serves only if no row matches.
    for (const Calculator &c : calculators) {
        if (c.run == procedures::dividers) {
            return c.field(2);
        }
    }
    return Field::Text3;
}

} // namespace

// The whole text must be one finite number. std::from_chars skips no blanks and takes no leading
// "+", so " 5", "+5" and "5 W" give nothing; it does parse "inf" and "nan", which the finite test
// turns away.
std::optional<double> plainNumber(std::string_view text)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> wattsOf(std::string_view text)
{
    // Splits at the first slash: "1/4" gives 0.25, while "1/2/4" leaves "2/4" as the bottom, which
    // plainNumber refuses. The sign is not checked here, so "-1/4" gives -0.25.
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return plainNumber(text);
    }
    const auto top = plainNumber(text.substr(0, slash));
    const auto bottom = plainNumber(text.substr(slash + 1));
    if (!top || !bottom || *bottom == 0) {
        return std::nullopt;
    }
    return *top / *bottom;
}

std::optional<Interval> rangeOf(std::string_view low, std::string_view high)
{
    const PartValue from = partValue(low);
    const PartValue to = partValue(high);
    // Equal ends pass, giving a range of one value; reversed ends are refused, not swapped.
    if (!from.value || !to.value || *from.value > *to.value) {
        return std::nullopt;
    }
    return Interval{*from.value, *to.value};
}

std::optional<Interval> rangeOf(std::string_view text)
{
    const std::size_t colon = text.find(':');
    // A single value without a colon is not taken as a range.
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    return rangeOf(text.substr(0, colon), text.substr(colon + 1));
}

std::string passedByNote(const Stock &stock, std::span<const Eseries> series,
                         std::string_view source)
{
    const std::vector<double> passed = inNoSeries(stock, series);
    // An empty note means that no stock value was passed over.
    if (passed.empty()) {
        return {};
    }
    std::string note = "stock file " + std::string(source) + ": " + std::to_string(passed.size()) +
                       (passed.size() == 1 ? " value is" : " values are") +
                       " in none of the series searched, so not tried:";
    for (const double value : passed) {
        note += ' ' + shortest(value);
    }
    return note;
}

RangeDivider rangeDividerOf(const Core &core, const WindowOps &window, Interval total,
                            double vinTolerance)
{
    // Call this after a Dividers run: Vin, the load current and both resistors come from the
    // variables it left, while Vout is read again from its field.
    const Variables &v = core.variables();
    RangeDivider r;
    r.vin = v.tvi;
    r.vout = val(window.fieldText(voutField())).value_or(0);
    r.io = v.io;
    r.total = total;
    r.wanted = v.r1 + v.r2;
    r.vinTolerance = vinTolerance;
    return r;
}

} // namespace tarnwell
