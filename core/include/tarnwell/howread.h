#pragma once

// How a field's text was read: wholly, or only in part and why. The fields
// read numbers as val does (the leading decimal number); a text such as
// "3,3", "10k" or "1mA" reads as 3, 10 or 1 without a word. These say so,
// for the parts window beside a field's name and tarnwell-cli on standard
// error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwell {

enum class ReadAs : std::uint8_t {
    Whole,      // every character read
    Empty,      // nothing but blanks: 0
    NoNumber,   // no number at its start: 0
    Comma,      // a comma, not the decimal point, ends the number
    Multiplier, // a multiplier letter (k, M, m, u ...) is not read
    Unit,       // a unit (V, A, W, ohm ...) is not read
    Trailing,   // other text after the number is not read
    Beyond,     // beyond the range of numbers: no value (the sheet says so)
};

struct HowRead {
    ReadAs how;
    std::optional<double> value; // what the text was read as
    std::string_view rest;       // the text not read, from its first character
};

[[nodiscard]] HowRead howRead(std::string_view text);

// "Vout "3,3" read as 3: a comma is not a decimal point (",3" is not read)",
// naming the field `name`; empty where the text was read whole, is beyond
// range or empty.
[[nodiscard]] std::string readNote(std::string_view name, std::string_view text);

// A number as the notes and the JSON write it: the shortest that reads back.
[[nodiscard]] std::string shortest(double value);

} // namespace tarnwell
