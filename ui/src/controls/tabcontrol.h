#pragma once

// SSTab1: a tab control whose members are placed from its own top-left corner.

#include <QList>
#include <QWidget>

#include <utility>
#include <vector>

#include "controls/tabrow.h"

namespace tarnwell::detail {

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
    static void tellTreeChanged(const QList<QWidget *> &came, const QList<QWidget *> &left);

    TabRow *row_;
    std::vector<std::pair<QWidget *, int>> members_;
};

} // namespace tarnwell::detail
