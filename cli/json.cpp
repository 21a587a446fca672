// The JSON document of one calculation, built and written by nlohmann::json.
#include "json.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "parts.h"
#include "tarnwell/calculators.h"
#include "tarnwell/convert.h"
#include "tarnwell/sections.h"

namespace tarnwell::cli {
namespace {

// Keeps the keys in the order they are set.
using Json = nlohmann::ordered_json;

// A whole number within 2^53 is a JSON integer (3200, not 3200.0); any other
// finite value a float, which the library writes so that it reads back to the
// same double (Grisu2: the shortest but for about 0.07% of doubles, which get
// 17 digits). -0 stays a float to keep its sign.
Json number(double value)
{
    constexpr double exact = 9007199254740992.0; // 2^53
    if (!std::isfinite(value)) {
        return nullptr;
    }
    if (std::trunc(value) == value && std::fabs(value) <= exact &&
        !(value == 0 && std::signbit(value))) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

// An empty object with room for `keys` members: each member added beyond
// its room moves all the others.
Json object(std::size_t keys)
{
    Json out = Json::object();
    out.get_ref<Json::object_t &>().reserve(keys);
    return out;
}

Json number(std::optional<double> value)
{
    return value ? number(*value) : Json(nullptr);
}

Json entry(const std::optional<Entry> &e)
{
    if (!e) {
        return nullptr;
    }
    Json out = object(2);
    out["value"] = number(e->value);
    out["distance"] = number(e->distance);
    return out;
}

// What the sheet shows of one value: its two series, each below and above;
// null where the sheet shows no section of it.
Json nearest(Value value, const Core &core, std::int16_t tab)
{
    if (core.stopped() != Stop::None || (value == Value::R2 && !showsSecond(tab))) {
        return nullptr;
    }
    const double n = value == Value::R1 ? core.variables().r1 : core.variables().r2;
    Json out = object(2);
    for (const Section &s : sections) {
        if (s.value != value) {
            continue;
        }
        const Nearest found = tarnwell::nearest(n, s, core.tables());
        Json sides = object(2);
        sides["below"] = entry(found.below);
        sides["above"] = entry(found.above);
        out[s.series == Series::E24 ? "E24" : "E96"] = std::move(sides);
    }
    return out;
}

} // namespace

Json jsonNumber(double value)
{
    return number(value);
}

void appendJson(std::string &out, std::string_view calculator,
                std::span<const std::string_view> texts, const Core &core,
                const MemoryWindow &window, const Parts *parts, bool read)
{
    const Stop stop = core.stopped();
    const Variables &v = core.variables();

    Json given = Json::array();
    given.get_ref<Json::array_t &>().reserve(texts.size());
    for (const std::string_view text : texts) {
        given.emplace_back(text);
    }

    Json doc = object((parts != nullptr ? 9 : 8) + (read ? 1 : 0));
    doc["calculator"] = calculator;
    doc["tab"] = window.tab;
    doc["texts"] = std::move(given);
    if (read) {
        Json numbers = Json::array();
        for (const std::string_view text : texts) {
            numbers.push_back(number(val(text)));
        }
        doc["read"] = std::move(numbers);
    }
    doc["r1"] = number(computedR1(stop) ? std::optional(v.r1) : std::nullopt);
    doc["r2"] = number(computedR2(stop) ? std::optional(v.r2) : std::nullopt);
    doc["stopped"] = stop == Stop::None ? Json(nullptr) : Json(stopWord(stop));
    doc["rows"] = window.rows;
    Json near = object(2);
    near["r1"] = nearest(Value::R1, core, window.tab);
    near["r2"] = nearest(Value::R2, core, window.tab);
    doc["nearest"] = std::move(near);
    if (parts != nullptr) {
        doc["parts"] = partsJson(*parts, [](double value) { return number(value); });
    }

    // Replace: each byte sequence that is not UTF-8 becomes U+FFFD rather
    // than an exception.
    out += doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace tarnwell::cli
