// tarnwell-cli --parts and --series, the printed tables and the JSON key.
#include "parts.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "tarnwell/partstext.h"

namespace tarnwell::cli {
namespace {

using Json = nlohmann::ordered_json;

// At namespace scope because chosenSeries returns a span over it.
constexpr std::array<Eseries, 2> defaultSeries = {Eseries::E24, Eseries::E96};

// The series named in a list such as E12,E24; false for an unknown name or
// one named twice.
bool readSeries(std::string_view list, std::vector<Eseries> &out)
{
    // Each round takes one name off the front: "E12,E24" gives E12, then E24, whose missing comma
    // ends the loop. Duplicates are looked for in `out`, so it must come in empty; on failure it
    // keeps the names read so far.
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        const auto it = std::find_if(standardSeries.begin(), standardSeries.end(),
                                     [name](const StandardSeries &s) { return s.name == name; });
        if (it == standardSeries.end() || std::find(out.begin(), out.end(), it->id) != out.end()) {
            return false;
        }
        out.push_back(it->id);
        if (comma == std::string_view::npos) {
            return true;
        }
        list.remove_prefix(comma + 1);
    }
}

} // namespace

// Looks at args[0] unchecked, so args must not be empty. A count of 0 has two meanings: with an
// error the call is bad, without one the word is some other option.
PartsOption readPartsOption(std::span<char *const> args, PartsOptions &options)
{
    const std::string_view option(args[0]);
    // Given again, each is taken again: the last list wins.
    if (option == "--parts") {
        options.on = true;
        return {1, {}};
    }
    if (option == "--series") {
        if (args.size() < 2) {
            return {0, "--series needs a list of series: E12,E24,E48,E96,E192"};
        }
        options.chosen = true;
        // Without this, a second --series E24 would clash with the first as a duplicate.
        options.series.clear();
        if (!readSeries(args[1], options.series)) {
            return {0, "bad series list (E12, E24, E48, E96, E192, each once, with commas)"};
        }
        return {2, {}};
    }
    return {0, {}};
}

std::string_view partsMismatch(const PartsOptions &options)
{
    return options.chosen && !options.on ? "--series needs --parts" : std::string_view();
}

// The span views options.series or the static default, so it holds only while the options live and
// their list is unchanged.
std::span<const Eseries> chosenSeries(const PartsOptions &options)
{
    return options.chosen ? std::span<const Eseries>(options.series)
                          : std::span<const Eseries>(defaultSeries);
}

int sayNoParts(const Parts &parts, std::ostream &err)
{
    if (parts.none.empty()) {
        return 0;
    }
    err << "tarnwell-cli: no standard parts: " << parts.none << '\n';
    return noParts;
}

// Nothing reaches `out` when there are no parts; sayNoParts has then written the reason to `err`.
int printParts(const Parts &parts, std::ostream &out, std::ostream &err)
{
    if (const int status = sayNoParts(parts, err); status != 0) {
        return status;
    }
    out << partsText(parts);
    return 0;
}

// `number` is a plain function pointer, so a lambda passed here cannot capture.
Json partsJson(const Parts &parts, Json (*number)(double))
{
    Json doc = Json::object();
    doc["none"] = parts.none.empty() ? Json(nullptr) : Json(parts.none);
    Json tables = Json::array();
    for (const SeriesParts &table : parts.tables) {
        Json rows = Json::array();
        for (const PartRow &row : table.rows) {
            Json r = Json::object();
            r["pick"] = row.pick;
            // Figures are matched to columns by position: every row needs at least as many figures
            // as there are columns.
            for (std::size_t k = 0; k < parts.columns.size(); ++k) {
                r[std::string(parts.columns[k].key)] = number(row.figures[k]);
            }
            rows.push_back(std::move(r));
        }
        Json t = Json::object();
        t["series"] = table.series->name;
        t["tolerance"] = number(table.series->tolerance);
        t["rows"] = std::move(rows);
        tables.push_back(std::move(t));
    }
    doc["tables"] = std::move(tables);
    return doc;
}

} // namespace tarnwell::cli
