// The designer's mode choice and inputs in the Standard parts window.
#include "parts/designpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "controls/quietlineedit.h"
#include "parts/partswindow.h"
#include "parts/plainlabel.h"
#include "qstring.h"
#include "tarnwell/calculators.h"
#include "tarnwell/core.h"
#include "tarnwell/designinputs.h"
#include "tarnwell/howread.h"
#include "tarnwell/layout.h"

namespace tarnwell::detail {
namespace {

// The power ratings offered, as tarnwell-cli --rating reads them; the first
// is none.
constexpr std::array<const char *, 7> ratings = {"", "1/16", "1/10", "1/8", "1/4", "1/2", "1"};

// The empty entry becomes "none"; another, such as "1/4", becomes "1/4 W".
QString ratingShown(const char *rating)
{
    return *rating == '\0' ? QStringLiteral("none") : QString::fromLatin1(rating) + " W";
}

// A caption's text as a screen reader is told it: without the '&'.
QString shown(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The shortest text that reads back, without an exponent where a plain
// decimal is as clear (100000, not 1e+05).
QString number(double value)
{
    const double size = std::abs(value);
    // The tests use the size, so -4700 is written like 4700. Zero, values under 0.0001 and NaN
    // fail them and go to shortest().
    return size >= 1e-4 && size < 1e15 ? QString::number(value, 'f', QLocale::FloatingPointShortest)
                                       : QString::fromStdString(shortest(value));
}

// What a field of the main window was read as, in a line of its own.
QString calculationReading(std::string_view name, const std::string &text)
{
    const HowRead r = howRead(text);
    const QString field = qstring(name) + QLatin1Char(' ') + quoted(QString::fromStdString(text));
    // The value is dereferenced for a whole reading only; readings without a case here get their
    // wording from readNote().
    switch (r.how) {
    case ReadAs::Whole:
        return field + QStringLiteral(" read as ") + number(*r.value);
    case ReadAs::Empty:
        return qstring(name) + QStringLiteral(": empty, read as 0");
    case ReadAs::Beyond:
        return field + QStringLiteral(": beyond the range of numbers, no value");
    default:
        return QString::fromStdString(readNote(name, text));
    }
}

// A line begins with a capital, as "the desired load" does not.
QString sentence(QString line)
{
    if (!line.isEmpty()) {
        line[0] = line[0].toUpper();
    }
    return line;
}

const Calculator *calculatorOf(std::int16_t tab)
{
    // A negative tab means no calculation has run yet, so a null result is an ordinary answer that
    // callers must expect.
    return tab >= 0 && static_cast<std::size_t>(tab) < calculators.size()
               ? &calculators[static_cast<std::size_t>(tab)]
               : nullptr;
}

// The panel's rows, in the order the constructor adds them.
enum Row : int {
    ModeRow,
    TotalRow,
    VinToleranceRow,
    VrefRow,
    VoutRow,
    IadjRow,
    VrefToleranceRow,
    BottomRow,
    ValueFromRow,
    ValueRow,
    RatingRow,
    StockRow,
};

// Wraps a reason in an otherwise empty result. The searches return it when an input is refused, so
// the caller gets a Parts either way.
Parts noParts(const QString &why)
{
    return {{}, {}, {}, why.toStdString()};
}

} // namespace

// The order of steps matters. Rows go in first because showMode() addresses them by number, and
// nameByLabels() needs the finished labels and buddies. Signals are connected after the boxes are
// filled and preset, as filling a combo box changes its current index and would otherwise emit
// changed() during construction. showMode() comes last and hides the rows the first mode does not
// use.
DesignPanel::DesignPanel(QWidget *parent, const PartsSource &source)
    : QWidget(parent), source_(source)
{
    setObjectName(QStringLiteral("designPanel"));
    form_ = new QFormLayout(this);
    form_->setContentsMargins(0, 0, 0, 0);
    form_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // In the order of Row.
    addModeRow();
    addDividerRows();
    addValueRows();
    addRatingRow();
    addStockRow();
    // Checks the number of rows and not their order, so a row moved in one of the add functions
    // must be moved in Row as well.
    Q_ASSERT(form_->rowCount() == StockRow + 1);
    nameByLabels();

    // Not added to the form: readings() hands the label out to be placed elsewhere, and parts()
    // fills it and shows or hides it.
    readings_ = new PlainLabel(this);
    readings_->setObjectName(QStringLiteral("designReadings"));
    readings_->setTextFormat(Qt::PlainText);
    readings_->setAccessibleName(QStringLiteral("Texts read"));
    readings_->hide();
    connectInputs();
    showMode();
}

void DesignPanel::addModeRow()
{
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("designMode"));
    // Added in the table's order, because mode() uses the combo box's index to look up
    // designModes.
    for (const DesignModeName &m : designModes) {
        mode_->addItem(QString::fromUtf8(m.name));
    }
    form_->addRow(QStringLiteral("&Mode"), mode_);
}

void DesignPanel::addDividerRows()
{
    // The name given to each Input is what its readings, errors and change notices call it. The
    // last member picks the notation: false reads "1k" as a resistor value, true reads a plain
    // number.
    totalLow_ = {field(QStringLiteral("totalLow"), QStringLiteral("1k")),
                 QStringLiteral("R1 + R2 from"), false};
    totalHigh_ = {field(QStringLiteral("totalHigh"), QStringLiteral("100k")),
                  QStringLiteral("R1 + R2 to"), false};
    addPair(QStringLiteral("R1 + R2 &from"), totalLow_.edit, QStringLiteral("&to"),
            totalHigh_.edit);
    vinTolerance_ = {field(QStringLiteral("vinTolerance")), QStringLiteral("Vin tolerance"), true};
    form_->addRow(QStringLiteral("Vi&n tolerance (%, optional)"), vinTolerance_.edit);
    vref_ = {field(QStringLiteral("vref")), QStringLiteral("Vref"), true};
    form_->addRow(QStringLiteral("V&ref (V)"), vref_.edit);
    vout_ = {field(QStringLiteral("vout")), QStringLiteral("Vout"), true};
    form_->addRow(QStringLiteral("V&out (V)"), vout_.edit);
    iadj_ = {field(QStringLiteral("iadj")), QStringLiteral("Iadj"), true};
    form_->addRow(QStringLiteral("&Iadj (A, optional)"), iadj_.edit);
    vrefTolerance_ = {field(QStringLiteral("vrefTolerance")), QStringLiteral("Vref tolerance"),
                      true};
    form_->addRow(QStringLiteral("Vref toler&ance (%, optional)"), vrefTolerance_.edit);
    // Both ends start empty, which readRange() accepts for this pair as a range without bounds.
    bottomLow_ = {field(QStringLiteral("bottomLow")), QStringLiteral("Bottom R1 from"), false};
    bottomHigh_ = {field(QStringLiteral("bottomHigh")), QStringLiteral("Bottom R1 to"), false};
    addPair(QStringLiteral("&Bottom R1 from"), bottomLow_.edit, QStringLiteral("to"),
            bottomHigh_.edit);
}

void DesignPanel::addValueRows()
{
    valueFrom_ = new QComboBox(this);
    valueFrom_->setObjectName(QStringLiteral("valueFrom"));
    // In ValueFrom's order.
    valueFrom_->addItems({QStringLiteral("as typed"), QStringLiteral("R1 of the last calculation"),
                          QStringLiteral("R2 of the last calculation")});
    // No signal is connected yet, so the typed field has to be disabled by hand below to match
    // this choice.
    valueFrom_->setCurrentIndex(static_cast<int>(ValueFrom::R1));
    form_->addRow(QStringLiteral("&Value"), valueFrom_);
    value_ = {field(QStringLiteral("typedValue")), QStringLiteral("Typed value"), false};
    value_.edit->setEnabled(false);
    form_->addRow(QStringLiteral("T&yped value"), value_.edit);
}

void DesignPanel::addRatingRow()
{
    rating_ = new QComboBox(this);
    rating_->setObjectName(QStringLiteral("rating"));
    // rating() turns the box's index back into an entry of the same array, so the items must keep
    // its order.
    for (const char *r : ratings) {
        rating_->addItem(ratingShown(r));
    }
    leaveOut_ = new QCheckBox(QStringLiteral("&Leave out pairs over it"), this);
    leaveOut_->setObjectName(QStringLiteral("leaveOut"));
    leaveOut_->setAccessibleName(shown(leaveOut_->text()));
    auto *row = new QHBoxLayout;
    row->addWidget(rating_);
    row->addWidget(leaveOut_);
    form_->addRow(QStringLiteral("&Power rating"), row);
    // A form row makes a field widget its label's buddy, but not a layout. Without this, the
    // label's shortcut would reach nothing and nameByLabels() would leave the rating box unnamed.
    qobject_cast<QLabel *>(form_->labelForField(row))->setBuddy(rating_);
}

void DesignPanel::nameByLabels()
{
    // Every control not named yet is named as its label shows it.
    for (int row = 0; row < form_->rowCount(); ++row) {
        const QLayoutItem *item = form_->itemAt(row, QFormLayout::LabelRole);
        const auto *label = item != nullptr ? qobject_cast<QLabel *>(item->widget()) : nullptr;
        // Labels without a buddy, such as the stock file's, are passed over. Names set earlier,
        // such as those from addPair(), are kept.
        if (label != nullptr && label->buddy() != nullptr &&
            label->buddy()->accessibleName().isEmpty()) {
            label->buddy()->setAccessibleName(shown(label->text()));
        }
    }
}

void DesignPanel::connectInputs()
{
    connect(mode_, &QComboBox::currentIndexChanged, this, [this] {
        // The rows are switched before the signal goes out, so a listener finds the panel already
        // in the new mode.
        showMode();
        emit changed(mode_->currentText());
    });
    // The lambda copies the pointer and not the Input. It points at a member of this panel, which
    // is also the connection's context, so the two end together.
    for (const Input *in : {&totalLow_, &totalHigh_, &vinTolerance_, &vref_, &vout_, &iadj_,
                            &vrefTolerance_, &bottomLow_, &bottomHigh_, &value_}) {
        // Sent when Enter is pressed or the field loses focus, not at each keystroke, so a
        // half-typed value does not start a search.
        connect(in->edit, &QLineEdit::editingFinished, this,
                [this, in] { emit changed(in->name + QStringLiteral(" changed")); });
    }
    connect(valueFrom_, &QComboBox::currentIndexChanged, this, [this] {
        // The typed field can be edited only while it is the source of the value; its text is kept
        // when another source is chosen.
        value_.edit->setEnabled(valueFrom_->currentIndex() == static_cast<int>(ValueFrom::Typed));
        emit changed(QStringLiteral("Value ") + valueFrom_->currentText());
    });
    connect(rating_, &QComboBox::currentIndexChanged, this,
            [this] { emit changed(QStringLiteral("Power rating ") + rating_->currentText()); });
    connect(leaveOut_, &QCheckBox::toggled, this, [this](bool on) {
        emit changed(on ? QStringLiteral("pairs over the rating left out")
                        : QStringLiteral("pairs over the rating marked"));
    });
}

QLineEdit *DesignPanel::field(const QString &name, const QString &text)
{
    // Read by a screen reader as the main window's fields are.
    auto *edit = new QuietLineEdit(this);
    edit->setText(text);
    edit->setObjectName(name);
    return edit;
}

void DesignPanel::addPair(const QString &first, QLineEdit *low, const QString &second,
                          QLineEdit *high)
{
    auto *row = new QHBoxLayout;
    row->addWidget(low);
    auto *to = new QLabel(second, this);
    to->setBuddy(high);
    row->addWidget(to);
    row->addWidget(high);
    form_->addRow(first, row);
    // The row's field is a layout, so the form gives its label no buddy; it is set here to let the
    // shortcut reach the first field.
    auto *label = qobject_cast<QLabel *>(form_->labelForField(row));
    label->setBuddy(low);
    low->setAccessibleName(shown(first));
    // "to" alone says little: the second field is named for what it bounds,
    // and so is its label, which a screen reader reads in place of the name.
    high->setAccessibleName(shown(first).replace(QStringLiteral(" from"), QStringLiteral(" to")));
    to->setAccessibleName(high->accessibleName());
}

void DesignPanel::addStockRow()
{
    stockFile_ = new QLineEdit(this);
    stockFile_->setObjectName(QStringLiteral("stockFile"));
    stockFile_->setReadOnly(true);
    stockFile_->setPlaceholderText(QStringLiteral("none"));
    stockFile_->setAccessibleName(QStringLiteral("Stock file"));
    auto *choose = new QPushButton(QStringLiteral("Choose &stock file..."), this);
    choose->setObjectName(QStringLiteral("chooseStock"));
    // In a dialog, a push button is otherwise a candidate for the Enter key, so Enter in a text
    // field could open the file chooser.
    choose->setAutoDefault(false);
    auto *clear = new QPushButton(QStringLiteral("Cl&ear stock file"), this);
    clear->setObjectName(QStringLiteral("clearStock"));
    clear->setAutoDefault(false);
    for (QPushButton *b : {choose, clear}) {
        b->setAccessibleName(shown(b->text()));
    }
    connect(choose, &QPushButton::clicked, this, &DesignPanel::pickStock);
    connect(clear, &QPushButton::clicked, this, &DesignPanel::clearStock);
    auto *row = new QHBoxLayout;
    row->addWidget(stockFile_, 1);
    row->addWidget(choose);
    row->addWidget(clear);
    form_->addRow(QStringLiteral("Stock file"), row);
}

DesignMode DesignPanel::mode() const
{
    // A combo box with nothing chosen has index -1, which is taken as the first mode.
    return designModes[static_cast<std::size_t>(std::max(mode_->currentIndex(), 0))].mode;
}

void DesignPanel::showMode()
{
    const DesignMode m = mode();
    const bool feedback = m == DesignMode::Feedback;
    const bool combine = m == DesignMode::Combine;
    // Hiding a row leaves its contents alone, so inputs come back as they were when their mode
    // does. Hidden inputs have no effect meanwhile, because each mode reads just its own. The
    // totals are shared by two modes and carry over between them.
    form_->setRowVisible(TotalRow, m == DesignMode::Range || feedback);
    form_->setRowVisible(VinToleranceRow, m == DesignMode::Range);
    for (const int row : {VrefRow, VoutRow, IadjRow, VrefToleranceRow, BottomRow}) {
        form_->setRowVisible(row, feedback);
    }
    form_->setRowVisible(ValueFromRow, combine);
    form_->setRowVisible(ValueRow, combine);
    // A rating needs a voltage; the stock is for the designer's searches.
    form_->setRowVisible(RatingRow, !combine);
    form_->setRowVisible(StockRow, m != DesignMode::Neighbours);
}

void DesignPanel::pickStock()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Stock file"), QFileInfo(stockFile_->text()).path(),
        QStringLiteral("Stock files (*.txt *.csv);;All files (*)"));
    // A cancelled dialog returns an empty path, and the present stock then stays.
    if (!path.isEmpty()) {
        chooseStock(path);
    }
}

void DesignPanel::chooseStock(const QString &path)
{
    // The outcome is stored even if the read failed, so that parts() can tell the reason. The file
    // is read here and not at each search, so later edits to it count only once it is chosen
    // again.
    stock_ = readStockFile(QFile::encodeName(path).toStdString());
    stockFile_->setText(path);
    emit changed(QStringLiteral("stock file ") + QFileInfo(path).fileName() +
                 QStringLiteral(" chosen"));
}

void DesignPanel::clearStock()
{
    // Drops a failed read as well as a good one, which lets searches run again. The signal comes
    // last, so a listener sees the panel without stock.
    stock_.reset();
    stockFile_->clear();
    emit changed(QStringLiteral("stock file cleared"));
}

double DesignPanel::rating() const
{
    const int k = rating_->currentIndex();
    // Index 0 is "none" and -1 is no choice; both give 0, which stands for no rating.
    return k <= 0 ? 0 : wattsOf(ratings.at(static_cast<std::size_t>(k))).value_or(0);
}

DesignLimits DesignPanel::limits(std::span<const Eseries> series) const
{
    const bool rated = mode() != DesignMode::Combine;
    // The stock pointer refers into stock_, so the limits must not be kept past the next
    // chooseStock() or clearStock(). It is null both without a file and after a failed read.
    // Rating and check box count for nothing when combining, where their row is hidden.
    return {series, stock_ && stock_->stock ? &*stock_->stock : nullptr, rated ? rating() : 0,
            rated && leaveOut_->isChecked()};
}

// Adds one line to lines_ whatever the outcome. An error is written only if none is held yet, so a
// caller can read many fields with the same string: each gets its line, and the first bad one is
// reported. An empty field is no error here, which leaves it to the caller to decide whether it
// may be empty.
std::optional<double> DesignPanel::read(const Input &input, QString &error)
{
    const QString text = input.edit->text().trimmed();
    if (text.isEmpty()) {
        lines_ << input.name + QStringLiteral(": empty");
        return std::nullopt;
    }
    const std::string utf8 = text.toStdString();
    // Only one of the two parsers runs. For a plain input the part stays blank, and its reason is
    // not used below.
    const PartValue part = input.plain ? PartValue{} : partValue(utf8);
    const std::optional<double> value = input.plain ? plainNumber(utf8) : part.value;
    if (value) {
        lines_ << input.name + QLatin1Char(' ') + quoted(text) + QStringLiteral(" read as ") +
                      number(*value);
        return value;
    }
    const QString why =
        input.plain ? QStringLiteral("not a number (such as 1.25 or 50e-6)") : qstring(part.why);
    lines_ << input.name + QLatin1Char(' ') + quoted(text) + QStringLiteral(": ") + why;
    if (error.isEmpty()) {
        // A bad plain number gives, for example, Vref "abc" is not a number (such as 1.25 or
        // 50e-6). A bad part value has "no resistor value" put before its reason.
        error = input.name + QLatin1Char(' ') + quoted(text) + QStringLiteral(" is ") +
                (input.plain ? why : QStringLiteral("no resistor value: ") + why);
    }
    return std::nullopt;
}

std::optional<double> DesignPanel::readPercent(const Input &input, QString &error)
{
    const std::optional<double> percent = read(input, error);
    // The text did parse, so its line already says how it was read; the sign is reported as an
    // error on top of that.
    if (percent && *percent < 0) {
        if (error.isEmpty()) {
            error = input.name + QLatin1Char(' ') + quoted(input.edit->text().trimmed()) +
                    QStringLiteral(" is below 0");
        }
        return std::nullopt;
    }
    // A typed 5 comes back as 0.05. Empty and refused fields both come back without a value, so a
    // caller that falls back to 0 must check the error before using it.
    return percent ? std::optional(*percent / 100) : std::nullopt;
}

std::optional<Interval> DesignPanel::readRange(const Input &low, const Input &high, bool needed,
                                               QString &error)
{
    // Both ends are read before the first check, so the second gets its line even if the first is
    // bad.
    const std::optional<double> from = read(low, error);
    const std::optional<double> to = read(high, error);
    // The string is shared with fields read earlier, so an error from one of those ends the range
    // too. A caller must therefore check the error before dereferencing the result; when it is
    // empty, the result is set.
    if (!error.isEmpty()) {
        return std::nullopt;
    }
    // With both ends empty, the low one is named.
    if (needed && (!from || !to)) {
        error = (from ? high : low).name + QStringLiteral(" is empty");
        return std::nullopt;
    }
    // An end left empty does not bound the range (the bottom resistor's).
    const Interval range{from.value_or(Interval{}.low), to.value_or(Interval{}.high)};
    // Equal ends pass, as a range of a single value.
    if (range.low > range.high) {
        error = low.name + QLatin1Char(' ') + quoted(low.edit->text().trimmed()) +
                QStringLiteral(" is above ") + high.name + QLatin1Char(' ') +
                quoted(high.edit->text().trimmed());
        return std::nullopt;
    }
    return range;
}

void DesignPanel::readCalculation(std::int16_t calculator)
{
    // Before the first calculation there is nothing to list, and the callers tell that reason
    // themselves.
    const Calculator *c = calculatorOf(calculator);
    if (c == nullptr) {
        return;
    }
    for (int k = 0; k < c->fields; ++k) {
        // Heard names and fields are matched by position. The texts are the fields' present ones,
        // fetched from the source at each call.
        lines_ << sentence(calculationReading(c->heard.at(static_cast<std::size_t>(k)),
                                              source_.fields.fieldText(c->field(k))));
    }
}

// Tells why the last calculation has no result to build on, or nullopt if it has one. Callers ask
// this before they use the core's values.
std::optional<QString> DesignPanel::ranWithout() const
{
    const std::int16_t calculator = source_.lastCalculator();
    if (calculator < 0) {
        return QStringLiteral("no calculation yet");
    }
    if (source_.core.stopped() != Stop::None) {
        // Today's parts give the stop's reason, in each calculator's words.
        return qstring(partsOf(source_.core, source_.fields, calculator, {}).none);
    }
    return std::nullopt;
}

// Works from the last calculation directly, without limits(), so a chosen stock has no effect. A
// stopped calculation is not checked for here because partsOf() gives that reason itself. The
// rating is applied to the finished parts and does not steer a search.
Parts DesignPanel::neighbours(std::span<const Eseries> series) const
{
    const std::int16_t calculator = source_.lastCalculator();
    if (calculator < 0) {
        return noParts(QStringLiteral("no calculation yet"));
    }
    Parts parts = partsOf(source_.core, source_.fields, calculator, series);
    applyRating(parts, rating(), leaveOut_->isChecked());
    return parts;
}

Parts DesignPanel::range(std::span<const Eseries> series)
{
    QString error;
    // Both inputs are read before the error is looked at, so all three fields are listed even when
    // the first is bad.
    const std::optional<Interval> total = readRange(totalLow_, totalHigh_, true, error);
    const double vinTolerance = readPercent(vinTolerance_, error).value_or(0);
    if (!error.isEmpty()) {
        return noParts(error);
    }
    const Calculator *c = calculatorOf(source_.lastCalculator());
    // With no calculation yet there is no calculator to compare, and the check below gives that
    // reason instead.
    if (c != nullptr && c->run != procedures::dividers) {
        return noParts(QStringLiteral("a range of totals is for the Dividers calculation"));
    }
    if (const std::optional<QString> why = ranWithout()) {
        return noParts(*why);
    }
    // The total can be dereferenced: it was asked for as needed, and an empty error means it was
    // read.
    return rangeDividerParts(rangeDividerOf(source_.core, source_.fields, *total, vinTolerance),
                             limits(series));
}

Parts DesignPanel::feedback(std::span<const Eseries> series)
{
    QString error;
    Feedback f;
    // Every field is read before anything is refused, so the readings are complete however many
    // are bad. Optional fields fall back to 0, a refused one included, which is harmless only
    // because the error check below comes before the search.
    const std::optional<double> vref = read(vref_, error);
    const std::optional<double> vout = read(vout_, error);
    f.iadj = read(iadj_, error).value_or(0);
    f.vrefTolerance = readPercent(vrefTolerance_, error).value_or(0);
    const std::optional<Interval> total = readRange(totalLow_, totalHigh_, true, error);
    const std::optional<Interval> bottom = readRange(bottomLow_, bottomHigh_, false, error);
    // read() does not treat an empty field as an error, so the two required voltages are checked
    // here. An earlier error keeps its place, and Vref is named first if both are empty.
    if (error.isEmpty() && (!vref || !vout)) {
        error = (vref ? vout_ : vref_).name + QStringLiteral(" is empty: type it in volts");
    }
    if (!error.isEmpty()) {
        return noParts(error);
    }
    f.vref = *vref;
    f.vout = *vout;
    f.total = *total;
    f.bottom = *bottom;
    return feedbackParts(f, limits(series));
}

Parts DesignPanel::combine(std::span<const Eseries> series)
{
    // The index is cast straight to the enum, so the items added in addValueRows() and the values
    // of ValueFrom must stay in the same order.
    const auto from = static_cast<ValueFrom>(valueFrom_->currentIndex());
    double value = 0;
    if (from == ValueFrom::Typed) {
        QString error;
        const std::optional<double> typed = read(value_, error);
        if (!typed) {
            // No value and no error means the field was empty, so the user gets a hint on what to
            // type.
            return noParts(error.isEmpty() ? QStringLiteral("type a value in ohms (4k7, 3300)")
                                           : error);
        }
        value = *typed;
    } else {
        // Listed before the check, so the sheet's texts are shown even when the calculation has no
        // result.
        readCalculation(source_.lastCalculator());
        if (const std::optional<QString> why = ranWithout()) {
            return noParts(*why);
        }
        // Dereferenced without a test, because ranWithout() has just ruled out that no calculation
        // has run.
        const Calculator &c = *calculatorOf(source_.lastCalculator());
        // A calculator without a second title has no second resistor, and the variable must not be
        // offered as one.
        if (from == ValueFrom::R2 && c.titles.second.empty()) {
            return noParts(QStringLiteral("the ") + qstring(c.caption) +
                           QStringLiteral(" calculation has no R2"));
        }
        const Variables &v = source_.core.variables();
        // The result as computed, as the JSON document has it.
        value = from == ValueFrom::R1 ? v.r1 : v.r2;
        lines_ << QStringLiteral("Value: ") + valueFrom_->currentText() + QStringLiteral(", ") +
                      number(value);
    }
    return combineParts(value, limits(series));
}

Parts DesignPanel::parts(std::span<const Eseries> series)
{
    // The lines belong to one run. The readers called below append to them, so they are emptied
    // first and put in the label only after the search.
    lines_.clear();
    Parts found;
    const DesignMode m = mode();
    // Combining lists the sheet's texts itself, and only if its value comes from there; a feedback
    // divider does not use them.
    if (m == DesignMode::Neighbours || m == DesignMode::Range) {
        readCalculation(source_.lastCalculator());
    }
    if (m != DesignMode::Neighbours && stock_ && stock_->stock) {
        // As tarnwell-cli tells it: the values in stock no series searched has.
        const std::string note =
            passedByNote(*stock_->stock, series, stockFile_->text().toStdString());
        if (!note.empty()) {
            lines_ << sentence(QString::fromStdString(note));
        }
    }
    // Tested before the modes that search, so a failed read cannot pass for having no stock, which
    // would search without that limit. The sheet's neighbours ignore the stock and are still
    // shown.
    if (m != DesignMode::Neighbours && stock_ && !stock_->stock) {
        // A bad stock is told in its own words, and nothing is searched.
        found = noParts(QStringLiteral("stock file ") +
                        QString::fromStdString(stock_->message(stockFile_->text().toStdString())));
    } else if (m == DesignMode::Neighbours) {
        found = neighbours(series);
    } else if (m == DesignMode::Range) {
        found = range(series);
    } else if (m == DesignMode::Feedback) {
        found = feedback(series);
    } else {
        found = combine(series);
    }
    readings_->setText(lines_.join(QLatin1Char('\n')));
    // Hidden when empty, so it shows no blank line.
    readings_->setVisible(!lines_.isEmpty());
    return found;
}

QString DesignPanel::heading() const
{
    // The calculation is named for the two modes that start from its sheet. A feedback divider has
    // its own inputs, and a single value may have been typed.
    const Calculator *c = calculatorOf(source_.lastCalculator());
    const QString of = c != nullptr
                           ? qstring(layout::tabCaptions.at(static_cast<std::size_t>(c->tab)))
                           : QString();
    switch (mode()) {
    case DesignMode::Range:
        return QStringLiteral("The standard parts of the ") + of +
               QStringLiteral(" calculation over a range of totals:");
    case DesignMode::Feedback:
        return QStringLiteral("The standard parts of a feedback divider:");
    case DesignMode::Combine:
        return QStringLiteral("Two standard parts for one value:");
    default:
        return QStringLiteral("The standard parts of the ") + of + QStringLiteral(" calculation:");
    }
}

} // namespace tarnwell::detail
