#include "tarnwell/settings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>

namespace tarnwell {
namespace {

// 96 dots per inch is scale 1 to Qt's font DPI.
constexpr int dpiAtScale1 = 96;

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The number a whole text is, as Qt reads these settings (nullopt: none).
template <class Number> std::optional<Number> numberOf(std::string_view text)
{
    text = trimmed(text);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Shortest text that reads back as `value`: "8", "0.5".
std::string written(double value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// A scale within bounds, or the one to use instead: the nearer bound, or 1
// for what is no scale at all (not a number, not above zero, nan).
std::optional<double> boundedScale(std::string_view text)
{
    const std::optional<double> scale = numberOf<double>(text);
    if (!scale || std::isnan(*scale) || *scale <= 0) {
        return 1.0;
    }
    if (*scale < smallestScale) {
        return smallestScale;
    }
    if (*scale > largestScale) {
        return largestScale;
    }
    return std::nullopt;
}

std::string line(std::string_view name, std::string_view given, std::string_view instead,
                 std::string_view unit)
{
    return "tarnwell: " + std::string(name) + " '" + std::string(given) + "' is not a " +
           std::string(unit) + " from " + written(smallestScale) + " to " + written(largestScale) +
           "; using " + std::string(instead);
}

std::optional<SettingChange> scaleFactor(const std::string &given)
{
    if (trimmed(given).empty()) {
        return std::nullopt; // Qt reads an empty setting as none
    }
    const std::optional<double> instead = boundedScale(given);
    if (!instead) {
        return std::nullopt;
    }
    const std::string value = written(*instead);
    return SettingChange{"QT_SCALE_FACTOR", value, line("QT_SCALE_FACTOR", given, value, "scale")};
}

// "1.5;2" or "DP-1=1.5;HDMI-1=2": each screen's factor bounded alone.
std::optional<SettingChange> screenFactors(const std::string &given)
{
    if (trimmed(given).empty()) {
        return std::nullopt;
    }
    std::string value;
    bool changed = false;
    std::string_view rest = given;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        std::string_view entry = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        const std::size_t equals = entry.find('=');
        const std::string_view screen =
            equals == std::string_view::npos ? std::string_view{} : entry.substr(0, equals + 1);
        const std::string_view factor =
            equals == std::string_view::npos ? entry : entry.substr(equals + 1);
        const std::optional<double> instead = boundedScale(factor);
        changed = changed || instead.has_value();
        // Appended, not summed: GCC 12 warns falsely of overlap
        // (-Wrestrict) on "..." + std::string in the optimised build.
        if (!value.empty()) {
            value += ';';
        }
        value.append(screen);
        value.append(instead ? written(*instead) : std::string(factor));
    }
    if (!changed) {
        return std::nullopt;
    }
    return SettingChange{"QT_SCREEN_SCALE_FACTORS", value,
                         line("QT_SCREEN_SCALE_FACTORS", given, value, "list of scales")};
}

// Qt reads a whole number and ignores anything else, 0 and below too.
std::optional<SettingChange> fontDpi(const std::string &given)
{
    const std::optional<long long> dpi = numberOf<long long>(given);
    if (!dpi || *dpi <= 0) {
        return std::nullopt;
    }
    const auto low = static_cast<long long>(smallestScale * dpiAtScale1);
    const auto high = static_cast<long long>(largestScale * dpiAtScale1);
    if (*dpi >= low && *dpi <= high) {
        return std::nullopt;
    }
    const std::string value = std::to_string(*dpi < low ? low : high);
    return SettingChange{"QT_FONT_DPI", value,
                         "tarnwell: QT_FONT_DPI '" + given + "' is not a DPI from " +
                             std::to_string(low) + " to " + std::to_string(high) + "; using " +
                             value};
}

} // namespace

std::vector<SettingChange>
boundedScaleSettings(const std::function<std::optional<std::string>(const char *)> &read)
{
    using Bound = std::optional<SettingChange> (*)(const std::string &);
    constexpr std::pair<const char *, Bound> settings[] = {
        {"QT_SCALE_FACTOR", scaleFactor},
        {"QT_SCREEN_SCALE_FACTORS", screenFactors},
        {"QT_FONT_DPI", fontDpi},
    };
    std::vector<SettingChange> changes;
    for (const auto &[name, bound] : settings) {
        if (const std::optional<std::string> given = read(name)) {
            if (std::optional<SettingChange> change = bound(*given)) {
                changes.push_back(std::move(*change));
            }
        }
    }
    return changes;
}

void boundScaleSettings(std::ostream &err)
{
    const auto changes = boundedScaleSettings([](const char *name) -> std::optional<std::string> {
        const char *value = std::getenv(name);
        return value == nullptr ? std::nullopt : std::optional<std::string>(value);
    });
    for (const SettingChange &change : changes) {
        setenv(change.name.c_str(), change.value.c_str(), 1);
        err << change.line << '\n';
    }
}

} // namespace tarnwell
