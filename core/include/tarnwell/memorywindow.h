#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tarnwell/calculators.h"
#include "tarnwell/window.h"

namespace tarnwell {

// The window operations on plain memory: a text for every field, a selected tab and
// a list of rows that grows like the list box (setting row size() appends).
class MemoryWindow final : public WindowOps {
  public:
    [[nodiscard]] std::string fieldText(Field field) const override;
    void setRow(int row, std::string_view text) override;
    [[nodiscard]] std::int16_t selectedTab() const override { return tab; }

    void setField(Field field, std::string text);

    std::array<std::string, fieldCount> fields;
    std::vector<std::string> rows;
    std::int16_t tab = 2;
};

} // namespace tarnwell
