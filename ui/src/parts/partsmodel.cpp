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

PartsModel::Change PartsModel::setParts(const Parts &parts)
{
    QStringList oldHeaders = std::exchange(headers_, {});
    std::vector<Row> oldRows = std::exchange(rows_, {});
    const double oldSpan = std::exchange(span_, 0);
    units_.clear();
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
    // the same calculator): the cells that changed repaint, and the view
    // keeps its layout, its header and its scroll bars.
    if (headers_ == oldHeaders && sameRows(oldRows, rows_)) {
        tellChanges(oldRows, oldSpan);
        return Change::Figures;
    }
    // The same columns with rows more or fewer (a series' candidates that
    // fall together): the view keeps its header and its columns, and lays
    // out the rows again.
    if (headers_ == oldHeaders && !headers_.isEmpty()) {
        oldRows = resizeRows(std::exchange(rows_, {}), std::move(oldRows));
        tellChanges(oldRows, oldSpan);
        return Change::Rows;
    }
    // Filled anew under a reset, which a view reads as a new table.
    std::swap(headers_, oldHeaders);
    std::swap(rows_, oldRows);
    beginResetModel();
    std::swap(headers_, oldHeaders);
    std::swap(rows_, oldRows);
    endResetModel();
    return Change::Table;
}

std::vector<PartsModel::Row> PartsModel::resizeRows(std::vector<Row> rows, std::vector<Row> old)
{
    const int was = static_cast<int>(old.size());
    const int now = static_cast<int>(rows.size());
    rows_ = std::move(old); // what the views count while they are told
    if (now > was) {
        beginInsertRows({}, was, now - 1);
    } else if (now < was) {
        beginRemoveRows({}, now, was - 1);
    }
    std::swap(rows_, rows);
    if (now > was) {
        endInsertRows();
    } else if (now < was) {
        endRemoveRows();
    }
    return rows;
}

bool PartsModel::sameRows(const std::vector<Row> &a, const std::vector<Row> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Row &x, const Row &y) { return x.reason == y.reason; });
}

void PartsModel::tellChanges(const std::vector<Row> &old, double oldSpan)
{
    const int band = bandColumn();
    for (std::size_t k = 0; k < std::min(rows_.size(), old.size()); ++k) {
        const Row &now = rows_[k];
        const Row &was = old[k];
        int first = -1;
        int last = -1;
        for (int column = 0; column < now.shown.size(); ++column) {
            // Compared in place: value() would copy each old text.
            const bool had = column < was.shown.size();
            if (had ? now.shown[column] != was.shown[column] : !now.shown[column].isEmpty()) {
                first = first < 0 ? column : first;
                last = column;
            }
        }
        const bool barMoved = !now.reason && (now.low != was.low || now.high != was.high ||
                                              now.wanted != was.wanted || span_ != oldSpan);
        if (barMoved) {
            first = first < 0 ? band : first;
            last = band;
        }
        if (first >= 0) {
            const int row = static_cast<int>(k);
            emit dataChanged(index(row, first), index(row, last));
        }
    }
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
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(
            (isFigure(index.row(), column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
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

const QString &PartsModel::shown(int row, int column) const
{
    static const QString none;
    const QStringList &cells = rows_.at(static_cast<std::size_t>(row)).shown;
    return column < cells.size() ? cells[column] : none;
}

bool PartsModel::isFigure(int row, int column) const
{
    // The figures line up on the right, as the printed table has them.
    return column >= 2 && column != bandColumn() && !isReason(row);
}

PartsModel::Band PartsModel::band(int row) const
{
    const Row &r = rows_.at(static_cast<std::size_t>(row));
    return {r.low, r.high, r.wanted, span_};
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
