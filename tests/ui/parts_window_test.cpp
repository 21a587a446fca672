// The "Standard parts" window: opened from the sheet's menu and by Ctrl+P,
// its table against tarnwell-cli --parts, its keys and what a screen reader
// is told, on Qt's offscreen platform.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "access/partstableaccessible.h"
#include "parts/keptscrollbar.h"
#include "parts/spokencell.h"
#include "parts_driver.h"
#include "tarnwell/application.h"
#include "tarnwell/form1.h"
#include "window_driver.h"

namespace {

// Runs the program's main window and the command-line tool on the same inputs, and requires the
// parts window to show and copy what the tool prints. A test usually enters a calculation through
// driver::calculate, brings the window up with open(), then hands the matching arguments to
// compareWithCli(). Each test has a main window of its own, held in form_, and finds the parts
// window beneath it by object name. The array below gives the tool's word for a tab number: tab 2
// is "parallel".
const char *const words[] = {"dividers", "series", "parallel"};

using partsdriver::runCli;

// Every message Qt writes while a test runs, and the handler before ours.
QStringList messages;
QtMessageHandler before = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    messages << text;
    if (before != nullptr) {
        before(type, context, text);
    }
}

// The part `area` of `widget` drawn into an image of the window's pixels,
// as its window's own image takes them.
// Where `only` is given, only that part is painted, the rest of the image
// left as it was.
QImage drawn(QWidget &widget, const QRect &area, const QRect &only = {})
{
    const qreal ratio = widget.devicePixelRatioF();
    QImage image(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    widget.render(&image, QPoint(), QRegion(only.isNull() ? area : only), QWidget::RenderFlags());
    return image;
}

} // namespace

class PartsWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { tarnwell::prepareApplication(); }
    void init();
    void cleanup();
    void builtOnFirstUse();
    void openedFromTheMenu();
    void tableIsWhatTheCliPrints_data();
    void tableIsWhatTheCliPrints();
    void followsEachCalculation();
    void seriesAreChosenInTheWindow();
    void keys();
    void accessibleNames();
    void everyObjectKnowsItsPlace();
    void unitsInWords_data();
    void unitsInWords();
    void firstRowHeardFirst();
    void rowsOutOfSightAreNotShowing();
    void widthFitsEachTable_data();
    void widthFitsEachTable();
    void newFiguresKeepTheTable();
    void headerSizedAsQtsHeader();
    void recalculatedAsDrawnAnew_data();
    void recalculatedAsDrawnAnew();
    void keepsStillThroughCalculations();
    void scrollBarsAsQtDrawsThem_data();
    void scrollBarsAsQtDrawsThem();
    void paintedAsQtsTablePaintsIt_data();
    void paintedAsQtsTablePaintsIt();
    void staysWhereTheUserMovedIt();
    void ticksAndCopiesAreTold();
    void nothingToCopyKeepsTheClipboard();
    void anEmptySeriesSaysWhy();

  private:
    [[nodiscard]] QString announced() const;
    [[nodiscard]] QWidget *partsWindow() const
    {
        // Null until the window is first opened. The search covers all descendants of the main
        // window, so the parts window is also destroyed with it in cleanup().
        return form_->findChild<QWidget *>(QStringLiteral("PartsWindow"));
    }
    [[nodiscard]] QTableView *table() const
    {
        return partsWindow()->findChild<QTableView *>(QStringLiteral("partsTable"));
    }
    [[nodiscard]] int rows() const { return table()->model()->rowCount(); }
    // Ctrl+P from a field of the main window, as a user opens it.
    void open();
    [[nodiscard]] QString copied();
    void compareWithCli(const QStringList &args);

    std::unique_ptr<tarnwell::Form1> form_;
};

void PartsWindowTest::init()
{
    messages.clear();
    before = qInstallMessageHandler(keepMessage);
    form_ = tarnwell::openMainWindow([] {});
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void PartsWindowTest::cleanup()
{
    form_.reset();
    qInstallMessageHandler(before);
    // Asked by assistive technology about anything in the window, Qt's table
    // never has to say that it does not know its children.
    for (const QString &m : std::as_const(messages)) {
        QVERIFY2(!m.contains(QLatin1String("Fix my children")), qPrintable(m));
    }
}

QString PartsWindowTest::announced() const
{
    return partsdriver::announced();
}

void PartsWindowTest::open()
{
    partsdriver::open(*form_);
}

QString PartsWindowTest::copied()
{
    return partsdriver::copied(table());
}

// The window's cells line for line against the command line's, and its copy
// against the whole output.
void PartsWindowTest::compareWithCli(const QStringList &args)
{
    partsdriver::compareTable(table()->model(), copied(), runCli(args));
}

void PartsWindowTest::builtOnFirstUse()
{
    // Nothing of it exists at start, and before a calculation it says so.
    QVERIFY(partsWindow() == nullptr);
    open();
    QCOMPARE(rows(), 0);
    QCOMPARE(partsWindow()->findChild<QLabel *>(QStringLiteral("partsStatus"))->text(),
             QStringLiteral("No standard parts: no calculation yet"));
}

void PartsWindowTest::openedFromTheMenu()
{
    auto *list = form_->findChild<QListWidget *>(QStringLiteral("List1"));
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Menu);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QAction *parts = menu->actions().at(3);
    QCOMPARE(parts->text(), QStringLiteral("Standard parts..."));
    QCOMPARE(parts->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(parts).center());
    QTRY_VERIFY(partsWindow() != nullptr && partsWindow()->isVisible());
    // Not modal: the main window still takes the keyboard and the mouse.
    QVERIFY(!partsWindow()->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void PartsWindowTest::tableIsWhatTheCliPrints_data()
{
    // The tab picks the tool's word, and the texts serve both as the window's fields and as the
    // tool's arguments, in the same order.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("12 V to 3.3 V, unloaded") << 0 << QStringList{"10000", "12", "3.3", ""};
    QTest::newRow("12 V to 3.3 V, 1 mA") << 0 << QStringList{"10000", "12", "3.3", "0.001"};
    QTest::newRow("series and parallel") << 1 << QStringList{"1000", "2200"};
    QTest::newRow("3.3k from 4.7k") << 2 << QStringList{"3300", "4700"};
}

void PartsWindowTest::tableIsWhatTheCliPrints()
{
    QFETCH(int, tab);
    QFETCH(QStringList, texts);
    driver::calculate(*form_, tab, texts);
    open();
    compareWithCli(QStringList{"--parts", words[tab]} + texts);
}

void PartsWindowTest::followsEachCalculation()
{
    driver::calculate(*form_, 2, {"3300", "4700"});
    open();
    auto *status = partsWindow()->findChild<QLabel *>(QStringLiteral("partsStatus"));
    QCOMPARE(status->text(), QStringLiteral("The standard parts of the Parallel calculation:"));
    // A calculation while it is open, then one with no parts.
    driver::calculate(*form_, 0, {"10000", "12", "3.3", "0.001"});
    QCOMPARE(status->text(), QStringLiteral("The standard parts of the Dividers calculation:"));
    compareWithCli({"--parts", "dividers", "10000", "12", "3.3", "0.001"});
    driver::calculate(*form_, 2, {"1000", "500"});
    QCOMPARE(
        status->text(),
        QStringLiteral("No standard parts: the known value must be larger than the desired value"));
    QCOMPARE(rows(), 0);
    QCOMPARE(runCli({"--parts", "parallel", "1000", "500"}).err,
             QStringLiteral("tarnwell-cli: no standard parts: the known value must be larger "
                            "than the desired value\n"));
    // A stop of Dividers keeps its old sheet, but has no parts.
    driver::calculate(*form_, 0, {"", "12", "3.3", ""});
    QCOMPARE(status->text(), QStringLiteral("No standard parts: the desired load is zero"));
}

void PartsWindowTest::seriesAreChosenInTheWindow()
{
    driver::calculate(*form_, 0, {"10000", "12", "3.3", ""});
    open();
    const QStringList names = {"E12", "E24", "E48", "E96", "E192"};
    QStringList ticked;
    for (const QString &name : names) {
        if (partsWindow()->findChild<QCheckBox *>(name)->isChecked()) {
            ticked << name;
        }
    }
    // These two are ticked at the start. The other tests rely on it when they compare with a run
    // of the tool that has no --series.
    QCOMPARE(ticked, (QStringList{"E24", "E96"}));
    // By the keyboard: Space ticks the focused box.
    auto *e12 = partsWindow()->findChild<QCheckBox *>(QStringLiteral("E12"));
    auto *e96 = partsWindow()->findChild<QCheckBox *>(QStringLiteral("E96"));
    e12->setFocus(Qt::TabFocusReason);
    // Space toggles a box: E12 goes on here and E96 goes off below, which leaves E12 and E24, the
    // list given to the tool at the end.
    QTest::keyClick(e12, Qt::Key_Space);
    e96->setFocus(Qt::TabFocusReason);
    QTest::keyClick(e96, Qt::Key_Space);
    QVERIFY(e12->isChecked());
    QVERIFY(!e96->isChecked());
    compareWithCli({"--parts", "--series", "E12,E24", "dividers", "10000", "12", "3.3"});
}

void PartsWindowTest::keys()
{
    driver::calculate(*form_, 2, {"3300", "4700"});
    open();
    // Tab reaches the boxes and the table (the designer's controls follow
    // the table), and Ctrl+C copies from any of them.
    table()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(table(), Qt::Key_Backtab);
    QVERIFY(qobject_cast<QCheckBox *>(QApplication::focusWidget()) != nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("before the copy"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             runCli({"--parts", "parallel", "3300", "4700"}).out);
    QTest::keyClick(table(), Qt::Key_Escape);
    QTRY_VERIFY(!partsWindow()->isVisible());
    // Opened again, it shows the same calculation.
    open();
    QCOMPARE(rows(), 6);
}

void PartsWindowTest::accessibleNames()
{
    // Changed on purpose: the table has a name of its own (the window's
    // title once read twice), the boxes are named as shown, and a cell is
    // read with its unit in words while it shows the short form.
    driver::calculate(*form_, 0, {"10000", "12", "3.3", "0.001"});
    open();
    QCOMPARE(table()->accessibleName(), QStringLiteral("Parts table"));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(partsWindow());
    QCOMPARE(window->role(), QAccessible::Dialog);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Standard parts"));
    for (const char *name : {"E12 (10 %)", "E24 (5 %)", "E48 (2 %)", "E96 (1 %)", "E192 (0.5 %)"}) {
        const QString series = QString::fromLatin1(name).section(QLatin1Char(' '), 0, 0);
        auto *box = partsWindow()->findChild<QCheckBox *>(series);
        QCOMPARE(box->text(), QLatin1String(name));
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name),
                 QLatin1String(name));
    }
    // Each cell is read with its column's header.
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table());
    QVERIFY(view != nullptr && view->tableInterface() != nullptr);
    const struct {
        int column;
        const char *header;
        const char *shown;
        const char *heard;
    } cells[] = {
        {0, "Series", "E24", "E24"},
        {1, "Pick", "below/below", "below/below"},
        {2, "R1", "2.7 kOhm", "2.7 kilohms"},
        {4, "Vout", "3.314 V", "3.314 volts"},
        {5, "Error", "+13.6 mV", "+13.6 millivolts"},
        {6, "Error %", "+0.413 %", "+0.413 percent"},
        {8, "I R2", "2.23 mA", "2.23 milliamperes"},
        {9, "P R1", "4.07 mW", "4.07 milliwatts"},
        {13, "Band", "covers the wanted value", "covers the wanted value"},
    };
    for (const auto &c : cells) {
        QCOMPARE(table()->model()->index(0, c.column).data().toString(),
                 QString::fromUtf8(c.shown));
        QAccessibleInterface *cell = view->tableInterface()->cellAt(0, c.column);
        QVERIFY(cell != nullptr && cell->tableCellInterface() != nullptr);
        QCOMPARE(cell->text(QAccessible::Name), QString::fromUtf8(c.heard));
        const QList<QAccessibleInterface *> header =
            cell->tableCellInterface()->columnHeaderCells();
        QStringList names;
        for (QAccessibleInterface *h : header) {
            names << h->text(QAccessible::Name);
            // Qt 6.4 makes the header's interface anew for each call and
            // leaves it to the caller.
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(h));
        }
        QCOMPARE(names, QStringList{QString::fromUtf8(c.header)});
    }
}

void PartsWindowTest::unitsInWords_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("heard");
    const auto row = [](const char *shown, tarnwell::Unit unit, const char *heard) {
        QTest::newRow(shown) << QString::fromLatin1(shown) << static_cast<int>(unit)
                             << QString::fromLatin1(heard);
    };
    using tarnwell::Unit;
    row("6.95 mW", Unit::Watt, "6.95 milliwatts");
    row("964 uV", Unit::Volt, "964 microvolts");
    row("3.6 kOhm", Unit::Ohm, "3.6 kilohms");
    row("22 MOhm", Unit::Ohm, "22 megohms");
    row("500.0 mOhm", Unit::Ohm, "500.0 milliohms");
    row("1 kOhm", Unit::Ohm, "1 kilohm");
    row("1.0 Ohm", Unit::Ohm, "1.0 ohms");
    row("12.5 uA", Unit::Ampere, "12.5 microamperes");
    row("-3.74 %", Unit::Percent, "-3.74 percent");
    row("1.80e308 Ohm", Unit::Ohm, "1.80 times ten to the 308 ohms");
    row("+5.00e301 %", Unit::Percent, "+5.00 times ten to the 301 percent");
    row("none", Unit::Volt, "none");
}

// A cell's unit in words, as a screen reader should say it.
void PartsWindowTest::unitsInWords()
{
    QFETCH(QString, shown);
    QFETCH(int, unit);
    QFETCH(QString, heard);
    QCOMPARE(tarnwell::detail::spokenCell(shown, static_cast<tarnwell::Unit>(unit)), heard);
}

// Whatever assistive technology meets in the window, its parent knows its
// index as the bus asks for it: a cell its place, a widget inside the table
// none, and Qt writes no "Fix my children" (see cleanup).
void PartsWindowTest::everyObjectKnowsItsPlace()
{
    driver::calculate(*form_, 0, {"10000", "12", "3.3", "0.001"});
    open();
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table());
    int widgets = 0;
    for (QWidget *w : partsWindow()->findChildren<QWidget *>()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (iface->parent() == view) {
            QCOMPARE(tarnwell::detail::tableChildIndex(*view, *iface), -1);
            ++widgets;
        }
    }
    QVERIFY(widgets >= 3); // the viewport and the two headers at least
    for (int k = 0; k < view->childCount(); ++k) {
        QAccessibleInterface *child = view->child(k);
        QVERIFY(child != nullptr);
        QCOMPARE(tarnwell::detail::tableChildIndex(*view, *child), k);
    }
}

// Tabbed into, the table has no current cell until the first Down, which
// makes the first row current: a screen reader hears row 1 first.
void PartsWindowTest::firstRowHeardFirst()
{
    driver::calculate(*form_, 1, {"1000", "2200"});
    open();
    auto *e192 = partsWindow()->findChild<QCheckBox *>(QStringLiteral("E192"));
    e192->setFocus(Qt::TabFocusReason);
    QTest::keyClick(e192, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), table());
    QTest::keyClick(table(), Qt::Key_Down);
    QCOMPARE(table()->currentIndex().row(), 0);
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table());
    QAccessibleInterface *cell = view->tableInterface()->cellAt(0, 1);
    QVERIFY(cell->state().selected);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("series"));
    QTest::keyClick(table(), Qt::Key_Down);
    QCOMPARE(table()->currentIndex().row(), 1);
    // Back into the table later, it goes on from the row it was on.
    e192->setFocus(Qt::TabFocusReason);
    QTest::keyClick(e192, Qt::Key_Tab);
    QTest::keyClick(table(), Qt::Key_Down);
    QCOMPARE(table()->currentIndex().row(), 2);
}

// A row scrolled out of the table's sight is not showing, though Qt's table
// would count a row under the header as shown.
void PartsWindowTest::rowsOutOfSightAreNotShowing()
{
    driver::calculate(*form_, 0, {"10000", "12", "3.3", "0.001"});
    open();
    partsWindow()->resize(partsWindow()->width(), partsWindow()->minimumSizeHint().height() + 60);
    QTRY_VERIFY(table()->verticalScrollBar()->maximum() > 0);
    // One row scrolled: the first lies under the header, out of sight.
    table()->verticalScrollBar()->setValue(1);
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(table());
    QAccessibleTableInterface *cells = view->tableInterface();
    QVERIFY(cells->cellAt(0, 2)->state().invisible);
    QVERIFY(!cells->cellAt(1, 2)->state().invisible);
    const int last = rows() - 1;
    QVERIFY(cells->cellAt(last, 2)->state().invisible);
    table()->scrollToBottom();
    QVERIFY(!cells->cellAt(last, 2)->state().invisible);
    QVERIFY(cells->cellAt(1, 2)->state().invisible);
}

void PartsWindowTest::widthFitsEachTable_data()
{
    QTest::addColumn<int>("firstTab");
    QTest::addColumn<QStringList>("firstTexts");
    QTest::newRow("Parallel, then Dividers") << 2 << QStringList{"3300", "4700"};
    QTest::newRow("before any calculation, then Dividers") << -1 << QStringList{};
    QTest::newRow("Series/Parallel, then Dividers") << 1 << QStringList{"1000", "2200"};
}

// Each new table resizes the window: every column as wide as Qt itself
// would measure its cells and header, every row as high, and the whole table
// in sight wherever the screen beside the main window has room for it.
void PartsWindowTest::widthFitsEachTable()
{
    QFETCH(int, firstTab);
    QFETCH(QStringList, firstTexts);
    if (firstTab >= 0) {
        driver::calculate(*form_, firstTab, firstTexts);
    }
    open();
    driver::calculate(*form_, 0, {"10000", "12", "3.3", "0.001"});
    QTableView *t = table();
    QCOMPARE(t->model()->columnCount(), 14);
    QHeaderView *header = t->horizontalHeader();
    for (int c = 0; c < t->model()->columnCount(); ++c) {
        QVERIFY2(header->sectionSize(c) >=
                     std::max(static_cast<QAbstractItemView *>(t)->sizeHintForColumn(c),
                              header->sectionSizeHint(c)),
                 qPrintable(t->model()->headerData(c, Qt::Horizontal).toString()));
    }
    for (int r = 0; r < rows(); ++r) {
        QVERIFY(t->rowHeight(r) >= static_cast<QAbstractItemView *>(t)->sizeHintForRow(r));
    }
    QApplication::processEvents();
    const QRect screen = partsWindow()->screen()->availableGeometry();
    const QRect shown = partsWindow()->frameGeometry();
    const bool wholeWidth = t->viewport()->width() >= header->length();
    const bool wholeHeight = t->viewport()->height() >= t->verticalHeader()->length();
    QVERIFY2(wholeWidth || shown.right() == screen.right(), "cut off, with room to the right");
    QVERIFY2(wholeHeight || shown.bottom() == screen.bottom(), "cut off, with room below");
    QVERIFY(shown.right() <= screen.right() && shown.bottom() <= screen.bottom());
}

namespace {

// Every cell's text, row by row.
QList<QStringList> cellTexts(const QAbstractItemModel &model)
{
    QList<QStringList> texts;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < model.columnCount(); ++c) {
            row << model.index(r, c).data().toString();
        }
        texts << row;
    }
    return texts;
}

// What a recalculation told the views, against what changed from `was` to
// the model's texts now, in the rows both have: each row's changed cells in
// one range within the row, from its first changed cell to its last (the
// band's cell besides, whose bar moves with the figures), and no range
// where nothing changed.
void compareChanges(const QSignalSpy &changes, const QList<QStringList> &was,
                    const QAbstractItemModel &model)
{
    const QList<QStringList> now = cellTexts(model);
    const int band = model.columnCount() - 1;
    QList<int> told(static_cast<int>(std::min(was.size(), now.size())), -1);
    for (const QList<QVariant> &change : changes) {
        const auto from = change.at(0).value<QModelIndex>();
        const auto to = change.at(1).value<QModelIndex>();
        QCOMPARE(from.row(), to.row());
        QVERIFY2(told.value(from.row(), 0) == -1, "one range a row");
        told[from.row()] = from.column() * 100 + to.column();
    }
    for (int r = 0; r < told.size(); ++r) {
        int first = -1;
        int last = -1;
        for (int c = 0; c < band; ++c) {
            if (was[r].value(c) != now[r].value(c)) {
                first = first < 0 ? c : first;
                last = c;
            }
        }
        const QString where = QStringLiteral("row %1").arg(r);
        if (first < 0) {
            // Figures the same but for the band's bar, or none at all.
            QVERIFY2(told[r] == -1 || told[r] == band * 100 + band, qPrintable(where));
            continue;
        }
        QVERIFY2(told[r] / 100 == first, qPrintable(where));
        QVERIFY2(told[r] % 100 == last || told[r] % 100 == band, qPrintable(where));
    }
}

} // namespace

// A new calculation of the same calculator keeps the table: its header, its
// columns fitted to the new texts, and what changed told cell by cell, so
// that the view repaints what changed; the same one again tells nothing.
// With a row more or fewer the rows are added or taken at the end. Another
// calculator's table is a new one.
void PartsWindowTest::newFiguresKeepTheTable()
{
    driver::calculate(*form_, 0, {"10000", "12", "3.3", "0.001"});
    open();
    QAbstractItemModel *model = table()->model();
    const int before = rows();
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    QList<QStringList> was = cellTexts(*model);
    driver::calculate(*form_, 0, {"10000", "12", "3.5", "0.001"});
    QCOMPARE(rows(), before);
    QCOMPARE(resets.count(), 0);
    QVERIFY(changes.count() > 0);
    compareChanges(changes, was, *model);
    compareWithCli({"--parts", "dividers", "10000", "12", "3.5", "0.001"});
    QHeaderView *header = table()->horizontalHeader();
    for (int c = 0; c < model->columnCount(); ++c) {
        QVERIFY2(header->sectionSize(c) >=
                     std::max(static_cast<QAbstractItemView *>(table())->sizeHintForColumn(c),
                              header->sectionSizeHint(c)),
                 qPrintable(model->headerData(c, Qt::Horizontal).toString()));
    }

    changes.clear();
    driver::calculate(*form_, 0, {"10000", "12", "3.5", "0.001"});
    QCOMPARE(changes.count(), 0);

    // 3.4 V: E24 has a candidate more, E96 two fewer.
    QSignalSpy added(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy taken(model, &QAbstractItemModel::rowsRemoved);
    was = cellTexts(*model);
    driver::calculate(*form_, 0, {"10000", "12", "3.4", "0.001"});
    QCOMPARE(resets.count(), 0);
    QCOMPARE(added.count() + taken.count(), 1);
    QCOMPARE(rows(), before - 1);
    compareChanges(changes, was, *model);
    compareWithCli({"--parts", "dividers", "10000", "12", "3.4", "0.001"});

    driver::calculate(*form_, 2, {"3300", "4700"});
    QCOMPARE(resets.count(), 1);
    compareWithCli({"--parts", "parallel", "3300", "4700"});
}

void PartsWindowTest::paintedAsQtsTablePaintsIt_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("focused"); // with the current cell in row 2, column 4
    QTest::newRow("dividers, every series, row 3 selected")
        << 0 << QStringList{"10000", "12", "3.3", "0.001"} << 3 << false;
    QTest::newRow("dividers, every series, none selected")
        << 0 << QStringList{"10000", "12", "5", "0.002"} << -1 << false;
    QTest::newRow("focused, a current cell and none selected")
        << 0 << QStringList{"10000", "12", "5", "0.002"} << -1 << true;
    QTest::newRow("focused, a current cell in another row than the selected")
        << 0 << QStringList{"10000", "12", "3.3", "0.001"} << 5 << true;
    QTest::newRow("reasons spanning the row, the first selected")
        << 0 << QStringList{"100e6", "12", "3.3", "0.001"} << 0 << false;
    QTest::newRow("parallel, the last row selected")
        << 2 << QStringList{"3300", "4700"} << 99 << false;
}

// The parts table draws its cells itself, for speed: pixel for pixel what
// Qt's own table draws of the same model, delegates, sizes, spans and
// selection, in the same window, style and face.
void PartsWindowTest::paintedAsQtsTablePaintsIt()
{
    QFETCH(int, tab);
    QFETCH(QStringList, texts);
    QFETCH(int, selected);
    QFETCH(bool, focused);
    driver::calculate(*form_, tab, texts);
    open();
    for (QCheckBox *box : partsWindow()->findChildren<QCheckBox *>()) {
        box->setChecked(true);
    }
    QTableView *own = table();
    QAbstractItemModel *model = own->model();
    if (selected >= 0) {
        own->selectRow(std::min(selected, model->rowCount() - 1));
    }
    if (focused) {
        partsWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(partsWindow()));
    }
    // Scroll bars that stay, so that the own table's room stays as it is
    // scrolled (the paint is what is compared).
    own->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    own->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QTableView qts(partsWindow());
    qts.setModel(model);
    qts.setSelectionModel(own->selectionModel());
    qts.setStyle(own->style());
    qts.setFont(own->font());
    qts.setFrameShape(own->frameShape());
    qts.setItemDelegate(own->itemDelegate());
    const int band = model->columnCount() - 1;
    qts.setItemDelegateForColumn(band, own->itemDelegateForColumn(band));
    qts.verticalHeader()->hide();
    qts.verticalHeader()->setMinimumSectionSize(own->verticalHeader()->minimumSectionSize());
    qts.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    qts.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < model->columnCount(); ++c) {
        qts.setColumnWidth(c, own->columnWidth(c));
    }
    for (int r = 0; r < model->rowCount(); ++r) {
        qts.setRowHeight(r, own->rowHeight(r));
        if (own->columnSpan(r, 1) > 1) {
            qts.setSpan(r, 1, 1, own->columnSpan(r, 1));
        }
    }
    qts.setAttribute(Qt::WA_DontShowOnScreen);
    qts.show();
    QCoreApplication::sendPostedEvents();
    // The same room as the own table's, scrolled alike over the whole table.
    qts.resize(qts.size() + own->viewport()->size() - qts.viewport()->size());
    QCOMPARE(qts.viewport()->size(), own->viewport()->size());
    QScrollBar *across = own->horizontalScrollBar();
    QScrollBar *down = own->verticalScrollBar();
    int compared = 0;
    for (int x = 0; x <= across->maximum() + across->pageStep() - 1; x += across->pageStep()) {
        for (int y = 0; y <= down->maximum() + down->pageStep() - 1; y += down->pageStep()) {
            for (QAbstractScrollArea *view : {static_cast<QAbstractScrollArea *>(own),
                                              static_cast<QAbstractScrollArea *>(&qts)}) {
                view->horizontalScrollBar()->setValue(std::min(x, across->maximum()));
                view->verticalScrollBar()->setValue(std::min(y, down->maximum()));
            }
            // Both laid out as they will be drawn (a grab applies a resize
            // still pending).
            QCoreApplication::sendPostedEvents();
            const QRect room(QPoint(), own->viewport()->size().boundedTo(qts.viewport()->size()));
            // The focus goes to the table drawn, the current cell with it.
            const auto focus = [&](QTableView &view) {
                if (focused) {
                    view.setFocus();
                    QVERIFY(view.hasFocus());
                    view.selectionModel()->setCurrentIndex(model->index(2, 4),
                                                           QItemSelectionModel::NoUpdate);
                }
            };
            focus(*own);
            const QImage ours = drawn(*own->viewport(), room);
            focus(qts);
            QCOMPARE(ours, drawn(*qts.viewport(), room));
            ++compared;
        }
    }
    QVERIFY(compared > 0);
    // Part of a row, as a window above it or the frame's edge leaves it:
    // nothing drawn outside the part.
    own->verticalScrollBar()->setValue(0);
    qts.verticalScrollBar()->setValue(0);
    const QRect part(0, 0, own->viewport()->width(), own->rowViewportPosition(1) + 5);
    QCOMPARE(drawn(*own->viewport(), own->viewport()->rect(), part),
             drawn(*qts.viewport(), own->viewport()->rect(), part));
}

// The table's header keeps its size hint through new figures, and gives
// Qt's own header's for the same texts, font and style after each change
// of those.
void PartsWindowTest::headerSizedAsQtsHeader()
{
    driver::calculate(*form_, 2, {"3300", "4700"});
    open();
    QHeaderView *own = table()->horizontalHeader();
    QSize qtsHint;
    const auto compare = [&] {
        QHeaderView qts(Qt::Horizontal);
        qts.setModel(table()->model());
        qts.setStyle(own->style());
        qts.setFont(own->font());
        qtsHint = qts.sizeHint();
        QCOMPARE(own->sizeHint(), qtsHint);
    };
    compare();
    driver::calculate(*form_, 0, {"10000", "12", "3.3", "0.001"}); // other columns
    compare();
    // Another font, in any face: its letters spaced out.
    const QSize narrower = qtsHint;
    QFont wider = own->font();
    wider.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    own->setFont(wider);
    compare();
    QVERIFY(qtsHint.width() > narrower.width());
    driver::calculate(*form_, 0, {"10000", "12", "3.4", "0.001"}); // a row fewer
    compare();
}

void PartsWindowTest::recalculatedAsDrawnAnew_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("then");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("focused"); // with the current cell in row 2, column 4
    QTest::addColumn<bool>("scrolled");
    const QStringList at3v3{"10000", "12", "3.3", "0.001"};
    const QStringList at3v4{"10000", "12", "3.4", "0.001"};
    const QStringList at3v5{"10000", "12", "3.5", "0.001"};
    QTest::newRow("new figures") << at3v3 << at3v5 << -1 << false << false;
    QTest::newRow("the same figures") << at3v5 << at3v5 << -1 << false << false;
    QTest::newRow("a row fewer") << at3v3 << at3v4 << -1 << false << false;
    QTest::newRow("a row more") << at3v4 << at3v3 << -1 << false << false;
    QTest::newRow("a row selected, a cell current and focused")
        << at3v3 << at3v5 << 4 << true << false;
    QTest::newRow("scrolled to the end, a row fewer") << at3v3 << at3v4 << -1 << false << true;
    QTest::newRow("scrolled to the end, new figures") << at3v3 << at3v5 << -1 << false << true;
    QTest::newRow("reasons for figures")
        << QStringList{"100e6", "12", "3.3", "0.001"} << at3v3 << -1 << false << false;
}

// A recalculation repaints only what it changed: what the window shows then
// is what it shows drawn anew, whole.
void PartsWindowTest::recalculatedAsDrawnAnew()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, then);
    QFETCH(int, selected);
    QFETCH(bool, focused);
    QFETCH(bool, scrolled);
    driver::calculate(*form_, 0, first);
    open();
    for (QCheckBox *box : partsWindow()->findChildren<QCheckBox *>()) {
        box->setChecked(true);
    }
    QTableView *view = table();
    if (selected >= 0) {
        view->selectRow(selected);
    }
    if (focused) {
        view->setFocus();
        view->selectionModel()->setCurrentIndex(view->model()->index(2, 4),
                                                QItemSelectionModel::NoUpdate);
    }
    if (scrolled) {
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    }
    QWidget *window = partsWindow();
    const auto shown = [window] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return window->screen()->grabWindow(window->winId()).toImage();
    };
    // Calculated with the parts window active, as by a key of its own
    // (going back to the main window repaints the whole parts window).
    const auto calculate = [this](const QStringList &texts) {
        for (int k = 0; k < texts.size(); ++k) {
            form_->findChild<QLineEdit *>(driver::tabFields(0)[k])->setText(texts[k]);
        }
        driver::button(*form_, driver::tabButtons[0])->click();
    };
    const auto anew = [window, &shown] {
        window->update();
        for (QWidget *w : window->findChildren<QWidget *>()) {
            w->update();
        }
        return shown();
    };
    // Once through both, as a user goes on: the window and its columns
    // have grown to hold both tables. Each step shows what a whole paint
    // shows.
    calculate(then);
    shown();
    for (const QStringList &texts : {first, then, first}) {
        calculate(texts);
        const QImage partly = shown();
        QVERIFY(!partly.isNull());
        QCOMPARE(partly, anew());
    }
}

// Through new calculations of one calculator the window and its columns
// grow where the table needs it and never shrink, so that they keep still;
// a change of the series in the window fits them to the table again.
void PartsWindowTest::keepsStillThroughCalculations()
{
    driver::calculate(*form_, 0, {"10000", "12", "3.3", "0.001"});
    open();
    QTableView *view = table();
    const int before = rows();
    const QSize size = partsWindow()->size();
    std::vector<int> widths;
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        widths.push_back(view->columnWidth(c));
    }
    // 3.4 V: a row fewer, and other figures; the window as high as it was.
    driver::calculate(*form_, 0, {"10000", "12", "3.4", "0.001"});
    QCOMPARE(rows(), before - 1);
    QVERIFY(partsWindow()->width() >= size.width());
    QCOMPARE(partsWindow()->height(), size.height());
    // And so it stays, turn after turn, where the table is cut to the
    // room's width and takes a scroll bar below it.
    const QSize kept = partsWindow()->size();
    for (const char *vout : {"3.3", "3.4", "3.3", "3.4", "3.3"}) {
        driver::calculate(*form_, 0, {"10000", "12", vout, "0.001"});
        QCOMPARE(partsWindow()->size(), kept);
    }
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        QVERIFY(view->columnWidth(c) >= widths[static_cast<std::size_t>(c)]);
        QVERIFY(view->columnWidth(c) >=
                static_cast<QAbstractItemView *>(view)->sizeHintForColumn(c));
    }
    // E96 ticked off: the window fits the smaller table.
    auto *e96 = partsWindow()->findChild<QCheckBox *>(QStringLiteral("E96"));
    e96->setChecked(false);
    QVERIFY(partsWindow()->height() < size.height());
    QCOMPARE(view->verticalScrollBar()->maximum(), 0);
}

void PartsWindowTest::scrollBarsAsQtDrawsThem_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("value");
    QTest::newRow("at the top") << 20 << 30 << 0;
    QTest::newRow("a row more, at the top") << 21 << 30 << 0;
    QTest::newRow("in the middle") << 20 << 30 << 10;
    QTest::newRow("at the end") << 21 << 30 << 21;
    QTest::newRow("a long page") << 2 << 40 << 1;
}

// The parts table's scroll bars keep each look they drew: each drawn as
// Qt's own scroll bar draws it, the first time and again from the kept one
// after other looks.
void PartsWindowTest::scrollBarsAsQtDrawsThem()
{
    QFETCH(int, maximum);
    QFETCH(int, page);
    QFETCH(int, value);
    QWidget window;
    tarnwell::detail::KeptScrollBar kept(Qt::Vertical, &window);
    QScrollBar qts(Qt::Vertical, &window);
    const auto set = [](QScrollBar &bar, int max, int step, int at) {
        bar.setRange(0, max);
        bar.setPageStep(step);
        bar.setValue(at);
    };
    for (QScrollBar *bar : {static_cast<QScrollBar *>(&kept), &qts}) {
        bar->resize(bar->sizeHint().width(), 300);
    }
    // Drawn first, then other looks (another range, another place), then
    // again from the kept picture.
    const std::array<std::array<int, 2>, 4> turns = {{{maximum, value},
                                                      {maximum + 5, 0},
                                                      {maximum, value == 0 ? maximum : 0},
                                                      {maximum, value}}};
    for (const auto &[max, at] : turns) {
        set(kept, max, page, at);
        set(qts, max, page, at);
        QCOMPARE(kept.grab().toImage(), qts.grab().toImage());
    }
}

// Moved by the user, the window stays there through the next calculations,
// still fitted to each table.
void PartsWindowTest::staysWhereTheUserMovedIt()
{
    driver::calculate(*form_, 2, {"3300", "4700"});
    open();
    const QPoint placed = partsWindow()->pos();
    const QPoint moved = placed + QPoint(-40, 30);
    partsWindow()->move(moved);
    QTRY_COMPARE(partsWindow()->pos(), moved);
    const int narrow = partsWindow()->width();
    driver::calculate(*form_, 0, {"10000", "12", "3.3", "0.001"});
    QCOMPARE(partsWindow()->pos(), moved);
    QVERIFY(partsWindow()->width() > narrow);
    // Closed and opened again, it is where the user put it.
    partsWindow()->close();
    open();
    QCOMPARE(partsWindow()->pos(), moved);
}

void PartsWindowTest::ticksAndCopiesAreTold()
{
    driver::calculate(*form_, 2, {"3300", "4700"});
    open();
    auto *e12 = partsWindow()->findChild<QCheckBox *>(QStringLiteral("E12"));
    e12->setFocus(Qt::TabFocusReason);
    QTest::keyClick(e12, Qt::Key_Space);
    QCOMPARE(rows(), 9);
    QCOMPARE(announced(), QStringLiteral("E12 added: 9 rows"));
    QTest::keyClick(e12, Qt::Key_Space);
    QCOMPARE(announced(), QStringLiteral("E12 removed: 6 rows"));
    QCOMPARE(copied(), runCli({"--parts", "parallel", "3300", "4700"}).out);
    QCOMPARE(announced(), QStringLiteral("parts table copied"));
}

// With nothing to copy the clipboard keeps what it had, and the user hears why.
void PartsWindowTest::nothingToCopyKeepsTheClipboard()
{
    open();
    QCOMPARE(copied(), QStringLiteral("before the copy"));
    QCOMPARE(announced(), QStringLiteral("nothing copied: no standard parts: no calculation yet"));
    driver::calculate(*form_, 2, {"3300", "4700"});
    for (const char *name : {"E24", "E96"}) {
        auto *box = partsWindow()->findChild<QCheckBox *>(QLatin1String(name));
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Space);
    }
    QCOMPARE(rows(), 0);
    QCOMPARE(copied(), QStringLiteral("before the copy"));
    QCOMPARE(announced(), QStringLiteral("nothing copied: no series is ticked"));
}

// A series with no value near enough says so in the window, as the copy does.
void PartsWindowTest::anEmptySeriesSaysWhy()
{
    driver::calculate(*form_, 0, {"100000000", "12", "3.3", ""});
    open();
    QCOMPARE(rows(), 2);
    const QString reason = QStringLiteral("no value of this series lies near enough");
    for (int r = 0; r < 2; ++r) {
        QCOMPARE(table()->model()->index(r, 1).data().toString(), reason);
        QCOMPARE(table()->columnSpan(r, 1), table()->model()->columnCount() - 1);
    }
    QCOMPARE(table()->model()->index(1, 0).data().toString(), QStringLiteral("E96"));
    QCOMPARE(copied(), runCli({"--parts", "dividers", "100000000", "12", "3.3"}).out);
    QVERIFY(copied().contains(reason));
}

// Creates the QApplication before the test object runs, so initTestCase() can already rely on it.
QTEST_MAIN(PartsWindowTest)
#include "parts_window_test.moc"
