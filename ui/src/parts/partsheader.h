#pragma once

// The parts table's column header, its size kept with its texts.

#include <QFont>
#include <QHeaderView>
#include <QList>
#include <QSize>

#include <optional>

namespace tarnwell::detail {

// Qt's header measures every section's text again for its size hint after
// any change to the model's cells (it may size its sections to them), and
// its table asks for that hint whenever it lays its rows out: with the
// parts table's new figures on every calculation, a row more or fewer cost
// a header's measure. This header's sections are sized by the view, so its
// hint follows only what it is made of: the headers' texts, the font and
// the style.
class PartsHeader final : public QHeaderView {
    Q_OBJECT
  public:
    explicit PartsHeader(QWidget *parent);

    [[nodiscard]] QSize sizeHint() const override;
    void setModel(QAbstractItemModel *model) override;

  private:
    struct Hint {
        QSize size;
        QFont font;
        const QStyle *style = nullptr;
    };
    mutable std::optional<Hint> hint_;       // none since the texts changed
    QList<QMetaObject::Connection> forgets_; // to the model, that drop it
};

} // namespace tarnwell::detail
