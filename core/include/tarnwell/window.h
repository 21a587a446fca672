#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwell {

// The input fields, numbered as on the window from Text1: the calculators
// table (calculators.h) gives each calculator its fields in turn and says how
// many there are; the names are those the procedures and tests use.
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
    // The selected tab: its calculator's index in the calculators table.
    [[nodiscard]] virtual std::int16_t selectedTab() const = 0;
};

} // namespace tarnwell
