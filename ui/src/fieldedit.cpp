#include "fieldedit.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleHints>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace tarnwell::detail {
namespace {

// The application's style, but with a text cursor zero pixels wide: Qt's
// inverted caret shrinks to nothing (at a fractional scale factor, to one
// device pixel, which the field's own caret covers). One for all fields.
class NoCaretStyle final : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        return metric == PM_TextCursorWidth ? 0 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle *noCaretStyle()
{
    static QPointer<QStyle> style;
    if (style.isNull()) {
        // A style of the application's own kind, owned by the application.
        style = new NoCaretStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

// The field whose selection and caret changes are not told to assistive
// technology while it takes the focus; the handler before ours.
const QObject *quietField = nullptr;
QAccessible::UpdateHandler toldBefore = nullptr;

void tellAllButQuietField(QAccessibleEvent *event)
{
    const QAccessible::Event type = event->type();
    if (event->object() == quietField &&
        (type == QAccessible::TextSelectionChanged || type == QAccessible::TextCaretMoved)) {
        return;
    }
    const QAccessible::UpdateHandler ours = QAccessible::installUpdateHandler(toldBefore);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(ours);
}

} // namespace

FieldEdit::FieldEdit(QWidget *parent) : QLineEdit(parent)
{
    setStyle(noCaretStyle());
    // Qt restarts its blinking whenever the caret moves or the text changes;
    // so does this caret.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        if (hasFocus()) {
            showCaret();
        }
    });
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (hasFocus()) {
            showCaret();
        }
    });
}

bool FieldEdit::typesWithAlt(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (!modifiers.testFlag(Qt::AltModifier) ||
        (modifiers & (Qt::ControlModifier | Qt::GroupSwitchModifier)) != 0) {
        return false;
    }
    const QString text = event.text();
    return !text.isEmpty() && text.front().isPrint();
}

void FieldEdit::keyPressEvent(QKeyEvent *event)
{
    // Access keys have had their turn before the field sees the key: a
    // button's shortcut takes its Alt+letter first. What is left goes nowhere.
    if (typesWithAlt(*event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QRectF FieldEdit::caretRect() const
{
    // QLineEdit's cursor rectangle is the caret at a whole pixel, widened by
    // 5 pixels to the left and 4 to the right and one row taller, so that a
    // repaint covers it. Qt draws its caret at the exact x, a fraction off
    // where the text's advances are fractional; this caret stands there too.
    const QRect around = cursorRect();
    QTextLayout layout(displayText(), font());
    QTextOption option = layout.textOption();
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const qreal x = line.cursorToX(cursorPosition());
    const int width = std::max(1, QApplication::style()->pixelMetric(QStyle::PM_TextCursorWidth));
    return {around.left() + 5 + (x - qRound(x)), qreal(around.top()), qreal(width),
            qreal(around.height() - 1)};
}

void FieldEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!caretOn_ || !hasFocus() || isReadOnly()) {
        return;
    }
    // Drawn in device pixels from the one where the caret's left edge falls,
    // the pixel that Qt's zero-width caret touches at a fractional scale.
    const qreal ratio = devicePixelRatioF();
    const QRectF caret = caretRect();
    const auto left = static_cast<int>(std::floor(caret.left() * ratio));
    const auto top = static_cast<int>(std::floor(caret.top() * ratio));
    const int width = std::max(1, qRound(caret.width() * ratio));
    const int height = static_cast<int>(std::ceil(caret.bottom() * ratio)) - top;
    QPainter painter(this);
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.fillRect(QRect(left, top, width, height), palette().color(QPalette::Text));
}

void FieldEdit::showCaret()
{
    caretOn_ = true;
    // A flash time of 0 (or less) is the desktop's "do not blink".
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (flash > 0) {
        blink_.start(flash / 2, this);
    } else {
        blink_.stop();
    }
    update(caretRect().toAlignedRect().adjusted(-1, 0, 1, 0));
}

void FieldEdit::hideCaret()
{
    blink_.stop();
    caretOn_ = false;
    update(caretRect().toAlignedRect().adjusted(-1, 0, 1, 0));
}

void FieldEdit::focusInEvent(QFocusEvent *event)
{
    // Arriving by Tab, QLineEdit selects the whole text here and tells of it
    // at once, while Qt tells of the focus only after this handler: Orca
    // would read the selection of a field it does not yet take as focused
    // ("2200 selected"), then the field again on the focus. Untold, the
    // selection is read once, with the field, when the focus is told.
    quietField = this;
    toldBefore = QAccessible::installUpdateHandler(tellAllButQuietField);
    QLineEdit::focusInEvent(event);
    QAccessible::installUpdateHandler(toldBefore);
    quietField = nullptr;
    showCaret();
}

void FieldEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    hideCaret();
}

void FieldEdit::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != blink_.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    caretOn_ = !caretOn_;
    update(caretRect().toAlignedRect().adjusted(-1, 0, 1, 0));
}

} // namespace tarnwell::detail
