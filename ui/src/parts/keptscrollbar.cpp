// The parts table's scroll bars, each look drawn once and kept.
#include "parts/keptscrollbar.h"

#include <QHashFunctions>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>
#include <utility>

namespace tarnwell::detail {

KeptScrollBar::KeptScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

std::uint64_t KeptScrollBar::key(const QStyleOptionSlider &option) const
{
    return qHashMulti(0, option.rect.width(), option.rect.height(), option.minimum, option.maximum,
                      option.pageStep, option.singleStep, option.sliderPosition, option.upsideDown,
                      int(option.state), int(option.direction), option.palette.cacheKey(),
                      style()->name());
}

void KeptScrollBar::paintEvent(QPaintEvent *event)
{
    // At a scale other than 1 the style's lines fall on device pixels by
    // the bar's place in the window, which a picture of its own would not
    // keep: drawn as Qt draws it there.
    if (underMouse() || isSliderDown() || devicePixelRatio() != 1) {
        QScrollBar::paintEvent(event);
        return;
    }
    // As QScrollBar draws itself with nothing under the mouse.
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const std::uint64_t now = key(option);
    auto look = std::find_if(looks_.begin(), looks_.end(),
                             [now](const Look &l) { return !l.picture.isNull() && l.key == now; });
    if (look == looks_.end()) {
        look = looks_.begin() + static_cast<std::ptrdiff_t>(next_);
        next_ = (next_ + 1) % looks_.size();
        QPixmap picture(size());
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        }
        *look = {now, std::move(picture)};
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, look->picture);
}

} // namespace tarnwell::detail
