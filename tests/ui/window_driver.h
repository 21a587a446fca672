#pragma once

// Drives Form1 as a user does, for the window tests: selects a tab by its
// caption, types into the tab's fields and clicks its calculate button.

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTest>

#include "tarnwell/calculators.h"
#include "tarnwell/form1.h"

namespace driver {

// The names of a tab's fields, in reading order, from the calculators table.
inline QStringList tabFields(int tab)
{
    const tarnwell::Calculator &calculator =
        tarnwell::calculators.at(static_cast<std::size_t>(tab));
    QStringList names;
    for (int k = 0; k < calculator.fields; ++k) {
        names << QStringLiteral("Text%1").arg(static_cast<int>(calculator.field(k)));
    }
    return names;
}

// The tab whose calculator reads field TextN.
inline int tabOfField(int number)
{
    for (const tarnwell::Calculator &c : tarnwell::calculators) {
        const int first = static_cast<int>(c.first);
        if (number >= first && number < first + c.fields) {
            return c.tab;
        }
    }
    return -1;
}

// Each tab's calculate button.
inline const char *const tabButtons[] = {"Command1", "Command3", "Command4"};

inline void selectTab(tarnwell::Form1 &form, int tab)
{
    auto *row = form.findChild<QTabBar *>();
    QTest::mouseClick(row, Qt::LeftButton, {}, row->tabRect(tab).center());
}

// Selects `tab`, types `texts` into its fields from the first and clicks
// its calculate button.
inline void calculate(tarnwell::Form1 &form, int tab, const QStringList &texts)
{
    selectTab(form, tab);
    for (int k = 0; k < texts.size(); ++k) {
        auto *field = form.findChild<QLineEdit *>(tabFields(tab)[k]);
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, texts[k]);
    }
    QTest::mouseClick(form.findChild<QPushButton *>(QLatin1String(tabButtons[tab])),
                      Qt::LeftButton);
}

} // namespace driver
