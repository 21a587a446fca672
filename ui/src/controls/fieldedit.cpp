#include "controls/fieldedit.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace tarnwell::detail {
namespace {

// The largest number of logical pixels a strip's edge may step by to reach a
// whole device pixel (8 at scale 1.125).
constexpr int maxStripStep = 8;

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
        // A style of the application's own kind (the one its proxy wraps,
        // if it has one), owned by the application.
        const QStyle *own = QApplication::style();
        if (const auto *proxy = qobject_cast<const QProxyStyle *>(own)) {
            own = proxy->baseStyle();
        }
        style = new NoCaretStyle(own->name());
        style->setParent(qApp);
    }
    return style;
}

// An edit of this many characters or more stays out of Qt's undo history,
// which keeps an entry for each character an edit adds or removes (about 24
// bytes each, never given back).
constexpr qsizetype hugeEdit = 32768;

// The field none of whose accessibility events are told, and the handler
// before ours.
const QObject *untoldField = nullptr;
QAccessible::UpdateHandler beforeUntold = nullptr;

void tellAllButUntoldField(QAccessibleEvent *event)
{
    if (event->object() == untoldField) {
        return;
    }
    const QAccessible::UpdateHandler ours = QAccessible::installUpdateHandler(beforeUntold);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(ours);
}

// While it lives, assistive technology is told nothing of `field`.
class Untold final {
  public:
    explicit Untold(const QObject *field)
    {
        untoldField = field;
        beforeUntold = QAccessible::installUpdateHandler(tellAllButUntoldField);
    }
    ~Untold()
    {
        QAccessible::installUpdateHandler(beforeUntold);
        untoldField = nullptr;
    }
    Untold(const Untold &) = delete;
    Untold &operator=(const Untold &) = delete;
};

} // namespace

FieldEdit::FieldEdit(QWidget *parent) : QuietLineEdit(parent)
{
    setStyle(noCaretStyle());
    // Qt restarts its blinking whenever the caret moves or the text changes;
    // so does this caret, measured anew.
    const auto moved = [this] {
        caretMeasured_ = false;
        ++generation_;
        if (hasFocus()) {
            showCaret();
        }
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, moved);
    connect(this, &QLineEdit::textChanged, this, moved);
    connect(this, &QLineEdit::selectionChanged, this, [this] { ++generation_; });
    keepToolkitCaretQuiet();
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::countEdit);
    connect(this, &QLineEdit::selectionChanged, this, [this] { selected_ = selectionLength(); });
}

void FieldEdit::keepToolkitCaretQuiet()
{
    // Left to itself, Qt's line control takes the text's direction from the
    // text, reading it whole for each query of the caret's place (four at
    // each blink of its own and of this caret); the fields read left to
    // right, as the window does, whatever is pasted.
    QKeyEvent leftToRight(QEvent::KeyPress, Qt::Key_Direction_L, {});
    QLineEdit::keyPressEvent(&leftToRight);
    hideToolkitCaret();
    // Qt's blinking costs a walk over the whole text for each blink; with
    // its caret hidden, it changes nothing drawn.
    for (QObject *child : children()) {
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0) {
            lineControl_ = child;
            child->installEventFilter(this);
        }
    }
}

void FieldEdit::hideToolkitCaret()
{
    // An input method's "no cursor" (a cursor attribute of length 0, and
    // nothing composed) hides Qt's own caret at every scale; at a fractional
    // scale it would otherwise invert a device pixel, at its own blink.
    QInputMethodEvent noCaret(QString(), {{QInputMethodEvent::Cursor, 0, 0, {}}});
    QLineEdit::inputMethodEvent(&noCaret);
}

void FieldEdit::inputMethodEvent(QInputMethodEvent *event)
{
    QLineEdit::inputMethodEvent(event);
    if (event->preeditString().isEmpty()) {
        hideToolkitCaret(); // an input method's own cursor attribute shows it again
    }
}

bool FieldEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineControl_ && event->type() == QEvent::Timer &&
        isToolkitBlink(static_cast<QTimerEvent *>(event)->timerId())) {
        return true;
    }
    return QLineEdit::eventFilter(watched, event);
}

bool FieldEdit::isToolkitBlink(int timerId) const
{
    // The line control's blink is its timer at half the flash time.
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    const auto *dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr) {
        return false;
    }
    const auto timers = dispatcher->registeredTimers(lineControl_);
    return std::any_of(timers.begin(), timers.end(), [&](const auto &timer) {
        return timer.timerId == timerId && timer.interval == flash / 2;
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
    if (typesWithAlt(*event) || editedHugely(*event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool FieldEdit::editedHugely(const QKeyEvent &event)
{
    // The keys that paste, cut or delete a huge text do so here, unrecorded;
    // a character typed over a huge selection removes it first.
    if (isReadOnly()) {
        return false;
    }
    if (event.matches(QKeySequence::Paste)) {
        const QString pasted = QGuiApplication::clipboard()->text();
        if (pasted.size() < hugeEdit && selectionLength() < hugeEdit) {
            return false;
        }
        replaceUnrecorded(pasted);
        return true;
    }
    if (selectionLength() < hugeEdit) {
        return false;
    }
    if (event.matches(QKeySequence::Cut)) {
        QGuiApplication::clipboard()->setText(selectedText());
        replaceUnrecorded({});
        return true;
    }
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event.key() == Qt::Key_Delete || event.key() == Qt::Key_Backspace)) {
        replaceUnrecorded({});
        return true;
    }
    if (!event.text().isEmpty() && event.text().front().isPrint() && !typesWithAlt(event)) {
        replaceUnrecorded({});
    }
    return false;
}

void FieldEdit::replaceUnrecorded(const QString &inserted)
{
    // A new text, as a program sets it, starts a new undo history.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    QString edited = text();
    edited.replace(start, selectionLength(), inserted);
    setText(edited);
    setCursorPosition(start + static_cast<int>(inserted.size()));
    recorded_ = 0;
}

void FieldEdit::countEdit(const QString &now)
{
    // Any other way in (the context menu, the mouse's middle button, a drop,
    // an input method) may record a huge edit, or many edits add up to one:
    // the history is forgotten once they reach a huge edit's length.
    recorded_ += std::abs(now.size() - length_) + selected_;
    length_ = now.size();
    if (recorded_ >= hugeEdit && !forgetQueued_) {
        forgetQueued_ = true;
        QMetaObject::invokeMethod(this, &FieldEdit::forgetHistory, Qt::QueuedConnection);
    }
}

void FieldEdit::forgetHistory()
{
    forgetQueued_ = false;
    if (recorded_ < hugeEdit) {
        return;
    }
    // Setting the same text clears the history and changes nothing else
    // once the caret and the selection are put back, unseen and untold.
    const int caret = cursorPosition();
    const int start = selectionStart();
    const int length = selectionLength();
    {
        const QSignalBlocker unseen(this);
        const Untold untold(this);
        setText(text());
        if (length == 0) {
            setCursorPosition(caret);
        } else if (caret == start) {
            setSelection(start + length, -length);
        } else {
            setSelection(start, length);
        }
    }
    recorded_ = 0;
    caretMeasured_ = false;
    ++generation_;
}

QRectF FieldEdit::caretRect()
{
    // QLineEdit's cursor rectangle is the caret at a whole pixel, widened by
    // 5 pixels to the left and 4 to the right and one row taller, so that a
    // repaint covers it. Qt draws its caret at the exact x, a fraction off
    // where the text's advances are fractional; this caret stands there too.
    // The fraction takes a layout of the whole text, so it is kept until the
    // text or the caret's place changes: a blink costs the same however long
    // the text.
    if (!caretMeasured_) {
        QTextLayout layout(displayText(), font());
        QTextOption option = layout.textOption();
        option.setTextDirection(layoutDirection());
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const qreal x = line.cursorToX(cursorPosition());
        caretFraction_ = x - qRound(x);
        caretMeasured_ = true;
        ++measures_;
    }
    const QRect around = caretBox();
    const int width = std::max(1, QApplication::style()->pixelMetric(QStyle::PM_TextCursorWidth));
    return {around.left() + 5 + caretFraction_, qreal(around.top()), qreal(width),
            qreal(around.height() - 1)};
}

QRect FieldEdit::caretBox() const
{
    // Qt's cursor rectangle walks the text up to the caret; it changes only
    // with what Qt draws, so a blink reuses the one of the last change.
    if (boxGeneration_ != generation_ || !boxKnown_) {
        box_ = cursorRect();
        boxGeneration_ = generation_;
        boxKnown_ = true;
        ++boxMeasures_;
    }
    return box_;
}

QVariant FieldEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // An input method or a screen reader asks for it once per character.
    return query == Qt::ImCursorRectangle ? QVariant(caretBox())
                                          : QLineEdit::inputMethodQuery(query);
}

bool FieldEdit::event(QEvent *event)
{
    // Any event but a paint or a blink may change what Qt draws (a key, the
    // mouse, the focus, a resize, the palette...): the strip is drawn anew.
    if (event->type() != QEvent::Paint &&
        !(event->type() == QEvent::Timer &&
          static_cast<QTimerEvent *>(event)->timerId() == blink_.timerId())) {
        ++generation_;
    }
    return QLineEdit::event(event);
}

void FieldEdit::paintEvent(QPaintEvent *event)
{
    if (drawingStrip_) {
        QLineEdit::paintEvent(event);
        ++textPaints_;
        return;
    }
    if (!paintFromStrip(*event)) {
        QLineEdit::paintEvent(event);
        ++textPaints_;
        ++generation_; // a repaint beyond the caret: something else changed
    }
    if (caretOn_ && hasFocus() && !isReadOnly()) {
        drawCaret();
    }
}

QRect FieldEdit::stripArea()
{
    // Qt's cursor rectangle, widened to whole device pixels of the window
    // (at scale 1.25, four logical pixels make five): there the strip's
    // pixels are the window's, whatever the fraction of the field's place.
    // None at a scale with no small such step.
    const qreal ratio = devicePixelRatioF();
    int step = 1;
    while (std::abs(step * ratio - std::round(step * ratio)) > 1e-6) {
        if (++step > maxStripStep) {
            return {};
        }
    }
    const QRect box = caretBox();
    const QPoint origin = mapTo(window(), QPoint());
    const auto down = [step](int v) {
        return static_cast<int>(std::floor(double(v) / step)) * step;
    };
    const auto up = [step](int v) { return static_cast<int>(std::ceil(double(v) / step)) * step; };
    const QPoint topLeft(down(origin.x() + box.left()), down(origin.y() + box.top()));
    const QPoint bottomRight(up(origin.x() + box.left() + box.width()),
                             up(origin.y() + box.top() + box.height()));
    return QRect(topLeft - origin, bottomRight - origin - QPoint(1, 1));
}

bool FieldEdit::paintFromStrip(const QPaintEvent &event)
{
    // A blink (Qt's or this caret's) repaints Qt's cursor rectangle. Qt
    // would lay out and draw the whole text for it; the strip it drew there
    // after the last change serves instead, so a blink costs the same
    // however long the text.
    if (strip_.isNull() || stripGeneration_ != generation_ || stripRect_ != stripArea() ||
        !stripRect_.contains(event.region().boundingRect())) {
        return false;
    }
    QPainter painter(this);
    painter.drawImage(stripRect_.topLeft(), strip_);
    return true;
}

void FieldEdit::drawStrip()
{
    const QRect area = stripArea();
    if (area.isEmpty() ||
        (!strip_.isNull() && stripGeneration_ == generation_ && stripRect_ == area)) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    strip_ = QImage(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    strip_.setDevicePixelRatio(ratio);
    strip_.fill(Qt::transparent);
    drawingStrip_ = true;
    render(&strip_, QPoint(), QRegion(area), {});
    drawingStrip_ = false;
    stripRect_ = area;
    stripGeneration_ = generation_;
}

void FieldEdit::drawCaret()
{
    // Drawn in device pixels from the one where the caret's left edge falls,
    // the pixel that Qt's zero-width caret touches at a fractional scale.
    const qreal ratio = devicePixelRatioF();
    const QRectF caret = caretRect();
    const auto left = static_cast<int>(std::floor(caret.left() * ratio));
    const auto top = static_cast<int>(std::floor(caret.top() * ratio));
    const int width = std::max(1, qRound(caret.width() * ratio));
    const int height = static_cast<int>(std::ceil(caret.bottom() * ratio)) - top;
    // One pixel of the background on either side: where a letter's ink
    // reaches the caret (a bold copy's overhang, the foot of a "1" at a large
    // scale), the two stay apart.
    const int edge = std::max(1, qRound(ratio));
    QPainter painter(this);
    painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.fillRect(QRect(left - edge, top, width + 2 * edge, height),
                     palette().color(QPalette::Base));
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
    // Qt's cursor rectangle holds the caret with the background pixel on
    // either side of it, and needs no measure of the text.
    update(caretBox());
}

void FieldEdit::hideCaret()
{
    blink_.stop();
    caretOn_ = false;
    update(caretBox());
}

void FieldEdit::focusInEvent(QFocusEvent *event)
{
    QuietLineEdit::focusInEvent(event);
    showCaret();
}

void FieldEdit::focusOutEvent(QFocusEvent *event)
{
    QuietLineEdit::focusOutEvent(event);
    hideCaret();
}

void FieldEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) {
        caretMeasured_ = false;
    }
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fitTextArea();
    }
}

void FieldEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    fitTextArea();
}

void FieldEdit::fitTextArea()
{
    // A style may pad a field more than its fixed height leaves room for
    // (Adwaita: the line's foot cut, "0.0001" read as "0 0001"). The text
    // area then takes the padding above and below, alike, until the line
    // fits; where it fits, as under the default style, nothing changes.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int missing = std::max(0, fontMetrics().height() - contents.height());
    const int above = std::clamp((missing + 1) / 2, 0, std::max(0, contents.top()));
    const int below = std::clamp(missing - above, 0, std::max(0, height() - 1 - contents.bottom()));
    const QMargins margins(0, -above, 0, -below);
    if (textMargins() != margins) {
        setTextMargins(margins);
    }
}

void FieldEdit::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != blink_.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    caretOn_ = !caretOn_;
    drawStrip(); // once after a change; each later blink draws from it
    update(caretBox());
}

} // namespace tarnwell::detail
