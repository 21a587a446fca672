#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tarnwell/calculators.h"
#include "tarnwell/core.h"
#include "tarnwell/layout.h"
#include "tarnwell/window.h"

class QListWidget;
class QLineEdit;

namespace tarnwell {

namespace detail {
class PartsWindow;
class TabControl;
} // namespace detail

// The program's one window. Constructing it lays out every control, connects
// the four buttons and runs the Load sequence, so Load has finished before the
// window is shown. Nothing else of the program runs on a tab change, on
// typing, on resizing or on closing the window.
class Form1 final : public QWidget, public WindowOps {
    Q_OBJECT
  public:
    // `endProgram` is the window operation "end the program"; by default it
    // ends the process at once (std::_Exit: no handler, destructor or exit
    // routine runs). Tests pass their own to watch Exit without being ended.
    explicit Form1(std::function<void()> endProgram = {}, QWidget *parent = nullptr);
    ~Form1() override;

    // The five window operations: read a field's text, set a field's text,
    // set a list row, read the selected tab, end the program.
    [[nodiscard]] std::string fieldText(Field field) const override;
    void setFieldText(Field field, std::string_view text);
    void setRow(int row, std::string_view text) override;
    [[nodiscard]] std::int16_t selectedTab() const override;
    void endProgram();

    [[nodiscard]] const Core &core() const { return core_; }
    // The calculator of the last calculate click; -1 before the first.
    [[nodiscard]] std::int16_t lastCalculator() const { return last_; }

  signals:
    // After each calculate click, once its calculator has run.
    void calculated();

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    // Lays out every control of the layout table, then wires them.
    void build();
    // The widget of one row of the layout table, by the maker of its kind.
    QWidget *make(const layout::Control &c);
    // The wiring: each prompt names its field, the focus order, the buttons.
    void namePrompts();
    void chainFocus();
    void connectButtons();
    // The Standard parts window, built when the sheet's menu first asks.
    void openParts();
    // Where the Standard parts window, frame and all, may stand: the screen
    // beside this window's controls, in global coordinates.
    [[nodiscard]] QRect partsRoom() const;
    [[nodiscard]] QWidget *find(std::string_view name) const;
    void load();

    std::function<void()> end_;
    Core core_;
    detail::TabControl *tabs_ = nullptr;
    QListWidget *list_ = nullptr;
    std::array<QLineEdit *, fieldCount> fields_{};
    std::vector<std::pair<std::string_view, QWidget *>> built_; // by name
    std::int16_t last_ = -1;
    detail::PartsWindow *parts_ = nullptr; // a child: closes and goes with Form1
};

} // namespace tarnwell
