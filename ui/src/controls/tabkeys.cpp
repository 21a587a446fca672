#include "controls/tabkeys.h"

#include <QShortcut>
#include <QTabBar>
#include <QWidget>

#include <array>
#include <utility>

namespace tarnwell::detail {
namespace {

// Each key and the step it takes. Shift+Tab reaches Qt as Backtab, with or
// without the Shift it came with. On X it comes as ISO_Left_Tab, which matches
// both Ctrl+Shift+Tab and Ctrl+Shift+Backtab: Qt then calls the key
// ambiguous and activates neither, so an ambiguous press steps too (the keys
// it can match all go the same way).
constexpr std::array<std::pair<QKeyCombination, int>, 6> keys = {{
    {Qt::CTRL | Qt::Key_Tab, 1},
    {Qt::CTRL | Qt::Key_PageDown, 1},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
    {Qt::CTRL | Qt::Key_Backtab, -1},
    {Qt::CTRL | Qt::Key_PageUp, -1},
}};

} // namespace

void TabKeys::install(QWidget *window, QTabBar *row)
{
    new TabKeys(window, row);
}

TabKeys::TabKeys(QWidget *window, QTabBar *row) : QObject(window), row_(row)
{
    for (const auto &[key, by] : keys) {
        auto *shortcut = new QShortcut(QKeySequence(key), window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, by = by] { step(by); });
        connect(shortcut, &QShortcut::activatedAmbiguously, this, [this, by = by] { step(by); });
    }
}

void TabKeys::step(int by)
{
    // The focus goes to the row first: left on a control of the tab that
    // hides, it would pass through the new tab's first control, which a
    // screen reader would name before the new tab.
    if (!row_->hasFocus()) {
        row_->setFocus(Qt::TabFocusReason);
    }
    const int count = row_->count();
    row_->setCurrentIndex((row_->currentIndex() + by + count) % count);
}

} // namespace tarnwell::detail
