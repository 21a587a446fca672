#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tarnwell/core.h"
#include "tarnwell/memorywindow.h"

namespace tarnwell::test {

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
