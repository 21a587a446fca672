// The units of a parts cell in words.
#include "parts/spokencell.h"

#include <QLatin1String>

#include <algorithm>
#include <array>
#include <cstddef>

namespace tarnwell::detail {
namespace {

// What engineering() writes after the number, and its words; in Unit's order.
struct UnitWords {
    QLatin1String symbol, one, many;
};
constexpr std::array<UnitWords, 5> units = {{
    {QLatin1String("Ohm"), QLatin1String("ohm"), QLatin1String("ohms")},
    {QLatin1String("V"), QLatin1String("volt"), QLatin1String("volts")},
    {QLatin1String("A"), QLatin1String("ampere"), QLatin1String("amperes")},
    {QLatin1String("W"), QLatin1String("watt"), QLatin1String("watts")},
    {QLatin1String("%"), QLatin1String("percent"), QLatin1String("percent")},
}};

// The prefixes engineering() writes; before "ohm" a prefix ending in a vowel
// loses it ("kilohms", "megohms"), as electricians say them.
struct PrefixWord {
    QLatin1String symbol, word, beforeOhm;
};
// The lookup compares whole prefixes with case, so "m" gives milli and "M" gives mega.
constexpr std::array<PrefixWord, 9> prefixes = {{
    {QLatin1String("f"), QLatin1String("femto"), QLatin1String("femto")},
    {QLatin1String("p"), QLatin1String("pico"), QLatin1String("pico")},
    {QLatin1String("n"), QLatin1String("nano"), QLatin1String("nano")},
    {QLatin1String("u"), QLatin1String("micro"), QLatin1String("micr")},
    {QLatin1String("m"), QLatin1String("milli"), QLatin1String("milli")},
    {QLatin1String("k"), QLatin1String("kilo"), QLatin1String("kil")},
    {QLatin1String("M"), QLatin1String("mega"), QLatin1String("meg")},
    {QLatin1String("G"), QLatin1String("giga"), QLatin1String("gig")},
    {QLatin1String("T"), QLatin1String("tera"), QLatin1String("ter")},
}};

// "1.80e308" -> "1.80 times ten to the 308".
QString spokenNumber(const QString &number)
{
    // In "1.80e308" the "e" is at 4, so the text before it is "1.80" and the exponent starts at 5.
    // An exponent's sign stays as written.
    const qsizetype e = number.indexOf(QLatin1Char('e'));
    if (e < 0) {
        return number;
    }
    return number.left(e) + QLatin1String(" times ten to the ") + number.mid(e + 1);
}

// Compares the text, not the value: "1", "+1" and "-1" take the singular, while "1.00" takes the
// plural.
bool isOne(const QString &number)
{
    QString digits = number;
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-'))) {
        digits.remove(0, 1);
    }
    return digits == QLatin1String("1");
}

} // namespace

QString spokenCell(const QString &shown, Unit unit)
{
    // at() throws for a unit beyond the table, so a new Unit needs its row here, at its own place.
    const UnitWords &words = units.at(static_cast<std::size_t>(unit));
    const qsizetype space = shown.lastIndexOf(QLatin1Char(' '));
    // "none" has no space and leaves here. No unit symbol contains a space, so past this test the
    // symbol lies wholly after the last one and the length taken for the prefix can't be negative.
    if (space < 0 || !shown.endsWith(words.symbol)) {
        return shown;
    }
    const QString number = shown.left(space);
    const QString symbol = shown.mid(space + 1);
    // For "3.6 kOhm" this keeps 4 - 3 = 1 character, "k"; for "5 V" it is empty.
    const QString prefix = symbol.left(symbol.size() - words.symbol.size());
    QString out = spokenNumber(number) + QLatin1Char(' ');
    if (!prefix.isEmpty()) {
        const auto *p = std::find_if(prefixes.begin(), prefixes.end(),
                                     [&](const PrefixWord &w) { return w.symbol == prefix; });
        // An unknown prefix drops what was built so far and gives back the whole cell, never half
        // in words.
        if (p == prefixes.end()) {
            return shown;
        }
        out += unit == Unit::Ohm ? p->beforeOhm : p->word;
    }
    // The number before the prefix decides: "1 kOhm" becomes "1 kilohm".
    out += isOne(number) ? words.one : words.many;
    return out;
}

} // namespace tarnwell::detail
