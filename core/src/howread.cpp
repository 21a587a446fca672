// How a field's text was read, in words.
#include "tarnwell/howread.h"

#include <array>
#include <charconv>

#include "tarnwell/convert.h"
#include "tarnwell/stock.h"

namespace tarnwell {
namespace {

constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool startsWithAny(std::string_view text, std::initializer_list<std::string_view> starts)
{
    for (const std::string_view s : starts) {
        if (text.starts_with(s)) {
            return true;
        }
    }
    return false;
}

// A text as a note quotes it: whole up to 40 bytes, else its start (cut
// between characters) and "...", so that a pasted page gives a short line.
std::string quoted(std::string_view text)
{
    constexpr std::size_t most = 40;
    std::size_t cut = text.size();
    if (cut > most) {
        cut = most;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
    }
    // Appended, not "\"" + std::string: GCC 12 warns falsely of overlap
    // (-Wrestrict) on that sum in the optimised build.
    std::string note(1, '"');
    note.append(text.substr(0, cut));
    note.append(cut < text.size() ? "...\"" : "\"");
    return note;
}

ReadAs restKind(std::string_view rest)
{
    if (rest.front() == ',') {
        return ReadAs::Comma;
    }
    // Unit words first: "mA" is milli, "Ohm" is not a multiplier.
    if (startsWithAny(rest, {"ohm", "Ohm", "OHM", "\u03a9", "\u2126"})) {
        return ReadAs::Unit;
    }
    if (startsWithAny(rest, {"k", "K", "M", "G", "m", "u", "n", "p", "\u00b5", "R", "r"})) {
        return ReadAs::Multiplier;
    }
    if (startsWithAny(rest, {"V", "v", "A", "W", "%"})) {
        return ReadAs::Unit;
    }
    return ReadAs::Trailing;
}

// The words after "read as N: ".
std::string why(const HowRead &r, std::string_view text)
{
    const std::string rest = quoted(r.rest) + " is not read";
    switch (r.how) {
    case ReadAs::NoNumber:
        return "it does not start with a number";
    case ReadAs::Comma:
        return "a comma is not a decimal point (" + rest + ")";
    case ReadAs::Multiplier: {
        // Where the text is a part's notation, say what it would be.
        const PartValue part = partValue(text);
        return "multipliers are not read (" + rest +
               (part.value ? "; write " + shortest(*part.value) : std::string()) + ")";
    }
    case ReadAs::Unit:
        return "units are not read (" + rest + ")";
    case ReadAs::Trailing:
        return "the text after the number is not read (" + rest + ")";
    default:
        return {};
    }
}

} // namespace

std::string shortest(double value)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

HowRead howRead(std::string_view text)
{
    const Reading r = readNumber(text);
    if (!r.digits) {
        return {blankText(text) ? ReadAs::Empty : ReadAs::NoNumber, r.value, text};
    }
    if (!r.value) {
        return {ReadAs::Beyond, r.value, {}};
    }
    std::string_view rest = text.substr(r.end);
    while (!rest.empty() && isBlank(rest.back())) {
        rest.remove_suffix(1);
    }
    if (rest.empty()) {
        return {ReadAs::Whole, r.value, rest};
    }
    return {restKind(rest), r.value, rest};
}

std::string readNote(std::string_view name, std::string_view text)
{
    const HowRead r = howRead(text);
    if (r.how == ReadAs::Whole || r.how == ReadAs::Empty || r.how == ReadAs::Beyond) {
        return {};
    }
    return std::string(name) + " " + quoted(text) + " read as " + shortest(*r.value) + ": " +
           why(r, text);
}

} // namespace tarnwell
