#pragma once

// Drives the "Standard parts" window as a user does, for the window tests,
// and holds its table against what tarnwell-cli prints: the same cells line
// for line, the same headers, the same copy.

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include "tarnwell/form1.h"

namespace partsdriver {

struct Cli {
    int status;
    QString out;
    QString err;
};

inline Cli runCli(const QStringList &args)
{
    QProcess cli;
    cli.start(QStringLiteral(TARNWELL_CLI), args);
    if (!cli.waitForFinished(10000)) {
        return {-1, {}, {}};
    }
    return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()),
            QString::fromUtf8(cli.readAllStandardError())};
}

// A printed line's cells: the columns stand two or more spaces apart.
inline QStringList cellsOf(const QString &line)
{
    return line.split(QRegularExpression(QStringLiteral(" {2,}")), Qt::SkipEmptyParts);
}

// The table's cells line for line against the command line's output, and
// the window's copy against the whole output.
inline void compareTable(const QAbstractItemModel *t, const QString &copied, const Cli &cli)
{
    QCOMPARE(cli.status, 0);
    QCOMPARE(copied, cli.out);
    QStringList printed;
    QStringList headers;
    QString series;
    for (const QString &line : cli.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('E'))) {
            series = line.section(QLatin1Char(' '), 0, 0);
        } else if (line.startsWith(QLatin1String("Pick"))) {
            headers = cellsOf(line);
        } else {
            printed << series + QLatin1Char('|') + cellsOf(line).join(QLatin1Char('|'));
        }
    }
    QStringList shown;
    for (int row = 0; row < t->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column + 1 < t->columnCount(); ++column) {
            cells << t->index(row, column).data().toString();
        }
        shown << cells.join(QLatin1Char('|'));
    }
    QCOMPARE(shown, printed);
    const auto header = [t](int column) {
        return t->headerData(column, Qt::Horizontal).toString();
    };
    QStringList columns;
    for (int column = 1; column + 1 < t->columnCount(); ++column) {
        columns << header(column);
    }
    QCOMPARE(columns, headers);
    QCOMPARE(header(0), QStringLiteral("Series"));
    QCOMPARE(header(t->columnCount() - 1), QStringLiteral("Band"));
}

// What the announcer told a screen reader last.
inline QString announced()
{
    QObject *announcer = qApp->findChild<QObject *>(QStringLiteral("announcer"));
    return announcer == nullptr
               ? QString()
               : QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name);
}

inline QWidget *partsWindow(tarnwell::Form1 &form)
{
    return form.findChild<QWidget *>(QStringLiteral("PartsWindow"));
}

// Ctrl+P from a field of the main window, as a user opens it.
inline void open(tarnwell::Form1 &form)
{
    form.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    QWidget *field = form.findChild<QLineEdit *>(QStringLiteral("Text1"));
    QTest::keyClick(field->isVisible() ? field : form.findChild<QListWidget *>(), Qt::Key_P,
                    Qt::ControlModifier);
    QVERIFY(partsWindow(form) != nullptr);
    QTRY_VERIFY(partsWindow(form)->isVisible());
    // QTest sends the key's release to the field too, and the offscreen
    // platform gives the field's window the focus back with it.
    partsWindow(form)->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), partsWindow(form));
}

// What Ctrl+C in `table` puts on the clipboard.
inline QString copied(QWidget *table)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before the copy"));
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->text();
}

} // namespace partsdriver
