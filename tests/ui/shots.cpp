// Writes the pictures in docs/: tarnwell_ui_shots DIRECTORY (script/pictures
// runs it as the README's pictures are made). The window starts as the
// program starts it; each tab shows its calculator's worked example, and the
// picture is the window's own grab of the area its controls cover. At scale 1
// then the "Standard parts" window of one divider, grabbed whole. At a
// device pixel ratio of N the names end in "@Nx" ("dividers@2x.png").

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScreen>

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "tarnwell/application.h"
#include "window_pictures.h"

namespace {

// The 12 V to 3.3 V divider of about 10 kOhm that the README's parts
// picture describes.
constexpr std::array<std::string_view, tarnwell::maxFields> partsExample = {"10000", "12", "3.3",
                                                                            ""};

// The "Standard parts" window, opened as a user opens it and grabbed whole.
bool partsShot(QWidget &form, const QString &file)
{
    const tarnwell::Calculator &dividers = tarnwell::calculators[0];
    pictures::showTab(form, dividers.tab);
    if (!pictures::calculate(form, dividers, partsExample)) {
        return false;
    }
    form.findChild<QAction *>(QStringLiteral("standardParts"))->trigger();
    auto *parts = form.findChild<QWidget *>(QStringLiteral("PartsWindow"));
    return parts != nullptr && QTest::qWaitForWindowExposed(parts) && parts->grab().save(file);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: tarnwell_ui_shots DIRECTORY\n", stderr);
        return 2;
    }
    tarnwell::prepareApplication();
    const auto form = tarnwell::openMainWindow([] {});
    if (!QTest::qWaitForWindowExposed(form.get())) {
        return 1;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    const double ratio = form->devicePixelRatioF();
    const QString suffix =
        ratio == 1.0 ? QString() : QStringLiteral("@%1x").arg(std::lround(ratio));
    for (const tarnwell::Calculator &calculator : tarnwell::calculators) {
        const QString file =
            directory.filePath(pictures::fileStem(calculator) + suffix + QStringLiteral(".png"));
        if (!pictures::showExample(*form, calculator) || !pictures::picture(*form).save(file)) {
            std::fprintf(stderr, "tarnwell_ui_shots: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    if (ratio == 1.0 && !partsShot(*form, directory.filePath(QStringLiteral("parts.png")))) {
        std::fputs("tarnwell_ui_shots: cannot write the parts window's picture\n", stderr);
        return 1;
    }
    return 0;
}
