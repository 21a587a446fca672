#pragma once

// The oracle of the window tests: the sheet the core writes into plain memory.

#include <QStringList>

#include <clocale>
#include <string>

#include "tarnwell/calculators.h"
#include "tarnwell/core.h"
#include "tarnwell/memorywindow.h"

// The sheet the core writes into plain memory for the same texts and tab,
// computed in the "C" locale whatever the process runs in. `texts` go into the
// tab's fields from its first one; with no texts the sheet is Load's.
inline QStringList referenceSheet(int tab, const QStringList &texts)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    tarnwell::MemoryWindow memory;
    memory.tab = static_cast<std::int16_t>(tab);
    tarnwell::Core core(memory);
    core.load();
    const tarnwell::Calculator &calculator =
        tarnwell::calculators.at(static_cast<std::size_t>(tab));
    for (int k = 0; k < texts.size(); ++k) {
        memory.setField(calculator.field(k), texts[k].toStdString());
    }
    if (!texts.isEmpty()) {
        core.calculate(calculator);
    }
    std::setlocale(LC_ALL, saved.c_str());
    QStringList rows;
    for (const std::string &row : memory.rows) {
        rows << QString::fromStdString(row);
    }
    return rows;
}
