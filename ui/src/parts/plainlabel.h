#pragma once

// A label of plain, unwrapped text that measures its text once a change.

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QSize>
#include <QString>

#include <optional>

namespace tarnwell::detail {

// Qt's label works out its size hint and its minimum size hint apart, each
// a layout of its whole text, and a third to learn how high one line is:
// three layouts of every new text, where for plain text that never wraps
// all three give the same size. The design panel's readings change with
// every calculation, and the window measures them each time it is placed.
// This label lays its text out once for both hints; for anything but plain,
// unwrapped, unselectable text with no indent, frame or buddy it asks Qt's
// label.
class PlainLabel final : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

  private:
    // What the size is worked out from (a face added to the application
    // makes the font another).
    struct Measure {
        QString text;
        QFont font;
        Qt::Alignment alignment;
        int margin = 0;
        QMargins contents;
        QSize minimum;
        QSize size;
        [[nodiscard]] bool sameAs(const Measure &other) const;
    };
    [[nodiscard]] bool measuredOnce() const;
    [[nodiscard]] Measure now() const;
    [[nodiscard]] QSize measured() const;

    mutable std::optional<Measure> measure_;
};

} // namespace tarnwell::detail
