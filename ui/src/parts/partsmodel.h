#pragma once

// The parts tables as one table model: filled once per calculation, every
// text made then, so that a view asks for nothing that costs.

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <vector>

#include "tarnwell/parts.h"

namespace tarnwell::detail {

// Columns: the series, the pick, the figures of the calculator's table, the
// band. A row per candidate and best pair of each series; a series with no
// value near enough has one row that says so. Each cell shows the figure as
// tarnwell-cli --parts prints it and is read by a screen reader with its
// unit in words (Qt::AccessibleTextRole, worded when a reader asks).
class PartsModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // What a fill changed.
    enum class Change {
        Figures, // texts and figures only, each row's changed cells told
                 // apart (dataChanged from its first changed cell to its last)
        Rows,    // the rows too, as many as differ added or taken at the end
        Table,   // the columns: a reset
    };
    Change setParts(const Parts &parts);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

    // The band's column; -1 while there are no columns.
    [[nodiscard]] int bandColumn() const { return columnCount() - 1; }
    // The row of a series with no value near enough; its reason spans the
    // columns after the series.
    [[nodiscard]] bool isReason(int row) const;
    // Every text of column `column`, the header's first.
    [[nodiscard]] QStringList columnTexts(int column) const;

    // The same as data() gives, without the variants, for the view's paint:
    // a cell's text as shown (an empty one past a reason), whether it is a
    // figure (set on the right), and a row's band.
    [[nodiscard]] const QString &shown(int row, int column) const;
    [[nodiscard]] bool isFigure(int row, int column) const;
    struct Band {
        double low = 0, high = 0, wanted = 0, span = 0;
    };
    [[nodiscard]] Band band(int row) const;

  private:
    struct Row {
        QStringList shown; // the series, the pick, the figures, the band in words
        double low = 0, high = 0, wanted = 0;
        bool reason = false;
    };
    void addRows(const Parts &parts, const SeriesParts &table);
    // The same rows in number, each a reason where the other is.
    static bool sameRows(const std::vector<Row> &a, const std::vector<Row> &b);
    // Takes `rows` in place of `old` (the rows the views know), telling
    // them of the rows added or taken at the end; gives back `old`.
    std::vector<Row> resizeRows(std::vector<Row> rows, std::vector<Row> old);
    // Tells the views of each row's cells that differ from `old`'s (in the
    // rows both have), and of the band's when its bar moves (by its figures
    // or by the scale, `oldSpan` before).
    void tellChanges(const std::vector<Row> &old, double oldSpan);

    QStringList headers_;
    std::vector<Unit> units_; // of the figure columns, after the pick
    std::vector<Row> rows_;
    double span_ = 0;
};

} // namespace tarnwell::detail
