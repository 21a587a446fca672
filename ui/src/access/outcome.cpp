#include "access/outcome.h"

#include <QListWidget>

#include <string_view>

#include "access/announcer.h"
#include "qstring.h"

namespace tarnwell::detail {
namespace {

// Whether a stop leaves the sheet as it was: Dividers tests before it blanks
// anything, the others blank rows 0 to 18 first.
bool keepsSheet(const Calculator &calculator)
{
    return calculator.run == procedures::dividers;
}

// A field in plain words, from its calculator's row.
QString words(Field field)
{
    const Calculator &c = calculators.at(static_cast<std::size_t>(tabOfField(field)));
    return qstring(
        c.heard.at(static_cast<std::size_t>(static_cast<int>(field) - static_cast<int>(c.first))));
}

// What stopped the run, or an empty text when nothing did.
QString reason(const Calculator &calculator, Stop stop)
{
    // Each field has its range stop, Text1Range on, however many there are.
    const int field = static_cast<int>(stop) - static_cast<int>(Stop::Text1Range) + 1;
    if (stop >= Stop::Text1Range && field <= fieldCount) {
        return words(static_cast<Field>(field)) + QStringLiteral(" is out of range");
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
        const bool kept = keepsSheet(calculator);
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
