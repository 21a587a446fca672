// The eight text fields of Form1 on Qt's offscreen platform: the caret can be
// seen and blinks, and Alt with a character never changes a field.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "tarnwell/application.h"
#include "tarnwell/form1.h"

#include "window_driver.h"

namespace {

// Each tab's calculate button's access key.
char tabKey(int tab)
{
    return driver::accessKey(tarnwell::calculators.at(static_cast<std::size_t>(tab)).calculate);
}

// WCAG's relative luminance and contrast ratio of two colours.
double luminance(const QColor &c)
{
    const auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The bounding box of the pixels of colour `c`.
QRect pixelsOf(const QImage &image, const QColor &c)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == c) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// Counts the paint events a widget receives.
class PaintCount final : public QObject {
  public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

} // namespace

class FieldsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { tarnwell::prepareApplication(); }
    void init();
    void cleanup() { form_.reset(); }

    void caretSeenAndBlinking_data();
    void caretSeenAndBlinking();
    void caretCostsTheSameHoweverLongTheText();
    void rightToLeftTextStaysLeft();
    void noBlinkWithoutFocus();
    void tripleClickWindowCloses();
    void altLetterNeverTypes_data();
    void altLetterNeverTypes();
    void thirdLevelTypes_data();
    void thirdLevelTypes();

  private:
    template <class T> T *child(const char *name) const
    {
        return form_->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *focusField(int number); // selects its tab, clicks into it
    static QImage shot(QWidget *widget) { return widget->grab().toImage(); }

    std::unique_ptr<tarnwell::Form1> form_;
};

void FieldsTest::init()
{
    form_ = tarnwell::openMainWindow([] {});
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

QLineEdit *FieldsTest::focusField(int number)
{
    auto *row = form_->findChild<QTabBar *>();
    const int tab = driver::tabOfField(number);
    QTest::mouseClick(row, Qt::LeftButton, {}, row->tabRect(tab).center());
    auto *field = child<QLineEdit>(qPrintable(QStringLiteral("Text%1").arg(number)));
    if (field == nullptr || !field->isVisible()) {
        return nullptr;
    }
    QTest::mouseClick(field, Qt::LeftButton);
    return field->hasFocus() ? field : nullptr;
}

void FieldsTest::caretSeenAndBlinking_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("atEnd");
    for (int k = 1; k <= tarnwell::fieldCount; ++k) {
        QTest::addRow("Text%d, caret after the text", k) << k << true;
        QTest::addRow("Text%d, caret before the text", k) << k << false;
    }
}

void FieldsTest::caretSeenAndBlinking()
{
    QFETCH(int, number);
    QFETCH(bool, atEnd);
    QLineEdit *field = focusField(number);
    QVERIFY(field != nullptr);
    QTest::keyClicks(field, QStringLiteral("10"));
    if (!atEnd) {
        QTest::keyClick(field, Qt::Key_Home);
    }
    const QColor text = field->palette().color(QPalette::Text);
    const QColor back = field->palette().color(QPalette::Base);
    QCOMPARE(text, QColor(0xFF, 0xFF, 0x00));
    QCOMPARE(back, QColor(0x80, 0x80, 0x80));

    // A key shows the caret at once; then it blinks off and on again.
    const QImage on = shot(field);
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    QVERIFY(flash > 0);
    QImage off;
    QTRY_VERIFY_WITH_TIMEOUT((off = shot(field)) != on, flash);
    QTRY_VERIFY_WITH_TIMEOUT(shot(field) == on, flash);

    // The caret is what differs and is in the field's text colour: a thin
    // upright bar, every pixel of it in that colour, where the other phase
    // shows the grey background (or, at a fractional scale, the faint edge of
    // a letter beside it; at a large one, the foot of a "1" under it).
    QRect caret;
    for (int y = 0; y < on.height(); ++y) {
        for (int x = 0; x < on.width(); ++x) {
            if (on.pixel(x, y) != off.pixel(x, y) && on.pixelColor(x, y) == text) {
                caret |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY(!caret.isEmpty());
    const qreal ratio = on.devicePixelRatio();
    QVERIFY2(caret.width() <= qCeil(2 * ratio), qPrintable(QString::number(caret.width())));
    QVERIFY(caret.height() >= field->fontMetrics().height() * ratio * 0.8);
    // It spans the line: Qt's cursor rectangle (one row taller than the
    // line) without its last row, in whole device pixels.
    const QRect line = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QCOMPARE(caret.top(), qFloor(line.top() * ratio));
    QCOMPARE(caret.bottom() + 1, qCeil((line.top() + line.height() - 1) * ratio));
    int shownOnlyThere = 0;
    for (int y = caret.top(); y <= caret.bottom(); ++y) {
        for (int x = caret.left(); x <= caret.right(); ++x) {
            QCOMPARE(on.pixelColor(x, y), text);
            shownOnlyThere += off.pixelColor(x, y) != text ? 1 : 0;
        }
    }
    QVERIFY(2 * shownOnlyThere > caret.width() * caret.height());
    QVERIFY(contrast(text, back) >= 3.0); // WCAG's least for a control's parts

    // It never merges with a letter: the pixels beside it, all its height,
    // are the field's background.
    for (int y = caret.top(); y <= caret.bottom(); ++y) {
        QCOMPARE(on.pixelColor(caret.left() - 1, y), back);
        QCOMPARE(on.pixelColor(caret.right() + 1, y), back);
    }

    // It stands where typing goes: after the text's ink or before it, within
    // its gap and a glyph's side bearing (up to about a tenth of an em).
    const QRect ink = pixelsOf(off, text);
    QVERIFY(!ink.isEmpty());
    const qreal near = (3 + 0.1 * field->font().pixelSize()) * ratio;
    if (atEnd) {
        QVERIFY(caret.left() >= ink.right());
        QVERIFY(caret.left() - ink.right() <= near);
    } else {
        QVERIFY(caret.right() <= ink.left() + ratio);
        QVERIFY(ink.left() - caret.right() <= near);
    }
    // Qt's own caret, drawn by inverting the grey, is not there.
    QVERIFY(pixelsOf(on, QColor(0x7F, 0x7F, 0x7F)).isEmpty());
    QVERIFY(pixelsOf(off, QColor(0x7F, 0x7F, 0x7F)).isEmpty());

    // Without the focus there is no caret.
    driver::button(*form_, driver::exitButton().name)->setFocus();
    QVERIFY(pixelsOf(shot(field), text) == ink);
}

// A field has no length limit, and its caret costs the same however long
// its text: it measures its place in the text (a layout of the whole text)
// only when the text or its place changes, and a blink repaints the caret
// from what Qt drew there after the change, where Qt would lay out and draw
// the whole text; Qt's own blinking, a walk over the text at each blink, is
// held. So after a 5 MiB paste the window is idle between keys, at every
// scale.
void FieldsTest::caretCostsTheSameHoweverLongTheText()
{
    QLineEdit *field = focusField(7);
    QVERIFY(field != nullptr);
    const qsizetype length = qsizetype(5) * 1024 * 1024;
    QGuiApplication::clipboard()->setText(QString(length, QLatin1Char('7')));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text().size(), length);

    const PaintCount count(field);
    const auto measures = [field] { return field->property("caretMeasures").toInt(); };
    const auto textPaints = [field] { return field->property("textPaints").toInt(); };
    const auto walks = [field] { return field->property("caretBoxMeasures").toInt(); };
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    QVERIFY(flash > 0);
    const auto blinkTwice = [&] {
        const int painted = count.paints;
        // Four flashes' time, and room for a loaded machine.
        return QTest::qWaitFor([&] { return count.paints >= painted + 4; }, 20 * flash);
    };
    const qreal ratio = field->devicePixelRatioF();
    // Qt's line control, whose own blink would ask for a repaint each time.
    QObject *control = nullptr;
    for (QObject *child : field->children()) {
        if (qstrcmp(child->metaObject()->className(), "QWidgetLineControl") == 0) {
            control = child;
        }
    }
    QVERIFY(control != nullptr);
    const QSignalSpy toolkitBlinks(control, SIGNAL(updateNeeded(QRect)));

    QTRY_VERIFY(count.paints > 0);
    QVERIFY(blinkTwice());
    const int pasted = measures();
    const int painted = textPaints();
    const int walked = walks();
    QVERIFY(pasted > 0);
    QVERIFY(walked > 0);
    QVERIFY(blinkTwice());
    QCOMPARE(measures(), pasted);
    QCOMPARE(textPaints(), painted);
    QCOMPARE(walks(), walked);
    QCOMPARE(toolkitBlinks.count(), 0);

    // What a blink repaints is what Qt draws there (the caret in the same
    // phase): the caret's rectangle alone, against the field drawn whole,
    // both where the window draws them.
    const QRect strip = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY(!strip.isEmpty());
    const auto drawn = [this, field, ratio](const QRect &area) {
        QImage image(form_->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        const QRect inWindow(field->mapTo(form_.get(), area.topLeft()), area.size());
        form_->render(&image, inWindow.topLeft(), QRegion(inWindow), QWidget::DrawChildren);
        return image;
    };
    const QImage part = drawn(strip);
    QCOMPARE(textPaints(), painted);
    const QImage whole = drawn(field->rect());
    QCOMPARE(textPaints(), painted + 1);
    const QRect inWindow(field->mapTo(form_.get(), strip.topLeft()), strip.size());
    // The device pixels wholly inside it (at a fractional scale its edges
    // cut pixels, which a repaint of it alone draws in part).
    const QRectF device(QPointF(inWindow.topLeft()) * ratio, QSizeF(inWindow.size()) * ratio);
    const QPoint first(qCeil(device.left()), qCeil(device.top()));
    const QPoint last(qFloor(device.right()) - 1, qFloor(device.bottom()) - 1);
    const QRect pixels(first, last);
    QVERIFY(pixels.width() >= inWindow.width());
    QCOMPARE(part.copy(pixels), whole.copy(pixels));

    // A key that moves the caret: one measure, at the paint that shows it.
    QTest::keyClick(field, Qt::Key_Home);
    QTRY_COMPARE(measures(), pasted + 1);
    QVERIFY(blinkTwice());
    const int moved = textPaints();
    const int walkedAgain = walks();
    QVERIFY(walkedAgain > walked);
    QVERIFY(blinkTwice());
    QCOMPARE(measures(), pasted + 1);
    QCOMPARE(textPaints(), moved);
    QCOMPARE(walks(), walkedAgain);
}

// A field reads left to right whatever is typed or pasted, as the window
// does (so no query of the caret reads the whole text for its direction):
// a Hebrew text starts at the left edge, as a Latin one does.
void FieldsTest::rightToLeftTextStaysLeft()
{
    QLineEdit *field = focusField(7);
    QVERIFY(field != nullptr);
    const QColor text = field->palette().color(QPalette::Text);
    const auto inkLeft = [&](const QString &typed) {
        field->setText(typed);
        driver::button(*form_, driver::exitButton().name)->setFocus();
        return pixelsOf(shot(field), text).left();
    };
    const int latin = inkLeft(QStringLiteral("abc"));
    const int hebrew = inkLeft(QStringLiteral("\u05D0\u05D1\u05D2"));
    QVERIFY(latin >= 0);
    QVERIFY2(std::abs(hebrew - latin) <= 3 * field->devicePixelRatioF(),
             qPrintable(QStringLiteral("%1 %2").arg(latin).arg(hebrew)));
}

// A field without the focus has no caret, whatever changes its text (Load,
// a screen reader's edit): nothing blinks there, nothing is repainted.
void FieldsTest::noBlinkWithoutFocus()
{
    QLineEdit *field = focusField(7);
    QVERIFY(field != nullptr);
    driver::button(*form_, driver::exitButton().name)->setFocus();
    const PaintCount count(field);
    field->setText(QStringLiteral("470"));
    QTRY_VERIFY(count.paints > 0);
    const int painted = count.paints;
    QTest::qWait(2 * QGuiApplication::styleHints()->cursorFlashTime());
    QCOMPARE(count.paints, painted);
}

// Qt's own timers reach the field past the caret's: the moment for a triple
// click's select-all ends, and a later click just places the caret.
void FieldsTest::tripleClickWindowCloses()
{
    QLineEdit *field = focusField(7);
    QVERIFY(field != nullptr);
    field->setText(QStringLiteral("12 34"));
    field->setCursorPosition(1);
    const QPoint at = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QTest::mouseDClick(field, Qt::LeftButton, {}, at);
    QCOMPARE(field->selectedText(), QStringLiteral("12"));
    const int interval = QApplication::doubleClickInterval();
    QTest::qWait(3 * interval);
    QTest::mouseClick(field, Qt::LeftButton, {}, at, 3 * interval);
    QVERIFY2(!field->hasSelectedText(), qPrintable(field->selectedText()));
}

void FieldsTest::altLetterNeverTypes_data()
{
    QTest::addColumn<int>("number");
    for (int k = 1; k <= tarnwell::fieldCount; ++k) {
        QTest::addRow("Text%d", k) << k;
    }
}

void FieldsTest::altLetterNeverTypes()
{
    QFETCH(int, number);
    QLineEdit *field = focusField(number);
    QVERIFY(field != nullptr);
    QTest::keyClick(field, Qt::Key_5);
    QTest::keyClick(field, Qt::Key_Home);
    const int tab = driver::tabOfField(number);

    const std::vector<std::string_view> buttons = driver::pushButtons();
    std::vector<std::unique_ptr<QSignalSpy>> pressed(buttons.size());
    std::vector<std::unique_ptr<QSignalSpy>> clicked(buttons.size());
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        auto *button = driver::button(*form_, buttons.at(b));
        QVERIFY(button != nullptr);
        pressed.at(b) = std::make_unique<QSignalSpy>(button, &QPushButton::pressed);
        clicked.at(b) = std::make_unique<QSignalSpy>(button, &QPushButton::clicked);
    }
    const std::string_view ownButton = driver::tabButtons.at(static_cast<std::size_t>(tab));
    const auto own = static_cast<std::size_t>(std::find(buttons.begin(), buttons.end(), ownButton) -
                                              buttons.begin());
    QVERIFY(own < buttons.size());

    int ownPresses = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (letter == driver::accessKey(driver::exitButton().text)) {
            continue; // Exit's key ends the program
        }
        QTest::keyClick(field, letter, Qt::AltModifier);
        const QByteArray what = QByteArray("Alt+") + letter;
        QVERIFY2(field->text() == QLatin1String("5"), what.constData());
        QVERIFY2(field->cursorPosition() == 0, what.constData());
        // An access key presses its button at once and clicks it a moment later.
        ownPresses += letter == tabKey(tab) ? 1 : 0;
        for (std::size_t b = 0; b < buttons.size(); ++b) {
            const std::string_view name = buttons.at(b);
            QVERIFY2(
                pressed.at(b)->count() == (b == own ? ownPresses : 0),
                (what + " pressed " + QByteArray(name.data(), qsizetype(name.size()))).constData());
        }
    }
    QCOMPARE(ownPresses, 1);
    QTRY_COMPARE(clicked.at(own)->count(), 1);
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        QCOMPARE(clicked.at(b)->count(), b == own ? 1 : 0);
    }
    QCOMPARE(field->text(), QStringLiteral("5"));
}

void FieldsTest::thirdLevelTypes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("result"); // the field's text afterwards, from "5"
    const int alt = Qt::AltModifier;
    QTest::newRow("AltGr+Q for @, X11 and Wayland") << int(Qt::Key_At) << "@" << 0 << "@5";
    QTest::newRow("AltGr+Q for @ with group switch")
        << int(Qt::Key_At) << "@" << int(Qt::GroupSwitchModifier) << "@5";
    QTest::newRow("AltGr+Q for @, Windows' Ctrl+Alt")
        << int(Qt::Key_At) << "@" << int(Qt::ControlModifier | Qt::AltModifier) << "@5";
    QTest::newRow("Polish AltGr+A for a-ogonek")
        << 0x0104 << QString(QChar(0x0105)) << 0 << QString(QChar(0x0105)) + "5";
    QTest::newRow("Alt+Shift+C") << int(Qt::Key_C) << "C" << int(alt | Qt::ShiftModifier) << "5";
    QTest::newRow("Alt+1") << int(Qt::Key_1) << "1" << alt << "5";
    QTest::newRow("Alt+period") << int(Qt::Key_Period) << "." << alt << "5";
    QTest::newRow("Alt+a-ogonek") << 0x0104 << QString(QChar(0x0105)) << alt << "5";
    QTest::newRow("plain c still types") << int(Qt::Key_C) << "c" << 0 << "c5";
}

void FieldsTest::thirdLevelTypes()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(QString, result);
    const int number = 7;
    QLineEdit *field = focusField(number);
    QVERIFY(field != nullptr);
    QTest::keyClick(field, Qt::Key_5);
    QTest::keyClick(field, Qt::Key_Home);
    // Its own calculate button, the one an access key would press.
    const auto tab = static_cast<std::size_t>(driver::tabOfField(number));
    QSignalSpy pressed(driver::button(*form_, driver::tabButtons.at(tab)), &QPushButton::pressed);
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field->text(), result);
    QCOMPARE(pressed.count(), 0);
}

QTEST_MAIN(FieldsTest)
#include "fields_test.moc"
