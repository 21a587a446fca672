#pragma once

// The designer in the Standard parts window: which question the table
// answers (the sheet's neighbours, as always by default; a divider over a
// range of totals; a regulator's feedback divider; two parts for one value),
// the inputs of that question, a power rating and the parts in stock, and
// what each text was read as.

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <span>

#include "tarnwell/design.h"
#include "tarnwell/stock.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace tarnwell::detail {

struct PartsSource;

enum class DesignMode : std::uint8_t { Neighbours, Range, Feedback, Combine };

// Each mode as the mode choice shows it, in its order.
struct DesignModeName {
    DesignMode mode;
    const char *name;
};
inline constexpr DesignModeName designModes[] = {
    {DesignMode::Neighbours, "Sheet's neighbours"},
    {DesignMode::Range, "Range of totals"},
    {DesignMode::Feedback, "Feedback divider"},
    {DesignMode::Combine, "Two parts for one value"},
};

// Where "Two parts for one value" takes its value, in the choice's order.
enum class ValueFrom : std::uint8_t { Typed, R1, R2 };

class DesignPanel final : public QWidget {
    Q_OBJECT
  public:
    // `source` outlives the panel (the window holds both).
    DesignPanel(QWidget *parent, const PartsSource &source);

    // The parts of the chosen mode for `series`: in the sheet's neighbours
    // today's parts of the last calculation, the rating applied; shows again
    // what each text was read as.
    [[nodiscard]] Parts parts(std::span<const Eseries> series);
    // The line over a table of parts.
    [[nodiscard]] QString heading() const;
    [[nodiscard]] DesignMode mode() const;
    // What each text was read as, one line each: for the window to show
    // over its table (hidden while there is nothing to say).
    [[nodiscard]] QLabel *readings() const { return readings_; }

    // Reads the stock file at `path` (what the file chooser picked); a bad
    // file keeps every search from running until it is cleared.
    void chooseStock(const QString &path);
    void clearStock();

  signals:
    // An input changed; `what` says which, to be told with the new table.
    void changed(const QString &what);

  private:
    struct Input {
        QLineEdit *edit;
        QString name;
        bool plain; // a plain number; else a resistor value in part notation
    };
    // Reads one of the panel's own fields; nullopt for an empty one, and
    // for a bad one with `error` set.
    std::optional<double> read(const Input &input, QString &error);
    // A percentage of 0 or more, as a fraction; nullopt for an empty field.
    std::optional<double> readPercent(const Input &input, QString &error);
    std::optional<Interval> readRange(const Input &low, const Input &high, bool needed,
                                      QString &error);
    void readCalculation(std::int16_t calculator);
    [[nodiscard]] DesignLimits limits(std::span<const Eseries> series) const;
    [[nodiscard]] Parts neighbours(std::span<const Eseries> series) const;
    [[nodiscard]] Parts range(std::span<const Eseries> series);
    [[nodiscard]] Parts feedback(std::span<const Eseries> series);
    [[nodiscard]] Parts combine(std::span<const Eseries> series);
    [[nodiscard]] std::optional<QString> ranWithout() const;
    [[nodiscard]] double rating() const;
    void showMode();
    void pickStock();

    QLineEdit *field(const QString &name, const QString &text = {});
    void addModeRow();
    void addDividerRows();
    void addValueRows();
    void addRatingRow();
    void addStockRow();
    // A row of two fields, `low` labelled `first` and `high` `second`.
    void addPair(const QString &first, QLineEdit *low, const QString &second, QLineEdit *high);
    void nameByLabels();
    void connectInputs();

    const PartsSource &source_;
    QFormLayout *form_ = nullptr;
    QComboBox *mode_ = nullptr;
    Input totalLow_{}, totalHigh_{}, vinTolerance_{}, vref_{}, vout_{}, iadj_{}, vrefTolerance_{},
        bottomLow_{}, bottomHigh_{}, value_{};
    QComboBox *valueFrom_ = nullptr;
    QComboBox *rating_ = nullptr;
    QCheckBox *leaveOut_ = nullptr;
    QLineEdit *stockFile_ = nullptr;
    QLabel *readings_ = nullptr;
    QStringList lines_; // what each text was read as, this run
    std::optional<StockRead> stock_;
};

} // namespace tarnwell::detail
