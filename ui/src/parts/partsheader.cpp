// The parts table's column header.
#include "parts/partsheader.h"

#include <QAbstractItemModel>
#include <QStyle>

namespace tarnwell::detail {

PartsHeader::PartsHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    // As Qt's table makes its own header.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize PartsHeader::sizeHint() const
{
    if (!hint_ || hint_->font != font() || hint_->style != style()) {
        hint_ = Hint{QHeaderView::sizeHint(), font(), style()};
    }
    return hint_->size;
}

void PartsHeader::setModel(QAbstractItemModel *model)
{
    // Qt's header keeps its connections to the model it has already.
    if (model == this->model()) {
        return;
    }
    for (const QMetaObject::Connection &c : std::as_const(forgets_)) {
        disconnect(c);
    }
    forgets_.clear();
    QHeaderView::setModel(model);
    hint_.reset();
    if (model == nullptr) {
        return;
    }
    // What the headers' texts or number may change with.
    const auto forget = [this] { hint_.reset(); };
    forgets_ = {connect(model, &QAbstractItemModel::modelReset, this, forget),
                connect(model, &QAbstractItemModel::layoutChanged, this, forget),
                connect(model, &QAbstractItemModel::columnsInserted, this, forget),
                connect(model, &QAbstractItemModel::columnsRemoved, this, forget),
                connect(model, &QAbstractItemModel::columnsMoved, this, forget),
                connect(model, &QAbstractItemModel::headerDataChanged, this, forget)};
}

} // namespace tarnwell::detail
