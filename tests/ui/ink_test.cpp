// Every field's text whole, whatever the Qt style (QT_STYLE_OVERRIDE), the
// scale and the font set: the ink of each glyph lies within the field's text
// area and is all there, as the same text drawn unclipped in the field's
// font shows it. CTest runs this under each style, scale and font set.

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTest>

#include <memory>

#include "tarnwell/application.h"
#include "tarnwell/form1.h"

#include "window_driver.h"

namespace {

// The bounding box of the pixels where two pictures differ.
QRect differing(const QImage &a, const QImage &b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// The ink of `text` in `field`'s font and colours, drawn with room all round.
QRect unclippedInk(const QLineEdit &field, const QString &text, qreal ratio)
{
    const QFontMetrics metrics(field.font());
    const QSize room(metrics.horizontalAdvance(text) + 4 * metrics.height(), 4 * metrics.height());
    QImage blank(room * ratio, QImage::Format_ARGB32_Premultiplied);
    blank.setDevicePixelRatio(ratio);
    blank.fill(field.palette().color(QPalette::Base));
    QImage drawn = blank;
    QPainter painter(&drawn);
    painter.setFont(field.font());
    painter.setPen(field.palette().color(QPalette::Text));
    painter.drawText(QPointF(2 * metrics.height(), 2 * metrics.height()), text);
    painter.end();
    return differing(blank, drawn);
}

// Where the field lets its text be drawn: the style's contents rectangle
// less the field's text margins, in device pixels of its picture.
QRect textArea(QLineEdit &field, qreal ratio)
{
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
    option.features = QStyleOptionFrame::None;
    const QRect contents = field.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &field)
                               .marginsRemoved(field.textMargins());
    return {QPoint(qFloor(contents.left() * ratio), qFloor(contents.top() * ratio)),
            QPoint(qCeil((contents.right() + 1) * ratio) - 1,
                   qCeil((contents.bottom() + 1) * ratio) - 1)};
}

} // namespace

class InkTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase() { form_.reset(); }
    void fieldTextWhole_data();
    void fieldTextWhole();

  private:
    std::unique_ptr<tarnwell::Form1> form_;
};

void InkTest::initTestCase()
{
    tarnwell::prepareApplication();
    form_ = tarnwell::openMainWindow([] {});
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // No field has the focus, so no caret is drawn.
    driver::button(*form_, driver::exitButton().name)->setFocus();
}

void InkTest::fieldTextWhole_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    // Dots and zeros whose bottom rows tell "0.0001" from "0 0001", and
    // the tallest and deepest glyphs a value may hold.
    for (int k = 1; k <= tarnwell::fieldCount; ++k) {
        for (const char *text : {"0.0001", "10000", "4,166.7", "1e-3 |"}) {
            QTest::addRow("Text%d, %s", k, text) << k << QString::fromLatin1(text);
        }
    }
}

void InkTest::fieldTextWhole()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    form_->findChild<QTabBar *>()->setCurrentIndex(driver::tabOfField(number));
    auto *field = form_->findChild<QLineEdit *>(QStringLiteral("Text%1").arg(number));
    QVERIFY(field != nullptr);
    field->setText(QString());
    const QImage blank = field->grab().toImage();
    field->setText(text);
    const QImage drawn = field->grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();

    const QRect ink = differing(blank, drawn);
    const QRect whole = unclippedInk(*field, text, ratio);
    const QRect area = textArea(*field, ratio);
    const QString seen = QStringLiteral("ink %1,%2 %3x%4, unclipped %5x%6, text area %7,%8 %9x%10")
                             .arg(ink.x())
                             .arg(ink.y())
                             .arg(ink.width())
                             .arg(ink.height())
                             .arg(whole.width())
                             .arg(whole.height())
                             .arg(area.x())
                             .arg(area.y())
                             .arg(area.width())
                             .arg(area.height());
    QVERIFY2(!ink.isEmpty(), qPrintable(seen));
    // All of it, rows and columns, within a device pixel of antialiasing.
    QVERIFY2(std::abs(ink.height() - whole.height()) <= 1, qPrintable(seen));
    QVERIFY2(std::abs(ink.width() - whole.width()) <= 1, qPrintable(seen));
    QVERIFY2(area.contains(ink), qPrintable(seen));
}

QTEST_MAIN(InkTest)
#include "ink_test.moc"
