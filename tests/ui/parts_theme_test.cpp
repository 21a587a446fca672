// The "Standard parts" window in the main window's light standard colours
// whatever the style a user picks and the desktop's palette, checked on the
// drawn image: CTest runs it once per style (QT_STYLE_OVERRIDE), under a
// desktop's dark palette and under GTK's dark Adwaita theme.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

#include "contrast.h"
#include "tarnwell/application.h"
#include "tarnwell/form1.h"
#include "window_driver.h"

namespace {

using look::contrast;
using look::luminance;

// The most common colour of `area`, and the best contrast of any pixel there
// with it: what lies under a text, and how its ink stands out.
struct Look {
    QRgb under;
    double ink;
};

Look lookOf(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    Look look{0, 1};
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            look.under = it.key();
        }
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        look.ink = std::max(look.ink, contrast(it.key(), look.under));
    }
    return look;
}

} // namespace

class PartsThemeTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase() { form_.reset(); }
    void lightStandardColours();

  private:
    // `r` of `w` in the window's image, whose pixels are device pixels.
    [[nodiscard]] QRect inShot(const QWidget *w, const QRect &r) const;

    std::unique_ptr<tarnwell::Form1> form_;
    QWidget *parts_ = nullptr;
    QImage shot_;
};

void PartsThemeTest::initTestCase()
{
    const QString wanted = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    if (!wanted.isEmpty() && QApplication::style()->name().compare(wanted, Qt::CaseInsensitive)) {
        QSKIP(qPrintable(QStringLiteral("the style %1 is not installed").arg(wanted)));
    }
    if (qEnvironmentVariableIntValue("TARNWELL_TEST_DARK_DESKTOP") == 1) {
        // GNOME's Adwaita dark, as a platform theme gives it.
        QPalette dark(QColor(0x37, 0x37, 0x37), QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEC));
        dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEC));
        dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEC));
        dark.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
        QApplication::setPalette(dark);
    }
    if (qEnvironmentVariableIntValue("TARNWELL_TEST_DARK_THEME") == 1 &&
        QApplication::palette().color(QPalette::Window).lightnessF() >= 0.5) {
        QSKIP("the GTK platform theme or its dark Adwaita is not installed");
    }
    tarnwell::prepareApplication();
    form_ = tarnwell::openMainWindow([] {});
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    driver::calculate(*form_, 0, {"10000", "12", "3.3", "0.001"});
    form_->findChild<QAction *>(QStringLiteral("standardParts"))->trigger();
    parts_ = form_->findChild<QWidget *>(QStringLiteral("PartsWindow"));
    QVERIFY(parts_ != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(parts_));
    shot_ = parts_->grab().toImage();
}

QRect PartsThemeTest::inShot(const QWidget *w, const QRect &r) const
{
    const QRect logical(w->mapTo(parts_, r.topLeft()), r.size());
    const qreal ratio = shot_.devicePixelRatio();
    return {QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
            QPoint(qRound((logical.right() + 1) * ratio) - 1,
                   qRound((logical.bottom() + 1) * ratio) - 1)};
}

void PartsThemeTest::lightStandardColours()
{
    // The window and its status: dark words on a light face.
    const auto *status = parts_->findChild<QLabel *>(QStringLiteral("partsStatus"));
    const Look words = lookOf(shot_, inShot(status, status->rect()));
    QVERIFY2(luminance(words.under) > 0.6, "the window is dark");
    QVERIFY(words.ink >= 4.5);

    // An unticked box is a light square, as the main window's controls are.
    for (const char *name : {"E12", "E48", "E192"}) {
        const auto *box = parts_->findChild<QCheckBox *>(QLatin1String(name));
        QVERIFY(!box->isChecked());
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        const Look square = lookOf(shot_, inShot(box, indicator.adjusted(3, 3, -3, -3)));
        QVERIFY2(luminance(square.under) > 0.8, name);
    }

    // The table's cells and its header: light, their texts dark on them.
    const auto *table = parts_->findChild<QTableView *>(QStringLiteral("partsTable"));
    const QRect cell = table->visualRect(table->model()->index(0, 2));
    const Look cells = lookOf(shot_, inShot(table->viewport(), cell));
    QVERIFY2(luminance(cells.under) > 0.8, "the cells are dark");
    QVERIFY(cells.ink >= 4.5);
    const QHeaderView *header = table->horizontalHeader();
    const QRect section(header->sectionViewportPosition(2), 0, header->sectionSize(2),
                        header->height());
    const Look heading = lookOf(shot_, inShot(header->viewport(), section.adjusted(1, 1, -1, -1)));
    QVERIFY2(luminance(heading.under) > 0.6, "the header is dark");
    QVERIFY(heading.ink >= 4.5);
}

QTEST_MAIN(PartsThemeTest)
#include "parts_theme_test.moc"
