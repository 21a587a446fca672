/*
 * Runs one calculation from start to end while its object is constructed: load, set the texts,
 * calculate, then look for parts if asked.
 */
#include "calculation.h"

#include <string>

namespace tarnwell::cli {

Calculation::Calculation(const Calculator &calculator, std::optional<std::int16_t> tab,
                         std::span<const std::string_view> texts, const PartsOptions &options)
{
    window.tab = tab.value_or(calculator.tab);
    core.load();
    for (std::size_t k = 0; k < texts.size(); ++k) {
        window.setField(calculator.field(static_cast<int>(k)), std::string(texts[k]));
    }
    core.calculate(calculator);
    // Parts go by the calculator's own tab, even when `tab` put the window on another.
    if (options.on) {
        parts = partsOf(core, window, calculator.tab, chosenSeries(options));
    }
}

} // namespace tarnwell::cli
