// The parts tables as one table model.
#include "parts/partsmodel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "parts/banddelegate.h"
#include "parts/spokencell.h"
#include "qstring.h"
#include "tarnwell/partstext.h"

namespace tarnwell::detail {
namespace {

// How a row's band lies against the wanted value, in words.
QString bandWords(double low, double high, double wanted)
{
    if (low > wanted) {
        return QStringLiteral("all above the wanted value");
    }
    if (high < wanted) {
        return QStringLiteral("all below the wanted value");
    }
    return QStringLiteral("covers the wanted value");
}

// The value a row was wanted to give: what it gives less its error.
double wantedOf(const Parts &parts, const PartRow &row)
{
    return row.figures[parts.roles.gives] - row.figures[parts.roles.error];
}

} // namespace

bool PartsModel::setParts(const Parts &parts)
{
    QStringList oldHeaders = std::exchange(headers_, {});
    std::vector<Row> oldRows = std::exchange(rows_, {});
    units_.clear();
    span_ = 0;
    if (parts.none.empty()) {
        headers_ << QStringLiteral("Series") << QStringLiteral("Pick");
        for (const Column &c : parts.columns) {
            headers_ << qstring(c.header);
            units_.push_back(c.unit);
        }
        headers_ << QStringLiteral("Band");
        for (const SeriesParts &t : parts.tables) {
            addRows(parts, t);
        }
    }
    // The same columns and rows with new figures (the next calculation of
    // the same calculator): the cells in sight repaint, and the view keeps
    // its layout, its header and its scroll bars.
    if (headers_ == oldHeaders && sameRows(oldRows, rows_)) {
        if (!rows_.empty()) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        }
        return false;
    }
    // Filled anew under a reset, which a view reads as a new table.
    std::swap(headers_, oldHeaders);
    std::swap(rows_, oldRows);
    beginResetModel();
    std::swap(headers_, oldHeaders);
    std::swap(rows_, oldRows);
    endResetModel();
    return true;
}

bool PartsModel::sameRows(const std::vector<Row> &a, const std::vector<Row> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Row &x, const Row &y) { return x.reason == y.reason; });
}

void PartsModel::addRows(const Parts &parts, const SeriesParts &table)
{
    const QString series = qstring(table.series->name);
    if (table.rows.empty()) {
        Row r;
        r.shown << series << qstring(noNearValue);
        r.reason = true;
        rows_.push_back(std::move(r));
        return;
    }
    for (const PartRow &part : table.rows) {
        Row r;
        r.shown.reserve(headers_.size());
        r.shown << series << QString::fromStdString(part.pick);
        for (std::size_t k = 0; k < parts.columns.size(); ++k) {
            r.shown << QString::fromStdString(cellText(parts, table, part, k));
        }
        r.low = part.figures[parts.roles.low];
        r.high = part.figures[parts.roles.high];
        r.wanted = wantedOf(parts, part);
        r.shown << bandWords(r.low, r.high, r.wanted);
        // One scale for every row's bar; a figure that is not finite has none.
        for (const double edge : {r.low, r.high}) {
            if (const double off = std::fabs(edge - r.wanted); std::isfinite(off)) {
                span_ = std::max(span_, off);
            }
        }
        rows_.push_back(std::move(r));
    }
}

int PartsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PartsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

bool PartsModel::isReason(int row) const
{
    return row >= 0 && row < rowCount() && rows_[static_cast<std::size_t>(row)].reason;
}

QVariant PartsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const Row &r = rows_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    const bool band = column == bandColumn() && !r.reason;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return column < r.shown.size() && (role == Qt::DisplayRole || band) ? r.shown[column]
                                                                            : QVariant();
    case Qt::AccessibleTextRole: {
        // A figure's unit in words; the series, the pick, a reason and the
        // band as shown.
        const QString shown = column < r.shown.size() ? r.shown[column] : QString();
        const auto figure = static_cast<std::size_t>(column - 2);
        return column >= 2 && figure < units_.size() && !r.reason
                   ? spokenCell(shown, units_[figure])
                   : shown;
    }
    case Qt::TextAlignmentRole: {
        // The figures line up on the right, as the printed table has them.
        const bool figure = column >= 2 && column != bandColumn() && !r.reason;
        return QVariant::fromValue(
            Qt::Alignment((figure ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    case BandDelegate::lowRole:
        return band ? QVariant(r.low) : QVariant();
    case BandDelegate::highRole:
        return band ? QVariant(r.high) : QVariant();
    case BandDelegate::wantedRole:
        return band ? QVariant(r.wanted) : QVariant();
    case BandDelegate::spanRole:
        return band ? QVariant(span_) : QVariant();
    default:
        return {};
    }
}

QVariant PartsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount() &&
        (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)) {
        return headers_[section];
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

QStringList PartsModel::columnTexts(int column) const
{
    QStringList texts{headers_.value(column)};
    for (const Row &r : rows_) {
        if (column < r.shown.size() && !(r.reason && column > 0)) {
            texts << r.shown[column];
        }
    }
    return texts;
}

} // namespace tarnwell::detail
