// The parts table's scroll bars, each look drawn once and kept.
#include "parts/keptscrollbar.h"

#include <QHashFunctions>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace tarnwell::detail {

KeptScrollBar::KeptScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

std::uint64_t KeptScrollBar::key() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return qHashMulti(0, option.rect.width(), option.rect.height(), minimum(), maximum(),
                      pageStep(), singleStep(), sliderPosition(), int(option.state),
                      palette().cacheKey(), style()->name(), isEnabled(), int(layoutDirection()));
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
    const std::uint64_t now = key();
    auto look = std::find_if(looks_.begin(), looks_.end(),
                             [now](const Look &l) { return !l.picture.isNull() && l.key == now; });
    if (look == looks_.end()) {
        look = looks_.begin() + static_cast<std::ptrdiff_t>(next_);
        next_ = (next_ + 1) % looks_.size();
        QPixmap picture(size());
        picture.fill(Qt::transparent);
        // As QScrollBar draws itself with nothing under the mouse.
        QPainter painter(&picture);
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SC_None;
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        *look = {now, picture};
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, look->picture);
}

} // namespace tarnwell::detail
