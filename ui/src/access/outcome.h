#pragma once

// What a calculation came to, in the words a screen reader speaks.

#include <QString>
#include <QStringList>

class QListWidget;
class QWidget;

#include "tarnwell/calculators.h"
#include "tarnwell/core.h"

namespace tarnwell::detail {

// After `calculator` ran and ended in `stop`, with `rows` the sheet as it now
// shows: the filled rows at its top when results ran, else what stopped the
// run and what became of the sheet ("Vin is zero: the sheet keeps the
// previous result").
[[nodiscard]] QString outcome(const Calculator &calculator, Stop stop, const QStringList &rows);

// Tells assistive technology the outcome of `calculator`'s
// run on `window`, whose sheet is `sheet`.
void announceOutcome(QWidget *window, const QListWidget &sheet, const Calculator &calculator,
                     Stop stop);

} // namespace tarnwell::detail
