/*
 * Turns each batch job into one line of output, CSV or JSON, appended to a string the caller owns.
 * In CSV, the header, the calculated rows and the failed rows are built by separate methods that
 * must agree on the columns: inputs, r1, r2, stopped, the optional parts, error, line. The parts
 * columns follow the options, which are held by reference, so these must outlive the object and
 * keep the same series from the header to the last row.
 */
#include "records.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "json.h"
#include "tarnwell/core.h"

namespace tarnwell::cli {
namespace {

// The figures of a series a CSV row gives with --parts, after its name.
constexpr std::array<std::string_view, 6> partsColumns = {"r1",    "r2",  "gives",
                                                          "error", "min", "max"};

// The figure of `row` under the column with `key`, if the table has one.
std::optional<double> figure(const Parts &parts, const PartRow &row, std::string_view key)
{
    for (std::size_t k = 0; k < parts.columns.size(); ++k) {
        if (parts.columns[k].key == key) {
            return row.figures[k];
        }
    }
    return std::nullopt;
}

// The pointer goes into `table` and is good only as long as its rows; null when no row has that
// pick.
const PartRow *rowPicked(const SeriesParts &table, std::string_view pick)
{
    for (const PartRow &row : table.rows) {
        if (row.pick == pick) {
            return &row;
        }
    }
    return nullptr;
}

// The best pair of one table, as partsColumns: R1, R2 (or the one part),
// what it gives, its error, the worst case low and high. A calculation
// with no best pair (series) gives the part nearest to each value.
std::array<std::optional<double>, 6> bestOf(const Parts &parts, const SeriesParts &table)
{
    std::array<std::optional<double>, 6> out{};
    if (const PartRow *best = rowPicked(table, "best"); best != nullptr) {
        const Roles &r = parts.roles;
        out = {figure(parts, *best, "r1"), figure(parts, *best, "r2"), best->figures[r.gives],
               best->figures[r.error],     best->figures[r.low],       best->figures[r.high]};
        // A table with no "r1" column may have a single part under "r"; it then takes the r1 place
        // and r2 stays empty.
        if (!out[0]) {
            out[0] = figure(parts, *best, "r");
        }
        return out;
    }
    // With no best pair, the part of the "series" row goes into the r1 place and that of the
    // "parallel" row into r2; the other four figures stay empty.
    const std::array<std::string_view, 2> picks = {"series", "parallel"};
    for (std::size_t k = 0; k < picks.size(); ++k) {
        if (const PartRow *row = rowPicked(table, picks[k]); row != nullptr) {
            out[k] = figure(parts, *row, "part");
        }
    }
    return out;
}

void appendJsonLine(std::string &out, std::size_t line)
{
    // The single call's document, with the line as its last key.
    out.pop_back();
    out += ",\"line\":";
    out += std::to_string(line);
    out += "}\n";
}

} // namespace

void appendField(std::string &out, std::string_view text)
{
    // A leading '#' would read back as a comment.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos &&
        (text.empty() || text.front() != '#')) {
        out += text;
        return;
    }
    // Quotes inside the field are doubled, so a"b is written "a""b".
    out += '"';
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

void appendNumber(std::string &out, double value)
{
    if (!std::isfinite(value)) {
        return;
    }
    // The shortest form of a double takes at most 24 characters, as -2.2250738585072014e-308 does,
    // so it fits the buffer.
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    out.append(text.data(), end);
}

// Any column added here needs its place in both appendDone and appendFailed, or the rows shift
// against the header.
void Records::appendHeader(std::string &out, const std::vector<std::string> &inputs) const
{
    if (json_) {
        return;
    }
    for (const std::string &name : inputs) {
        appendField(out, name);
        out += ',';
    }
    out += "r1,r2,stopped";
    if (parts_.on) {
        out += ",no_parts";
        for (const Eseries id : chosenSeries(parts_)) {
            for (const std::string_view column : partsColumns) {
                out.append(",").append(standard(id).name).append("_").append(column);
            }
        }
    }
    out += ",error,line\n";
}

// Every text brings its own comma, so the next field follows directly. The rows line up only if
// job.echo has as many texts as the header has input names.
void Records::appendInputs(std::string &out, const Job &job) const
{
    for (const std::string_view text : job.echo) {
        appendField(out, text);
        out += ',';
    }
}

void Records::appendParts(std::string &out, const Parts &parts) const
{
    out += ',';
    appendField(out, parts.none);
    const std::size_t series = chosenSeries(parts_).size();
    // Counts the series asked for, not the tables found: a series without a table still writes its
    // six empty fields. Tables are matched to series by position.
    for (std::size_t t = 0; t < series; ++t) {
        std::array<std::optional<double>, 6> best{};
        if (t < parts.tables.size()) {
            best = bestOf(parts, parts.tables[t]);
        }
        for (const std::optional<double> &value : best) {
            out += ',';
            if (value) {
                appendNumber(out, *value);
            }
        }
    }
}

void Records::appendDone(std::string &out, const Job &job, const Calculation &done,
                         std::size_t line) const
{
    const std::span<const std::string_view> texts(job.texts.data(), job.count);
    // The JSON document takes the texts given to the calculator, while the CSV row repeats the
    // echoed input columns.
    if (json_) {
        appendJson(out, job.calculator->word, texts, done.core, done.window,
                   done.parts ? &*done.parts : nullptr);
        appendJsonLine(out, line);
        return;
    }
    const Stop stop = done.core.stopped();
    appendInputs(out, job);
    // A value the run stopped before computing is left empty, but its comma is still written.
    if (computedR1(stop)) {
        appendNumber(out, done.core.variables().r1);
    }
    out += ',';
    if (computedR2(stop)) {
        appendNumber(out, done.core.variables().r2);
    }
    out += ',';
    if (stop != Stop::None) {
        appendField(out, stopWord(stop));
    }
    // The header goes by parts_.on and this by done.parts, so the two must agree for the columns
    // to match.
    if (done.parts) {
        appendParts(out, *done.parts);
    }
    // The first comma ends the field before, the second closes the empty error column.
    out += ",,";
    out += std::to_string(line);
    out += '\n';
}

void Records::appendFailed(std::string &out, const Job &job, std::size_t line) const
{
    if (json_) {
        nlohmann::ordered_json doc = nlohmann::ordered_json::object();
        doc["error"] = job.error;
        doc["line"] = line;
        // Bytes in the message that are not UTF-8 are replaced, as dump would otherwise throw.
        out += doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        out += '\n';
        return;
    }
    appendInputs(out, job);
    // Leaves r1, r2 and stopped empty; the comma after stopped comes later.
    out += ",,";
    // With two series this adds 1 + 6 * 2 = 13 commas, one for each parts column.
    if (parts_.on) {
        // no_parts and every series' figures stay empty.
        out.append(1 + partsColumns.size() * chosenSeries(parts_).size(), ',');
    }
    out += ',';
    appendField(out, job.error);
    out += ',';
    out += std::to_string(line);
    out += '\n';
}

} // namespace tarnwell::cli
