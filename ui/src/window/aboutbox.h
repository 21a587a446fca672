#pragma once

// "About Tarnwell": the program's name and version, its licence, the credit
// of the window's face, and where the README and the manual pages are
// installed.

#include <QString>

class QWidget;

namespace tarnwell::detail {

// The box's text, plain, as shown and as a screen reader reads it, for a
// program installed in PROGRAM_DIR: the documents are named where the
// install rules put them beside it (/usr/bin gives /usr/share/doc/tarnwell).
// No bug-report address: the project has none yet.
[[nodiscard]] QString aboutText(const QString &programDir);

// Shows the box over WINDOW, made on first use and kept as its child. Not
// modal, so the window still calculates while it is open; Escape or Close
// closes it, and opening it again brings the same box up.
void openAbout(QWidget *window);

} // namespace tarnwell::detail
