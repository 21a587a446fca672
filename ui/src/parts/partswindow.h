#pragma once

// "Standard parts": the window that shows what standard resistors give for
// the main window's last calculation, following each new one while it is open.

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tarnwell/parts.h"

class QCheckBox;
class QLabel;
class QStyle;

namespace tarnwell {
class Core;
class WindowOps;
} // namespace tarnwell

namespace tarnwell::detail {

class BandDelegate;
class DesignPanel;
class PartsModel;
class PartsView;

// What the parts are the parts of: the main window's core and fields, and
// the calculator that ran last there (-1 before the first); and where the
// window may stand: the rectangle, in global coordinates, that it may take,
// frame and all, beside the main window's controls (an empty one: anywhere).
struct PartsSource {
    const Core &core;
    const WindowOps &fields;
    std::function<std::int16_t()> lastCalculator;
    std::function<QRect()> room;
};

// Non-modal and built on first use; a dialog of the main window, so the
// window manager keeps it above that window and gives it no entry of its own
// in the task bar. One table: a row per candidate and per best pair of each
// series ticked (E24 and E96 at first), the worst case as a bar. Ctrl+C
// copies the tables as tarnwell-cli --parts prints them; Escape closes the
// window. Nothing is kept from one run to the next.
class PartsWindow final : public QDialog {
    Q_OBJECT
  public:
    // A window of its own that belongs to `owner`, which closes it.
    PartsWindow(QWidget *owner, PartsSource source);
    ~PartsWindow() override;

    // How a refresh fits the window and the columns to the new table.
    enum class Fit {
        Exact,  // to the table, narrower or lower too
        Steady, // the same table with new figures: a column two digits
                // wider than it needs, or a window a few rows higher, is
                // left so, that the window keeps still from one calculation
                // to the next rather than jumping by a digit or a row
    };
    // Shows the parts of the last calculation, the window fitted to them.
    void refresh(Fit fit = Fit::Exact);
    // After a new calculation: refreshes while the window is open.
    void follow();
    // Puts the window in its room, as large as the table where it can be;
    // a window the user has moved only takes the table's size.
    void place(Fit fit = Fit::Exact);
    // `size`, or under Fit::Steady the window's height where `size` is a few
    // rows lower.
    [[nodiscard]] QSize steadied(Fit fit, QSize size) const;
    // The least width of the window, its frame included.
    [[nodiscard]] int narrowest() const;
    // What Ctrl+C puts on the clipboard.
    [[nodiscard]] QString tableText() const;
    // Copies the tables, or says why there is nothing to copy and leaves
    // the clipboard as it was.
    void copy();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

  private:
    [[nodiscard]] std::vector<Eseries> ticked() const;
    // Fills the table; the fit the window then takes (a new table's is
    // exact).
    Fit fill(Fit fit);
    void toggled(const StandardSeries &series, bool on);
    void keepLightLook();
    [[nodiscard]] QMargins frame() const;

    PartsSource source_;
    QLabel *status_ = nullptr;
    std::array<QCheckBox *, standardSeries.size()> boxes_{};
    DesignPanel *design_ = nullptr;
    PartsModel *model_ = nullptr;
    PartsView *table_ = nullptr;
    BandDelegate *band_ = nullptr;
    Parts parts_;
    std::unique_ptr<QStyle> ownStyle_;
    bool framed_ = false; // placed knowing its own frame
    bool placed_ = false;
    QPoint placedAt_;    // where place() put it last
    bool moved_ = false; // by the user, from there
};

} // namespace tarnwell::detail
