#pragma once

// How the program starts. app/main.cpp is exactly run(); a benchmark or test
// that wants the same start does what run() does:
//
//     QApplication app(argc, argv);
//     tarnwell::prepareApplication();
//     auto form = tarnwell::openMainWindow();   // Load has run; shown maximised
//     return QApplication::exec();

#include <functional>
#include <memory>

#include "tarnwell/form1.h"

namespace tarnwell {

// Everything the program does to the QApplication before creating Form1:
// registers the face, makes it the application font and names the desktop
// entry (which carries the icon). Needs a QApplication.
void prepareApplication();

// Creates Form1 (its Load has run when the constructor returns), and shows it
// maximised with the focus on the tab control.
[[nodiscard]] std::unique_ptr<Form1> openMainWindow(std::function<void()> endProgram = {});

// The program: the window, then the event loop until Exit or close.
int run(int argc, char **argv);

} // namespace tarnwell
