// Writes a picture of each tab for docs/: tarnwell_ui_shots DIRECTORY.
// The window starts as the program starts it; each tab shows one typed-in
// calculation, and the picture is the maximised window's own grab, cut to
// the area its controls need plus the same margin on the right and bottom;
// then the "Standard parts" window of one divider.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <cstdio>

#include "tarnwell/application.h"

namespace {

struct Shot {
    const char *file;
    int tab;
    std::initializer_list<std::pair<const char *, const char *>> texts;
    const char *button;
};

// The "Standard parts" window of the 12 V to 3.3 V divider, opened as a
// user opens it and grabbed whole.
bool partsShot(QWidget &form, const QString &file)
{
    auto *row = form.findChild<QTabBar *>();
    QTest::mouseClick(row, Qt::LeftButton, {}, row->tabRect(0).center());
    const std::pair<const char *, const char *> texts[] = {
        {"Text1", "10000"}, {"Text2", "12"}, {"Text3", "3.3"}, {"Text4", ""}};
    for (const auto &[name, text] : texts) {
        form.findChild<QLineEdit *>(QLatin1String(name))->setText(QLatin1String(text));
    }
    form.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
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
    const Shot shots[] = {
        {"dividers.png",
         0,
         {{"Text1", "10000"}, {"Text2", "12"}, {"Text3", "5"}, {"Text4", "0.0001"}},
         "Command1"},
        {"series-parallel.png", 1, {{"Text5", "1000"}, {"Text6", "2200"}}, "Command3"},
        {"parallel.png", 2, {{"Text7", "687.5"}, {"Text8", "2200"}}, "Command4"},
    };
    auto *row = form->findChild<QTabBar *>();
    for (const Shot &shot : shots) {
        QTest::mouseClick(row, Qt::LeftButton, {}, row->tabRect(shot.tab).center());
        for (const auto &[name, text] : shot.texts) {
            form->findChild<QLineEdit *>(QLatin1String(name))->setText(QLatin1String(text));
        }
        form->findChild<QPushButton *>(QLatin1String(shot.button))->click();
        // 7935 by 8115 twips of controls, with the 240-twip left margin again
        // on the right and the 120-twip top margin at the bottom.
        const QPixmap picture = form->grab(QRect(0, 0, 529 + 16, 541 + 8));
        if (!picture.save(
                QDir(QString::fromLocal8Bit(argv[1])).filePath(QLatin1String(shot.file)))) {
            return 1;
        }
    }
    return partsShot(*form, QDir(QString::fromLocal8Bit(argv[1])).filePath("parts.png")) ? 0 : 1;
}
