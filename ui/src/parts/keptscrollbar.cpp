// The parts table's scroll bars, each look drawn once and kept.
#include "parts/keptscrollbar.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionSlider>

namespace tarnwell::detail {

KeptScrollBar::KeptScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

QString KeptScrollBar::key(const QStyleOptionSlider &option) const
{
    return QStringLiteral("tarnwell-scrollbar-%1x%2-%3-%4-%5-%6-%7-%8-%9")
               .arg(option.rect.width())
               .arg(option.rect.height())
               .arg(option.minimum)
               .arg(option.maximum)
               .arg(option.pageStep)
               .arg(option.singleStep)
               .arg(option.sliderPosition)
               .arg(int(option.upsideDown))
               .arg(int(option.state)) +
           QStringLiteral("-%1-%2-%3-%4")
               .arg(int(option.orientation))
               .arg(int(option.direction))
               .arg(option.palette.cacheKey())
               .arg(style()->name());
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
    const QString look = key(option);
    QPixmap picture;
    if (!QPixmapCache::find(look, &picture)) {
        picture = QPixmap(size());
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        }
        QPixmapCache::insert(look, picture);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

} // namespace tarnwell::detail
