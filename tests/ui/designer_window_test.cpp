// The designer in the "Standard parts" window: each mode's table against
// tarnwell-cli, the default that changes nothing, the stock file, what the
// texts were read as, the rating, the names a screen reader hears and the
// keyboard's path, on Qt's offscreen platform.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "parts/partsview.h"
#include "parts_driver.h"
#include "tarnwell/application.h"
#include "tarnwell/form1.h"
#include "window_driver.h"

namespace {

using partsdriver::runCli;

// The modes in the choice's order.
enum Mode : int { Neighbours, Range, Feedback, Combine };

// The designer's controls and their accessible names, as their labels and
// captions show them.
struct Named {
    // The Qt object name by which control() finds the widget; it must match exactly, since a wrong
    // one yields null.
    const char *object;
    // The expected name has no ampersand, because an access key's marker is not part of what a
    // screen reader hears.
    const char *name;
};
// accessibleNames() walks this table once for each of Range, Feedback and Combine. A control must
// exist in each of those modes, but its name is compared only where it is visible.
constexpr Named designControls[] = {
    {"designMode", "Mode"},
    {"totalLow", "R1 + R2 from"},
    {"totalHigh", "R1 + R2 to"},
    {"vinTolerance", "Vin tolerance (%, optional)"},
    {"vref", "Vref (V)"},
    {"vout", "Vout (V)"},
    {"iadj", "Iadj (A, optional)"},
    {"vrefTolerance", "Vref tolerance (%, optional)"},
    {"bottomLow", "Bottom R1 from"},
    {"bottomHigh", "Bottom R1 to"},
    {"valueFrom", "Value"},
    {"typedValue", "Typed value"},
    {"rating", "Power rating"},
    {"leaveOut", "Leave out pairs over it"},
    {"stockFile", "Stock file"},
    {"chooseStock", "Choose stock file..."},
    {"clearStock", "Clear stock file"},
};

} // namespace

// Each test works on a main window of its own and reaches the parts window through it. The usual
// order is calculate, open(), chooseMode(), set(), then a comparison with what tarnwell-cli prints
// for the same inputs. The steps depend on each other: the lookups need the parts window to be
// there, and type() refuses a field that the present mode hides.
class DesignerWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    // Qt Test runs init() and cleanup() around each data row too, so a mode or text set in one
    // row's window is gone with that window.
    void cleanup() { form_.reset(); }
    // Qt Test pairs a slot with its rows by name: the function ending in _data fills the table
    // that the slot without the suffix fetches from.
    void defaultIsTodaysTables_data();
    void defaultIsTodaysTables();
    void eachModeIsWhatTheCliPrints_data();
    void eachModeIsWhatTheCliPrints();
    void ratingMarksThePairsOverIt();
    void badStockSaysWhyAndSearchesNothing();
    void textsReadInPartAreTold();
    void ownFieldsReadAsTheCliReads();
    void accessibleNames();
    void keyboardPath();
    void accessKeysDoNotClash();

  private:
    // findChild gives null when there is no such window. table() and control() use the result
    // unchecked, so each test calls open() before them.
    [[nodiscard]] QWidget *partsWindow() const
    {
        return form_->findChild<QWidget *>(QStringLiteral("PartsWindow"));
    }
    [[nodiscard]] QTableView *table() const
    {
        return partsWindow()->findChild<QTableView *>(QStringLiteral("partsTable"));
    }
    // Null when nothing of that name has type W, even if a widget of another type has the name.
    // set() relies on this to tell a combo box from a check box from a text field.
    template <class W> [[nodiscard]] W *control(const QString &name) const
    {
        return partsWindow()->findChild<W *>(name);
    }
    [[nodiscard]] QString status() const
    {
        return control<QLabel>(QStringLiteral("partsStatus"))->text();
    }
    [[nodiscard]] static QString announced();
    void open();
    [[nodiscard]] QString copied();
    void chooseMode(int mode);
    // Types `text` into the designer's field `name` and ends with Return.
    void type(const QString &name, const QString &text);
    // "name=text" for each field or choice, as a user sets it.
    void set(const QStringList &inputs);
    void compareWithCli(const QStringList &args);
    // Picks `path` in the file chooser the stock button opens.
    void pickStock(const QString &path);

    std::unique_ptr<tarnwell::Form1> form_;
    // One directory for the whole run, not one for each test; it is removed with the test object.
    // Files written here need names that no other test uses.
    QTemporaryDir dir_;
};

void DesignerWindowTest::initTestCase()
{
    tarnwell::prepareApplication();
    QVERIFY(dir_.isValid());
}

void DesignerWindowTest::init()
{
    form_ = tarnwell::openMainWindow([] {});
    // Keyboard focus belongs to the active window, and the tests send keys to the widget that has
    // it.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

QString DesignerWindowTest::announced()
{
    return partsdriver::announced();
}

void DesignerWindowTest::open()
{
    partsdriver::open(*form_);
}

QString DesignerWindowTest::copied()
{
    return partsdriver::copied(table());
}

// Steps one item at a time, so the modes in between are passed through as well: from Neighbours
// (0) to Combine (3) takes three presses of Down. The enum's numbers have to follow the order of
// the items, and a mode past the last item would never be reached.
void DesignerWindowTest::chooseMode(int mode)
{
    auto *choice = control<QComboBox>(QStringLiteral("designMode"));
    choice->setFocus(Qt::TabFocusReason);
    // A closed combo box steps through its items with the arrows.
    while (choice->currentIndex() < mode) {
        QTest::keyClick(choice, Qt::Key_Down);
    }
    while (choice->currentIndex() > mode) {
        QTest::keyClick(choice, Qt::Key_Up);
    }
}

// Clears the field first, because some fields open with a text in them, such as 1k and 100k for
// the totals. An empty `text` types nothing, which leaves the field empty before Return.
void DesignerWindowTest::type(const QString &name, const QString &text)
{
    auto *field = control<QLineEdit>(name);
    // A failed check here ends only this helper, not the test that called it. The field's name is
    // the message, since the line number alone would not tell which input was at fault.
    QVERIFY2(field != nullptr && field->isVisible(), qPrintable(name));
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Applies the inputs in the order given. The kind of control is found from its name, so a row of
// test data needs to give only names and values.
void DesignerWindowTest::set(const QStringList &inputs)
{
    for (const QString &input : inputs) {
        // Splits at the first equals sign: "rating=1/16 W" gives "rating" and "1/16 W", and
        // "vref=" gives an empty value, which clears the field.
        const QString name = input.section(QLatin1Char('='), 0, 0);
        const QString value = input.section(QLatin1Char('='), 1);
        if (auto *choice = control<QComboBox>(name)) {
            // The whole text of the item has to match; -1 means the choice does not offer it, and
            // the check below then names the input.
            const int k = choice->findText(value);
            QVERIFY2(k >= 0, qPrintable(input));
            choice->setCurrentIndex(k);
        } else if (auto *box = control<QCheckBox>(name)) {
            // Any value but "on" takes the tick off.
            box->setChecked(value == QLatin1String("on"));
        } else {
            type(name, value);
        }
    }
}

// Hands over three things for one comparison: the rows in the model, the text copied from the
// table, and the result of running tarnwell-cli with `args`.
void DesignerWindowTest::compareWithCli(const QStringList &args)
{
    partsdriver::compareTable(table()->model(), copied(), runCli(args));
}

void DesignerWindowTest::pickStock(const QString &path)
{
    bool seen = false;
    // Queued before the click, because the click does not return until the modal dialog closes.
    // The timer fires inside the dialog's own event loop, and `seen` is still alive then, as this
    // function is waiting in the click.
    QTimer::singleShot(0, this, [path, &seen] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (dialog != nullptr) {
            dialog->selectFile(path);
            // accept() is protected in QFileDialog but public in QDialog; being virtual, it still
            // runs the file dialog's version.
            static_cast<QDialog *>(dialog)->accept();
        }
    });
    QTest::mouseClick(control<QPushButton>(QStringLiteral("chooseStock")), Qt::LeftButton);
    // Without this, a button that opened no file dialog would pass unnoticed here.
    QVERIFY(seen);
}

void DesignerWindowTest::defaultIsTodaysTables_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Dividers, loaded") << 0 << QStringList{"10000", "12", "3.3", "0.001"};
    QTest::newRow("Series/Parallel") << 1 << QStringList{"1000", "2200"};
    QTest::newRow("Parallel") << 2 << QStringList{"3300", "4700"};
}

// Unless another mode is picked the window shows today's parts, and the
// designer's inputs stay out of sight.
void DesignerWindowTest::defaultIsTodaysTables()
{
    QFETCH(int, tab);
    QFETCH(QStringList, texts);
    // Indexed by tab, so the order has to be that of the tabs: 1 gives "series".
    const char *const words[] = {"dividers", "series", "parallel"};
    driver::calculate(*form_, tab, texts);
    open();
    // No mode is chosen before this, so it reads the one the window opens with.
    QCOMPARE(control<QComboBox>(QStringLiteral("designMode"))->currentText(),
             QStringLiteral("Sheet's neighbours"));
    compareWithCli(QStringList{"--parts", QString::fromLatin1(words[tab])} + texts);
    QCOMPARE(status(), QStringLiteral("The standard parts of the ") + driver::tabCaption(tab) +
                           QStringLiteral(" calculation:"));
    for (const char *name : {"totalLow", "vref", "typedValue", "stockFile"}) {
        // One field from each group stands for the rest: the totals, the feedback texts, the
        // single value and the stock.
        QVERIFY2(!control<QWidget>(QString::fromLatin1(name))->isVisible(), name);
    }
    // The rating is shown in the default mode whichever of the three calculations came before.
    QVERIFY(control<QComboBox>(QStringLiteral("rating"))->isVisible());
    QVERIFY(control<QWidget>(QStringLiteral("designPanel"))->sizeHint().width() <=
            static_cast<tarnwell::detail::PartsView *>(table())->wholeSize().width());
}

void DesignerWindowTest::eachModeIsWhatTheCliPrints_data()
{
    // With -1 the designer opens straight from a new main window, which the modes with inputs of
    // their own allow.
    QTest::addColumn<int>("tab"); // -1: no calculation
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("mode");
    // Entries for set(), applied after the mode is chosen.
    QTest::addColumn<QStringList>("inputs");
    // The arguments whose output the table must equal. An entry "json:r1" is a placeholder: the
    // test replaces it with the number that tarnwell-cli's JSON document has under r1.
    QTest::addColumn<QStringList>("cli");
    QTest::addColumn<QString>("heading");
    const QString dividers = QStringLiteral("The standard parts of the Dividers calculation over "
                                            "a range of totals:");
    const QString feedback = QStringLiteral("The standard parts of a feedback divider:");
    const QString combine = QStringLiteral("Two standard parts for one value:");
    // No inputs are set, yet the command line spells out 1k:100k. The row therefore also holds the
    // totals the fields start with.
    QTest::newRow("range: 12 V to 3.3 V, the totals as they stand")
        << 0 << QStringList{"10000", "12", "3.3", ""} << int(Range) << QStringList{}
        << QStringList{"--parts", "--total", "1k:100k", "dividers", "10000", "12", "3.3", ""}
        << dividers;
    QTest::newRow("range: 24 V to 5 V with 1 mA, 2k to 50k")
        << 0 << QStringList{"10000", "24", "5", "0.001"} << int(Range)
        << QStringList{"totalLow=2k", "totalHigh=50k"}
        << QStringList{"--parts", "--total", "2k:50k", "dividers", "10000", "24", "5", "0.001"}
        << dividers;
    // The window's choice reads "1/16 W" while the option takes "1/16"; ticking leaveOut
    // corresponds to --within-rating.
    QTest::newRow("range: 1.25 V to 5 V, rated 1/16 W and left out")
        << 0 << QStringList{"1000", "5", "1.25", ""} << int(Range)
        << QStringList{"totalLow=100", "totalHigh=10k", "rating=1/16 W", "leaveOut=on"}
        << QStringList{"--parts",  "--total", "100:10k", "--rating", "1/16", "--within-rating",
                       "dividers", "1000",    "5",       "1.25",     ""}
        << dividers;
    QTest::newRow("feedback: 1.25 V to 5 V, with no calculation")
        << -1 << QStringList{} << int(Feedback) << QStringList{"vref=1.25", "vout=5"}
        << QStringList{"--feedback", "1.25", "5", "--total", "1k:100k"} << feedback;
    // The earlier calculation's 3300 and 4700 are absent from the command line, so they must have
    // no effect on the feedback table.
    QTest::newRow("feedback: 0.8 V to 1.8 V after a Parallel calculation")
        << 2 << QStringList{"3300", "4700"} << int(Feedback) << QStringList{"vref=0.8", "vout=1.8"}
        << QStringList{"--feedback", "0.8", "1.8", "--total", "1k:100k"} << feedback;
    // Two fields make one option: bottomLow=200 and bottomHigh=1k5 become "200:1k5".
    QTest::newRow("feedback: Iadj and a bottom resistor's range")
        << -1 << QStringList{} << int(Feedback)
        << QStringList{"vref=1.25",     "vout=12",       "iadj=50e-6",    "totalLow=1k",
                       "totalHigh=20k", "bottomLow=200", "bottomHigh=1k5"}
        << QStringList{"--feedback", "1.25",   "12",       "--iadj", "50e-6",
                       "--total",    "1k:20k", "--bottom", "200:1k5"}
        << feedback;
    QTest::newRow("feedback: rated 1/16 W, marked")
        << -1 << QStringList{} << int(Feedback)
        << QStringList{"vref=1.25", "vout=24", "totalLow=100", "totalHigh=1k", "rating=1/16 W"}
        << QStringList{"--feedback", "1.25", "24", "--total", "100:1k", "--rating", "1/16"}
        << feedback;
    // No --total is given here, so the rows match only if tarnwell-cli's own default range gives
    // the same table as the window's starting totals.
    QTest::newRow("feedback: Vref's tolerance")
        << -1 << QStringList{} << int(Feedback)
        << QStringList{"vref=0.8", "vout=3.3", "vrefTolerance=1.5"}
        << QStringList{"--feedback", "0.8", "3.3", "--vref-tolerance", "1.5"} << feedback;
    QTest::newRow("range: Vin's tolerance with a load")
        << 0 << QStringList{"1000", "12", "5", "0.01"} << int(Range)
        << QStringList{"totalLow=500", "totalHigh=5k", "vinTolerance=5", "rating=1/8 W"}
        << QStringList{"--parts", "--total",  "500:5k", "--vin-tolerance",
                       "5",       "--rating", "1/8",    "dividers",
                       "1000",    "12",       "5",      "0.01"}
        << dividers;
    QTest::newRow("two parts: a value typed") << -1 << QStringList{} << int(Combine)
                                              << QStringList{"valueFrom=as typed", "typedValue=4k7"}
                                              << QStringList{"--combine", "4k7"} << combine;
    // With no inputs, valueFrom stays at its first setting, which has to mean r1. For 1000 and
    // 2200 that is the series value, 3200.
    QTest::newRow("two parts: Series/Parallel's series value")
        << 1 << QStringList{"1000", "2200"} << int(Combine) << QStringList{}
        << QStringList{"--combine", "json:r1"} << combine;
    // The second result of the same calculation: 1000 and 2200 in parallel, 687.5.
    QTest::newRow("two parts: Series/Parallel's parallel value")
        << 1 << QStringList{"1000", "2200"} << int(Combine)
        << QStringList{"valueFrom=R2 of the last calculation"}
        << QStringList{"--combine", "json:r2"} << combine;
    QTest::newRow("two parts: Parallel's result")
        << 2 << QStringList{"2000", "3000"} << int(Combine) << QStringList{}
        << QStringList{"--combine", "json:r1"} << combine;
}

void DesignerWindowTest::eachModeIsWhatTheCliPrints()
{
    QFETCH(int, tab);
    QFETCH(QStringList, texts);
    QFETCH(int, mode);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, cli);
    QFETCH(QString, heading);
    if (tab >= 0) {
        driver::calculate(*form_, tab, texts);
    }
    open();
    chooseMode(mode);
    set(inputs);
    // A result of the calculation: as tarnwell-cli's JSON document has it.
    const qsizetype result = cli.indexOf(QRegularExpression(QStringLiteral("json:.*")));
    // indexOf gives -1 for the rows without a placeholder, and their arguments are used as they
    // stand.
    if (result >= 0) {
        const char *const words[] = {"dividers", "series", "parallel"};
        const QJsonObject doc =
            QJsonDocument::fromJson(
                runCli(QStringList{"--json", QString::fromLatin1(words[tab])} + texts).out.toUtf8())
                .object();
        // Drops the five characters of "json:", leaving the key.
        const QJsonValue value = doc.value(cli.at(result).mid(5));
        QVERIFY(value.isDouble());
        // The shortest digits that read back as the same double, without an exponent, so 687.5
        // becomes "687.5" and tarnwell-cli starts from the value the JSON gave.
        cli[result] = QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    }
    compareWithCli(cli);
    QCOMPARE(status(), heading);
    // The designer's rows never make the window wider than its table.
    QVERIFY(control<QWidget>(QStringLiteral("designPanel"))->sizeHint().width() <=
            static_cast<tarnwell::detail::PartsView *>(table())->wholeSize().width());
    // A new calculation is followed in the mode chosen.
    if (tab == 0) {
        // The parts window stays open during this calculation, so its table has to change without
        // being opened again.
        const QStringList next = {"10000", "12", "3.3", ""};
        driver::calculate(*form_, 0, next);
        // Keeps the options up to and including the word "dividers" and swaps the four texts after
        // it. The row with 24 V and 5 V becomes --total 2k:50k with 12 V and 3.3 V. This works
        // because the rows with tab 0 put their options before that word.
        compareWithCli(cli.mid(0, cli.indexOf(QStringLiteral("dividers")) + 1) + next);
    }
}

// The rating marks each pair with a resistor over it, in every mode that
// has a voltage, and the box leaves them out.
void DesignerWindowTest::ratingMarksThePairsOverIt()
{
    const QStringList texts = {"1000", "12", "3.3", ""};
    driver::calculate(*form_, 0, texts);
    open();
    // Reads the second column afresh at each call, so the lists taken before and after a change
    // can be compared.
    const auto picks = [this] {
        QStringList out;
        for (int row = 0; row < table()->model()->rowCount(); ++row) {
            out << table()->model()->index(row, 1).data().toString();
        }
        return out;
    };
    const QStringList before = picks();
    set({"rating=1/10 W"});
    // The count is that of the full table, since choosing a rating marks pairs and removes none.
    QCOMPARE(announced(),
             QStringLiteral("Power rating 1/10 W: %1 rows").arg(table()->model()->rowCount()));
    const QStringList marked = picks();
    QCOMPARE(marked.size(), before.size());
    // Some pairs are marked and some are not. Leaving out the marked ones then has something to
    // remove and something to keep.
    QVERIFY(marked.filter(QStringLiteral(" (over rating)")).size() > 0);
    QVERIFY(marked.filter(QStringLiteral(" (over rating)")).size() < marked.size());
    compareWithCli(QStringList{"--parts", "--rating", "1/10", "dividers"} + texts);
    set({"leaveOut=on"});
    QVERIFY(picks().filter(QStringLiteral(" (over rating)")).isEmpty());
    // Fewer rows, not just fewer marks: the box must drop the pairs and not merely hide the words.
    QVERIFY(picks().size() < before.size());
    compareWithCli(QStringList{"--parts", "--rating", "1/10", "--within-rating", "dividers"} +
                   texts);
    // Two parts for one value have no voltage: no rating to choose.
    chooseMode(Combine);
    QVERIFY(!control<QComboBox>(QStringLiteral("rating"))->isVisible());
}

// A bad stock file is told in the core's words and nothing is searched
// until it is cleared; a good one is searched, as tarnwell-cli does.
void DesignerWindowTest::badStockSaysWhyAndSearchesNothing()
{
    const QString bad = dir_.filePath(QStringLiteral("bad.txt"));
    const QString good = dir_.filePath(QStringLiteral("good.txt"));
    for (const auto &[path, text] : {std::pair{bad, "4k7\n10k # drawer 3\n1k2x\n"},
                                     std::pair{good, "1k3\n3k9\n1k2 # E24\n3k6\n2k2\n1k23\n"}}) {
        // The file object lives for one turn of the loop; its destructor closes the file, so the
        // text is on disk before anything reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    open();
    chooseMode(Feedback);
    set({"vref=1.25", "vout=5"});
    // Shows that these inputs do give rows, so the empty table further on is due to the stock
    // file.
    QVERIFY(table()->model()->rowCount() > 0);
    // Through the file chooser, as a user picks it.
    pickStock(bad);
    QCOMPARE(control<QLineEdit>(QStringLiteral("stockFile"))->text(), bad);
    const partsdriver::Cli cli = runCli({"--feedback", "1.25", "5", "--stock", bad});
    QCOMPARE(cli.status, 2);
    QVERIFY(cli.out.isEmpty());
    QString message = cli.err.trimmed();
    // What is left is the message without the program's name. The window puts its own words before
    // the same text.
    message.remove(0, QStringLiteral("tarnwell-cli: ").size());
    QCOMPARE(status(), QStringLiteral("No standard parts: ") + message);
    QVERIFY(message.contains(QLatin1String("line 3: \"1k2x\"")));
    QCOMPARE(table()->model()->rowCount(), 0);
    // The announcement gives the file's name without its directory, and joins the reason on in
    // lower case.
    QCOMPARE(announced(),
             QStringLiteral("stock file bad.txt chosen: no standard parts: ") + message);
    // Another mode does not search the bad stock either.
    chooseMode(Combine);
    set({"valueFrom=as typed", "typedValue=4k7"});
    // 4k7 is itself a readable line of the bad file, but one bad line rules out the whole file.
    QCOMPARE(table()->model()->rowCount(), 0);
    QCOMPARE(status(), QStringLiteral("No standard parts: ") + message);
    chooseMode(Feedback);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("clearStock")), Qt::LeftButton);
    QVERIFY(control<QLineEdit>(QStringLiteral("stockFile"))->text().isEmpty());
    // Vref and Vout are not typed again: the fields have kept 1.25 and 5 through the change to
    // Combine and back.
    compareWithCli({"--feedback", "1.25", "5", "--total", "1k:100k"});
    pickStock(good);
    compareWithCli({"--feedback", "1.25", "5", "--stock", good});
    // A value in none of the series searched is told as tarnwell-cli tells it.
    const QString passed =
        runCli({"--feedback", "1.25", "5", "--stock", good}).err.trimmed().mid(14);
    // The 14 characters cut off are "tarnwell-cli: ". The note comes on the error stream, apart
    // from the table.
    QVERIFY(passed.endsWith(QLatin1String("1 value is in none of the series searched, so not "
                                          "tried: 1230")));
    // The label has a line for each text read, so the note is looked for among its lines. The
    // window starts it with a capital S, which takes the place of the note's first letter.
    QVERIFY(control<QLabel>(QStringLiteral("designReadings"))
                ->text()
                .split(QLatin1Char('\n'))
                .contains(QLatin1Char('S') + passed.mid(1)));
}

// Over the table, each of the calculation's texts and the number it was
// read as; where it was read only in part, the same words as tarnwell-cli's.
void DesignerWindowTest::textsReadInPartAreTold()
{
    // One text for each way of reading: a suffix, a unit after a space, a decimal comma, and
    // nothing at all.
    const QStringList texts = {"10k", "12 V", "3,3", ""};
    driver::calculate(*form_, 0, texts);
    open();
    const QStringList lines =
        control<QLabel>(QStringLiteral("designReadings"))->text().split(QLatin1Char('\n'));
    QStringList noted;
    // The last line feed would leave an empty piece after the split, which SkipEmptyParts drops.
    for (const QString &line :
         runCli(QStringList{"dividers"} + texts).err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        noted << line.mid(QStringLiteral("tarnwell-cli: ").size());
    }
    // The empty load current gets no note from tarnwell-cli, so four texts give three notes. The
    // check also comes before noted[0] to noted[2] are used.
    QCOMPARE(noted.size(), 3);
    const auto capital = [](QString s) {
        s[0] = s[0].toUpper();
        return s;
    };
    // Only the first line is given a capital; the second and third are word for word as
    // tarnwell-cli has them. The fourth is the window's own.
    QCOMPARE(lines, (QStringList{capital(noted[0]), noted[1], noted[2],
                                 QStringLiteral("The load current: empty, read as 0")}));
    QVERIFY(lines[2].startsWith(QLatin1String("Vout \"3,3\" read as 3: a comma")));
    // Texts read whole say so too.
    driver::calculate(*form_, 2, {"3300", "4700"});
    QCOMPARE(control<QLabel>(QStringLiteral("designReadings"))->text(),
             QStringLiteral("The desired value \"3300\" read as 3300\n"
                            "The known value \"4700\" read as 4700"));
    // A mode of its own reads only its own fields.
    chooseMode(Feedback);
    set({"vref=1.25", "vout=5"});
    // Nothing is left of the 3300 and 4700 just calculated. The optional fields are listed as
    // empty, and the totals show the texts they start with.
    QCOMPARE(control<QLabel>(QStringLiteral("designReadings"))->text(),
             QStringLiteral("Vref \"1.25\" read as 1.25\nVout \"5\" read as 5\nIadj: empty\n"
                            "Vref tolerance: empty\n"
                            "R1 + R2 from \"1k\" read as 1000\nR1 + R2 to \"100k\" read as "
                            "100000\nBottom R1 from: empty\nBottom R1 to: empty"));
}

// The designer's own fields read numbers as tarnwell-cli reads its options:
// a text that is not wholly a number is no number, and nothing is searched.
void DesignerWindowTest::ownFieldsReadAsTheCliReads()
{
    open();
    chooseMode(Feedback);
    // The order of the cases matters, because the fields keep their texts from one to the next.
    // Each case mends the fault before it and brings in one of its own: the second sets vref back
    // to 1.25 before it tries "5V". In the last, totalLow=1k meets the totalHigh=1k left by the
    // case before, and equal ends are not "above".
    const struct {
        QStringList inputs;
        const char *status;
    } cases[] = {
        {{"vref=1,25", "vout=5"}, "Vref \"1,25\" is not a number (such as 1.25 or 50e-6)"},
        {{"vref=1.25", "vout=5V"}, "Vout \"5V\" is not a number (such as 1.25 or 50e-6)"},
        {{"vout=5", "vref="}, "Vref is empty: type it in volts"},
        {{"vref=1.25", "totalLow=1kk"},
         "R1 + R2 from \"1kk\" is no resistor value: not a resistor value (such as 4k7, 2R2, "
         "4.7k, 1M or 470)"},
        {{"totalLow=100k", "totalHigh=1k"}, "R1 + R2 from \"100k\" is above R1 + R2 to \"1k\""},
        {{"totalLow=1k", "vrefTolerance=-1"}, "Vref tolerance \"-1\" is below 0"},
    };
    for (const auto &c : cases) {
        set(c.inputs);
        QCOMPARE(status(), QStringLiteral("No standard parts: ") + QString::fromUtf8(c.status));
        // Checked beside the message, so that rows from an earlier search cannot remain under an
        // error.
        QCOMPARE(table()->model()->rowCount(), 0);
    }
    // The CLI refuses the same texts.
    QCOMPARE(runCli({"--feedback", "1,25", "5"}).status, 2);
    // The same faults as in the cases above, with the two ends of the range written as one option.
    QCOMPARE(runCli({"--feedback", "1.25", "5", "--total", "1kk:100k"}).status, 2);
    QCOMPARE(runCli({"--feedback", "1.25", "5", "--total", "100k:1k"}).status, 2);
    QCOMPARE(runCli({"--feedback", "1.25", "5", "--vref-tolerance", "-1"}).status, 2);
    set({"totalHigh=100k", "vrefTolerance="});
    // The two inputs just set mend what the last cases left behind; the heading returns only once
    // no field is at fault.
    QCOMPARE(status(), QStringLiteral("The standard parts of a feedback divider:"));
}

void DesignerWindowTest::accessibleNames()
{
    open();
    for (const int mode : {Range, Feedback, Combine}) {
        chooseMode(mode);
        for (const Named &n : designControls) {
            auto *w = control<QWidget>(QString::fromLatin1(n.object));
            QVERIFY2(w != nullptr, n.object);
            // Hidden controls are passed over, but only after the check that they exist.
            if (!w->isVisible()) {
                continue;
            }
            QCOMPARE(w->accessibleName(), QString::fromUtf8(n.name));
            // On Linux Qt names a combo box by its current item, and a
            // screen reader hears its label through the relation.
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            if (qobject_cast<QComboBox *>(w) == nullptr) {
                QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(n.name));
            } else {
                const auto labels = iface->relations(QAccessible::Label);
                // Exactly one label, checked before labels.first() is used. The relation's first
                // member is the interface of the labelling widget.
                QCOMPARE(labels.size(), 1);
                QCOMPARE(labels.first().first->text(QAccessible::Name), QString::fromUtf8(n.name));
            }
        }
    }
    // Named as shown: a box and a button by their captions, a field by its
    // label (the second of a pair by what it bounds).
    QCOMPARE(control<QCheckBox>(QStringLiteral("leaveOut"))->text().remove(QLatin1Char('&')),
             QStringLiteral("Leave out pairs over it"));
    QCOMPARE(control<QPushButton>(QStringLiteral("chooseStock"))->text().remove(QLatin1Char('&')),
             QStringLiteral("Choose stock file..."));
    // This label's text is the readings themselves, so its accessible name has to be a fixed one
    // of its own.
    QCOMPARE(
        QAccessible::queryAccessibleInterface(control<QLabel>(QStringLiteral("designReadings")))
            ->text(QAccessible::Name),
        QStringLiteral("Texts read"));
    // A change of mode is told with the rows of its table.
    driver::calculate(*form_, 0, {"10000", "12", "3.3", ""});
    chooseMode(Range);
    QCOMPARE(announced(), QStringLiteral("Range of totals: 10 rows"));
    chooseMode(Neighbours);
    QCOMPARE(announced(), QStringLiteral("Sheet's neighbours: 15 rows"));
    chooseMode(Feedback);
    // Nothing has been typed into Vref in this window, so the mode opens with a refusal, and that
    // is told in place of a row count.
    QCOMPARE(
        announced(),
        QStringLiteral("Feedback divider: no standard parts: Vref is empty: type it in volts"));
    type(QStringLiteral("vref"), QStringLiteral("1.25"));
    type(QStringLiteral("vout"), QStringLiteral("5"));
    // Named after the field changed last. With both texts in place there is a table again, hence a
    // row count.
    QCOMPARE(announced(), QStringLiteral("Vout changed: 10 rows"));
}

// From the table, Tab runs through the designer's controls in the order
// they stand and comes back round to the series' boxes; Escape closes the
// window and Ctrl+C copies from any of them.
void DesignerWindowTest::keyboardPath()
{
    // The path in Feedback mode, one name for each press of Tab. Controls that belong to other
    // modes, such as valueFrom, are not on it; E12 at the end is the first of the series' boxes.
    const QStringList names = {"designMode", "totalLow",      "totalHigh",   "vref",       "vout",
                               "iadj",       "vrefTolerance", "bottomLow",   "bottomHigh", "rating",
                               "leaveOut",   "stockFile",     "chooseStock", "clearStock", "E12"};
    driver::calculate(*form_, 0, {"10000", "12", "3.3", ""});
    open();
    chooseMode(Feedback);
    table()->setFocus(Qt::TabFocusReason);
    QStringList path;
    for (int k = 0; k < names.size(); ++k) {
        // The focus widget is asked for at each press, since the press before has moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        path << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(path, names);
    // Alt and a label's key reach its field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("vref"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("designMode"));
    // One step down from Feedback reaches the last mode, which brings valueFrom into view for the
    // next key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(control<QComboBox>(QStringLiteral("designMode"))->currentText(),
             QStringLiteral("Two parts for one value"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("valueFrom"));
    // The value is the Dividers' R1, as the texts read tell it.
    const QString value =
        control<QLabel>(QStringLiteral("designReadings"))->text().section(QStringLiteral(", "), -1);
    // A known text goes on the clipboard first, so a Ctrl+C that did nothing could not pass.
    QGuiApplication::clipboard()->setText(QStringLiteral("before the copy"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    // The focus is on valueFrom, not on the table, when the copy is made. `value` is what follows
    // the last comma and space in the readings, and tarnwell-cli is given that same text.
    QCOMPARE(QGuiApplication::clipboard()->text(), runCli({"--combine", value}).out);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!partsWindow()->isVisible());
}

// Every access key of the window belongs to one control.
void DesignerWindowTest::accessKeysDoNotClash()
{
    open();
    QStringList keys;
    // findChildren returns hidden widgets too, so keys used in different modes may not repeat each
    // other either.
    for (QWidget *w : partsWindow()->findChildren<QWidget *>()) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            text = label->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // Check boxes and push buttons are both QAbstractButton. Any other widget leaves
            // `text` empty and adds no key.
            text = button->text();
        }
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        // An ampersand at the very end has no letter after it and is passed over.
        if (amp >= 0 && amp + 1 < text.size()) {
            keys << text.at(amp + 1).toLower();
        }
    }
    // A floor on the count, as the check for repeats below would also hold for an empty list.
    QVERIFY(keys.size() >= 12);
    // A set keeps one of each, so it is smaller than the list as soon as two controls share a key.
    // The letters were put in lower case first, so "&R" and "&r" count as the same.
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    // Copy is Ctrl+C: no control takes Alt+C.
    QVERIFY(!keys.contains(QStringLiteral("c")));
}

// Supplies main() with a QApplication and runs the slots. The moc file is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(DesignerWindowTest)
#include "designer_window_test.moc"
