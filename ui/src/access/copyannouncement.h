#pragma once

// What a copy from the sheet did, in the words a screen reader speaks.

#include <QString>

#include "controls/sheetlist.h"

class QWidget;

namespace tarnwell::detail {

// "sheet copied, 21 lines", "row 5 copied" (rows counted from 1, as a screen
// reader gives their positions), "blank row: nothing copied".
[[nodiscard]] QString copyWords(SheetCopy copy);

// Tells assistive technology what a copy on `window`'s sheet did.
void announceCopy(QWidget *window, SheetCopy copy);

} // namespace tarnwell::detail
