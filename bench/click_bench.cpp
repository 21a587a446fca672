// A calculate click on the real window until List1 has repainted the sheet,
// against the floor of the toolkit: the next sheet's 21 rows set into the
// bare window's QListWidget and repainted. Both run in one process, on the
// platform QT_QPA_PLATFORM names.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include <array>
#include <memory>
#include <string>

#include "bare_window.h"
#include "tarnwell/application.h"
#include "tarnwell/core.h"
#include "tarnwell/memorywindow.h"

namespace {

// Counts the paints of one widget.
class PaintCount final : public QObject {
  public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop until the watched widget has painted once more (the
// paint has returned when processEvents does). False after a second without.
bool untilPainted(const PaintCount &count, int before)
{
    QElapsedTimer timer;
    timer.start();
    while (count.paints == before) {
        QCoreApplication::processEvents();
        if (timer.elapsed() > 1000) {
            return false;
        }
    }
    return true;
}

// Lets everything pending paint before a measurement starts.
void settle()
{
    for (int k = 0; k < 20; ++k) {
        QCoreApplication::processEvents();
    }
}

struct Windows {
    std::unique_ptr<tarnwell::Form1> form;
    QListWidget *list1 = nullptr;
    std::unique_ptr<PaintCount> list1Paints;
    std::unique_ptr<tarnwell::bench::BareWindow> bare;
    std::unique_ptr<PaintCount> barePaints;
};
Windows *windows = nullptr;

// Puts `texts` into the fields of `tab`'s calculator, in reading order, and
// gives its calculate button.
template <std::size_t n>
QPushButton *fillIn(tarnwell::Form1 &form, int tab, const std::array<const char *, n> &texts)
{
    const tarnwell::Calculator &calculator =
        tarnwell::calculators.at(static_cast<std::size_t>(tab));
    form.findChild<QTabBar *>()->setCurrentIndex(tab);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        form.setFieldText(calculator.field(static_cast<int>(k)), texts[k]);
    }
    return form.findChild<QPushButton *>(QString::fromUtf8(
        calculator.button.data(), static_cast<qsizetype>(calculator.button.size())));
}

// Ctrl+P: the sheet's Standard parts action, which the key triggers (the
// window need not be the active one, as the key's shortcut would need).
void askForParts(tarnwell::Form1 &form)
{
    form.findChild<QAction *>(QStringLiteral("standardParts"))->trigger();
}

// The Standard parts window's table, once it exists.
QAbstractItemView *partsTable(const tarnwell::Form1 &form)
{
    return form.findChild<QAbstractItemView *>(QStringLiteral("partsTable"));
}

// Each calculation's texts, and the next one's: a click is timed on new
// texts, as a user's is, so that every figure it shows has changed (a view
// may leave alone what has not). The twelve-volt divider gives every tab's
// widest table. Its turn to 5 V changes every standard part and the number
// of E24's (6 and 7 rows); the turn to 4 V changes every part and keeps the
// rows.
template <std::size_t n> using Turns = std::array<std::array<const char *, n>, 2>;
constexpr Turns<4> dividers = {{{"10000", "12", "3.3", "0.001"}, {"10000", "12", "5", "0.001"}}};
constexpr Turns<4> sameRows = {{{"10000", "12", "3.3", "0.001"}, {"10000", "12", "4", "0.001"}}};

// Clicks the calculate button of `tab` on each of `turns` in turn, the
// texts put in with the clock stopped, until `painted` holds.
template <std::size_t n, class Painted>
void clickInTurns(benchmark::State &state, int tab, const Turns<n> &turns, Painted painted)
{
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QPushButton *command = fillIn(*windows->form, tab, turns[next]);
        next = 1 - next;
        settle();
        const int before = windows->list1Paints->paints;
        const auto wait = painted();
        state.ResumeTiming();
        command->click();
        if (!untilPainted(*windows->list1Paints, before) || !wait()) {
            state.SkipWithError("the click did not repaint");
            break;
        }
    }
}

// Clicks the calculate button of `tab`, until List1 has repainted. Every
// click blanks rows 0..18 and writes the sheet again.
template <std::size_t n> void Click(benchmark::State &state, int tab, Turns<n> turns)
{
    clickInTurns(state, tab, turns, [] { return [] { return true; }; });
}
BENCHMARK_CAPTURE(Click, SeriesParallel, 1, Turns<2>{{{"1000", "2200"}, {"1200", "2200"}}})
    ->Name("ClickSeriesParallel")
    ->UseRealTime();
BENCHMARK_CAPTURE(Click, Parallel, 2, Turns<2>{{{"687.5", "2200"}, {"687.5", "2700"}}})
    ->Name("ClickParallel")
    ->UseRealTime();
BENCHMARK_CAPTURE(Click, Dividers, 0, dividers)->Name("ClickDividers")->UseRealTime();
BENCHMARK_CAPTURE(Click, DividersSameRows, 0, sameRows)
    ->Name("ClickDividersSameRows")
    ->UseRealTime();

// The series ticked in the Standard parts window: the two it opens with
// (the sheet's own), or all five, the largest table.
enum class Ticked { AsOpened, All };

void tick(const QWidget &window, Ticked ticked)
{
    for (QCheckBox *box : window.findChildren<QCheckBox *>()) {
        box->setChecked(ticked == Ticked::All || box->objectName() == QLatin1String("E24") ||
                        box->objectName() == QLatin1String("E96"));
    }
}

// The same Dividers clicks with the Standard parts window open, until both
// the sheet and the parts table have repainted.
void PartsOpen(benchmark::State &state, const Turns<4> &turns, Ticked ticked)
{
    tarnwell::Form1 &form = *windows->form;
    fillIn(form, 0, turns[1])->click();
    askForParts(form);
    QAbstractItemView *table = partsTable(form);
    if (table == nullptr) {
        state.SkipWithError("no parts window");
        return;
    }
    tick(*table->window(), ticked);
    const PaintCount tablePaints(table->viewport());
    clickInTurns(state, 0, turns, [&tablePaints] {
        const int before = tablePaints.paints;
        return [&tablePaints, before] { return untilPainted(tablePaints, before); };
    });
    table->window()->close();
    settle();
}
BENCHMARK_CAPTURE(PartsOpen, Dividers, dividers, Ticked::AsOpened)
    ->Name("ClickDividersPartsOpenAsOpened")
    ->UseRealTime();
BENCHMARK_CAPTURE(PartsOpen, DividersSameRows, sameRows, Ticked::AsOpened)
    ->Name("ClickDividersSameRowsPartsOpenAsOpened")
    ->UseRealTime();
BENCHMARK_CAPTURE(PartsOpen, Dividers, dividers, Ticked::All)
    ->Name("ClickDividersPartsOpen")
    ->UseRealTime();
BENCHMARK_CAPTURE(PartsOpen, DividersSameRows, sameRows, Ticked::All)
    ->Name("ClickDividersSameRowsPartsOpen")
    ->UseRealTime();

// The first Ctrl+P after a Dividers calculation, on a new main window each
// time, until the Standard parts table has painted: the window is built on
// first use.
void FirstPartsOpen(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<tarnwell::Form1> form = tarnwell::openMainWindow([] {});
        fillIn(*form, 0, dividers[0])->click();
        settle();
        QElapsedTimer timer;
        timer.start();
        askForParts(*form);
        QAbstractItemView *table = partsTable(*form);
        if (table == nullptr) {
            state.SkipWithError("no parts window");
            break;
        }
        const PaintCount paints(table->viewport());
        if (!untilPainted(paints, 0)) {
            state.SkipWithError("the parts table did not paint");
            break;
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
        form.reset();
        settle();
    }
}
BENCHMARK(FirstPartsOpen)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The 21 rows of a sheet, as the core writes it for these texts.
std::array<QString, tarnwell::sheetRows> sheet(const char *first, const char *second)
{
    tarnwell::MemoryWindow memory;
    memory.tab = 1;
    tarnwell::Core core(memory);
    core.load();
    memory.setField(tarnwell::Field::Text5, first);
    memory.setField(tarnwell::Field::Text6, second);
    core.seriesparallel();
    std::array<QString, tarnwell::sheetRows> rows;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        rows[k] = QString::fromStdString(memory.rows[k]);
    }
    return rows;
}

// Two different sheets in turn: the list skips a row set to the text it
// already shows, so the same sheet again would repaint nothing.
void BareList21(benchmark::State &state)
{
    const std::array<std::array<QString, tarnwell::sheetRows>, 2> sheets = {sheet("1000", "2200"),
                                                                            sheet("1200", "2200")};
    QListWidget *list = windows->bare->list();
    settle();
    // Kept across runs: each run starts with the sheet the list does not show.
    static std::size_t next = 0;
    for (auto _ : state) {
        const int before = windows->barePaints->paints;
        const auto &rows = sheets[next];
        for (int k = 0; k < tarnwell::sheetRows; ++k) {
            list->item(k)->setText(rows[static_cast<std::size_t>(k)]);
        }
        next = 1 - next;
        if (!untilPainted(*windows->barePaints, before)) {
            state.SkipWithError("the bare list did not repaint");
            break;
        }
    }
}
BENCHMARK(BareList21)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    QApplication app(argc, argv);
    tarnwell::prepareApplication();
    Windows w;
    w.form = tarnwell::openMainWindow([] {});
    w.list1 = w.form->findChild<QListWidget *>(QStringLiteral("List1"));
    w.list1Paints = std::make_unique<PaintCount>(w.list1->viewport());
    w.bare = std::make_unique<tarnwell::bench::BareWindow>();
    w.bare->move(700, 0); // beside Form1, so neither covers the other
    w.bare->show();
    w.barePaints = std::make_unique<PaintCount>(w.bare->list()->viewport());
    windows = &w;
    settle();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    windows = nullptr;
    return 0;
}
