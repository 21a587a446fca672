#include "access/outcome.h"

#include <QListWidget>

#include "access/announcer.h"
#include "qstring.h"

namespace tarnwell::detail {

QString outcome(const Calculator &calculator, const Core &core, const WindowOps &window,
                const QStringList &rows)
{
    if (core.stopped() != Stop::None) {
        return qstring(stopSpoken(core.stopped(), calculator, window, core.keptSheet()));
    }
    // The titled values stand at the top, up to the first blank row; a full
    // stop parts two values, where the first does not end in one ("3,200.").
    QString said;
    for (const QString &row : rows) {
        if (row.isEmpty()) {
            break;
        }
        if (!said.isEmpty()) {
            said += said.endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ");
        }
        said += row;
    }
    return said;
}

void announceOutcome(QWidget *window, const WindowOps &fields, const QListWidget &sheet,
                     const Calculator &calculator, const Core &core)
{
    QStringList rows;
    for (int row = 0; row < sheet.count(); ++row) {
        rows << sheet.item(row)->text();
    }
    Announcer::instance()->announce(window, outcome(calculator, core, fields, rows));
}

} // namespace tarnwell::detail
