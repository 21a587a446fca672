#pragma once

// A parts cell as a screen reader should say it: the unit in words.

#include <QString>

#include "tarnwell/parts.h"

namespace tarnwell::detail {

// "6.95 mW" -> "6.95 milliwatts", "3.6 kOhm" -> "3.6 kilohms", "-3.74 %" ->
// "-3.74 percent", "1.80e308 Ohm" -> "1.80 times ten to the 308 ohms": a
// cell's text as engineering() writes it for a figure in `unit`. Any other
// text ("none") is said as it is.
[[nodiscard]] QString spokenCell(const QString &shown, Unit unit);

} // namespace tarnwell::detail
