// A label of plain, unwrapped text that measures its text once a change.
#include "parts/plainlabel.h"

#include <QFontMetrics>
#include <QStyle>

namespace tarnwell::detail {

bool PlainLabel::Measure::sameAs(const Measure &other) const
{
    // Not the alignment, which moves unwrapped text but never sizes it; nor
    // the least size, through a new one of which Qt's label keeps its hints.
    return text == other.text && font == other.font && margin == other.margin &&
           contents == other.contents;
}

bool PlainLabel::measuredOnce() const
{
    constexpr Qt::TextInteractionFlags laidOutApart =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    // No text is measured as no text yet (a character's width), which Qt's
    // label knows.
    return textFormat() == Qt::PlainText && !text().isEmpty() && !wordWrap() &&
           buddy() == nullptr && indent() < 0 && frameWidth() == 0 &&
           (textInteractionFlags() & laidOutApart) == 0 && pixmap().isNull();
}

PlainLabel::Measure PlainLabel::now() const
{
    return {text(), font(), alignment(), margin(), contentsMargins(), minimumSize(), {}};
}

QSize PlainLabel::measured() const
{
    ensurePolished();
    Measure next = now();
    if (measure_ && measure_->sameAs(next)) {
        return measure_->size;
    }
    // As Qt's label measures plain text: its alignment as the text reads,
    // less the centring (which rounds), tabs expanded, within a box 2000
    // pixels wide less the margins; the box's width does not matter to
    // unwrapped text.
    const int align = QStyle::visualAlignment(
        next.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, next.alignment);
    const int flags = (align & ~(Qt::AlignVCenter | Qt::AlignHCenter)) | Qt::TextExpandTabs;
    const int extra = 2 * next.margin;
    const QSize contents(next.contents.left() + next.contents.right(),
                         next.contents.top() + next.contents.bottom());
    const QRect box =
        fontMetrics().boundingRect(0, 0, 2000 - extra - contents.width(), 2000, flags, next.text);
    next.size =
        (QSize(box.width() + extra, box.height() + extra) + contents).expandedTo(next.minimum);
    measure_ = std::move(next);
    return measure_->size;
}

QSize PlainLabel::sizeHint() const
{
    return measuredOnce() ? measured() : QLabel::sizeHint();
}

QSize PlainLabel::minimumSizeHint() const
{
    return measuredOnce() ? measured() : QLabel::minimumSizeHint();
}

} // namespace tarnwell::detail
