#include "controls/tabcontrol.h"

#include <QAccessible>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>

namespace tarnwell::detail {

TabControl::TabControl(QWidget *parent, int rowHeight) : QWidget(parent), row_(new TabRow(this))
{
    setAutoFillBackground(true);
    row_->setDrawBase(false);
    row_->setExpanding(false);
    row_->setUsesScrollButtons(false);
    row_->setElideMode(Qt::ElideNone);
    // Clicking a caption moves the focus to the tab control, as a keyboard
    // user would expect after choosing a tab with the mouse.
    row_->setFocusPolicy(Qt::StrongFocus);
    row_->setGeometry(0, 0, width(), rowHeight);
    setFocusProxy(row_);
    connect(row_, &QTabBar::currentChanged, this, &TabControl::showTab);
}

void TabControl::addMember(QWidget *member, int tab)
{
    members_.emplace_back(member, tab);
    member->setVisible(tab == currentIndex());
}

void TabControl::showTab(int index)
{
    // Show the new tab's controls before hiding the old ones, so the focus,
    // if it has to leave a hidden field, finds the new tab's controls.
    QList<QWidget *> came;
    QList<QWidget *> left;
    for (const auto &[member, tab] : members_) {
        if (tab == index && member->isHidden()) {
            member->show();
            came << member;
        }
    }
    for (const auto &[member, tab] : members_) {
        if (tab != index && !member->isHidden()) {
            member->hide();
            left << member;
        }
    }
    tellTreeChanged(came, left);
}

void TabControl::tellTreeChanged(const QList<QWidget *> &came, const QList<QWidget *> &left)
{
    // Assistive technology keeps its own copy of each control's states, and
    // Qt tells it when a control is showing again, not that it is visible
    // again: a screen reader that met a control hidden keeps it "not
    // visible" and leaves it out of flat review once its tab is back. So
    // the hidden controls leave the tree as objects that are gone, and the
    // shown ones enter it as new objects, read afresh.
    if (!QAccessible::isActive()) {
        return;
    }
    for (QWidget *member : left) {
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(member)));
    }
    for (QWidget *member : came) {
        QAccessibleEvent entered(member, QAccessible::ObjectCreated);
        QAccessible::updateAccessibility(&entered);
    }
}

void TabControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    row_->setGeometry(0, 0, width(), row_->height());
}

void TabControl::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    const int top = row_->height() - overlap;
    frame.rect = QRect(0, top, width(), height() - top);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = row_->size();
    frame.tabBarRect = row_->geometry();
    frame.selectedTabRect = row_->tabRect(row_->currentIndex());
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    // The page's face is the dialog face, the colour of the labels in
    // standard colours on it, whatever tint the style gives its tab pages.
    const int line = frame.lineWidth;
    painter.fillRect(frame.rect.adjusted(line, line, -line, -line),
                     palette().color(QPalette::Window));
}

} // namespace tarnwell::detail
