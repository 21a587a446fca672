#include "controls.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>

namespace tarnwell::detail {

QSize TabRow::tabSizeHint(int index) const
{
    const int n = count();
    const int left = width() * index / n;
    const int right = width() * (index + 1) / n;
    return {right - left, height()};
}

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
    for (const auto &[member, tab] : members_) {
        if (tab == index) {
            member->show();
        }
    }
    for (const auto &[member, tab] : members_) {
        if (tab != index) {
            member->hide();
        }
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

void LineControl::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Text));
}

void RectangleControl::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(QPen(palette().color(QPalette::Text), 0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QSize FixedRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
}

} // namespace tarnwell::detail
