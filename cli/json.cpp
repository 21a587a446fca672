// The JSON document of one calculation. nlohmann::json writes every text
// that needs escaping or replacing; numbers are the shortest round trip.
#include "json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "tarnwell/sections.h"

namespace tarnwell::cli {
namespace {

// The words of `stopped`, indexed by Stop; None is null.
constexpr std::array<std::string_view, stopCount> stopWords = {
    "",
    "Text1 out of range",
    "Text2 out of range",
    "Text3 out of range",
    "Text4 out of range",
    "Text5 out of range",
    "Text6 out of range",
    "Text7 out of range",
    "Text8 out of range",
    "tri is zero",
    "tvi is zero",
    "vout is zero",
    "fv is zero",
    "sv is zero",
    "no finite i",
    "no finite r1",
    "no finite r2",
};

// Printable ASCII without a quote or a backslash: JSON and the library write
// such a text as it stands. Every row and key is one.
bool plain(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; });
}

// Writes one document in order, with the commas and colons in their places.
// Building the library's own document first and writing that costs some ten
// microseconds a sheet, mostly in allocating and freeing its nodes; this,
// about two, most of it the four searches' rows and numbers.
class Writer {
  public:
    explicit Writer(std::string &out) : out_(out) {}

    void open(char bracket)
    {
        separate();
        out_ += bracket;
        first_ = true;
    }
    void close(char bracket)
    {
        out_ += bracket;
        first_ = false;
    }
    void key(std::string_view name)
    {
        text(name);
        out_ += ':';
        first_ = true;
    }
    void null()
    {
        separate();
        out_ += "null";
    }
    void text(std::string_view value)
    {
        separate();
        if (plain(value)) {
            out_ += '"';
            out_ += value;
            out_ += '"';
        } else {
            // Escapes quotes, backslashes and control characters, and
            // replaces each sequence that is not UTF-8 by U+FFFD.
            out_ += nlohmann::json(value).dump(-1, ' ', false,
                                               nlohmann::json::error_handler_t::replace);
        }
    }
    // The shortest text that reads back to the same double; the library's
    // writer may give 17 digits where 16 do, and 3200.0 for 3200.
    void number(double value)
    {
        if (!std::isfinite(value)) {
            null();
            return;
        }
        separate();
        std::array<char, 32> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        out_.append(buffer.data(), result.ptr);
    }
    void number(std::optional<double> value)
    {
        if (value) {
            number(*value);
        } else {
            null();
        }
    }

  private:
    void separate()
    {
        if (!first_) {
            out_ += ',';
        }
        first_ = false;
    }

    std::string &out_;
    bool first_ = true;
};

void entry(Writer &w, std::string_view side, const std::optional<Entry> &e)
{
    w.key(side);
    if (!e) {
        w.null();
        return;
    }
    w.open('{');
    w.key("value");
    w.number(e->value);
    w.key("distance");
    w.number(e->distance);
    w.close('}');
}

// What the sheet shows of one value: its two series, each below and above;
// null where the sheet shows no section of it.
void nearest(Writer &w, Value value, const Core &core, std::int16_t tab)
{
    w.key(value == Value::R1 ? "r1" : "r2");
    if (core.stopped() != Stop::None || (value == Value::R2 && !showsSecond(tab))) {
        w.null();
        return;
    }
    const double n = value == Value::R1 ? core.variables().r1 : core.variables().r2;
    w.open('{');
    for (const Section &s : sections) {
        if (s.value != value) {
            continue;
        }
        const Nearest found = tarnwell::nearest(n, s, core.tables());
        w.key(s.series == Series::E24 ? "E24" : "E96");
        w.open('{');
        entry(w, "below", found.below);
        entry(w, "above", found.above);
        w.close('}');
    }
    w.close('}');
}

} // namespace

void appendJson(std::string &out, std::string_view calculator,
                std::span<const std::string_view> texts, const Core &core,
                const MemoryWindow &window)
{
    const Stop stop = core.stopped();
    const Variables &v = core.variables();
    out.reserve(out.size() + 1024); // a full sheet's document is about 1,000 bytes
    Writer w(out);
    w.open('{');
    w.key("calculator");
    w.text(calculator);
    w.key("tab");
    w.number(window.tab);
    w.key("texts");
    w.open('[');
    for (const std::string_view text : texts) {
        w.text(text);
    }
    w.close(']');
    w.key("r1");
    w.number(computedR1(stop) ? std::optional(v.r1) : std::nullopt);
    w.key("r2");
    w.number(computedR2(stop) ? std::optional(v.r2) : std::nullopt);
    w.key("stopped");
    if (stop == Stop::None) {
        w.null();
    } else {
        w.text(stopWords[static_cast<std::size_t>(stop)]);
    }
    w.key("rows");
    w.open('[');
    for (const std::string &row : window.rows) {
        w.text(row);
    }
    w.close(']');
    w.key("nearest");
    w.open('{');
    nearest(w, Value::R1, core, window.tab);
    nearest(w, Value::R2, core, window.tab);
    w.close('}');
    w.close('}');
}

} // namespace tarnwell::cli
