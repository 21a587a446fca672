#include "tarnwell/commandline.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

#include "tarnwell/written.h"

namespace tarnwell {
namespace {

constexpr std::string_view usage =
    "usage: tarnwell [QT-OPTION ...]\n"
    "       tarnwell --help\n"
    "       tarnwell --version\n"
    "\n"
    "Opens the Tarnwell window: a loaded voltage divider, two resistors in series\n"
    "and in parallel, or the resistor to put in parallel with a known one, each\n"
    "with the closest E24 and E96 standard values.\n"
    "It needs a display (X11 or Wayland); tarnwell-cli prints the same sheet\n"
    "without one.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Qt's own options go to the toolkit, for instance -platform NAME (xcb,\n"
    "wayland, offscreen), -display DISPLAY or -style NAME; tarnwell(1) lists them.\n";

struct QtOption {
    std::string_view name; // without its leading dash
    bool takesValue;
};

// The options that QGuiApplication, QApplication and the X11 platform read
// from the command line (Qt accepts each with one dash or two).
constexpr std::array<QtOption, 21> qtOptions = {{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"reverse", false},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    {"display", true},
    {"name", true},
    {"nograb", false},
    {"dograb", false},
    {"visual", true},
    {"geometry", true},
    {"icon", true},
    {"title", true},
    {"sync", false},
}};

// One line: what is wrong with `argument`, quoted within `what` at "%".
int bad(std::ostream &err, std::string_view what, std::string_view argument)
{
    const std::size_t at = what.find('%');
    err << "tarnwell: " << what.substr(0, at) << '\'' << argument << '\'' << what.substr(at + 1)
        << "; try 'tarnwell --help'\n";
    return 2;
}

// Ends --help or --version that wrote `what` to out: 0, or 1 with the reason.
int finish(std::ostream &out, std::ostream &err, std::string_view what)
{
    return finishWriting(out, err, "tarnwell", what);
}

} // namespace

std::optional<int> readCommandLine(int argc, const char *const *argv, std::ostream &out,
                                   std::ostream &err)
{
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg(argv[k]);
        // Only a failed write sets errno from here on, so finish can name it.
        if (arg == "--help") {
            errno = 0;
            out << usage;
            return finish(out, err, "usage");
        }
        if (arg == "--version") {
            // The number comes from the CMake project, as tarnwell-cli's does.
            errno = 0;
            out << "tarnwell " << TARNWELL_VERSION << '\n';
            return finish(out, err, "version");
        }
        if (arg.size() < 2 || arg.front() != '-') {
            return bad(err, "unexpected argument %", arg);
        }
        std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
        std::string_view value;
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const auto *option = std::find_if(qtOptions.begin(), qtOptions.end(),
                                          [name](const QtOption &o) { return o.name == name; });
        if (option == qtOptions.end()) {
            return bad(err, "unknown option %", arg);
        }
        // Qt takes "-style=NAME" and "-stylesheet=FILE" only; the others
        // read their value from the next argument.
        const bool joined = name == "style" || name == "stylesheet";
        if (!value.empty() && !joined) {
            return bad(err, "unknown option %", arg);
        }
        if (option->takesValue && value.empty()) {
            if (k + 1 >= argc) {
                return bad(err, "option % needs a value", arg);
            }
            ++k;
        }
    }
    return std::nullopt;
}

} // namespace tarnwell
