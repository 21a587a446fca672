#pragma once

// Drives Form1 as a user does, for the window tests: selects a tab by its
// caption, types into the tab's fields and clicks its calculate button.

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTest>

#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "tarnwell/calculators.h"
#include "tarnwell/form1.h"
#include "tarnwell/layout.h"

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

// Every push button of the window, from the layout table.
inline std::vector<std::string_view> pushButtons()
{
    std::vector<std::string_view> names;
    for (const tarnwell::layout::Control &c : tarnwell::layout::controls) {
        if (c.kind == tarnwell::layout::Kind::PushButton) {
            names.push_back(c.name);
        }
    }
    return names;
}

// The push button on the window itself, outside the tabs: Exit.
inline const tarnwell::layout::Control &exitButton()
{
    for (const tarnwell::layout::Control &c : tarnwell::layout::controls) {
        if (c.kind == tarnwell::layout::Kind::PushButton &&
            c.container == tarnwell::layout::window) {
            return c;
        }
    }
    std::abort(); // the layout table always has it
}

// The letter after '&' in a caption, in lower case: the key that with Alt
// presses its control; 0 for none.
inline char accessKey(std::string_view caption)
{
    const std::size_t amp = caption.find('&');
    if (amp == std::string_view::npos || amp + 1 >= caption.size()) {
        return 0;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[amp + 1])));
}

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
