// List1's clipboard: Ctrl+C and the "Copy row" / "Copy sheet" context menu;
// and how a screen reader meets its rows.

#include "controls/sheetlist.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace tarnwell::detail {

SheetList::SheetList(QWidget *parent) : QListWidget(parent)
{
    // Made now, unlike the menu, so that its key works from the start.
    parts_ = new QAction(QStringLiteral("Standard parts..."), this);
    parts_->setObjectName(QStringLiteral("standardParts"));
    parts_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    parts_->setShortcutContext(Qt::WindowShortcut);
    connect(parts_, &QAction::triggered, this, &SheetList::openParts);
    addAction(parts_);
    about_ = new QAction(QStringLiteral("About Tarnwell"), this);
    about_->setObjectName(QStringLiteral("about"));
    about_->setShortcuts({QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_Help)});
    about_->setShortcutContext(Qt::WindowShortcut);
    connect(about_, &QAction::triggered, this, &SheetList::aboutAsked);
    addAction(about_);
}

QMenu *SheetList::menu()
{
    // Made when first asked for: a menu costs about half a millisecond,
    // which no start should pay for a right click that may never come.
    if (menu_ == nullptr) {
        menu_ = new QMenu(this);
        copyRow_ = menu_->addAction(QStringLiteral("Copy row"));
        copySheet_ = menu_->addAction(QStringLiteral("Copy sheet"));
        menu_->setObjectName(QStringLiteral("List1Menu"));
        copyRow_->setObjectName(QStringLiteral("copyRow"));
        copySheet_->setObjectName(QStringLiteral("copySheet"));
        connect(copyRow_, &QAction::triggered, this, &SheetList::copyRow);
        connect(copySheet_, &QAction::triggered, this, &SheetList::copySheet);
        menu_->addSeparator();
        menu_->addAction(parts_);
        menu_->addSeparator();
        menu_->addAction(about_);
    }
    return menu_;
}

QListWidgetItem *SheetList::highlighted() const
{
    const QList<QListWidgetItem *> items = selectedItems();
    return items.isEmpty() ? nullptr : items.front();
}

QString SheetList::rowText() const
{
    const QListWidgetItem *item = highlighted();
    return item == nullptr ? QString() : item->text();
}

QString SheetList::sheetText() const
{
    QString text;
    for (int row = 0; row < count(); ++row) {
        text += item(row)->text();
        text += QLatin1Char('\n');
    }
    return text;
}

void SheetList::copyRow()
{
    const QListWidgetItem *item = highlighted();
    if (item == nullptr) {
        return;
    }
    // An empty text would empty the clipboard: whatever the user copied
    // before is kept.
    const bool blank = item->text().isEmpty();
    if (!blank) {
        QGuiApplication::clipboard()->setText(item->text());
    }
    tellCopy({row(item), blank ? 0 : 1});
}

void SheetList::copySheet()
{
    QGuiApplication::clipboard()->setText(sheetText());
    tellCopy({-1, count()});
}

void SheetList::tellCopy(SheetCopy copy)
{
    // Queued: a menu's item triggers before the list has the focus back and
    // names its row, which would cut the announcement short.
    QMetaObject::invokeMethod(
        this, [this, copy] { emit copied(copy); }, Qt::QueuedConnection);
}

void SheetList::startOver()
{
    // From within the list (Alt+A there) the user stays on the row.
    if (!hasFocus()) {
        entered_ = false;
    }
}

void SheetList::openParts()
{
    emit partsAsked();
}

void SheetList::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        // A list box copies its current row even when none is highlighted
        // (the focus alone makes row 0 current); here that copies the sheet.
        if (highlighted() != nullptr) {
            copyRow();
        } else {
            copySheet();
        }
        event->accept();
        return;
    }
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (menuKey || shiftF10) {
        // X turns the Menu key into a context-menu event first; the menu then
        // has the keyboard and this never sees the key.
        openMenu(underCurrentRow(), true);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void SheetList::contextMenuEvent(QContextMenuEvent *event)
{
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    openMenu(byKeyboard ? underCurrentRow() : event->globalPos(), byKeyboard);
    event->accept();
}

QPoint SheetList::underCurrentRow() const
{
    // Where the keyboard user is, not where the mouse pointer happens to be.
    const QListWidgetItem *row = currentItem();
    return viewport()->mapToGlobal(row != nullptr ? visualItemRect(row).bottomLeft()
                                                  : QPoint(0, 0));
}

void SheetList::openMenu(const QPoint &globalPos, bool byKeyboard)
{
    QMenu *shown = menu();
    copyRow_->setEnabled(highlighted() != nullptr);
    // Not exec(): the menu runs in the window's own event loop, so no
    // handler of the program waits on it.
    shown->popup(globalPos);
    if (!byKeyboard) {
        return;
    }
    // From the keyboard the first item it can take is current at once, and
    // a screen reader speaks it; a disabled "Copy row" is passed over.
    const QList<QAction *> actions = shown->actions();
    const auto first = std::find_if(actions.begin(), actions.end(), [](const QAction *a) {
        return a->isEnabled() && !a->isSeparator();
    });
    if (first != actions.end()) {
        shown->setActiveAction(*first);
    }
}

void SheetList::focusInEvent(QFocusEvent *event)
{
    // The first entry starts at row 0, current but not highlighted, so the
    // first Down reaches row 1 and no row is passed over unheard; so does the
    // first after a calculation.
    if (!entered_ && count() > 0) {
        entered_ = true;
        setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
    QListWidget::focusInEvent(event);
    // The list's own focus event goes out after this handler returns and
    // would leave a screen reader on the list; the row is named after it.
    QMetaObject::invokeMethod(this, &SheetList::tellCurrentRow, Qt::QueuedConnection);
}

void SheetList::tellCurrentRow()
{
    if (hasFocus() && currentRow() >= 0) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(currentRow());
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace tarnwell::detail
