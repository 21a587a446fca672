#pragma once

// The environment's scale settings, bounded before the toolkit reads them.
// Qt takes QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and QT_FONT_DPI as they
// come: a scale of 0 or nan leaves a process that never shows a window, 100
// asks for a backing store of gigabytes, and a font DPI of 100000 scales the
// window icon until it crashes. Any screen is served by 0.5 to 8.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwell {

inline constexpr double smallestScale = 0.5;
inline constexpr double largestScale = 8;

// One setting to change: the variable, the value Qt is to read instead, and
// the line that says so.
struct SettingChange {
    std::string name;
    std::string value;
    std::string line;
};

// The changes that bound the settings `read` gives (nullopt: not set).
[[nodiscard]] std::vector<SettingChange>
boundedScaleSettings(const std::function<std::optional<std::string>(const char *)> &read);

// Bounds the process's own settings, each change told as one line on err.
void boundScaleSettings(std::ostream &err);

} // namespace tarnwell
