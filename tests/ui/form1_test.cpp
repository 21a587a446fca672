// Form1 on Qt's offscreen platform, started as the program starts it.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <clocale>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tarnwell/application.h"
#include "tarnwell/calculators.h"
#include "tarnwell/core.h"
#include "tarnwell/form1.h"
#include "tarnwell/layout.h"
#include "tarnwell/memorywindow.h"

#include "reference_sheet.h"
#include "window_driver.h"

using tarnwell::Field;

namespace {

using driver::tabButtons;
using driver::tabFields;

// The size goes along with the pointer because a string_view need not end in a null byte; the
// bytes are read as UTF-8.
QString qstring(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The names of the controls of the layout table that `keep` accepts.
template <class Keep> QStringList laidOutNames(Keep keep)
{
    QStringList names;
    for (const tarnwell::layout::Control &c : tarnwell::layout::controls) {
        if (keep(c)) {
            names << qstring(c.name);
        }
    }
    return names;
}

// The focus order the layout table gives the controls `keep` accepts, the
// tab control as SSTab1.
template <class Keep> QStringList laidOutFocus(Keep keep)
{
    // Holds pointers into the layout table, not copies, so the loop below has to take its elements
    // by reference; a copied loop variable would leave dangling pointers.
    std::vector<const tarnwell::layout::Control *> order;
    for (const tarnwell::layout::Control &c : tarnwell::layout::controls) {
        // A focus number of zero or below keeps a control out of the order.
        if (c.focus > 0 && keep(c)) {
            order.push_back(&c);
        }
    }
    // std::sort does not keep the order of equal elements, so the result is determined as long as
    // no two accepted controls share a focus number.
    std::sort(order.begin(), order.end(),
              [](const auto *l, const auto *r) { return l->focus < r->focus; });
    QStringList names;
    for (const auto *c : order) {
        names << qstring(c->name);
    }
    return names;
}

// The focus cycle on `tab`: the window's controls and the tab's.
QStringList laidOutCycle(int tab)
{
    // A control's container is either the window marker or the index of its tab, so Tab on one tab
    // passes through these two groups and skips the other tabs.
    return laidOutFocus([tab](const tarnwell::layout::Control &c) {
        return c.container == tarnwell::layout::window || c.container == tab;
    });
}

// The names in `all` that are also in `known`, in the order of `all`.
QStringList only(const QStringList &all, const QStringList &known)
{
    // A name of `known` that is missing from `all` is simply absent here, and a repeated one stays
    // repeated, so comparing the result with `known` finds missing, doubled and misplaced names
    // alike.
    QStringList out;
    for (const QString &name : all) {
        if (known.contains(name)) {
            out << name;
        }
    }
    return out;
}

} // namespace

// Qt Test calls init and cleanup around each test function and around each row of its _data slot,
// so no row sees texts, sheet or focus left by another. The tests drive the form with mouse and
// keys through selectTab, typeInto and calculate, then compare List1 with the sheet that
// referenceSheet gives for the same texts. A check that fails in a helper leaves that helper, not
// the calling test, though the test still counts as failed.
class Form1Test : public QObject {
    Q_OBJECT

  private slots:
    // Runs once, after QTEST_MAIN has made the application object and before init opens the first
    // form.
    void initTestCase() { tarnwell::prepareApplication(); }
    void init();
    // Destroys the form after each test or row, so the next init starts without an old window that
    // could hold the focus.
    void cleanup() { form_.reset(); }

    void startState();
    void calculationReachesList_data();
    void calculationReachesList();
    void workedExamplesCalculate_data();
    void workedExamplesCalculate();
    void dividersZeroStopKeepsSheet_data();
    void dividersZeroStopKeepsSheet();
    void tabChangesKeepTextsAndSheet();
    void keys_data();
    void keys();
    void exitClickEnds();
    void focusChain();
    void focusWalk_data();
    void focusWalk();
    void tabWidths_data();
    void tabWidths();
    void captionsFitTheirTabs();
    void fixedPlaces();
    void schematicMeets_data();
    void schematicMeets();
    void lettersShowInsideRectangles_data();
    void lettersShowInsideRectangles();
    void listShowsLastRowWithoutScrolling();
    void longPasteKeptWhole();
    void accessibleNames_data();
    void accessibleNames();
    void accessibleList();
    void commaLocaleActive();

  private:
    // Searches the whole tree below the form, not just direct children. The result is null if no
    // object has both the name and the type T, and most callers use it unchecked, so a renamed
    // control shows up as a crash.
    template <class T> T *child(const char *name) const
    {
        return form_->findChild<T *>(QLatin1String(name));
    }
    // Looks up by type alone, so it relies on the form holding a single QTabBar.
    QTabBar *tabRow() const { return form_->findChild<QTabBar *>(); }
    QListWidget *list() const { return child<QListWidget>("List1"); }
    QStringList rows() const;
    void selectTab(int tab);
    void typeInto(const QString &field, const QString &text);
    void calculate(int tab, const QStringList &texts);
    // Name of the control that has the focus, the tab control for its row.
    QString focusName() const;

    std::unique_ptr<tarnwell::Form1> form_;
    // Counts the calls of the end callback that init hands to openMainWindow; init sets it back to
    // zero for each row.
    int ends_ = 0;
};

void Form1Test::init()
{
    ends_ = 0;
    // The callback just counts, so a click on Exit can be checked while the test process keeps
    // running. It captures this test object, which outlives the form.
    form_ = tarnwell::openMainWindow([this] { ++ends_; });
    // QApplication::focusWidget gives null while no window is active, so the focus checks and the
    // key clicks sent to the focus widget need this wait.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

// Reads the sheet from the list widget's items, top to bottom, so the tests compare what the
// window shows and not what the core holds.
QStringList Form1Test::rows() const
{
    QStringList out;
    for (int k = 0; k < list()->count(); ++k) {
        out << list()->item(k)->text();
    }
    return out;
}

void Form1Test::selectTab(int tab)
{
    // tabRect is in the tab bar's own coordinates, which is what mouseClick expects for its
    // position. The click also leaves the focus on the tab row, where focusWalk begins.
    QTest::mouseClick(tabRow(), Qt::LeftButton, {}, tabRow()->tabRect(tab).center());
    QCOMPARE(form_->selectedTab(), tab);
}

// The field has to be on the selected tab, because a field on a hidden tab fails the visibility
// check; call selectTab first.
void Form1Test::typeInto(const QString &field, const QString &text)
{
    auto *edit = form_->findChild<QLineEdit *>(field);
    QVERIFY(edit != nullptr && edit->isVisible());
    QTest::mouseClick(edit, Qt::LeftButton);
    // Select and delete come before typing so that an empty `text` also works: keyClicks then
    // types nothing and the field ends up empty, whatever it held.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    // Fails if the field refused or altered a character, so a later mismatch in the sheet cannot
    // come from the typing.
    QCOMPARE(edit->text(), text);
}

// Takes the texts in the order of tabFields(tab), so there must be no more texts than the tab has
// fields. With fewer, the remaining fields keep what they hold.
void Form1Test::calculate(int tab, const QStringList &texts)
{
    selectTab(tab);
    for (int k = 0; k < texts.size(); ++k) {
        typeInto(tabFields(tab)[k], texts[k]);
    }
    QTest::mouseClick(driver::button(*form_, tabButtons.at(static_cast<std::size_t>(tab))),
                      Qt::LeftButton);
}

QString Form1Test::focusName() const
{
    // Null when no widget has the focus; the empty name returned then matches no control, so the
    // caller's comparison fails instead of crashing.
    QWidget *focus = QApplication::focusWidget();
    if (focus == nullptr) {
        return {};
    }
    return focus == tabRow() ? QStringLiteral("SSTab1") : focus->objectName();
}

// Looks at the form exactly as init leaves it; nothing here clicks or types, since that would move
// the focus or change the sheet.
void Form1Test::startState()
{
    QCOMPARE(form_->windowTitle(), QStringLiteral("Tarnwell"));
    QVERIFY(form_->isMaximized());
    // normalGeometry is the size the window takes on leaving the maximized state, so it can be
    // checked without restoring the window.
    QCOMPARE(form_->normalGeometry().size(), QSize(465, 440));
    QCOMPARE(form_->selectedTab(), 2);
    QCOMPARE(focusName(), QStringLiteral("SSTab1"));
    QVERIFY(child<QWidget>("SSTab1")->hasFocus());

    // Load has replaced the laid-out "x" rows and field names.
    QCOMPARE(rows(), referenceSheet(2, {}));
    QCOMPARE(list()->count(), 21);
    // Field values run from 1 to fieldCount and match the number in the widget's name, so k = 3
    // means both Field::Text3 and the line edit "Text3". Each is read through fieldText and from
    // the widget.
    for (int k = 1; k <= tarnwell::fieldCount; ++k) {
        const auto field = static_cast<Field>(k);
        QVERIFY(form_->fieldText(field).empty());
        QVERIFY(child<QLineEdit>(qPrintable(QStringLiteral("Text%1").arg(k)))->text().isEmpty());
    }

    // Only the "Parallel" tab's controls show.
    for (const char *name : {"Label13", "Label14", "Label15", "Label16", "Text7", "Text8",
                             "Command4", "List1", "Command2"}) {
        QVERIFY2(child<QWidget>(name)->isVisible(), name);
    }
    for (const char *name :
         {"Label1", "Line1", "Shape1", "Text1", "Command1", "Label10", "Text5", "Command3"}) {
        QVERIFY2(!child<QWidget>(name)->isVisible(), name);
    }
    // And so for every control: those of the window and the initial tab.
    for (const tarnwell::layout::Control &c : tarnwell::layout::controls) {
        // The expected state comes from the table, so a control added to the layout is covered
        // without a change here.
        const bool shown =
            c.container == tarnwell::layout::window || c.container == tarnwell::layout::initialTab;
        QVERIFY2(form_->findChild<QWidget *>(qstring(c.name))->isVisible() == shown, c.name.data());
    }
    // Point (4, 4) lies left of and above SSTab1, which starts at (16, 8), so it shows the
    // window's own background.
    QCOMPARE(form_->grab().toImage().pixelColor(4, 4), QColor(0x00, 0x80, 0x80));
}

// The rows give inputs alone. Expected sheets come from referenceSheet, so a new case needs just
// its tab and its texts in field order.
void Form1Test::calculationReachesList_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("dividers unloaded") << 0 << QStringList{"10000", "12", "5", ""};
    QTest::newRow("dividers loaded") << 0 << QStringList{"10000", "12", "5", "0.0001"};
    QTest::newRow("dividers Vout above Vin") << 0 << QStringList{"1000", "5", "12", ""};
    QTest::newRow("series worked example") << 1 << QStringList{"1000", "2200"};
    QTest::newRow("series units and blanks") << 1 << QStringList{"4.7k", "2 200"};
    QTest::newRow("series second without number") << 1 << QStringList{"100", "abc"};
    QTest::newRow("parallel") << 2 << QStringList{"687.5", "2200"};
    QTest::newRow("parallel known smaller") << 2 << QStringList{"1000", "500"};
}

void Form1Test::calculationReachesList()
{
    QFETCH(int, tab);
    QFETCH(QStringList, texts);
    calculate(tab, texts);
    QCOMPARE(rows(), referenceSheet(tab, texts));
    // A calculation must leave the fields as typed: "4.7k" and "2 200" stay so and are not
    // rewritten as plain numbers.
    for (int k = 0; k < texts.size(); ++k) {
        QCOMPARE(child<QLineEdit>(qPrintable(tabFields(tab)[k]))->text(), texts[k]);
    }
}

void Form1Test::workedExamplesCalculate_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("texts");
    for (const tarnwell::Calculator &c : tarnwell::calculators) {
        QStringList texts;
        // The example has to hold at least c.fields entries; any beyond that are ignored.
        for (int k = 0; k < c.fields; ++k) {
            texts << qstring(c.example.at(static_cast<std::size_t>(k)));
        }
        // The copy into std::string supplies the ending null byte that newRow needs. newRow copies
        // the name, so the temporary may end with the statement.
        QTest::newRow(std::string(c.caption).c_str()) << int(c.tab) << texts;
    }
}

// Each calculator's worked example, which the README's pictures show, gives
// a result through the window, not a stop.
void Form1Test::workedExamplesCalculate()
{
    QFETCH(int, tab);
    QFETCH(QStringList, texts);
    calculate(tab, texts);
    // Checked as well as the sheet because a stop leaves the previous sheet in place, as
    // dividersZeroStopKeepsSheet shows; the stop state says directly that the calculation ran
    // through.
    QCOMPARE(form_->core().stopped(), tarnwell::Stop::None);
    QCOMPARE(rows(), referenceSheet(tab, texts));
}

// Each row has an input that counts as zero where the calculation cannot go on: an empty text,
// "0", "-0", or a text without a number such as "V".
void Form1Test::dividersZeroStopKeepsSheet_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("all empty") << QStringList{"", "", "", ""};
    QTest::newRow("load zero") << QStringList{"0", "12", "5", ""};
    QTest::newRow("load minus zero") << QStringList{"-0", "12", "5", "0.001"};
    QTest::newRow("Vin zero") << QStringList{"1000", "0", "5", ""};
    QTest::newRow("Vout without number") << QStringList{"1000", "12", "V", ""};
}

void Form1Test::dividersZeroStopKeepsSheet()
{
    QFETCH(QStringList, texts);
    // A series calculation first puts a known result on the sheet, so that a sheet wrongly cleared
    // or refilled by the stopped calculation differs from it.
    calculate(1, {"1000", "2200"});
    const QStringList before = rows();
    // Copied into a plain double before the second calculation, so it cannot change along with the
    // core's variables.
    const double r1 = form_->core().variables().r1;
    calculate(0, texts);
    QCOMPARE(rows(), before);
    QCOMPARE(form_->core().variables().r1, r1);
}

void Form1Test::tabChangesKeepTextsAndSheet()
{
    selectTab(0);
    typeInto("Text1", "4.7k");
    calculate(1, {"1000", "2200"});
    const QStringList sheet = rows();
    QCOMPARE(sheet, referenceSheet(1, {"1000", "2200"}));
    // Starting from tab 1, this goes 2, 0, 1, 2, 0, so each tab is both entered and left at least
    // once after the sheet is filled.
    for (const int tab : {2, 0, 1, 2, 0}) {
        selectTab(tab);
        QCOMPARE(rows(), sheet);
        // Text1 sits on tab 0, Text5 and Text6 on tab 1, so at every step some of these texts
        // belong to a hidden tab and must still be readable.
        QCOMPARE(form_->fieldText(Field::Text1), std::string("4.7k"));
        QCOMPARE(form_->fieldText(Field::Text5), std::string("1000"));
        QCOMPARE(form_->fieldText(Field::Text6), std::string("2200"));
        // Exactly one calculate button may show, the one whose index is the selected tab.
        for (std::size_t other = 0; other < tabButtons.size(); ++other) {
            QCOMPARE(driver::button(*form_, tabButtons[other])->isVisible(),
                     static_cast<int>(other) == tab);
        }
    }
}

// The same letter means different buttons on different tabs: Alt+C clicks Command3 on tab 1,
// Command4 on tab 2 and nothing on tab 0. A button on a hidden tab must not react.
void Form1Test::keys_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("pressed"); // the button that is clicked, if any
    const int alt = Qt::AltModifier;
    QTest::newRow("Alt+A on Dividers") << 0 << int(Qt::Key_A) << alt << "Command1";
    QTest::newRow("Alt+A on Series/Parallel") << 1 << int(Qt::Key_A) << alt << "";
    QTest::newRow("Alt+A on Parallel") << 2 << int(Qt::Key_A) << alt << "";
    QTest::newRow("Alt+C on Dividers") << 0 << int(Qt::Key_C) << alt << "";
    QTest::newRow("Alt+C on Series/Parallel") << 1 << int(Qt::Key_C) << alt << "Command3";
    QTest::newRow("Alt+C on Parallel") << 2 << int(Qt::Key_C) << alt << "Command4";
    QTest::newRow("Alt+E on Dividers") << 0 << int(Qt::Key_E) << alt << "Command2";
    QTest::newRow("Alt+E on Series/Parallel") << 1 << int(Qt::Key_E) << alt << "Command2";
    QTest::newRow("Alt+E on Parallel") << 2 << int(Qt::Key_E) << alt << "Command2";
    // Every tab's calculate button by its access key, from the calculators
    // table.
    for (const tarnwell::Calculator &c : tarnwell::calculators) {
        // The access key is the letter after '&': in "C&alculate" the '&' is at 1, so the letter
        // at 2 gives 'A'. Without an '&', indexOf gives -1 and the first letter is taken.
        const QChar key = qstring(c.calculate).at(qstring(c.calculate).indexOf('&') + 1).toUpper();
        // Qt's key codes for A to Z follow one another as the letters do, so 'E' - 'A' = 4 steps
        // from Key_A to Key_E. This holds for those letters alone. The "%s" needs a caption that
        // ends in a null byte.
        QTest::addRow("Alt+%c on %s, its button", key.toLatin1(), c.caption.data())
            << int(c.tab) << int(Qt::Key_A + (key.unicode() - 'A')) << alt << qstring(c.button);
    }
    // Enter and Esc in a field must click nothing, so no button may act as the window's default or
    // cancel button.
    QTest::newRow("Enter in a field") << 2 << int(Qt::Key_Return) << 0 << "";
    QTest::newRow("Esc in a field") << 2 << int(Qt::Key_Escape) << 0 << "";
}

void Form1Test::keys()
{
    QFETCH(int, tab);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, pressed);
    selectTab(tab);
    // Puts the focus in a line edit, so the key below is sent to a field that could itself consume
    // it.
    typeInto(tabFields(tab)[0], "1000");

    // The buttons come from the layout table, so one added there is watched too. The loop below
    // makes sure that the four known buttons are among them, as an empty list would let the checks
    // pass.
    const QStringList buttons = laidOutNames([](const tarnwell::layout::Control &c) {
        return c.kind == tarnwell::layout::Kind::PushButton;
    });
    for (const char *name : {"Command1", "Command2", "Command3", "Command4"}) {
        QVERIFY2(buttons.contains(QLatin1String(name)), name);
    }
    // QSignalSpy cannot be copied, so the list holds shared pointers. spies[k] belongs to
    // buttons[k], and the checks below depend on that shared order.
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (const QString &name : buttons) {
        spies << std::make_shared<QSignalSpy>(child<QPushButton>(qPrintable(name)),
                                              &QPushButton::clicked);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (pressed.isEmpty()) {
        // A click that must not happen gives nothing to wait for, so a fixed time has to pass
        // before the counts mean anything.
        QTest::qWait(300); // longer than an access key's animated click
    } else {
        // The animated click arrives after keyClick has returned, so this polls until it does or
        // the time limit ends.
        QTRY_COMPARE(spies[buttons.indexOf(pressed)]->count(), 1);
    }
    // Checks all buttons again once the click has come, so a second button that reacted to the
    // same key is found as well.
    for (int k = 0; k < buttons.size(); ++k) {
        QCOMPARE(spies[k]->count(), buttons[k] == pressed ? 1 : 0);
    }
    QCOMPARE(ends_, pressed == QLatin1String("Command2") ? 1 : 0);
}

void Form1Test::exitClickEnds()
{
    // A mouse click emits clicked before mouseClick returns, so the count can be read at once,
    // unlike the access keys in keys().
    QTest::mouseClick(child<QPushButton>("Command2"), Qt::LeftButton);
    QCOMPARE(ends_, 1);
}

void Form1Test::focusChain()
{
    // The whole order, hidden tabs included, as the chain holds it (Qt's
    // own helpers, such as the tab row's unused scroll buttons, left out).
    QStringList laidOut;
    for (const tarnwell::layout::Control &c : tarnwell::layout::controls) {
        laidOut << QString::fromUtf8(c.name.data(), static_cast<qsizetype>(c.name.size()));
    }
    QStringList order;
    QWidget *w = tabRow();
    // The focus chain is a ring, so the walk ends when it is back at the tab row. It has to be a
    // do loop, because the start is also the end mark and a while loop would not run at all.
    do {
        if ((w->focusPolicy() & Qt::TabFocus) != 0 &&
            (w == tabRow() || laidOut.contains(w->objectName()))) {
            order << (w == tabRow() ? QStringLiteral("SSTab1") : w->objectName());
        }
        w = w->nextInFocusChain();
    } while (w != tabRow());
    // Written out by hand so that a wrong focus number in the layout table is noticed; the
    // comparison with laidOutFocus further down would follow the table's error.
    const QStringList known = {"SSTab1", "Command1", "Command2", "List1",    "Text1",
                               "Text2",  "Text3",    "Text4",    "Command3", "Text5",
                               "Text6",  "Text7",    "Text8",    "Command4"};
    QCOMPARE(only(order, known), known);
    // The whole chain, any further tab included, is the layout's order.
    QCOMPARE(order, laidOutFocus([](const tarnwell::layout::Control &) { return true; }));
}

// The first three cycles are written out and check the table itself; the rows built from
// laidOutCycle also cover any further calculator.
void Form1Test::focusWalk_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("cycle");
    QTest::newRow("Dividers") << 0 << QStringList{"SSTab1", "Command1", "Command2", "List1",
                                                  "Text1",  "Text2",    "Text3",    "Text4"};
    QTest::newRow("Series/Parallel")
        << 1 << QStringList{"SSTab1", "Command2", "List1", "Command3", "Text5", "Text6"};
    QTest::newRow("Parallel") << 2 << QStringList{"SSTab1", "Command2", "List1",
                                                  "Text7",  "Text8",    "Command4"};
    for (const tarnwell::Calculator &c : tarnwell::calculators) {
        QTest::addRow("%s, as laid out", c.caption.data()) << int(c.tab) << laidOutCycle(c.tab);
    }
}

// The cycle must begin with SSTab1, because the walk starts from the focus that the click in
// selectTab leaves.
void Form1Test::focusWalk()
{
    QFETCH(int, tab);
    QFETCH(QStringList, cycle);
    selectTab(tab);
    QCOMPARE(focusName(), QStringLiteral("SSTab1"));
    // The remainder brings the last step back to the start: with six names, steps 1 to 6 expect
    // the indexes 1, 2, 3, 4, 5, 0.
    for (int step = 1; step <= cycle.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), cycle[step % cycle.size()]);
    }
    // Begins at index 0, where the forward walk ended, so the first Backtab must wrap to the last
    // name and the final one returns to SSTab1.
    for (int step = cycle.size() - 1; step >= 0; --step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(focusName(), cycle[step]);
    }
}

void Form1Test::tabWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<double>>("needs");
    // One more edge than there are needs: edge k is the left side of tab k, and the last is the
    // right end of the row. Edges are rounded down, so 377 / 3 = 125.67 gives 125 and 251.33 gives
    // 251.
    QTest::addColumn<QList<int>>("edges");
    // SSTab1's 377 pixels, the three captions each within its third.
    QTest::newRow("three that fit: equal thirds")
        << 377 << QList<double>{60, 109, 70} << QList<int>{0, 125, 251, 377};
    QTest::newRow("four that fit: equal quarters")
        << 377 << QList<double>{60, 80, 70, 60} << QList<int>{0, 94, 188, 282, 377};
    // A quarter is 94.25, less than 107.5, so that tab gets its need and the others share 269.5,
    // or 89.83 each. The edges 89.83, 197.33 and 287.17 round down to 89, 197 and 287.
    QTest::newRow("a caption beyond its quarter gets its need")
        << 377 << QList<double>{74, 107.5, 66, 60} << QList<int>{0, 89, 197, 287, 377};
    // A third is 33.3, so 60 is granted first. That leaves 40 for two tabs, 20 each, which is now
    // too little for the 30, so it is granted too and the first tab keeps 10.
    QTest::newRow("one that widens another past its share")
        << 100 << QList<double>{10, 60, 30} << QList<int>{0, 10, 70, 100};
    // When the needs add up to more than the width, each tab still gets its need and the last edge
    // passes the row's end: 60 + 70 = 130 beyond 100.
    QTest::newRow("none fits") << 100 << QList<double>{60, 70} << QList<int>{0, 60, 130};
}

void Form1Test::tabWidths()
{
    QFETCH(int, width);
    QFETCH(QList<double>, needs);
    QFETCH(QList<int>, edges);
    const std::vector<double> need(needs.begin(), needs.end());
    for (qsizetype k = 0; k < edges.size(); ++k) {
        QCOMPARE(tarnwell::layout::tabEdge(width, need, static_cast<std::size_t>(k)), edges[k]);
    }
}

void Form1Test::captionsFitTheirTabs()
{
    // The tabs fill the row; each caption stands whole in its tab, with the
    // style's room beside it. Tabs are equal to a pixel (today's three:
    // 125, 126, 126), but for one whose caption needs more.
    const QFontMetricsF metrics(tabRow()->font());
    const int room = tabRow()->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabRow());
    // The row's full width is an upper bound for any tab, so the minimum starts there.
    int narrowest = tabRow()->width();
    for (int k = 0; k < tabRow()->count(); ++k) {
        narrowest = std::min(narrowest, tabRow()->tabRect(k).width());
    }
    int right = 0;
    for (int k = 0; k < tabRow()->count(); ++k) {
        const QRect tab = tabRow()->tabRect(k);
        const double need = metrics.horizontalAdvance(tabRow()->tabText(k)) + room;
        // Each tab must begin where the one before ended; with the check on `right` after the
        // loop, the tabs fill the row without gap or overlap.
        QCOMPARE(tab.x(), right);
        QCOMPARE(tab.height(), 20);
        QVERIFY2(need < tab.width(), qPrintable(tabRow()->tabText(k)));
        // A tab may exceed the narrowest by one pixel, or by more if its caption asks for it. With
        // 89 as the narrowest, a tab of 108 whose need is 107.5 passes, since 109.5 is above 90.
        QVERIFY2(tab.width() <= narrowest + 1 || need + 2 > narrowest + 1,
                 qPrintable(tabRow()->tabText(k)));
        right = tab.x() + tab.width();
    }
    QCOMPARE(right, tabRow()->width());
    // 125 is the floor of 377 / 3 and holds for three tabs alone; with another count the general
    // checks above have to do.
    if (tabRow()->count() == 3) {
        QCOMPARE(narrowest, 125);
    }
}

void Form1Test::fixedPlaces()
{
    // Twips / 15: the three controls on the window.
    QCOMPARE(child<QWidget>("SSTab1")->geometry(), QRect(16, 8, 377, 249));
    QCOMPARE(child<QWidget>("List1")->geometry(), QRect(16, 264, 377, 277));
    QCOMPARE(child<QWidget>("Command2")->geometry(), QRect(432, 24, 97, 25));
    QCOMPARE(child<QWidget>("Text1")->geometry(), QRect(144, 48, 97, 19));

    // Records the places while the window is still maximized, so the comparison below also covers
    // the step out of that state.
    QHash<const QWidget *, QRect> places;
    const auto all = form_->findChildren<QWidget *>();
    for (const QWidget *w : all) {
        places.insert(w, w->geometry());
    }
    // The form opens maximized; it has to return to the normal state before the sizes below are
    // those of a normal window.
    form_->showNormal();
    // One is the normal size, one too small for the controls and one larger than they need.
    // Already at height 440 List1 reaches past the lower end, as 264 + 277 = 541, and it still
    // must not move.
    for (const QSize size : {QSize(465, 440), QSize(200, 150), QSize(900, 800)}) {
        form_->resize(size);
        // Delivers pending resize and layout events first; otherwise a control that moves late
        // would still be at its old place when compared.
        QCoreApplication::processEvents();
        for (const QWidget *w : all) {
            QCOMPARE(w->geometry(), places.value(w));
        }
    }
}

void Form1Test::schematicMeets_data()
{
    // An edge of one control equals an edge of another: left, top, end (the
    // first column past it), bottom (the first row below it), last row.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("firstEdge");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("secondEdge");
    QTest::newRow("Line1 runs into Line2") << "Line1"
                                           << "end"
                                           << "Line2"
                                           << "left";
    QTest::newRow("Line1 level with Line2's top") << "Line1"
                                                  << "top"
                                                  << "Line2"
                                                  << "top";
    QTest::newRow("Line2 reaches Shape1") << "Line2"
                                          << "bottom"
                                          << "Shape1"
                                          << "top";
    // "last row" and "bottom" differ by one pixel: a shape at y = 10 with height 5 has its last
    // row at 14 and its bottom at 15. Line3 starts on the outline itself, while Line2 ends right
    // above Shape1's.
    QTest::newRow("Line3 starts on Shape1's edge") << "Line3"
                                                   << "top"
                                                   << "Shape1"
                                                   << "last row";
    QTest::newRow("Line3 reaches Shape2") << "Line3"
                                          << "bottom"
                                          << "Shape2"
                                          << "top";
    QTest::newRow("Line4 starts on Shape2's edge") << "Line4"
                                                   << "top"
                                                   << "Shape2"
                                                   << "last row";
    QTest::newRow("Gnd meets Line4") << "Line4"
                                     << "bottom"
                                     << "Label2"
                                     << "top";
    QTest::newRow("Vout meets Line5") << "Line5"
                                      << "end"
                                      << "Label3"
                                      << "left";
    QTest::newRow("Line5 leaves the wire") << "Line5"
                                           << "left"
                                           << "Line3"
                                           << "left";
    QTest::newRow("one wire through both") << "Line2"
                                           << "left"
                                           << "Line4"
                                           << "left";
}

void Form1Test::schematicMeets()
{
    QFETCH(QString, first);
    QFETCH(QString, firstEdge);
    QFETCH(QString, second);
    QFETCH(QString, secondEdge);
    // Geometry is relative to the parent, so two edges can be compared just when both controls
    // share a parent. The sums are written out because QRect::right and QRect::bottom are one less
    // than x + width and y + height.
    const auto edge = [this](const QString &name, const QString &which) {
        const QRect r = form_->findChild<QWidget *>(name)->geometry();
        if (which == QLatin1String("left")) {
            return r.x();
        }
        if (which == QLatin1String("top")) {
            return r.y();
        }
        if (which == QLatin1String("end")) {
            return r.x() + r.width();
        }
        if (which == QLatin1String("bottom")) {
            return r.y() + r.height();
        }
        return r.y() + r.height() - 1; // last row
    };
    QCOMPARE(edge(first, firstEdge), edge(second, secondEdge));
    // A line must be one pixel thick in one direction; with a thicker one, equal edges would no
    // longer mean that the wires join without a step.
    for (const QString &name : {first, second}) {
        if (name.startsWith(QLatin1String("Line"))) {
            const QSize size = form_->findChild<QWidget *>(name)->size();
            QVERIFY2(size.width() == 1 || size.height() == 1, qPrintable(name));
        }
    }
}

void Form1Test::lettersShowInsideRectangles_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("letters");
    QTest::newRow("R2 in the upper body") << "Label5"
                                          << "Shape1"
                                          << "R2";
    QTest::newRow("R1 in the lower body") << "Label4"
                                          << "Shape2"
                                          << "R1";
}

void Form1Test::lettersShowInsideRectangles()
{
    QFETCH(QString, label);
    QFETCH(QString, shape);
    QFETCH(QString, letters);
    // The shapes and letters belong to tab 0, and the form opens on tab 2; a hidden label would
    // leave no ink in the picture.
    selectTab(0);
    auto *text = form_->findChild<QLabel *>(label);
    QCOMPARE(text->text(), letters);
    auto *tabs = child<QWidget>("SSTab1");
    const QRect body = form_->findChild<QWidget *>(shape)->geometry();
    // One pixel less on each side leaves out the outline, which is checked by itself at the end.
    const QRect inside = body.adjusted(1, 1, -1, -1);
    QVERIFY(inside.contains(text->geometry()));

    // The picture's pixels are addressed with the geometry of label and shape, which relies on
    // both being placed in SSTab1's coordinates and on one picture pixel for each widget pixel.
    const QImage picture = tabs->grab().toImage();
    const QColor fill = tabs->palette().color(QPalette::Base);
    const QColor ink = text->palette().color(QPalette::WindowText);
    // With equal colours the pixel checks below would pass for any picture.
    QVERIFY(fill != ink);
    int letterPixels = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (text->geometry().contains(x, y)) {
                letterPixels += pixel == ink ? 1 : 0;
                // Pixels must be exactly ink or fill, so smoothed letter edges with shades in
                // between fail here as well as a label background.
                QVERIFY(pixel == ink || pixel == fill); // no label background
            } else {
                QCOMPARE(pixel, fill);
            }
        }
    }
    // An invisible label would satisfy the checks in the loop, since all its pixels would be fill;
    // the least count of ink pixels rules that out.
    QVERIFY2(letterPixels >= 20, qPrintable(QString::number(letterPixels)));
    QCOMPARE(picture.pixelColor(body.topLeft()), tabs->palette().color(QPalette::Text));
}

void Form1Test::listShowsLastRowWithoutScrolling()
{
    calculate(1, {"1000", "2200"});
    QListWidget *sheet = list();
    QCOMPARE(sheet->count(), 21);
    QVERIFY(sheet->fontMetrics().height() <= 13); // the face used fits a row
    // 21 rows of 13 pixels make 273, and the list is 277 high, which leaves 2 pixels for the frame
    // on each side. A higher row or one more row would no longer fit.
    QCOMPARE(sheet->viewport()->height(), 21 * 13);
    QVERIFY(!sheet->verticalScrollBar()->isVisible());
    QVERIFY(!sheet->horizontalScrollBar()->isVisible());
    // A hidden scroll bar can still be moved by wheel or keys; a maximum of 0 means that there is
    // nothing to scroll to.
    QCOMPARE(sheet->verticalScrollBar()->maximum(), 0);
    for (int k = 0; k < 21; ++k) {
        QCOMPARE(sheet->visualItemRect(sheet->item(k)).top(), 13 * k);
        QCOMPARE(sheet->visualItemRect(sheet->item(k)).height(), 13);
    }
    // Row 20's text is on screen.
    const QImage picture = sheet->viewport()->grab().toImage();
    const QColor yellow(0xFF, 0xFF, 0x00);
    int ink = 0;
    // Scans just the band of row 20, pixel rows 260 to 272. It counts the yellow text colour, so
    // the sheet calculated above must have text in its last row.
    for (int y = 20 * 13; y < 21 * 13; ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ink += picture.pixelColor(x, y) == yellow ? 1 : 0;
        }
    }
    QVERIFY2(ink > 100, qPrintable(QString::number(ink)));
}

void Form1Test::longPasteKeptWhole()
{
    // Longer than QLineEdit's default limit of 32767 characters, so a field left at that default
    // would cut the paste.
    const QString text(100000, QLatin1Char('7'));
    QGuiApplication::clipboard()->setText(text);
    auto *field = child<QLineEdit>("Text7");
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text().size(), text.size());
    // The digit is one byte in UTF-8, so the size of the field's text equals the number of
    // characters pasted.
    QCOMPARE(form_->fieldText(Field::Text7).size(), std::size_t{100000});
}

// The fixed rows check the wording itself, while the rows from the calculators table cover fields
// and buttons added later. Roles are passed as int to match the column's type, which QFETCH
// requires.
void Form1Test::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    const int edit = QAccessible::EditableText;
    const int button = QAccessible::Button;
    QTest::newRow("Text1") << "Text1" << edit << "Enter desired load R1 + R2";
    QTest::newRow("Text2") << "Text2" << edit << "Enter input voltage Vin";
    QTest::newRow("Text3") << "Text3" << edit << "Enter output voltage Vout";
    QTest::newRow("Text4") << "Text4" << edit << "Enter load current at Vout";
    QTest::newRow("Text5") << "Text5" << edit << "Enter a Resistor value";
    QTest::newRow("Text6") << "Text6" << edit << "Enter a Resistor value";
    QTest::newRow("Text7") << "Text7" << edit << "Enter desired Value";
    QTest::newRow("Text8") << "Text8" << edit << "Enter known value";
    QTest::newRow("Command1") << "Command1" << button << "Calculate";
    QTest::newRow("Command2") << "Command2" << button << "Exit";
    QTest::newRow("Command3") << "Command3" << button << "Calculate";
    QTest::newRow("Command4") << "Command4" << button << "Calculate";
    // Every field by its calculator's prompt, every calculate button by its
    // caption, from the calculators table.
    for (const tarnwell::Calculator &c : tarnwell::calculators) {
        for (int k = 0; k < c.fields; ++k) {
            // The number of the field's enumerator is also the number in the widget's name, so
            // Field::Text5 leads to "Text5".
            const QString field = QStringLiteral("Text%1").arg(static_cast<int>(c.field(k)));
            QTest::addRow("%s, its prompt", qPrintable(field))
                << field << edit << qstring(c.prompts.at(static_cast<std::size_t>(k)));
        }
        // The '&' marks the access key and is not part of the spoken name, so "C&alculate" is
        // expected as "Calculate".
        QTest::addRow("%s, its caption", c.button.data())
            << qstring(c.button) << button << qstring(c.calculate).remove('&');
    }
    QTest::newRow("Label6") << "Label6" << int(QAccessible::StaticText)
                            << "Enter desired load R1 + R2";
    QTest::newRow("Shape1") << "Shape1" << int(QAccessible::Graphic) << "";
    QTest::newRow("Line5") << "Line5" << int(QAccessible::Graphic) << "";
}

void Form1Test::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QAccessibleInterface *face =
        QAccessible::queryAccessibleInterface(form_->findChild<QWidget *>(control));
    // Null if the control was not found or has no interface; this has to come before the role and
    // the name are read.
    QVERIFY(face != nullptr);
    QCOMPARE(int(face->role()), role);
    QCOMPARE(face->text(QAccessible::Name), name);
}

void Form1Test::accessibleList()
{
    // Fills the sheet with a known result, so that the names compared below are not just those of
    // the start state.
    calculate(1, {"1000", "2200"});
    QAccessibleInterface *sheet = QAccessible::queryAccessibleInterface(list());
    QCOMPARE(sheet->role(), QAccessible::List);
    QCOMPARE(sheet->text(QAccessible::Name), QStringLiteral("Result sheet"));
    QCOMPARE(sheet->childCount(), 21);
    const QStringList expected = rows();
    for (int k = 0; k < 21; ++k) {
        QAccessibleInterface *row = sheet->child(k);
        QCOMPARE(row->role(), QAccessible::ListItem);
        // An empty row is named "blank", so that it is not silent.
        QCOMPARE(row->text(QAccessible::Name),
                 expected[k].isEmpty() ? QStringLiteral("blank") : expected[k]);
    }

    QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(tabRow());
    QCOMPARE(tabs->role(), QAccessible::PageTabList);
    QStringList captions;
    // A tab bar's children also include its scroll buttons, so childCount is larger than the
    // number of tabs and the role picks out the tabs.
    for (int k = 0; k < tabs->childCount(); ++k) {
        if (tabs->child(k)->role() == QAccessible::PageTab) {
            captions << tabs->child(k)->text(QAccessible::Name);
        }
    }
    const QStringList known = {"Dividers", "Series/Parallel", "Parallel"};
    // The first three captions are fixed in text and order; tabs after them are covered by the
    // count, which must equal the number of calculators.
    QCOMPARE(captions.mid(0, known.size()), known);
    QCOMPARE(captions.size(), static_cast<qsizetype>(tarnwell::calculators.size()));
    // Every control of the window is reachable from the window's interface.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form_.get());
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Tarnwell"));
    // indexOfChild gives -1 for an interface that is not a child, so zero and above means that the
    // list is found directly under the window.
    QCOMPARE(window->indexOfChild(sheet) >= 0, true);
}

void Form1Test::commaLocaleActive()
{
    // Run by the comma-locale test, which says which decimal point it set:
    // the sheets above were then compared under that locale.
    const QByteArray expected = qgetenv("TARNWELL_DECIMAL_POINT");
    // In an ordinary run the variable is unset and the test is skipped, so it shows as skipped and
    // not as passed.
    if (expected.isEmpty()) {
        QSKIP("the comma-locale run checks this");
    }
    // Asks the C library itself, since its number functions follow this setting. A locale that
    // failed to load would leave the point in place, and the comparisons would prove nothing about
    // commas.
    QCOMPARE(QByteArray(std::localeconv()->decimal_point), expected);
}

// Makes the QApplication and runs the slots. The include after it brings in the meta-object code
// for the Q_OBJECT class, which has to follow the class because the class is defined in a source
// file.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
