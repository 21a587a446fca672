#pragma once

// The window's look on any desktop: the light standard colours the layout is
// drawn for, and access keys always underlined, whatever the desktop's
// palette and the Qt style a user picks.

namespace tarnwell::detail {

// Makes the light standard palette the application's (a desktop's dark
// palette would turn the tab's face and the resistor bodies dark under the
// navy "R1" and the labels in standard colours), and wraps the application's
// style so that it always underlines access keys (some styles show them only
// while Alt is held). Needs a QApplication; call before any widget exists.
void keepDesignLook();

} // namespace tarnwell::detail
