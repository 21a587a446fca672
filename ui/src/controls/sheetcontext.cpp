/*
 * Finds a row's context by comparing its text with the two notes, then its number with each
 * section's below and above rows. Nothing is kept between calls, so the answer follows the list's
 * present text.
 */
#include "controls/sheetcontext.h"

#include <QListWidget>

#include "qstring.h"
#include "tarnwell/core.h"
#include "tarnwell/sections.h"

namespace tarnwell::detail {
namespace {

// A row number outside the list reads as empty, just like a blank row.
QString textOf(const QListWidget &sheet, int row)
{
    const QListWidgetItem *item = sheet.item(row);
    return item == nullptr ? QString() : item->text();
}

QLatin1String valueName(Value value)
{
    return value == Value::R1 ? QLatin1String("R1") : QLatin1String("R2");
}

QLatin1String tolerance(Series series)
{
    return series == Series::E24 ? QLatin1String("5 %") : QLatin1String("1 %");
}

} // namespace

QString rowContext(const QListWidget &sheet, int row)
{
    const QString text = textOf(sheet, row);
    // Notes are known by their text, wherever they stand, so this comes before the match by row
    // number.
    if (!text.isEmpty() && (text == qstring(note5) || text == qstring(note1))) {
        return QStringLiteral("range note");
    }
    for (const Section &section : sections) {
        if (row != section.below && row != section.above) {
            continue;
        }
        // A blank row of a section that was not written (Parallel's R2, a
        // sheet blanked by a stop) stands for nothing.
        if (text.isEmpty() && textOf(sheet, section.header).isEmpty()) {
            return {};
        }
        // For R2, a series other than E24 and a blank above row, this ends as "R2, 1 % value
        // above: no standard value on that side".
        const QString context =
            valueName(section.value) + QStringLiteral(", ") + tolerance(section.series) +
            QStringLiteral(" value ") +
            (row == section.below ? QStringLiteral("below") : QStringLiteral("above"));
        return text.isEmpty() ? context + QStringLiteral(": no standard value on that side")
                              : context;
    }
    return {};
}

} // namespace tarnwell::detail
