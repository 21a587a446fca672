#pragma once

// Pictures of Form1 as the README shows it, for the pictures tool and the
// reference pictures test: a tab chosen by its caption, its calculator's
// worked example typed in and calculated, and the area its controls cover.

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <string_view>

#include "tarnwell/calculators.h"
#include "tarnwell/layout.h"

namespace pictures {

inline QString qstring(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The area the window's own controls cover, with the left margin of the tab
// control again on the right and its top margin at the bottom.
inline QRect area()
{
    using namespace tarnwell::layout;
    int right = 0;
    int bottom = 0;
    for (const Control &c : windowRows) {
        right = std::max(right, c.a + c.c);
        bottom = std::max(bottom, c.b + c.d);
    }
    return {0, 0, pixels(right + tabControl.a), pixels(bottom + tabControl.b)};
}

// A tab's name in a file name: its caption in lower case, "/" as "-".
inline QString fileStem(const tarnwell::Calculator &calculator)
{
    return qstring(calculator.caption).toLower().replace(QLatin1Char('/'), QLatin1Char('-'));
}

// Shows the tab as a user does, by a click on its caption.
inline void showTab(QWidget &form, int tab)
{
    auto *row = form.findChild<QTabBar *>();
    QTest::mouseClick(row, Qt::LeftButton, {}, row->tabRect(tab).center());
}

// Puts the texts into the calculator's fields (no field takes the focus, so
// no caret blinks in the picture) and clicks its calculate button.
template <class Texts>
bool calculate(QWidget &form, const tarnwell::Calculator &calculator, const Texts &texts)
{
    for (int k = 0; k < calculator.fields; ++k) {
        const auto field = static_cast<std::size_t>(calculator.field(k)) - 1;
        auto *edit =
            form.findChild<QLineEdit *>(qstring(tarnwell::layout::fieldNames.at(field).view()));
        if (edit == nullptr) {
            return false;
        }
        edit->setText(qstring(texts.at(static_cast<std::size_t>(k))));
    }
    auto *button = form.findChild<QPushButton *>(qstring(calculator.button));
    if (button == nullptr) {
        return false;
    }
    button->click();
    return true;
}

// The calculator's tab with its worked example calculated.
inline bool showExample(QWidget &form, const tarnwell::Calculator &calculator)
{
    showTab(form, calculator.tab);
    return calculate(form, calculator, calculator.example);
}

inline QImage picture(QWidget &form)
{
    return form.grab(area()).toImage();
}

} // namespace pictures
