#pragma once

// The output records of a batch: a CSV row or a JSON line for each input
// record, calculated or not.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculation.h"
#include "columns.h"
#include "parts.h"

namespace tarnwell::cli {

class Records {
  public:
    Records(bool json, const PartsOptions &parts) : json_(json), parts_(parts) {}

    // The CSV header for these input columns; nothing for JSON Lines.
    void appendHeader(std::string &out, const std::vector<std::string> &inputs) const;

    // The record of a calculation made from `job`, read on `line`.
    void appendDone(std::string &out, const Job &job, const Calculation &done,
                    std::size_t line) const;

    // The record of one that was not made, with why.
    void appendFailed(std::string &out, const Job &job, std::size_t line) const;

  private:
    void appendInputs(std::string &out, const Job &job) const;
    void appendParts(std::string &out, const Parts &parts) const;

    bool json_;
    const PartsOptions &parts_;
};

// Appends `text` as one CSV field, quoted where it must be.
void appendField(std::string &out, std::string_view text);

// Appends the shortest text that reads back to `value`, with "." whatever
// the locale and no grouping; nothing for infinities and NaN.
void appendNumber(std::string &out, double value);

} // namespace tarnwell::cli
