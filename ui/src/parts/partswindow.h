#pragma once

// "Standard parts": the window that shows what standard resistors give for
// the main window's last calculation, following each new one while it is open.

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "tarnwell/parts.h"

class QCheckBox;
class QLabel;
class QTableWidget;

namespace tarnwell {
class Core;
class WindowOps;
} // namespace tarnwell

namespace tarnwell::detail {

class BandDelegate;

// Non-modal and built on first use. One table: a row per candidate and per
// best pair of each series ticked (E24 and E96 at first), the worst case as
// a bar. Ctrl+C copies the tables as tarnwell-cli --parts prints them;
// Escape closes the window. Nothing is kept from one run to the next.
// What the parts are the parts of: the main window's core and fields, and
// the calculator that ran last there (-1 before the first).
struct PartsSource {
    const Core &core;
    const WindowOps &fields;
    std::function<std::int16_t()> lastCalculator;
};

class PartsWindow final : public QWidget {
    Q_OBJECT
  public:
    // A window of its own that belongs to `owner`, which closes it.
    PartsWindow(QWidget *owner, PartsSource source);

    // Shows the parts of the last calculation.
    void refresh();
    // After a new calculation: refreshes while the window is open.
    void follow();
    // What Ctrl+C puts on the clipboard.
    [[nodiscard]] QString tableText() const;
    void copy() const;

    // Room for the whole table where the screen has it.
    [[nodiscard]] QSize sizeHint() const override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    [[nodiscard]] std::vector<Eseries> ticked() const;
    void fill(const Parts &parts);
    void fillRow(int row, const Parts &parts, const SeriesParts &table, const PartRow &part,
                 double span);

    PartsSource source_;
    QLabel *status_ = nullptr;
    std::array<QCheckBox *, standardSeries.size()> boxes_{};
    QTableWidget *table_ = nullptr;
    BandDelegate *band_ = nullptr;
    int bandColumn_ = -1;
    Parts parts_;
};

} // namespace tarnwell::detail
