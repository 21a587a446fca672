#pragma once

// Drives Form1 as a user does, for the window tests: selects a tab by its
// caption, types into the tab's fields and clicks its calculate button.

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTest>

#include <array>
#include <string_view>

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

// The tab whose calculator reads field TextN; -1 for none.
inline int tabOfField(int number)
{
    return tarnwell::tabOfField(static_cast<tarnwell::Field>(number));
}

// Each tab's calculate button, from the calculators table.
inline constexpr auto tabButtons = [] {
    std::array<std::string_view, tarnwell::calculators.size()> names{};
    for (const tarnwell::Calculator &c : tarnwell::calculators) {
        names.at(static_cast<std::size_t>(c.tab)) = c.button;
    }
    return names;
}();

// Each tab's caption.
inline QString tabCaption(int tab)
{
    const std::string_view caption =
        tarnwell::calculators.at(static_cast<std::size_t>(tab)).caption;
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

// The button named `name`; the names in the tables are UTF-8.
inline QPushButton *button(tarnwell::Form1 &form, std::string_view name)
{
    return form.findChild<QPushButton *>(
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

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
    QTest::mouseClick(button(form, tabButtons.at(static_cast<std::size_t>(tab))), Qt::LeftButton);
}

} // namespace driver
