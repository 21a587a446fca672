#include "calculation.h"

#include <string>

#include "notes.h"

namespace tarnwell::cli {

Calculation::Calculation(const Calculator &calculator, std::span<const std::string_view> texts,
                         const Call &call, std::ostream &notes, std::string_view where)
{
    window.tab = call.tab.value_or(calculator.tab);
    core.load();
    for (std::size_t k = 0; k < texts.size(); ++k) {
        window.setField(calculator.field(static_cast<int>(k)), std::string(texts[k]));
    }
    noteReadings(calculator, texts, notes, where);
    core.calculate(calculator);
    if (call.parts.on) {
        parts = designPartsOf(call.design, core, window, calculator, chosenSeries(call.parts));
    }
}

} // namespace tarnwell::cli
