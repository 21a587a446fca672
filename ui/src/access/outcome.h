#pragma once

// What a calculation came to, in the words a screen reader speaks.

#include <QString>
#include <QStringList>

class QListWidget;
class QWidget;

#include "tarnwell/calculators.h"
#include "tarnwell/core.h"

namespace tarnwell::detail {

// After `core` ran `calculator` on the fields of `window`, with `rows` the
// sheet as it now shows: the filled rows at its top when results ran, else
// what stopped the run and what became of the sheet ("Vin is zero: the sheet
// keeps the previous result", "Vout is empty: read as zero; ...").
[[nodiscard]] QString outcome(const Calculator &calculator, const Core &core,
                              const WindowOps &window, const QStringList &rows);

// Tells assistive technology the outcome of `calculator`'s run on `window`,
// whose fields are `fields` and whose sheet is `sheet`.
void announceOutcome(QWidget *window, const WindowOps &fields, const QListWidget &sheet,
                     const Calculator &calculator, const Core &core);

} // namespace tarnwell::detail
