// Where the "Standard parts" window stands under a real window manager
// (run by under_openbox.sh: Xvfb 1920x1200, openbox): beside the maximised
// main window's controls, covering none of them, above the main window
// after the main window is clicked, and a dialog of it, at the scale and
// face the environment gives.
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTabBar>
#include <QTest>

#include <memory>

#include "tarnwell/application.h"
#include "tarnwell/form1.h"
#include "tarnwell/layout.h"
#include "window_driver.h"

namespace {

// What an X tool prints; "failed" when it fails.
QString x11(const QString &program, const QStringList &args)
{
    QProcess tool;
    tool.start(program, args);
    if (!tool.waitForFinished(5000) || tool.exitCode() != 0) {
        return QStringLiteral("failed");
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The client windows from the bottom of the stack to its top.
QList<quint64> stacking()
{
    const QString out = x11(QStringLiteral("xprop"),
                            {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<quint64> ids;
    const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = hex.globalMatch(out); it.hasNext();) {
        ids << it.next().captured().toULongLong(nullptr, 16);
    }
    return ids;
}

// The rectangle a widget covers on the screen.
QRect onScreen(const QWidget *w)
{
    return {w->mapToGlobal(QPoint(0, 0)), w->size()};
}

} // namespace

class PartsPlaceTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void coversNoControl();
    void staysAboveTheMainWindow();
    void isADialogOfTheMainWindow();

  private:
    [[nodiscard]] QWidget *parts() const
    {
        return form_->findChild<QWidget *>(QStringLiteral("PartsWindow"));
    }
    std::unique_ptr<tarnwell::Form1> form_;
};

void PartsPlaceTest::initTestCase()
{
    tarnwell::prepareApplication();
    form_ = tarnwell::openMainWindow([] {});
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // Maximised by the window manager, its frame drawn.
    QTRY_VERIFY(form_->isMaximized() && form_->frameGeometry() != form_->geometry());
    // The widest table there is: Dividers with a load.
    driver::calculate(*form_, 0, {"10000", "12", "3.3", "0.001"});
    form_->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
    QTest::keyClick(form_->findChild<QLineEdit *>(QStringLiteral("Text1")), Qt::Key_P,
                    Qt::ControlModifier);
    QVERIFY(parts() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(parts()));
    QTRY_VERIFY(parts()->frameGeometry() != parts()->geometry());
    // Placed again with its own frame once framed; then it stands still.
    QRect before;
    for (int k = 0; k < 25 && parts()->frameGeometry() != before; ++k) {
        before = parts()->frameGeometry();
        QTest::qWait(200);
    }
}

// On every tab no control of the main window meets the parts window's frame.
void PartsPlaceTest::coversNoControl()
{
    const QRect partsFrame = parts()->frameGeometry();
    qInfo() << "parts window" << partsFrame << parts()->geometry() << "screen"
            << parts()->screen()->availableGeometry() << "main" << form_->frameGeometry();
    QVERIFY(parts()->screen()->availableGeometry().contains(partsFrame));
    auto *tabs = form_->findChild<QTabBar *>();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        int seen = 0;
        for (const tarnwell::layout::Control &c : tarnwell::layout::controls) {
            const auto *w =
                form_->findChild<QWidget *>(QLatin1String(c.name.data(), c.name.size()));
            QVERIFY(w != nullptr);
            if (!w->isVisible()) {
                continue;
            }
            ++seen;
            QVERIFY2(!partsFrame.intersects(onScreen(w)),
                     qPrintable(QStringLiteral("tab %1: covers %2").arg(tab).arg(w->objectName())));
        }
        QVERIFY(seen >= 6);
    }
    // And the window is big enough to be of use: a few columns and rows.
    QVERIFY(parts()->width() >= 250 && parts()->height() >= 200);
}

// Clicked, the main window comes forward, and the parts window stays above it.
void PartsPlaceTest::staysAboveTheMainWindow()
{
    const quint64 main = form_->winId();
    const quint64 own = parts()->winId();
    QTRY_VERIFY(stacking().contains(own) && stacking().contains(main));
    // A real click, through the X server, on the sheet, in device pixels.
    const QWidget *sheet = form_->findChild<QWidget *>(QStringLiteral("List1"));
    const QPoint at = onScreen(sheet).center() * form_->devicePixelRatioF();
    QCOMPARE(x11(QStringLiteral("xdotool"),
                 {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                  QStringLiteral("click"), QStringLiteral("1")}),
             QString());
    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
    // Raised and restacked by the window manager in its own time: the order
    // is checked until it settles, and a while after.
    const auto above = [&] {
        const QList<quint64> order = stacking();
        return order.indexOf(own) > order.indexOf(main) && order.indexOf(main) >= 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(above(), 5000);
    QTest::qWait(300);
    QVERIFY(above());
    QVERIFY(parts()->isVisible());
}

// Transient for the main window, as a dialog: kept above it, and no entry of
// its own in a task bar.
void PartsPlaceTest::isADialogOfTheMainWindow()
{
    const QString id = QString::number(parts()->winId(), 16);
    const QString props =
        x11(QStringLiteral("xprop"),
            {QStringLiteral("-id"), QStringLiteral("0x") + id, QStringLiteral("WM_TRANSIENT_FOR"),
             QStringLiteral("_NET_WM_WINDOW_TYPE")});
    QVERIFY2(props.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG")), qPrintable(props));
    const QRegularExpression transient(
        QStringLiteral("WM_TRANSIENT_FOR\\(WINDOW\\): window id # (0x[0-9a-f]+)"));
    const QRegularExpressionMatch owner = transient.match(props);
    QVERIFY2(owner.hasMatch(), qPrintable(props));
    QCOMPARE(owner.captured(1).toULongLong(nullptr, 16), static_cast<quint64>(form_->winId()));
}

QTEST_MAIN(PartsPlaceTest)
#include "parts_place_test.moc"
