// Every stop's words, filled from the stop table and the calculators' rows.
#include "tarnwell/stops.h"

#include <string>

#include "tarnwell/calculators.h"
#include "tarnwell/howread.h"

namespace tarnwell {
namespace {

// The calculator's row entry for one of its fields, or nothing.
std::string_view fieldEntry(const std::array<std::string_view, maxFields> Calculator::*column,
                            Field field)
{
    const int tab = tabOfField(field);
    if (tab < 0) {
        return {};
    }
    const Calculator &c = calculators[static_cast<std::size_t>(tab)];
    return (c.*
            column)[static_cast<std::size_t>(static_cast<int>(field) - static_cast<int>(c.first))];
}

std::string_view plainOf(Field field)
{
    const std::string_view written = fieldEntry(&Calculator::written, field);
    return written.empty() ? fieldEntry(&Calculator::heard, field) : written;
}

// The form with each of its names replaced, in one pass, so that a text put
// in is never read as a name.
std::string fill(std::string_view form, Field field, std::string_view text = {})
{
    std::string out;
    for (;;) {
        const std::size_t open = form.find('{');
        out += form.substr(0, open);
        if (open == std::string_view::npos) {
            return out;
        }
        const std::size_t close = form.find('}', open);
        const std::string_view name = form.substr(open + 1, close - open - 1);
        if (name == "field") {
            out += "Text" + std::to_string(static_cast<int>(field));
        } else if (name == "plain") {
            out += plainOf(field);
        } else if (name == "heard") {
            out += fieldEntry(&Calculator::heard, field);
        } else if (name == "text") {
            out += text;
        }
        form.remove_prefix(close + 1);
    }
}

// The words for a field whose zero test read no number in `text`, or none.
std::string unread(Field field, std::string_view text)
{
    switch (howRead(text).how) {
    case ReadAs::Empty:
        return fill(heardEmpty, field);
    case ReadAs::NoNumber:
        return fill(text.size() <= heardTextLimit ? heardNoNumber : heardLongNoNumber, field, text);
    default:
        return {};
    }
}

} // namespace

Field fieldOf(Stop stop, const Calculator &calculator)
{
    const StopWording &w = wordingOf(stop);
    switch (w.about) {
    case About::Zero:
        // Only a calculator with that field raises the stop.
        return w.field < calculator.fields ? calculator.field(w.field) : Field{};
    case About::OwnField:
        return static_cast<Field>(static_cast<int>(stop) - static_cast<int>(Stop::Text1Range) +
                                  static_cast<int>(Field::Text1));
    case About::Nothing:
        break;
    }
    return Field{};
}

std::string stopWord(Stop stop)
{
    const StopWording &w = wordingOf(stop);
    // The words name no calculator's field, only a range stop's own.
    const Field field = w.about == About::OwnField ? fieldOf(stop, calculators.front()) : Field{};
    return fill(w.word, field);
}

std::string stopReason(Stop stop, const Calculator &calculator)
{
    return fill(wordingOf(stop).reason, fieldOf(stop, calculator));
}

std::string stopSpoken(Stop stop, const Calculator &calculator, const WindowOps &window, bool kept)
{
    const StopWording &w = wordingOf(stop);
    const Field field = fieldOf(stop, calculator);
    std::string said = w.about == About::Zero && field != Field{}
                           ? unread(field, window.fieldText(field))
                           : std::string();
    // A field read as zero has said what it was read as; the sheet follows.
    const std::string_view between = said.empty() ? ": " : "; ";
    if (said.empty()) {
        said = fill(w.spoken, field);
    }
    said += between;
    said += kept ? sheetKept : sheetBlanked;
    return said;
}

} // namespace tarnwell
