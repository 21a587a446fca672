// The notes on texts read only in part.
#include "notes.h"

#include <string>

#include "tarnwell/howread.h"

namespace tarnwell::cli {

void noteReadings(const Calculator &calculator, std::span<const std::string_view> texts,
                  std::ostream &err, std::string_view where)
{
    for (std::size_t k = 0; k < texts.size() && k < calculator.heard.size(); ++k) {
        const std::string note = readNote(calculator.heard[k], texts[k]);
        if (!note.empty()) {
            err << "tarnwell-cli: " << where << note << '\n';
        }
    }
}

} // namespace tarnwell::cli
