// Reading a tarnwell-cli call: every option is recognised in the one table
// of readers below.
#include "call.h"

#include <algorithm>
#include <array>

#include "usage.h"

namespace tarnwell::cli {
namespace {

// The tab --tab names: one digit, below the number of calculators.
std::optional<std::int16_t> tabNumber(std::string_view number)
{
    static_assert(calculators.size() <= 10, "a tab is one digit");
    if (number.size() != 1 || number[0] < '0' ||
        static_cast<std::size_t>(number[0] - '0') >= calculators.size()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(number[0] - '0');
}

OptionRead readTab(std::span<char *const> args, Call &call)
{
    static const std::string missing = "--tab needs a tab number: " + tabNumbers();
    static const std::string bad = "bad tab number (" + tabNumbers() + ")";
    if (args.size() < 2) {
        return {0, missing};
    }
    call.tab = tabNumber(args[1]);
    return call.tab ? OptionRead{2, {}} : OptionRead{0, bad};
}

OptionRead readBatch(std::span<char *const> args, Call &call)
{
    if (call.batch) {
        return {0, "--batch given twice"};
    }
    if (args.size() < 2) {
        return {0, "--batch needs a file, or - for standard input"};
    }
    call.batch = args[1];
    return {2, {}};
}

// The options of the program itself, each by its name.
OptionRead readOwn(std::span<char *const> args, Call &call)
{
    const std::string_view option(args[0]);
    if (option == "--help") {
        call.help = true;
        return {1, {}};
    }
    if (option == "--json") {
        call.json = true;
        return {1, {}};
    }
    if (option == "--tab") {
        return readTab(args, call);
    }
    if (option == "--batch") {
        return readBatch(args, call);
    }
    return {0, {}};
}

// Every option reader; an option is the first one that takes it.
constexpr std::array<OptionReader, 2> readers = {
    readOwn,
    [](std::span<char *const> args, Call &call) { return readPartsOption(args, call.parts); },
};

// Whether --help stands before the first calculator's word, or anywhere
// when there is none: it then wins over anything wrong in the call.
bool helpAsked(std::span<char *const> args)
{
    for (const char *word : args) {
        if (calculatorNamed(word) != nullptr) {
            return false;
        }
        if (std::string_view(word) == "--help") {
            return true;
        }
    }
    return false;
}

// Reads the options at the front of args into call; the words left.
std::span<char *const> readOptions(std::span<char *const> args, Call &call)
{
    while (!args.empty() && call.error.empty()) {
        OptionRead read{0, {}};
        for (const OptionReader reader : readers) {
            read = reader(args, call);
            if (read.used > 0 || !read.error.empty()) {
                break;
            }
        }
        if (read.used == 0 && read.error.empty()) {
            break;
        }
        call.error = read.error;
        args = args.subspan(read.used);
    }
    return args;
}

// The calculator and its texts after the options.
void readCalculation(std::span<char *const> args, Call &call)
{
    if (call.batch) {
        if (!args.empty()) {
            call.error = "--batch reads its calculations from the file, not from the call";
        }
        return;
    }
    if (args.empty()) {
        call.error = "no calculator given";
        return;
    }
    call.calculator = calculatorNamed(args[0]);
    if (call.calculator == nullptr) {
        call.error = "unknown calculator";
        return;
    }
    if (args.size() - 1 > static_cast<std::size_t>(call.calculator->fields)) {
        call.error = "too many texts for this calculator";
        return;
    }
    call.texts.assign(args.begin() + 1, args.end());
}

} // namespace

const Calculator *calculatorNamed(std::string_view word)
{
    for (const Calculator &c : calculators) {
        if (c.word == word) {
            return &c;
        }
    }
    return nullptr;
}

Call readCall(std::span<char *const> args)
{
    Call call;
    call.help = helpAsked(args);
    // Only as the first word: after an option it is a calculator's name
    // like any other.
    call.version = !call.help && !args.empty() && std::string_view(args[0]) == "--version";
    if (call.help || call.version) {
        return call;
    }
    args = readOptions(args, call);
    if (call.error.empty()) {
        call.error = partsMismatch(call.parts);
    }
    if (call.error.empty()) {
        readCalculation(args, call);
    }
    return call;
}

} // namespace tarnwell::cli
