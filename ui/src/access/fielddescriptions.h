#pragma once

// What a screen reader hears of a field beside its name, the prompt over it.

#include <QString>

class QWidget;

namespace tarnwell::detail {

// The description of the field: which of two like fields it is, and the
// texts that stand on its tab and belong to no control (the schematic's
// labels, the tab's explanation, Parallel's rule), given with the tab's
// first field so that they are heard once per visit. Empty for the others.
[[nodiscard]] QString fieldDescription(const QWidget &field);

} // namespace tarnwell::detail
