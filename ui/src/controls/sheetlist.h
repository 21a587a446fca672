#pragma once

// List1: the list box of the result sheet, which can put its rows on the
// clipboard.

#include <QListWidget>

class QAction;
class QMenu;

namespace tarnwell::detail {

// What a copy put on the clipboard: the whole sheet (row -1) of `lines`
// lines, or row `row`'s text (one line); a blank row puts nothing there
// (lines 0) and leaves the clipboard as it was.
struct SheetCopy {
    int row;
    int lines;
};

// A QListWidget that copies what it shows. Ctrl+C copies the highlighted
// row's text, as a list box does, or the whole sheet, every row followed by
// a line feed, when no row is highlighted; a highlighted blank row copies
// nothing, so that the user's clipboard is never emptied. Each copy is told
// (copied) once the list has the focus again. Its context menu (right button,
// Menu key, Shift+F10) offers both, and "Standard parts..." (Ctrl+P from
// anywhere in the window), which asks the window for its parts window
// (partsAsked): the list knows nothing of that window; and "About Tarnwell"
// (F1 or the Help key from anywhere in the window), which asks for the
// About box the same way (aboutAsked). It only reads its
// own rows: the core never learns of a copy, and selecting a row still does
// nothing else. For a screen reader it reads like a list: the first entry,
// and the first after each calculation (startOver), makes row 0 current, and
// every entry (after its context menu too) names the current row; a menu
// opened from the keyboard starts on its first enabled item.
class SheetList final : public QListWidget {
    Q_OBJECT
  public:
    explicit SheetList(QWidget *parent);

    // The clipboard texts: the highlighted row (empty when there is none)
    // and the sheet, byte for byte what tarnwell-cli prints.
    [[nodiscard]] QString rowText() const;
    [[nodiscard]] QString sheetText() const;

    void copyRow();
    void copySheet();
    void openParts();
    // A new result stands in the rows: the next entry starts at row 0 again
    // (as current, the highlight left where it is), not on the row last
    // visited, which may be blank and sound like an empty sheet.
    void startOver();

  signals:
    // "Standard parts..." was chosen, from the menu or by Ctrl+P.
    void partsAsked();
    // A copy was made (or a blank row refused), after the menu that made it
    // has closed and the current row has been named again.
    void copied(tarnwell::detail::SheetCopy copy);
    // "About Tarnwell" was chosen, from the menu or by F1.
    void aboutAsked();

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

  private:
    [[nodiscard]] QListWidgetItem *highlighted() const;
    [[nodiscard]] QPoint underCurrentRow() const;
    void openMenu(const QPoint &globalPos, bool byKeyboard);
    [[nodiscard]] QMenu *menu();
    void tellCurrentRow();
    void tellCopy(SheetCopy copy);

    bool entered_ = false;
    QMenu *menu_ = nullptr;
    QAction *copyRow_ = nullptr;
    QAction *copySheet_ = nullptr;
    QAction *parts_ = nullptr;
    QAction *about_ = nullptr; // F1 from anywhere in the window, and the menu's last item
};

} // namespace tarnwell::detail
