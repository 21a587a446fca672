// The standard parts of each calculator: candidates, best pairs, worst cases.
#include "tarnwell/parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "tarnwell/calculators.h"
#include "tarnwell/convert.h"
#include "tarnwell/core.h"
#include "tarnwell/sections.h"

namespace tarnwell {
namespace {

// The best pairs are sought with each resistor within this factor of its
// computed value.
constexpr double pairWindow = 1.25;

constexpr double infinity = std::numeric_limits<double>::infinity();

inline constexpr std::array<Column, 6> parallelColumns = {{
    {"R", "r", Unit::Ohm, 0, false},
    {"Gives", "value", Unit::Ohm, 4, false},
    {"Error", "error", Unit::Ohm, 3, true},
    {"Error %", "error_percent", Unit::Percent, 3, true},
    {"Min", "min", Unit::Ohm, 4, false},
    {"Max", "max", Unit::Ohm, 4, false},
}};

inline constexpr std::array<Column, 6> seriesParallelColumns = {{
    {"Wanted", "wanted", Unit::Ohm, 4, false},
    {"Part", "part", Unit::Ohm, 0, false},
    {"Error", "error", Unit::Ohm, 3, true},
    {"Error %", "error_percent", Unit::Percent, 3, true},
    {"Min", "min", Unit::Ohm, 4, false},
    {"Max", "max", Unit::Ohm, 4, false},
}};

constexpr Roles dividerRoles = {2, 3, 9, 10};
constexpr Roles valueRoles = {1, 2, 4, 5};

constexpr bool holds(std::span<const Column> columns, Roles r, std::string_view gives,
                     std::string_view low)
{
    return columns[r.gives].key == gives && columns[r.error].key == "error" &&
           columns[r.low].key == low && columns[r.high].unit == columns[r.low].unit;
}
static_assert(holds(dividerColumns, dividerRoles, "vout", "vout_min"));
static_assert(holds(parallelColumns, valueRoles, "value", "min"));
static_assert(holds(seriesParallelColumns, valueRoles, "part", "min"));
static_assert(parallelColumns.size() <= maxColumns && seriesParallelColumns.size() <= maxColumns);

// Why a run that stopped has no parts, indexed by Stop up to the range
// stops, which stopReason words from their field.
constexpr std::array<std::string_view, static_cast<std::size_t>(Stop::Text1Range)> stopReasons = {
    "",
    "the desired load is zero",
    "Vin is zero",
    "Vout is zero",
    "the first value is zero",
    "the second value is zero",
    "Vin / desired load has no finite value",
    "R1 has no finite value",
    "R2 has no finite value",
};

std::string stopReason(Stop stop)
{
    const auto k = static_cast<std::size_t>(stop);
    if (k < stopReasons.size()) {
        return std::string(stopReasons[k]);
    }
    return "Text" + std::to_string(k - stopReasons.size() + 1) + " holds a number out of range";
}

bool positive(double value)
{
    return std::isfinite(value) && value > 0;
}

double percent(double error, double wanted)
{
    return 100.0 * error / wanted;
}

// The nearest values of a series on each side of n, over its whole range;
// a value equal to n is on both sides.
struct Neighbours {
    std::optional<double> below, above;
};

Neighbours neighbours(double n, std::span<const double> values)
{
    Neighbours out;
    const auto above = std::lower_bound(values.begin(), values.end(), n);
    if (above != values.end()) {
        out.above = *above;
    }
    // The values ascend strictly, so the last one not above n is n itself
    // or the one before the first above it.
    if (out.above == n) {
        out.below = out.above;
    } else if (above != values.begin()) {
        out.below = *(above - 1);
    }
    return out;
}

// The tolerance window of the sheet's section for this series, if it has one.
std::optional<double> sheetFactor(Eseries id)
{
    for (const Section &s : sections) {
        if ((s.series == Series::E24 && id == Eseries::E24) ||
            (s.series == Series::E96 && id == Eseries::E96)) {
            return s.factor;
        }
    }
    return std::nullopt;
}

// What the sheet shows beside n: its neighbours, within the sheet's window
// where the sheet shows this series.
Neighbours sheetNeighbours(double n, const StandardSeries &s)
{
    Neighbours out = neighbours(n, s.values);
    if (const auto factor = sheetFactor(s.id)) {
        const double t = *factor * n;
        if (out.below && *out.below < n - t) {
            out.below.reset();
        }
        if (out.above && *out.above > n + t) {
            out.above.reset();
        }
    }
    return out;
}

// A pair and what ranks it: the Vout error, then the distance of its sum.
struct Ranked {
    double error;
    double off;
    Pair pair;
};

// Error, then sum, then the values: written out, as std::tie compares
// doubles through a partial ordering that here cost a call per comparison.
bool better(const Ranked &l, const Ranked &r)
{
    if (l.error != r.error) {
        return l.error < r.error;
    }
    if (l.off != r.off) {
        return l.off < r.off;
    }
    return l.pair.r1 != r.pair.r1 ? l.pair.r1 < r.pair.r1 : l.pair.r2 < r.pair.r2;
}

// Keeps the `count` best offered, best first. Few are kept, so each offer
// is one step of an insertion sort.
class Podium {
  public:
    explicit Podium(std::size_t count) : count_(count) { kept_.reserve(count); }
    void offer(const Ranked &r)
    {
        if (kept_.size() < count_) {
            kept_.push_back(r);
        } else if (!better(r, kept_.back())) {
            return;
        }
        // Each one it beats moves down a place; when full, the last drops off.
        std::size_t k = kept_.size() - 1;
        for (; k > 0 && better(r, kept_[k - 1]); --k) {
            kept_[k] = kept_[k - 1];
        }
        kept_[k] = r;
    }
    // Whether a pair with this error could still be kept (on a tie its sum
    // decides).
    [[nodiscard]] bool admits(double error) const
    {
        return kept_.size() < count_ || error <= kept_.back().error;
    }
    [[nodiscard]] std::vector<Ranked> take() { return std::move(kept_); }

  private:
    std::size_t count_;
    std::vector<Ranked> kept_;
};

// The values of the series within a factor of n, as a sub-range.
std::span<const double> within(std::span<const double> values, double n, double factor)
{
    const double low = n / factor;
    const double high = n * factor;
    const auto first = std::lower_bound(values.begin(), values.end(), low);
    const auto last = std::upper_bound(first, values.end(), high);
    return {first, last};
}

// The pairs of one series within the windows of R1 and R2, walked R1 by R1.
// For one R1 Vout moves one way as R2 grows (it falls where vin + io r1 has
// the sign of r1, else rises), so the R2s split where Vout passes the
// desired one and the error grows away from the split on each side.
class PairSearch {
  public:
    PairSearch(const Divider &d, std::span<const double> twos, std::size_t count)
        : d_(d), twos_(twos), sum_(d.r1 + d.r2), podium_(count)
    {
    }

    // Offers the pairs of this R1 that can still rank.
    void offer(double r1)
    {
        r1_ = r1;
        falls_ = r1 * (d_.vin + d_.io * r1) > 0;
        // Start from the split of the previous R1, which moves little from
        // one R1 to the next; `below` and `above` are the R2s either side.
        std::size_t k = split_;
        Front below = k > 0 ? front(k - 1) : Front{};
        Front above = k < twos_.size() ? front(k) : Front{};
        while (k > 0 && !beforeSplit(below.vout)) {
            above = below;
            if (--k > 0) {
                below = front(k - 1);
            }
        }
        while (k < twos_.size() && beforeSplit(above.vout)) {
            below = above;
            if (++k < twos_.size()) {
                above = front(k);
            }
        }
        split_ = k;
        walk(below, above);
    }

    [[nodiscard]] std::vector<Ranked> take() { return podium_.take(); }

  private:
    // What R2 number k gives with the current R1.
    struct Front {
        double vout = 0;
        double error = 0;
    };

    [[nodiscard]] Front front(std::size_t k) const
    {
        const double vout = dividerVout(d_.vin, d_.io, r1_, twos_[k]);
        const double off = std::fabs(vout - d_.vout);
        return {vout, std::isnan(off) ? infinity : off};
    }

    // Whether an R2 giving this Vout lies before the split.
    [[nodiscard]] bool beforeSplit(double v) const { return falls_ ? v > d_.vout : v < d_.vout; }

    // Takes the R2s outward from the split, both sides merged in order of
    // error, until the podium admits none: the rest of each side is worse.
    void walk(Front below, Front above)
    {
        std::size_t down = split_; // the next below is down - 1
        std::size_t up = split_;   // the next above is up
        while (down > 0 || up < twos_.size()) {
            const double belowError = down > 0 ? below.error : infinity;
            const double aboveError = up < twos_.size() ? above.error : infinity;
            // Mostly this R1 has nothing better than what is kept.
            if (!podium_.admits(std::min(belowError, aboveError))) {
                return;
            }
            const bool takeUp = down == 0 || aboveError < belowError;
            const Front f = takeUp ? above : below;
            const double r2 = twos_[takeUp ? up : down - 1];
            podium_.offer({f.error, std::fabs((r1_ + r2) - sum_), Pair{r1_, r2, f.vout}});
            if (takeUp) {
                if (++up < twos_.size()) {
                    above = front(up);
                }
            } else if (--down > 0) {
                below = front(down - 1);
            }
        }
    }

    const Divider &d_;
    std::span<const double> twos_;
    double sum_;
    Podium podium_;
    double r1_ = 0;
    bool falls_ = false;
    std::size_t split_ = 0;
};

std::vector<Ranked> rankedPairs(const Divider &d, std::span<const double> values, std::size_t count)
{
    if (count == 0) {
        return {};
    }
    PairSearch search(d, within(values, d.r2, pairWindow), count);
    for (const double one : within(values, d.r1, pairWindow)) {
        search.offer(one);
    }
    return search.take();
}

PartRow dividerRow(std::string_view pick, const Divider &d, double r1, double r2, double tolerance)
{
    const double vout = dividerVout(d.vin, d.io, r1, r2);
    const double error = vout - d.vout;
    const double drop = d.vin - vout;
    const Band band = dividerBand(d, r1, r2, tolerance);
    return {std::string(pick),
            {r1, r2, vout, error, percent(error, d.vout), r1 + r2, drop / r2, vout * vout / r1,
             drop * drop / r2, band.low, band.high}};
}

} // namespace

std::string ordinal(std::size_t rank)
{
    if (rank == 1) {
        return "best";
    }
    const std::size_t tens = rank % 100;
    const std::size_t ones = rank % 10;
    const char *suffix = (tens >= 11 && tens <= 13) ? "th"
                         : ones == 1                ? "st"
                         : ones == 2                ? "nd"
                         : ones == 3                ? "rd"
                                                    : "th";
    return std::to_string(rank) + suffix;
}

namespace {

// Each side of n the sheet shows, below first; a value equal to n is both
// below and above, and its pairs are listed once.
std::array<std::optional<double>, 2> sides(double n, const StandardSeries &s)
{
    const Neighbours next = sheetNeighbours(n, s);
    if (next.above == next.below) {
        return {next.below, std::nullopt};
    }
    return {next.below, next.above};
}

// The sheet's own neighbours as pairs: R1 below or above, each with R2
// below or above.
void addCandidates(SeriesParts &table, const Divider &d)
{
    constexpr std::array<std::array<std::string_view, 2>, 2> picks = {{
        {"below/below", "below/above"},
        {"above/below", "above/above"},
    }};
    const StandardSeries &s = *table.series;
    const auto ones = sides(d.r1, s);
    const auto twos = sides(d.r2, s);
    for (std::size_t one = 0; one < 2; ++one) {
        for (std::size_t two = 0; two < 2; ++two) {
            if (ones[one] && twos[two]) {
                table.rows.push_back(
                    dividerRow(picks[one][two], d, *ones[one], *twos[two], s.tolerance));
            }
        }
    }
}

// Why a Dividers result has no standard parts, or nothing.
std::string dividerNone(const Divider &d)
{
    if (!positive(d.r1)) {
        return "R1 is not positive: Vout must have the sign of Vin and the desired load must be "
               "positive";
    }
    if (!positive(d.r2)) {
        return std::fabs(d.vout) >= std::fabs(d.vin)
                   ? "R2 is not positive: Vout must be smaller than Vin"
                   : "R2 is not positive: the load feeds in more current than the divider draws";
    }
    return {};
}

} // namespace

std::vector<Pair> bestPairs(const Divider &d, std::span<const double> values, std::size_t count)
{
    std::vector<Pair> out;
    for (const Ranked &r : rankedPairs(d, values, count)) {
        out.push_back(r.pair);
    }
    return out;
}

Band dividerBand(const Divider &d, double r1, double r2, double tolerance)
{
    // Vout rises or falls with each resistor while the other stays, so its
    // extremes over the box lie at the corners.
    Band band{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const double one : {r1 * (1 - tolerance), r1 * (1 + tolerance)}) {
        for (const double two : {r2 * (1 - tolerance), r2 * (1 + tolerance)}) {
            const double v = dividerVout(d.vin, d.io, one, two);
            band.low = std::min(band.low, v);
            band.high = std::max(band.high, v);
        }
    }
    return band;
}

double parallelOf(double known, double r)
{
    return known * r / (known + r);
}

Parts dividerParts(const Divider &d, std::span<const Eseries> series, std::size_t best)
{
    Parts parts{dividerColumns, dividerRoles, {}, dividerNone(d)};
    if (!parts.none.empty()) {
        return parts;
    }
    parts.tables.reserve(series.size());
    for (const Eseries id : series) {
        const StandardSeries &s = standard(id);
        SeriesParts table{&s, {}};
        table.rows.reserve(4 + best);
        addCandidates(table, d);
        const std::vector<Ranked> pairs = rankedPairs(d, s.values, best);
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            const Pair &p = pairs[k].pair;
            table.rows.push_back(dividerRow(ordinal(k + 1), d, p.r1, p.r2, s.tolerance));
        }
        parts.tables.push_back(std::move(table));
    }
    return parts;
}

Parts parallelParts(double desired, double known, double r1, std::span<const Eseries> series,
                    double knownTolerance)
{
    Parts parts{parallelColumns, valueRoles, {}, {}};
    // A known value that is not positive, or not above the desired one, has
    // no part in parallel with it that gives the desired value, whatever r1
    // the sheet's formula makes of it.
    if (!positive(desired) || !positive(known)) {
        parts.none = "the desired and known values must be positive";
        return parts;
    }
    if (!(known > desired) || !positive(r1)) {
        parts.none = "the known value must be larger than the desired value";
        return parts;
    }
    for (const Eseries id : series) {
        const StandardSeries &s = standard(id);
        SeriesParts table{&s, {}};
        const auto row = [&](std::string pick, double r) {
            const double gives = parallelOf(known, r);
            const double low = parallelOf(known * (1 - knownTolerance), r * (1 - s.tolerance));
            const double high = parallelOf(known * (1 + knownTolerance), r * (1 + s.tolerance));
            return PartRow{std::move(pick),
                           {r, gives, gives - desired, percent(gives - desired, desired),
                            std::min(low, high), std::max(low, high)}};
        };
        const Neighbours next = neighbours(r1, s.values);
        std::optional<PartRow> best;
        for (const auto &[pick, r] :
             {std::pair{"below", next.below}, std::pair{"above", next.above}}) {
            if (!r || (pick == std::string_view("above") && next.below == r)) {
                continue;
            }
            PartRow candidate = row(pick, *r);
            // The closer of the two; on a tie the one below.
            if (!best || std::fabs(candidate.figures[2]) < std::fabs(best->figures[2])) {
                best = candidate;
            }
            table.rows.push_back(std::move(candidate));
        }
        if (best) {
            best->pick = "best";
            table.rows.push_back(std::move(*best));
        }
        parts.tables.push_back(std::move(table));
    }
    return parts;
}

Parts seriesParallelParts(double series, double parallel, std::span<const Eseries> which)
{
    Parts parts{seriesParallelColumns, valueRoles, {}, {}};
    if (!positive(series) && !positive(parallel)) {
        parts.none = "neither the series nor the parallel value is positive";
        return parts;
    }
    for (const Eseries id : which) {
        const StandardSeries &s = standard(id);
        SeriesParts table{&s, {}};
        for (const auto &[pick, wanted] :
             {std::pair{"series", series}, std::pair{"parallel", parallel}}) {
            if (!positive(wanted)) {
                continue;
            }
            const Neighbours next = neighbours(wanted, s.values);
            // The nearer neighbour; on a tie the one below.
            const double part = !next.above ? *next.below
                                : !next.below || *next.above - wanted < wanted - *next.below
                                    ? *next.above
                                    : *next.below;
            table.rows.push_back({pick,
                                  {wanted, part, part - wanted, percent(part - wanted, wanted),
                                   part * (1 - s.tolerance), part * (1 + s.tolerance)}});
        }
        parts.tables.push_back(std::move(table));
    }
    return parts;
}

Parts partsOf(const Core &core, const WindowOps &window, std::int16_t calculator,
              std::span<const Eseries> series, std::size_t best)
{
    // Each calculator's parts are its own; they are told apart by procedure.
    const bool onTable =
        calculator >= 0 && static_cast<std::size_t>(calculator) < calculators.size();
    const Procedure run = onTable ? calculators[static_cast<std::size_t>(calculator)].run : nullptr;
    if (const Stop stop = core.stopped(); stop != Stop::None) {
        // Each calculator's own reading of the shared zero tests.
        const bool parallel = run == procedures::parallel;
        std::string reason = stopReason(stop);
        if (stop == Stop::FvZero && parallel) {
            reason = "the desired value is zero";
        } else if (stop == Stop::SvZero && parallel) {
            reason = "the known value is zero";
        }
        return {{}, {}, {}, reason};
    }
    const Variables &v = core.variables();
    if (run == procedures::dividers) {
        // The calculator keeps Vout only while it runs; its text is still there.
        const double vout = val(window.fieldText(Field::Text3)).value_or(0);
        return dividerParts({v.tvi, vout, v.io, v.r1, v.r2}, series, best);
    }
    if (run == procedures::seriesparallel) {
        return seriesParallelParts(v.r1, v.r2, series);
    }
    if (run == procedures::parallel) {
        return parallelParts(v.fv, static_cast<double>(v.sv), v.r1, series);
    }
    return {{}, {}, {}, "no calculator on this tab"};
}

} // namespace tarnwell
