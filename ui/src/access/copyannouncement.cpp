/*
 * Words the result of a copy and passes it to the announcer for the window.
 */
#include "access/copyannouncement.h"

#include "access/announcer.h"

namespace tarnwell::detail {

QString copyWords(SheetCopy copy)
{
    // A negative row stands for the whole sheet, tested first so that 0 lines there does not read
    // as a blank row.
    if (copy.row < 0) {
        return QStringLiteral("sheet copied, %1 lines").arg(copy.lines);
    }
    if (copy.lines == 0) {
        return QStringLiteral("blank row: nothing copied");
    }
    return QStringLiteral("row %1 copied").arg(copy.row + 1);
}

void announceCopy(QWidget *window, SheetCopy copy)
{
    Announcer::instance()->announce(window, copyWords(copy));
}

} // namespace tarnwell::detail
