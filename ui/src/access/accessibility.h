#pragma once

// What assistive technology is shown of Form1's own controls.

namespace tarnwell::detail {

// Accessibility: the schematic's lines and rectangles are left out of what
// assistive technology sees, its labels stay; the hidden tabs' controls are
// left out too. The fields, and the announcer of results, get interfaces of
// their own.
void installAccessibility();

} // namespace tarnwell::detail
