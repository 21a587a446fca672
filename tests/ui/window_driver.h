#pragma once

// Drives Form1 as a user does, for the window tests: selects a tab by its
// caption, types into the tab's fields and clicks its calculate button.

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTest>

#include "tarnwell/form1.h"

namespace driver {

inline const QStringList tabFields[] = {
    {"Text1", "Text2", "Text3", "Text4"}, {"Text5", "Text6"}, {"Text7", "Text8"}};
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
        auto *field = form.findChild<QLineEdit *>(tabFields[tab][k]);
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, texts[k]);
    }
    QTest::mouseClick(form.findChild<QPushButton *>(QLatin1String(tabButtons[tab])),
                      Qt::LeftButton);
}

} // namespace driver
