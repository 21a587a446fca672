// The calculators on fuzzed field texts and a fuzzed selected tab,
// through the in-memory window. After every run the sheet must have its 21
// rows with the two notes, nothing non-finite, and every below or above row
// must hold the nearest table entry on its side of the value it was
// computed for, inside the tolerance window.
//
// Input: steps separated by NUL bytes. A step is a record of two bytes,
// the calculator ('d', 's', 'p' for the first three; any other byte modulo
// the number of calculators) and the tab (a digit below that number; any
// other byte is taken as a signed tab index), followed by one record per
// field of that calculator: four for Dividers, two otherwise.
//
// After every run the JSON document of tarnwell-cli --json is rendered, with
// the step's head record as the calculator's word, and read back: it must
// parse, and say what the sheet and the core say.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "json.h"
#include "plain_nearest.h"
#include "tarnwell/calculators.h"
#include "tarnwell/core.h"
#include "tarnwell/memorywindow.h"
#include "tarnwell/parts.h"
#include "tarnwell/partstext.h"
#include "tarnwell/pattern.h"
#include "tarnwell/stops.h"

namespace {

[[noreturn]] void fail(const std::string &what, const std::vector<std::string> &rows)
{
    std::fprintf(stderr, "calculators: %s\n", what.c_str());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::fprintf(stderr, "  %2zu: %.200s\n", r, rows[r].c_str());
    }
    std::abort();
}

// Splits the input at NUL bytes.
class Records {
  public:
    Records(const std::uint8_t *data, std::size_t size)
        : rest_(reinterpret_cast<const char *>(data), size)
    {
    }
    [[nodiscard]] bool done() const { return !more_; }
    std::string next()
    {
        const std::size_t end = rest_.find('\0');
        std::string record(rest_.substr(0, end));
        if (end == std::string_view::npos) {
            rest_ = {};
            more_ = false;
        } else {
            rest_.remove_prefix(end + 1);
        }
        return record;
    }

  private:
    std::string_view rest_;
    bool more_ = true;
};

// What results last wrote, if the sheet shows a result at all.
struct Shown {
    double n1;
    double n2;
    std::int16_t tab;
};

bool hasNonFinite(std::string row)
{
    for (char &c : row) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return row.find("inf") != std::string::npos || row.find("nan") != std::string::npos;
}

struct Side {
    int row;
    bool below;
};

// One side of one search: the row holds the nearest entry on that side
// within [n - f n, n + f n], or stays empty when there is none.
void checkSide(const std::vector<std::string> &rows, const float *table, int last, double factor,
               double n, Side side)
{
    const std::optional<double> nearest =
        tarnwell::test::plainNearest(table, last, factor, n, side.below);
    const std::string &text = rows[static_cast<std::size_t>(side.row)];
    if (!nearest) {
        if (!text.empty()) {
            fail("row " + std::to_string(side.row) + " has no entry to show", rows);
        }
        return;
    }
    const double distance = side.below ? n - *nearest : *nearest - n;
    if (distance < 0) {
        fail("negative distance in row " + std::to_string(side.row), rows);
    }
    const std::string expected = tarnwell::valuePattern(*nearest) +
                                 (side.below ? " Ohms amount smaller " : " Ohms amount larger  ") +
                                 tarnwell::distancePattern(distance) + " Ohms";
    if (text != expected) {
        fail("row " + std::to_string(side.row) + " should be \"" + expected + "\"", rows);
    }
}

void check(const std::vector<std::string> &rows, const std::optional<Shown> &shown,
           const tarnwell::Tables &tables)
{
    if (rows.size() != tarnwell::sheetRows || rows[19] != tarnwell::note5 ||
        rows[20] != tarnwell::note1) {
        fail("the sheet lost its shape or its notes", rows);
    }
    for (const std::string &row : rows) {
        if (hasNonFinite(row)) {
            fail("a row shows a value that is not finite", rows);
        }
    }
    if (!shown) {
        for (int r = 0; r <= 18; ++r) {
            if (!rows[static_cast<std::size_t>(r)].empty()) {
                fail("row " + std::to_string(r) + " should be blank", rows);
            }
        }
        return;
    }
    if (!std::isfinite(shown->n1) || !std::isfinite(shown->n2)) {
        fail("results was given a value that is not finite", rows);
    }
    const bool titled =
        shown->tab >= 0 && shown->tab < static_cast<std::int16_t>(tarnwell::calculators.size());
    const bool both = tarnwell::showsSecond(shown->tab);
    const std::string first = "= " + tarnwell::valuePattern(shown->n1);
    const std::string second = "= " + tarnwell::valuePattern(shown->n2);
    const auto endsWith = [](const std::string &row, const std::string &end) {
        return row.size() >= end.size() &&
               row.compare(row.size() - end.size(), end.size(), end) == 0;
    };
    if (titled != endsWith(rows[0], first) || (!titled && !rows[0].empty())) {
        fail("row 0 does not title the first value", rows);
    }
    if (both != endsWith(rows[1], second) || (!both && !rows[1].empty())) {
        fail("row 1 does not title the second value", rows);
    }
    for (const int r : {2, 6, 10, 14, 18}) {
        if (!rows[static_cast<std::size_t>(r)].empty()) {
            fail("spacer row " + std::to_string(r) + " is written", rows);
        }
    }
    if (rows[3].empty() || rows[11].empty() || rows[7].empty() == both ||
        rows[15].empty() == both) {
        fail("the headers do not match the tab", rows);
    }

    const float *std5 = tables.std5.data();
    const float *std1 = tables.std1.data();
    checkSide(rows, std5, tarnwell::std5Last, 0.06, shown->n1, {4, true});
    checkSide(rows, std5, tarnwell::std5Last, 0.06, shown->n1, {5, false});
    checkSide(rows, std1, tarnwell::std1Last, 0.02, shown->n1, {12, true});
    checkSide(rows, std1, tarnwell::std1Last, 0.02, shown->n1, {13, false});
    if (both) {
        checkSide(rows, std5, tarnwell::std5Last, 0.06, shown->n2, {8, true});
        checkSide(rows, std5, tarnwell::std5Last, 0.06, shown->n2, {9, false});
        checkSide(rows, std1, tarnwell::std1Last, 0.02, shown->n2, {16, true});
        checkSide(rows, std1, tarnwell::std1Last, 0.02, shown->n2, {17, false});
    } else {
        for (const int r : {8, 9, 16, 17}) {
            if (!rows[static_cast<std::size_t>(r)].empty()) {
                fail("row " + std::to_string(r) + " is written for a one-value tab", rows);
            }
        }
    }
}

// ASCII comes back as it went in; other bytes may be replaced, and the
// parser's check that the whole document is UTF-8 covers them.
bool ascii(const std::string &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void checkSideJson(const nlohmann::json &side, const std::string &row, bool below,
                   const std::vector<std::string> &rows)
{
    if (side.is_null() != row.empty()) {
        fail("the document and the sheet differ on whether a row shows an entry", rows);
    }
    if (side.is_null()) {
        return;
    }
    const std::string expected = tarnwell::valuePattern(side.at("value").get<double>()) +
                                 (below ? " Ohms amount smaller " : " Ohms amount larger  ") +
                                 tarnwell::distancePattern(side.at("distance").get<double>()) +
                                 " Ohms";
    if (row != expected) {
        fail("the document's entry \"" + expected + "\" is not the row's", rows);
    }
}

void checkJson(const std::string &word, const std::vector<std::string> &texts,
               const tarnwell::Core &core, const tarnwell::MemoryWindow &window)
{
    const std::vector<std::string_view> given(texts.begin(), texts.end());
    std::string out;
    tarnwell::cli::appendJson(out, word, given, core, window);
    const auto &rows = window.rows;
    const nlohmann::json doc = nlohmann::json::parse(out, nullptr, false);
    if (doc.is_discarded()) {
        fail("the document does not parse: " + out.substr(0, 200), rows);
    }
    if (doc.at("rows") != nlohmann::json(rows) || doc.at("tab") != window.tab ||
        doc.at("texts").size() != texts.size()) {
        fail("the document's rows, tab or texts are not the sheet's", rows);
    }
    if (ascii(word) && doc.at("calculator") != word) {
        fail("the calculator's word changed on the way", rows);
    }
    for (std::size_t k = 0; k < texts.size(); ++k) {
        if (ascii(texts[k]) && doc.at("texts").at(k) != texts[k]) {
            fail("an ASCII text changed on the way", rows);
        }
    }
    const tarnwell::Stop stop = core.stopped();
    const auto same = [](const nlohmann::json &number, bool computed, double value) {
        return computed ? number.is_number() && number.get<double>() == value : number.is_null();
    };
    if (!same(doc.at("r1"), tarnwell::computedR1(stop), core.variables().r1) ||
        !same(doc.at("r2"), tarnwell::computedR2(stop), core.variables().r2) ||
        doc.at("stopped").is_null() != (stop == tarnwell::Stop::None)) {
        fail("the document's r1, r2 or stop are not the core's", rows);
    }
    const nlohmann::json &nearest = doc.at("nearest");
    const bool second = stop == tarnwell::Stop::None && tarnwell::showsSecond(window.tab);
    if (nearest.at("r1").is_null() != (stop != tarnwell::Stop::None) ||
        nearest.at("r2").is_null() == second) {
        fail("the document's nearest entries do not match the sheet's sections", rows);
    }
    for (const tarnwell::Section &s : tarnwell::sections) {
        const nlohmann::json &value = nearest.at(s.value == tarnwell::Value::R1 ? "r1" : "r2");
        if (!value.is_null()) {
            const nlohmann::json &sides =
                value.at(s.series == tarnwell::Series::E24 ? "E24" : "E96");
            checkSideJson(sides.at("below"), rows.at(static_cast<std::size_t>(s.below)), true,
                          rows);
            checkSideJson(sides.at("above"), rows.at(static_cast<std::size_t>(s.above)), false,
                          rows);
        }
    }
}

// Every wording of the run's stop is there, with its names filled.
void checkStopWords(const tarnwell::Calculator &calculator, const tarnwell::Core &core,
                    const tarnwell::MemoryWindow &window)
{
    const tarnwell::Stop stop = core.stopped();
    if (stop == tarnwell::Stop::None) {
        return;
    }
    // The word and the reason hold no typed text: any brace is a name left.
    for (const std::string &words :
         {tarnwell::stopWord(stop), tarnwell::stopReason(stop, calculator)}) {
        if (words.empty() || words.find('{') != std::string::npos) {
            fail("a stop without its words: \"" + words + "\"", window.rows);
        }
    }
    const std::string spoken = tarnwell::stopSpoken(stop, calculator, window, core.keptSheet());
    const std::string_view sheet = core.keptSheet() ? tarnwell::sheetKept : tarnwell::sheetBlanked;
    if (spoken.size() <= sheet.size() + 2 || !spoken.ends_with(sheet)) {
        fail("a stop spoken without its reason or its sheet: \"" + spoken + "\"", window.rows);
    }
}

// The standard parts of a run: none after a stop, a reason or tables but
// not both, and tables whose text can be written.
void checkParts(std::size_t calculator, const tarnwell::Core &core,
                const tarnwell::MemoryWindow &window)
{
    constexpr std::array<tarnwell::Eseries, 2> sheet = {tarnwell::Eseries::E24,
                                                        tarnwell::Eseries::E96};
    const tarnwell::Parts parts =
        tarnwell::partsOf(core, window, static_cast<std::int16_t>(calculator), sheet);
    if (core.stopped() != tarnwell::Stop::None && parts.none.empty()) {
        fail("a run that stopped has parts", window.rows);
    }
    if (parts.none.empty() == parts.tables.empty()) {
        fail("the parts give both a reason and tables, or neither", window.rows);
    }
    if (tarnwell::partsText(parts).empty() != parts.tables.empty()) {
        fail("the parts' tables print as nothing", window.rows);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Records in(data, size);
    tarnwell::MemoryWindow window;
    tarnwell::Core core(window);
    core.load();
    std::optional<Shown> shown;
    check(window.rows, shown, core.tables());
    std::optional<std::size_t> last;

    for (int step = 0; step < 16 && !in.done(); ++step) {
        const std::string head = in.next();
        const auto kind = head.empty() ? 0 : static_cast<unsigned char>(head[0]);
        const char tab = head.size() < 2 ? '2' : head[1];
        const std::size_t count = tarnwell::calculators.size();
        window.tab = tab >= '0' && static_cast<std::size_t>(tab - '0') < count
                         ? static_cast<std::int16_t>(tab - '0')
                         : static_cast<std::int16_t>(static_cast<signed char>(tab));

        const std::size_t which = kind == 'd'   ? 0
                                  : kind == 's' ? 1
                                  : kind == 'p' ? 2
                                                : kind % count;
        const tarnwell::Calculator &calculator = tarnwell::calculators.at(which);
        const bool dividers = calculator.run == tarnwell::procedures::dividers;
        const std::vector<std::string> before = window.rows;
        std::vector<std::string> texts;
        for (int k = 0; k < calculator.fields; ++k) {
            texts.push_back(in.next());
            window.setField(calculator.field(k), texts.back());
        }
        core.calculate(calculator);
        const bool ran = core.stopped() == tarnwell::Stop::None;
        // Dividers leaves the sheet alone when it stops; the other two blank
        // rows 0..18 first, so a header shows that results ran.
        if (dividers ? !ran && window.rows != before : ran == window.rows[3].empty()) {
            fail("the stop the core reports does not match the sheet", window.rows);
        }
        if (core.keptSheet() && (ran || window.rows != before)) {
            fail("a sheet told as kept has changed", window.rows);
        }
        checkStopWords(calculator, core, window);
        if (ran) {
            shown = Shown{core.variables().r1, core.variables().r2, window.tab};
        } else if (!dividers) {
            shown.reset();
        }
        check(window.rows, shown, core.tables());
        checkJson(head, texts, core, window);
        last = which;
    }
    // Once per input: the parts cost some twenty sheets.
    if (last) {
        checkParts(*last, core, window);
    }
    return 0;
}
