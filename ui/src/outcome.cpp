#include "outcome.h"

#include <QListWidget>

#include <array>
#include <string_view>

#include "announcer.h"

namespace tarnwell::detail {
namespace {

// Each field in plain words, Text1 to Text8.
constexpr std::array<std::string_view, 8> fieldWords = {"the desired load",
                                                        "Vin",
                                                        "Vout",
                                                        "the load current",
                                                        "the first resistor",
                                                        "the second resistor",
                                                        "the desired value",
                                                        "the known value"};

// Whether a stop leaves the sheet as it was: Dividers tests before it blanks
// anything, the other two blank rows 0 to 18 first. Indexed by tab.
constexpr std::array<bool, calculators.size()> keepsSheet = {true, false, false};

QString words(Field field)
{
    const std::string_view w = fieldWords.at(static_cast<std::size_t>(field) - 1);
    return QString::fromUtf8(w.data(), static_cast<qsizetype>(w.size()));
}

// What stopped the run, or an empty text when nothing did.
QString reason(const Calculator &calculator, Stop stop)
{
    const int s = static_cast<int>(stop);
    if (stop >= Stop::Text1Range && stop <= Stop::Text8Range) {
        return words(static_cast<Field>(s - static_cast<int>(Stop::Text1Range) + 1)) +
               QStringLiteral(" is out of range");
    }
    switch (stop) {
    case Stop::TriZero:
        return words(Field::Text1) + QStringLiteral(" is zero");
    case Stop::TviZero:
        return words(Field::Text2) + QStringLiteral(" is zero");
    case Stop::VoutZero:
        return words(Field::Text3) + QStringLiteral(" is zero");
    case Stop::FvZero:
        return words(calculator.field(0)) + QStringLiteral(" is zero");
    case Stop::SvZero:
        return words(calculator.field(1)) + QStringLiteral(" is zero");
    case Stop::I:
        return QStringLiteral("the current has no finite value");
    case Stop::R1:
        return QStringLiteral("R1 has no finite value");
    case Stop::R2:
        return QStringLiteral("R2 has no finite value");
    default:
        return {};
    }
}

} // namespace

QString outcome(const Calculator &calculator, Stop stop, const QStringList &rows)
{
    if (stop != Stop::None) {
        const bool kept = keepsSheet.at(static_cast<std::size_t>(calculator.tab));
        return reason(calculator, stop) +
               (kept ? QStringLiteral(": the sheet keeps the previous result")
                     : QStringLiteral(": no value calculated"));
    }
    // The titled values stand at the top, up to the first blank row.
    QStringList filled;
    for (const QString &row : rows) {
        if (row.isEmpty()) {
            break;
        }
        filled << row;
    }
    return filled.join(QLatin1Char(' '));
}

void announceOutcome(QWidget *window, const QListWidget &sheet, const Calculator &calculator,
                     Stop stop)
{
    QStringList rows;
    for (int row = 0; row < sheet.count(); ++row) {
        rows << sheet.item(row)->text();
    }
    Announcer::instance()->announce(window, outcome(calculator, stop, rows));
}

} // namespace tarnwell::detail
