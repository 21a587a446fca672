#pragma once

// How the program starts. app/main.cpp is exactly run(); a benchmark or test
// that wants the same start does what run() does:
//
//     if (const auto status = tarnwell::beforeToolkit(argc, argv)) return *status;
//     QApplication app(argc, argv);
//     tarnwell::prepareApplication();
//     auto form = tarnwell::openMainWindow();   // Load has run; shown maximised
//     return QApplication::exec();

#include <QIcon>

#include <functional>
#include <memory>
#include <optional>

#include "tarnwell/form1.h"

namespace tarnwell {

// What the program does before the toolkit starts: --help and --version
// (printed, status 0; 1 with one line when the write fails), a bad option
// (one line, status 2), and no display that can be opened or that answers
// within about a second (one line naming it, status 1). nullopt: the window
// starts.
[[nodiscard]] std::optional<int> beforeToolkit(int argc, char **argv);

// The window's icon: the pixels of the desktop entry's PNGs, 16 to 256 px,
// compiled in; 16 to 128 px offered to the window system. A picture becomes
// a pixmap only when one of about its size is asked for.
[[nodiscard]] QIcon windowIcon();

// Everything the program does to the QApplication before creating Form1:
// registers the face, makes it the application font, sets the window's icon
// and names the desktop entry (the Wayland app id). Needs a QApplication.
void prepareApplication();

// Creates Form1 (its Load has run when the constructor returns), and shows it
// maximised with the focus on the tab control.
[[nodiscard]] std::unique_ptr<Form1> openMainWindow(std::function<void()> endProgram = {});

// The program: the window, then the event loop until Exit or close.
int run(int argc, char **argv);

} // namespace tarnwell
