#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwell {

// The eight input fields, numbered as on the window: Text1 .. Text8.
enum class Field : std::uint8_t { Text1 = 1, Text2, Text3, Text4, Text5, Text6, Text7, Text8 };

// The three window operations the core uses. The Qt window, the command-line
// program and the tests each implement them; the core sees nothing else.
class WindowOps {
  public:
    WindowOps() = default;
    WindowOps(const WindowOps &) = delete;
    WindowOps &operator=(const WindowOps &) = delete;
    virtual ~WindowOps() = default;

    // The field's current text, unaltered (UTF-8).
    [[nodiscard]] virtual std::string fieldText(Field field) const = 0;
    // Row `row` shows `text`; setting the row just past the last one adds it.
    virtual void setRow(int row, std::string_view text) = 0;
    // 0 "Dividers", 1 "Series/Parallel", 2 "Parallel".
    [[nodiscard]] virtual std::int16_t selectedTab() const = 0;
};

} // namespace tarnwell
