// The notes on texts read only in part.
#include "notes.h"

#include <string>

#include "tarnwell/howread.h"

namespace tarnwell::cli {

void noteReadings(const Calculator &calculator, std::span<char *const> texts, std::ostream &err)
{
    for (std::size_t k = 0; k < texts.size() && k < calculator.heard.size(); ++k) {
        const std::string note = readNote(calculator.heard[k], texts[k]);
        if (!note.empty()) {
            err << "tarnwell-cli: " << note << '\n';
        }
    }
}

} // namespace tarnwell::cli
