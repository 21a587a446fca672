// tarnwell-cli's designer options, their checks and the modes they run.
#include "design.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "json.h"
#include "tarnwell/designinputs.h"
#include "tarnwell/howread.h"
#include "tarnwell/partstext.h"
#include "tarnwell/written.h"

namespace tarnwell::cli {
namespace {

using Json = nlohmann::ordered_json;

// The totals --feedback searches unless given.
constexpr Interval defaultFeedbackTotal = {1e3, 1e5};

// What an option with one value does with it: the message when it does
// not read, and where it goes.
struct Valued {
    std::string_view name;
    std::string_view needs; // the message when the value is missing or bad
    enum class Kind { Number, Percent, Watts, Range, Resistor } kind;
};

// Reads one value by its option's kind; an empty result covers both unreadable and out of range,
// so store() has one message for either. Range reads as nothing here, because --total and --bottom
// go through rangeOf instead.
std::optional<double> number(const Valued &v, std::string_view text)
{
    switch (v.kind) {
    case Valued::Kind::Number:
        return plainNumber(text);
    case Valued::Kind::Percent: {
        // Percentages are kept as fractions: 5 becomes 0.05. Zero is allowed, a negative one is
        // not.
        const auto p = plainNumber(text);
        return p && *p >= 0 ? std::optional(*p / 100) : std::nullopt;
    }
    case Valued::Kind::Watts: {
        const auto w = wattsOf(text);
        // Zero watts is refused, which leaves 0 free to stand for no rating in limitsOf and
        // designPartsOf.
        return w && *w > 0 ? w : std::nullopt;
    }
    case Valued::Kind::Resistor:
        return partValue(text).value;
    default:
        return std::nullopt;
    }
}

DesignOption bad(std::string message)
{
    return {0, std::move(message), true};
}

// Stores `value` in `slot`, over one given before: the last one wins.
template <class T>
DesignOption store(std::optional<T> &slot, std::optional<T> value, const Valued &v,
                   std::size_t used)
{
    // A bad value leaves the slot as it was.
    if (!value) {
        return bad(std::string(v.name) + " needs " + std::string(v.needs));
    }
    slot = value;
    return {used, {}, true};
}

// Writes a JSON number as the sheet's document does.
Json jsonOf(double value)
{
    return jsonNumber(value);
}

DesignLimits limitsOf(const DesignOptions &design, std::span<const Eseries> series)
{
    // The stock is passed by address, so design must outlive the limits and keep its stock
    // unchanged meanwhile.
    return {series, design.stock ? &*design.stock : nullptr, design.rating.value_or(0),
            design.withinRating};
}

} // namespace

bool DesignOptions::any() const
{
    // stockName is not looked at: --stock alone counts only once readStock has filled stock. vout
    // needs no test, as it is set together with vref.
    return total || bottom || vref || combine || iadj || rating || vinTolerance || vrefTolerance ||
           knownTolerance || withinRating || stock;
}

// Tries the option at the front of args, which must not be empty. The result carries the number of
// words used, or a message with 0 used, or neither when the option is not one of these.
DesignOption readDesignOption(std::span<char *const> args, DesignOptions &design)
{
    using K = Valued::Kind;
    const std::string_view option(args[0]);
    const auto value = [&]() -> std::optional<std::string_view> {
        return args.size() >= 2 ? std::optional<std::string_view>(args[1]) : std::nullopt;
    };
    if (option == "--within-rating") {
        design.withinRating = true;
        return {1, {}, true};
    }
    if (option == "--feedback") {
        // With either word missing both come out empty, so one test covers missing and unreadable
        // values, and nothing is stored unless both read. --feedback 1.25 5 sets vref 1.25 and
        // vout 5 and uses 3 words.
        const auto vref = args.size() >= 3 ? plainNumber(args[1]) : std::nullopt;
        const auto vout = args.size() >= 3 ? plainNumber(args[2]) : std::nullopt;
        if (!vref || !vout) {
            return bad("--feedback needs VREF and VOUT in volts (--feedback 1.25 5)");
        }
        design.vref = vref;
        design.vout = vout;
        design.texts = {args[1], args[2]};
        return {3, {}, true};
    }
    if (option == "--stock") {
        if (args.size() < 2) {
            return bad("--stock needs a file of values, one a line");
        }
        // Only the name is kept; readStock opens the file later, so of several --stock options
        // only the last one's file is read.
        design.stockName = args[1];
        return {2, {}, true};
    }
    if (option == "--total" || option == "--bottom") {
        const Valued v{option, "a range MIN:MAX in ohms (1k:100k)", K::Range};
        const auto text = value();
        return store(option == "--total" ? design.total : design.bottom,
                     text ? rangeOf(*text) : std::nullopt, v, 2);
    }
    struct Slot {
        Valued v;
        std::optional<double> DesignOptions::*slot;
    };
    // Each row ties an option to the member it fills. A new row also needs its member in any(), or
    // the option would go unnoticed there.
    const Slot slots[] = {
        {{"--combine", "a value in ohms (4k7, 3300)", K::Resistor}, &DesignOptions::combine},
        {{"--iadj", "the adjust-pin current in amperes (50e-6)", K::Number}, &DesignOptions::iadj},
        {{"--rating", "a power in watts (0.25 or 1/4)", K::Watts}, &DesignOptions::rating},
        {{"--vin-tolerance", "a percentage (5)", K::Percent}, &DesignOptions::vinTolerance},
        {{"--vref-tolerance", "a percentage (1)", K::Percent}, &DesignOptions::vrefTolerance},
        {{"--known-tolerance", "a percentage (1)", K::Percent}, &DesignOptions::knownTolerance},
    };
    for (const Slot &s : slots) {
        if (option == s.v.name) {
            const auto text = value();
            DesignOption read =
                store(design.*s.slot, text ? number(s.v, *text) : std::nullopt, s.v, 2);
            // texts is replaced only after a good read, since runDesign reads it again and
            // dereferences the result. --feedback fills the same member, but designMismatch
            // refuses the two together.
            if (read.used > 0 && s.slot == &DesignOptions::combine) {
                design.texts = {args[1]};
            }
            return read;
        }
    }
    return {};
}

// Has to run before any() and designMismatch for --stock to count there, as both test stock and
// not stockName. A file that cannot be read gives a message and leaves stock alone.
DesignOption readStock(DesignOptions &design)
{
    if (design.stockName.empty()) {
        return {};
    }
    StockRead read = readStockFile(std::string(design.stockName));
    if (!read.stock) {
        return {0, "stock file " + read.message(design.stockName), false};
    }
    design.stock = std::move(read.stock);
    return {};
}

// Checks the options against each other, whatever the calculator; the first broken rule is the one
// reported, and an empty view means none is broken.
std::string_view designMismatch(const DesignOptions &d, const PartsOptions &parts)
{
    const bool feedback = d.vref.has_value();
    const bool combine = d.combine.has_value();
    if (feedback && combine) {
        return "--feedback and --combine do not go together";
    }
    if ((d.iadj || d.vrefTolerance || d.bottom) && !feedback) {
        return "--iadj, --vref-tolerance and --bottom need --feedback";
    }
    if (d.total && !feedback && !parts.on) {
        return "--total needs --parts (with dividers) or --feedback";
    }
    if (d.vinTolerance && !(parts.on && d.total && !d.standalone())) {
        return "--vin-tolerance needs --parts --total (with dividers)";
    }
    if (d.knownTolerance && (!parts.on || d.standalone())) {
        return "--known-tolerance needs --parts (with parallel)";
    }
    if (d.rating && combine) {
        return "--rating needs a voltage: not with --combine";
    }
    if (d.rating && !feedback && !parts.on) {
        return "--rating needs --parts or --feedback";
    }
    if (d.withinRating && !d.rating) {
        return "--within-rating needs --rating";
    }
    // total is enough here: a rule above has already tied it to --parts or --feedback.
    if (d.stock && !d.total && !d.standalone()) {
        return "--stock needs --parts --total, --feedback or --combine";
    }
    return {};
}

std::string_view calculatorMismatch(const DesignOptions &d, const Calculator &calculator)
{
    // Told by the procedure the calculator runs, not by its word or tab.
    if (d.total && calculator.run != procedures::dividers) {
        return "--total is for dividers";
    }
    if (d.knownTolerance && calculator.run != procedures::parallel) {
        return "--known-tolerance is for parallel";
    }
    return {};
}

void sayPassedBy(const DesignOptions &design, std::span<const Eseries> series, std::ostream &err)
{
    if (!design.stock) {
        return;
    }
    const std::string note = passedByNote(*design.stock, series, design.stockName);
    if (!note.empty()) {
        err << "tarnwell-cli: " << note << '\n';
    }
}

int refuse(std::ostream &err, std::string_view message)
{
    err << "tarnwell-cli: " << message << '\n';
    return 2;
}

// Runs feedback when vref is set and combine otherwise. One of the two must be given, since
// combine is dereferenced untested.
int runDesign(const DesignOptions &d, const PartsOptions &parts, bool json, std::ostream &out,
              std::ostream &err)
{
    const DesignLimits limits = limitsOf(d, chosenSeries(parts));
    sayPassedBy(d, limits.series, err);
    Parts found;
    if (d.vref) {
        Feedback f;
        f.vref = *d.vref;
        f.vout = *d.vout;
        f.iadj = d.iadj.value_or(0);
        f.total = d.total.value_or(defaultFeedbackTotal);
        f.bottom = d.bottom.value_or(Interval{});
        f.vrefTolerance = d.vrefTolerance.value_or(0);
        found = feedbackParts(f, limits);
    } else {
        found = combineParts(*d.combine, limits);
    }
    // Cleared after the search, so an error number left by earlier work is not taken for one from
    // the writing below.
    errno = 0;
    if (json) {
        Json doc = Json::object();
        doc["mode"] = d.vref ? "feedback" : "combine";
        doc["texts"] = d.texts;
        Json read = Json::array();
        for (const std::string_view text : d.texts) {
            // Neither dereference meets an empty value: readDesignOption kept these texts only
            // after the same functions had read them. --combine 4k7 gives the text "4k7" and the
            // number 4700.
            read.push_back(jsonOf(d.vref ? *plainNumber(text) : *partValue(text).value));
        }
        doc["read"] = std::move(read);
        doc["parts"] = partsJson(found, jsonOf);
        out << doc.dump() << '\n';
        const int status = finishWriting(out, err, "tarnwell-cli", "JSON document");
        // A failed write outranks having found no parts.
        return status == 0 ? sayNoParts(found, err) : status;
    }
    const int status = printParts(found, out, err);
    return status != 0 ? status : finishWriting(out, err, "tarnwell-cli", "parts");
}

Parts designPartsOf(const DesignOptions &d, const Core &core, const WindowOps &window,
                    const Calculator &calculator, std::span<const Eseries> series)
{
    // After a run that stopped, both special cases below are passed over and partsOf is left to
    // answer.
    const bool ran = core.stopped() == Stop::None;
    const Variables &v = core.variables();
    Parts parts;
    if (d.total && ran && calculator.run == procedures::dividers) {
        // Returns at once because the limits already carry the rating; the other two ways get it
        // from applyRating below.
        return rangeDividerParts(rangeDividerOf(core, window, *d.total, d.vinTolerance.value_or(0)),
                                 limitsOf(d, series));
    }
    if (d.knownTolerance && ran && calculator.run == procedures::parallel) {
        parts = parallelParts(v.fv, static_cast<double>(v.sv), v.r1, series, *d.knownTolerance);
    } else {
        parts = partsOf(core, window, calculator.tab, series);
    }
    applyRating(parts, d.rating.value_or(0), d.withinRating);
    return parts;
}

} // namespace tarnwell::cli
