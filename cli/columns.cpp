/*
 * Maps CSV fields to a calculator's texts in one of two ways. Without a header they are taken by
 * position and echoed under the default columns; after readHeader each column's slot says which
 * calculator's field it holds. Both ways fill the same Job, whose views last only until the reader
 * moves on. slots_[k - 1] belongs to names_[k], because the calculator's own column has no slot.
 */
#include "columns.h"

#include <algorithm>

#include "call.h"

namespace tarnwell::cli {
namespace {

constexpr std::string_view calculatorColumn = "calculator";

// The calculator and field a column name stands for.
const Calculator *fieldNamed(std::string_view name, int &field)
{
    for (const Calculator &c : calculators) {
        for (int k = 0; k < c.fields; ++k) {
            if (c.columns[static_cast<std::size_t>(k)] == name) {
                field = k;
                return &c;
            }
        }
    }
    return nullptr;
}

} // namespace

Columns::Columns()
{
    names_.emplace_back(calculatorColumn);
    for (const Calculator &c : calculators) {
        for (int k = 0; k < c.fields; ++k) {
            names_.emplace_back(c.columns[static_cast<std::size_t>(k)]);
            slots_.push_back({c.tab, k});
        }
    }
}

bool Columns::isHeader(const CsvReader &record)
{
    return record.error().empty() && record.size() > 0 && record.field(0) == calculatorColumn;
}

void Columns::readHeader(const CsvReader &header, std::vector<std::string> &notes)
{
    named_ = true;
    names_.assign(1, std::string(calculatorColumn));
    slots_.clear();
    for (std::size_t k = 1; k < header.size(); ++k) {
        const std::string_view name = header.field(k);
        int field = 0;
        const Calculator *c = fieldNamed(name, field);
        Slot slot{c != nullptr ? c->tab : -1, field};
        // Columns clash when tab and field both agree: with calculator,vin,foo,vin the slots of
        // foo and the second vin get tab -1, and only the first vin is read.
        const auto same = [&](const Slot &s) { return s.tab == slot.tab && s.field == field; };
        if (c == nullptr) {
            notes.push_back("column \"" + std::string(name) +
                            "\" names no field: carried along unread");
        } else if (std::any_of(slots_.begin(), slots_.end(), same)) {
            notes.push_back("column \"" + std::string(name) +
                            "\" named before: carried along unread");
            slot.tab = -1;
        }
        names_.emplace_back(name);
        slots_.push_back(slot);
    }
}

void Columns::read(const CsvReader &record, Job &job) const
{
    // The caller may reuse one Job for many records, so leftovers go first; readNamed relies on
    // it, as a field the record lacks is not written and must stay empty.
    job.calculator = nullptr;
    job.texts = {};
    job.count = 0;
    job.echo.assign(names_.size(), {});
    job.error.assign(record.error());
    // Happens when the reader kept no field, as with a record over its bound; its message is
    // already in job.error.
    if (record.size() == 0) {
        return;
    }
    job.echo[0] = record.field(0);
    job.calculator = calculatorNamed(record.field(0));
    named_ ? readNamed(record, job) : readPlain(record, job);
    if (job.calculator == nullptr && job.error.empty()) {
        job.error = "unknown calculator";
    }
}

void Columns::readPlain(const CsvReader &record, Job &job) const
{
    if (job.calculator == nullptr) {
        return;
    }
    const Calculator &c = *job.calculator;
    // read() has made sure of at least one field, so size() - 1 cannot wrap. Extra texts are cut
    // here and reported below: five texts for a calculator of three fields give count 3 and an
    // error.
    job.count = std::min(record.size() - 1, static_cast<std::size_t>(c.fields));
    for (std::size_t k = 0; k < job.count; ++k) {
        job.texts[k] = record.field(k + 1);
        // The columns are every field in turn, from Text1 on.
        job.echo[static_cast<std::size_t>(c.field(static_cast<int>(k)))] = job.texts[k];
    }
    if (record.size() - 1 > static_cast<std::size_t>(c.fields) && job.error.empty()) {
        job.error = "too many texts for this calculator";
    }
}

void Columns::readNamed(const CsvReader &record, Job &job) const
{
    const std::size_t fields = std::min(record.size(), names_.size());
    for (std::size_t k = 1; k < fields; ++k) {
        job.echo[k] = record.field(k);
    }
    if (job.calculator == nullptr) {
        return;
    }
    const Calculator &c = *job.calculator;
    // All fields count, even those the header leaves out: their texts are empty.
    job.count = static_cast<std::size_t>(c.fields);
    for (std::size_t k = 1; k < fields; ++k) {
        const Slot &slot = slots_[k - 1];
        // A text under another calculator's column is an error rather than silently dropped; an
        // empty one is normal, as records for different calculators share the header.
        if (slot.tab == c.tab) {
            job.texts[static_cast<std::size_t>(slot.field)] = record.field(k);
        } else if (slot.tab >= 0 && !record.field(k).empty() && job.error.empty()) {
            job.error = "a text under \"" + names_[k] + "\", which " + std::string(c.word) +
                        " does not read";
        }
    }
    if (record.size() > names_.size() && job.error.empty()) {
        job.error = "more fields than the header names";
    }
}

} // namespace tarnwell::cli
