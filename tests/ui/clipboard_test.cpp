// Copying the result sheet out of List1: Ctrl+C and the context menu, read
// back through QClipboard on Qt's offscreen platform.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "tarnwell/application.h"
#include "tarnwell/form1.h"

#include "reference_sheet.h"
#include "window_driver.h"

namespace {

// The text tarnwell-cli prints: every row followed by a line feed.
QString joined(const QStringList &rows)
{
    QString text;
    for (const QString &row : rows) {
        text += row + QLatin1Char('\n');
    }
    return text;
}

// Something no copy writes, so a copy that writes nothing shows.
const QString untouched = QStringLiteral("clipboard before the copy");

} // namespace

class ClipboardTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ctrlC_data();
    void ctrlC();
    void menu_data();
    void menu();
    void sheetIsWhatTheCliPrints();
    void blankRowKeepsTheClipboard_data();
    void blankRowKeepsTheClipboard();

  private:
    QListWidget *list() const { return form_->findChild<QListWidget *>(QStringLiteral("List1")); }
    void highlight(int row);
    // Opens List1's context menu the way `how` names; returns it.
    QMenu *openMenu(const QString &how, int row);

    // What the copy told a screen reader, once it has told it (it waits
    // for the menu to close): the announcement, or none within a while.
    QStringList told();

    std::unique_ptr<tarnwell::Form1> form_;
    std::unique_ptr<QSignalSpy> announced_;
};

void ClipboardTest::initTestCase()
{
    tarnwell::prepareApplication();
    // The application's announcer is made by its first announcement.
    const auto first = tarnwell::openMainWindow([] {});
    driver::calculate(*first, 1, {"1000", "2200"});
    QVERIFY(qApp->findChild<QObject *>(QStringLiteral("announcer")) != nullptr);
}

void ClipboardTest::init()
{
    form_ = tarnwell::openMainWindow([] {});
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QGuiApplication::clipboard()->setText(untouched);
    announced_ = std::make_unique<QSignalSpy>(
        qApp->findChild<QObject *>(QStringLiteral("announcer")), SIGNAL(announced(QString)));
}

QStringList ClipboardTest::told()
{
    // A calculation is told at once; a copy one turn of the event loop on.
    announced_->clear();
    QTest::qWait(50);
    QStringList words;
    for (const QList<QVariant> &call : *announced_) {
        words << call.at(0).toString();
    }
    return words;
}

void ClipboardTest::cleanup()
{
    if (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    form_.reset();
}

void ClipboardTest::highlight(int row)
{
    // As a user does: the keyboard focus reaches the list without
    // highlighting anything (row 0 only becomes current), a click
    // highlights a row, Ctrl+click takes the highlight off again.
    list()->setFocus(Qt::TabFocusReason);
    QVERIFY(list()->hasFocus());
    if (row >= 0) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualItemRect(list()->item(row)).center());
        QCOMPARE(list()->selectedItems().size(), 1);
        QCOMPARE(list()->row(list()->selectedItems().front()), row);
    } else {
        QVERIFY(list()->selectedItems().isEmpty());
    }
}

void ClipboardTest::ctrlC_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("texts"); // none: the sheet as Load leaves it
    QTest::addColumn<int>("row");           // the highlighted row, -1 for none
    QTest::addColumn<bool>("unhighlight");  // Ctrl+click takes the highlight off again
    const QStringList worked{"1000", "2200"};
    QTest::newRow("initial sheet") << 2 << QStringList{} << -1 << false;
    QTest::newRow("series 1000 2200, no row") << 1 << worked << -1 << false;
    QTest::newRow("series 1000 2200, row 0") << 1 << worked << 0 << false;
    QTest::newRow("series 1000 2200, row 17") << 1 << worked << 17 << false;
    QTest::newRow("series 1000 2200, note row 20") << 1 << worked << 20 << false;
    QTest::newRow("series 1000 2200, highlight taken off") << 1 << worked << 12 << true;
    QTest::newRow("dividers loaded, no row")
        << 0 << QStringList{"10000", "12", "5", "0.0001"} << -1 << false;
    QTest::newRow("parallel, no row") << 2 << QStringList{"687.5", "2200"} << -1 << false;
}

void ClipboardTest::ctrlC()
{
    QFETCH(int, tab);
    QFETCH(QStringList, texts);
    QFETCH(int, row);
    QFETCH(bool, unhighlight);
    if (!texts.isEmpty()) {
        driver::calculate(*form_, tab, texts);
    }
    const QStringList sheet = referenceSheet(tab, texts);
    QCOMPARE(sheet.size(), 21);
    highlight(row);
    if (unhighlight) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list()->visualItemRect(list()->item(row)).center());
        QVERIFY(list()->selectedItems().isEmpty());
        row = -1;
    }
    const double r1 = form_->core().variables().r1;
    told(); // the calculation's own announcement

    QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);

    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, row < 0 ? joined(sheet) : sheet[row]);
    // Told as a screen reader counts rows, from 1.
    QCOMPARE(told(), QStringList{row < 0 ? QStringLiteral("sheet copied, 21 lines")
                                         : QStringLiteral("row %1 copied").arg(row + 1)});
    if (texts.isEmpty()) {
        // Load's sheet: 19 empty lines, then the two notes.
        QCOMPARE(copied, QString(19, QLatin1Char('\n')) +
                             QStringLiteral("Valid 5% values are 1 ohm to 22 meg ohms\n"
                                            "Valid 1% values are 10 ohms to 1 meg ohms\n"));
    }
    // Copying reads the list and nothing else: the sheet, the core and the
    // highlight stay as they were.
    QStringList shown;
    for (int k = 0; k < list()->count(); ++k) {
        shown << list()->item(k)->text();
    }
    QCOMPARE(shown, sheet);
    QCOMPARE(form_->core().variables().r1, r1);
    QCOMPARE(list()->selectedItems().size(), row < 0 ? 0 : 1);
}

QMenu *ClipboardTest::openMenu(const QString &how, int row)
{
    if (how == QLatin1String("right button")) {
        // The press highlights the row under the pointer, as in any list;
        // the window system then sends the context-menu event, which QTest's
        // click does not, so it is sent here.
        const QPoint at = list()->visualItemRect(list()->item(row)).center();
        QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list()->viewport(), &event);
    } else {
        highlight(row);
        if (how == QLatin1String("Menu key")) {
            QTest::keyClick(list(), Qt::Key_Menu);
        } else {
            QTest::keyClick(list(), Qt::Key_F10, Qt::ShiftModifier);
        }
    }
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

void ClipboardTest::menu_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("row");        // highlighted before the menu opens, -1 for none
    QTest::addColumn<QString>("choice"); // the entry chosen
    QTest::newRow("right button on row 1, Copy row") << "right button" << 1 << "Copy row";
    QTest::newRow("right button on row 8, Copy sheet") << "right button" << 8 << "Copy sheet";
    QTest::newRow("Menu key, no row, Copy sheet") << "Menu key" << -1 << "Copy sheet";
    QTest::newRow("Menu key, no row, Copy row is off") << "Menu key" << -1 << "Copy row";
    QTest::newRow("Menu key on row 5, Copy row") << "Menu key" << 5 << "Copy row";
    QTest::newRow("Shift+F10 on row 13, Copy row") << "Shift+F10" << 13 << "Copy row";
    QTest::newRow("Shift+F10, no row, Copy sheet") << "Shift+F10" << -1 << "Copy sheet";
}

void ClipboardTest::menu()
{
    QFETCH(QString, how);
    QFETCH(int, row);
    QFETCH(QString, choice);
    driver::calculate(*form_, 1, {"1000", "2200"});
    const QStringList sheet = referenceSheet(1, {"1000", "2200"});

    QMenu *menu = openMenu(how, row);
    QVERIFY(menu != nullptr);
    QVERIFY(menu->isVisible());
    const QList<QAction *> actions = menu->actions();
    // The two copies, then apart from them "Standard parts...", and last,
    // apart again, "About Tarnwell".
    QCOMPARE(actions.size(), 6);
    QCOMPARE(actions[0]->text(), QStringLiteral("Copy row"));
    QCOMPARE(actions[1]->text(), QStringLiteral("Copy sheet"));
    QVERIFY(actions[2]->isSeparator());
    QCOMPARE(actions[3]->text(), QStringLiteral("Standard parts..."));
    QVERIFY(actions[4]->isSeparator());
    QCOMPARE(actions[5]->text(), QStringLiteral("About Tarnwell"));
    QCOMPARE(actions[0]->isEnabled(), row >= 0);
    QVERIFY(actions[1]->isEnabled());

    QAction *chosen = choice == actions[0]->text() ? actions[0] : actions[1];
    told();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    const bool copies = chosen->isEnabled();
    if (copies) {
        QTRY_VERIFY(!menu->isVisible());
    }
    const QStringList words = told();
    if (!copies) {
        QCOMPARE(QGuiApplication::clipboard()->text(), untouched);
        QCOMPARE(words, QStringList());
    } else if (chosen == actions[1]) {
        QCOMPARE(QGuiApplication::clipboard()->text(), joined(sheet));
        QCOMPARE(words, QStringList{QStringLiteral("sheet copied, 21 lines")});
    } else {
        QCOMPARE(QGuiApplication::clipboard()->text(), sheet[row]);
        QCOMPARE(words, QStringList{QStringLiteral("row %1 copied").arg(row + 1)});
    }
}

void ClipboardTest::blankRowKeepsTheClipboard_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("texts"); // none: the sheet as Load leaves it
    QTest::addColumn<int>("row");           // a blank row, highlighted
    QTest::addColumn<QString>("how");       // Ctrl+C, or the menu's "Copy row"
    const QStringList worked{"1000", "2200"};
    QTest::newRow("series, no value below 3,200 (row 4), Ctrl+C") << 1 << worked << 4 << "Ctrl+C";
    QTest::newRow("series, the blank row between sections (row 6), Ctrl+C")
        << 1 << worked << 6 << "Ctrl+C";
    QTest::newRow("series, no value above 687.5 (row 9), Copy row")
        << 1 << worked << 9 << "Copy row";
    QTest::newRow("initial sheet, row 0, Ctrl+C") << 2 << QStringList{} << 0 << "Ctrl+C";
    QTest::newRow("initial sheet, row 18, Copy row") << 2 << QStringList{} << 18 << "Copy row";
    QTest::newRow("parallel, R2's unused row 16, Ctrl+C")
        << 2 << QStringList{"687.5", "2200"} << 16 << "Ctrl+C";
}

void ClipboardTest::blankRowKeepsTheClipboard()
{
    // Whatever the user copied before stays on the clipboard: a copy never
    // replaces it with nothing, and says so.
    QFETCH(int, tab);
    QFETCH(QStringList, texts);
    QFETCH(int, row);
    QFETCH(QString, how);
    if (!texts.isEmpty()) {
        driver::calculate(*form_, tab, texts);
    }
    QVERIFY(referenceSheet(tab, texts).at(row).isEmpty());
    highlight(row);
    told();
    if (how == QLatin1String("Ctrl+C")) {
        QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
    } else {
        QTest::keyClick(list(), Qt::Key_Menu);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QAction *copyRow = menu->actions().at(0);
        QVERIFY(copyRow->isEnabled()); // a row is highlighted
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copyRow).center());
        QTRY_VERIFY(!menu->isVisible());
    }
    QCOMPARE(told(), QStringList{QStringLiteral("blank row: nothing copied")});
    QCOMPARE(QGuiApplication::clipboard()->text(), untouched);
    QCOMPARE(list()->selectedItems().size(), 1); // the highlight stays
}

void ClipboardTest::sheetIsWhatTheCliPrints()
{
    driver::calculate(*form_, 1, {"1000", "2200"});
    highlight(-1);
    QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);

    QProcess cli;
    cli.start(QStringLiteral(TARNWELL_CLI), {"series", "1000", "2200"});
    QVERIFY(cli.waitForFinished(10000));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), cli.readAllStandardOutput());
}

QTEST_MAIN(ClipboardTest)
#include "clipboard_test.moc"
