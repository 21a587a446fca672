#pragma once

// "Standard parts": the window that shows what standard resistors give for
// the last calculation of Form1, following each new one while it is open.

#include <QWidget>

#include <array>
#include <vector>

#include "tarnwell/parts.h"

class QCheckBox;
class QLabel;
class QTableWidget;

namespace tarnwell {
class Form1;
}

namespace tarnwell::detail {

class BandDelegate;

// Non-modal and built on first use. One table: a row per candidate and per
// best pair of each series ticked (E24 and E96 at first), the worst case as
// a bar. Ctrl+C copies the tables as tarnwell-cli --parts prints them;
// Escape closes the window. Nothing is kept from one run to the next.
class PartsWindow final : public QWidget {
    Q_OBJECT
  public:
    explicit PartsWindow(Form1 &form);

    // Shows the parts of the form's last calculation.
    void refresh();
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

    Form1 &form_;
    QLabel *status_ = nullptr;
    std::array<QCheckBox *, standardSeries.size()> boxes_{};
    QTableWidget *table_ = nullptr;
    BandDelegate *band_ = nullptr;
    int bandColumn_ = -1;
    Parts parts_;
};

} // namespace tarnwell::detail
