#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tarnwell/calculators.h"
#include "tarnwell/core.h"
#include "tarnwell/memorywindow.h"

namespace tarnwell::test {

// Types the texts into a calculator's fields in reading order and runs it
// on its own tab.
inline void runCalculator(MemoryWindow &window, Core &core, std::int16_t calculator,
                          const std::vector<std::string> &texts)
{
    const Calculator &c = calculators.at(static_cast<std::size_t>(calculator));
    for (std::size_t k = 0; k < texts.size(); ++k) {
        window.setField(c.field(static_cast<int>(k)), texts[k]);
    }
    window.tab = c.tab;
    core.calculate(c);
}

// A core on an in-memory window, just after Load.
class SheetTest : public ::testing::Test {
  protected:
    SheetTest() { core.load(); }

    // The sheet after Load with the given rows replaced.
    static std::vector<std::string> sheetWith(const std::map<int, std::string> &rows)
    {
        std::vector<std::string> sheet(sheetRows);
        sheet[19] = note5;
        sheet[20] = note1;
        for (const auto &[row, text] : rows) {
            sheet.at(static_cast<std::size_t>(row)) = text;
        }
        return sheet;
    }

    MemoryWindow window;
    Core core{window};
};

} // namespace tarnwell::test
