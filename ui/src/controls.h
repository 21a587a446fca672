#pragma once

// The window-system controls Form1 needs that Qt does not offer as they are:
// a tab control whose tab members are placed from its own top-left corner,
// and the one-pixel lines and filled rectangles of the divider schematic.

#include <QStyledItemDelegate>
#include <QTabBar>
#include <QWidget>

#include <utility>
#include <vector>

namespace tarnwell::detail {

// The row of captions: tabs of equal width that fill the row, at a fixed
// height, so all three stand in one row whatever the style's own tab size.
class TabRow final : public QTabBar {
    Q_OBJECT
  public:
    explicit TabRow(QWidget *parent) : QTabBar(parent) {}

  protected:
    [[nodiscard]] QSize tabSizeHint(int index) const override;
    [[nodiscard]] QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};

// SSTab1. Its members are child widgets placed in the tab control's own
// coordinates, the row of captions included, exactly as the layout gives them:
// the top of Label1 lies inside the tab row's height and stands over the
// lower edge of the "Dividers" tab, as it does in the original design.
// Members of the tabs that are not selected are hidden (QWidget::hide); they
// keep their place and contents. Hidden widgets take neither focus nor access
// keys, so Tab and Alt+letter reach only the selected tab's controls.
class TabControl final : public QWidget {
    Q_OBJECT
  public:
    TabControl(QWidget *parent, int rowHeight);

    void addMember(QWidget *member, int tab);
    [[nodiscard]] int currentIndex() const { return row_->currentIndex(); }
    [[nodiscard]] TabRow *tabRow() const { return row_; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void showTab(int index);

    TabRow *row_;
    std::vector<std::pair<QWidget *, int>> members_;
};

// A one-pixel line in the window text colour. The widget is the strip the
// line covers, from its first end point up to, not including, its second, so
// a line ends exactly where the part it leads to begins.
class LineControl final : public QWidget {
    Q_OBJECT
  public:
    explicit LineControl(QWidget *parent) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent *event) override;
};

// A rectangle filled in the window background colour with a one-pixel border
// in the window text colour.
class RectangleControl final : public QWidget {
    Q_OBJECT
  public:
    explicit RectangleControl(QWidget *parent) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent *event) override;
};

// List1's rows: every row exactly `height` pixels high.
class FixedRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    FixedRowDelegate(QObject *parent, int height) : QStyledItemDelegate(parent), height_(height) {}
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const override;

  private:
    int height_;
};

} // namespace tarnwell::detail
