// Every text of Form1 readable, in its face and weight, whatever the
// desktop's palette and the Qt style a user picks: CTest runs these tests
// once per style (QT_STYLE_OVERRIDE), once under a desktop's dark palette and
// once under GTK's dark Adwaita theme.
#include <QApplication>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

#include "contrast.h"
#include "tarnwell/application.h"
#include "tarnwell/face.h"
#include "tarnwell/form1.h"
#include "tarnwell/layout.h"

namespace {

using tarnwell::layout::Control;
using tarnwell::layout::Kind;

QString qstring(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

using look::contrast;
using look::luminance;

// The contrast of a text's ink with what lies under it, in the pixels of
// `area`: the most common colour there is what lies under the text, the
// pixel furthest from it the ink.
double inkContrast(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb under = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            under = it.key();
        }
    }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        best = std::max(best, contrast(it.key(), under));
    }
    return best;
}

// A desktop's dark palette (GNOME's Adwaita dark), as a platform theme
// hands it to Qt.
QPalette darkDesktop()
{
    QPalette dark(QColor(0x37, 0x37, 0x37), QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEC));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEC));
    dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEC));
    dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    return dark;
}

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase() { form_.reset(); }

    void textsKeepFaceAndContrast_data();
    void textsKeepFaceAndContrast();
    void accessKeysUnderlined_data();
    void accessKeysUnderlined();

  private:
    [[nodiscard]] QImage shotOfTab(int tab);

    std::unique_ptr<tarnwell::Form1> form_;
};

void ThemeTest::initTestCase()
{
    const QString wanted = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    if (!wanted.isEmpty() && QApplication::style()->name().compare(wanted, Qt::CaseInsensitive)) {
        QSKIP(qPrintable(QStringLiteral("the style %1 is not installed").arg(wanted)));
    }
    if (qEnvironmentVariableIntValue("TARNWELL_TEST_DARK_DESKTOP") == 1) {
        QApplication::setPalette(darkDesktop());
    }
    // The desktop's theme has made the palette dark, as it does for its users.
    if (qEnvironmentVariableIntValue("TARNWELL_TEST_DARK_THEME") == 1 &&
        QApplication::palette().color(QPalette::Window).lightnessF() >= 0.5) {
        QSKIP("the GTK platform theme or its dark Adwaita is not installed");
    }
    tarnwell::prepareApplication();
    form_ = tarnwell::openMainWindow([] {});
    // Large enough for every control, as maximised (X without a window
    // manager maximises nothing).
    form_->resize(form_->childrenRect().united(form_->rect()).size());
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

QImage ThemeTest::shotOfTab(int tab)
{
    auto *row = form_->findChild<QTabBar *>();
    row->setCurrentIndex(tab);
    QApplication::processEvents();
    return form_->grab().toImage();
}

void ThemeTest::textsKeepFaceAndContrast_data()
{
    QTest::addColumn<QString>("name"); // a control, or a tab by its caption
    QTest::addColumn<int>("tab");      // the tab it shows on
    QTest::addColumn<bool>("bold");
    for (const Control &c : tarnwell::layout::controls) {
        if (c.kind == Kind::Label || c.kind == Kind::PushButton) {
            QTest::newRow(c.name.data()) << qstring(c.name) << std::max(c.container, 0)
                                         << (c.weight == tarnwell::layout::Weight::Bold);
        }
    }
    for (int k = 0; k < static_cast<int>(tarnwell::layout::tabCaptions.size()); ++k) {
        const QString caption = qstring(tarnwell::layout::tabCaptions.at(k));
        QTest::newRow(qPrintable(QStringLiteral("tab ") + caption)) << caption << k << true;
    }
}

// Each text is in the face and weight the layout gives it, and its ink
// stands at 4.5 : 1 or more against what lies under it, as drawn.
void ThemeTest::textsKeepFaceAndContrast()
{
    QFETCH(QString, name);
    QFETCH(int, tab);
    QFETCH(bool, bold);
    const QImage shot = shotOfTab(tab);
    const qreal ratio = shot.devicePixelRatio();
    QWidget *widget = form_->findChild<QWidget *>(name);
    QRect area;
    QFont font;
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        font = label->font();
        const int flags = (label->wordWrap() ? Qt::TextWordWrap : 0) | Qt::AlignLeft | Qt::AlignTop;
        area = QFontMetrics(font).boundingRect(label->contentsRect(), flags, label->text());
    } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
        font = button->font();
        area = button->style()->itemTextRect(QFontMetrics(font), button->rect(), Qt::AlignCenter,
                                             true, QString(button->text()).remove('&'));
    } else {
        auto *row = form_->findChild<QTabBar *>();
        widget = row;
        font = row->font();
        area = row->style()->itemTextRect(QFontMetrics(font), row->tabRect(tab), Qt::AlignCenter,
                                          true, name);
    }
    QVERIFY(widget != nullptr);
    QCOMPARE(QFontInfo(font).family(), QFontInfo(tarnwell::faceFont(bold)).family());
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), false);

    const QRect onForm(widget->mapTo(form_.get(), area.topLeft()), area.size());
    const QRect pixels = QRect(onForm.topLeft() * ratio, onForm.size() * ratio) & shot.rect();
    QVERIFY(!pixels.isEmpty());
    const double measured = inkContrast(shot, pixels);
    QVERIFY2(measured >= 4.5, qPrintable(QString::number(measured, 'f', 2)));
}

void ThemeTest::accessKeysUnderlined_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tab");
    for (const Control &c : tarnwell::layout::controls) {
        if (c.kind == Kind::PushButton) {
            QTest::newRow(c.name.data()) << qstring(c.name) << std::max(c.container, 0);
        }
    }
}

// A button's access key is drawn underlined without Alt held: the button
// differs from a twin whose caption has no access key by a line under one
// letter.
void ThemeTest::accessKeysUnderlined()
{
    QFETCH(QString, name);
    QFETCH(int, tab);
    (void)shotOfTab(tab);
    auto *button = form_->findChild<QPushButton *>(name);
    QVERIFY(button != nullptr);
    QPushButton twin(QString(button->text()).remove('&'), button->parentWidget());
    twin.setFont(button->font());
    twin.setAutoDefault(false);
    twin.setGeometry(button->geometry());
    twin.ensurePolished();
    const QImage shown = button->grab().toImage();
    const QImage plain = twin.grab().toImage();
    QCOMPARE(shown.size(), plain.size());
    QRect line;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != plain.pixel(x, y)) {
                line |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY2(!line.isEmpty(), "no underline");
    const qreal ratio = shown.devicePixelRatio();
    QVERIFY2(line.height() <= std::ceil(2 * ratio), qPrintable(QString::number(line.height())));
    QVERIFY(line.width() >= 3 * ratio);
}

QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
