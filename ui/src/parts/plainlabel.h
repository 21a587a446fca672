#pragma once

// A label of plain, unwrapped text that lays each of its lines out once.

#include <QFont>
#include <QLabel>
#include <QSize>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <vector>

namespace tarnwell::detail {

// Qt's label lays its whole text out three times for its size hints (its
// size, its least size and one line's height, the same size for plain text
// that never wraps) and once more for every paint. The design panel's
// readings are a few lines, of which a calculation changes one or two, and
// the window measures them each time it is placed. This label lays each
// line out once, for its hints and its paints, and keeps the lines that a
// new text still has; it places and draws them as Qt lays out and draws a
// plain text. Anything else it leaves to Qt's label: rich, wrapped,
// selectable, framed or indented text, a buddy's key, no text, tabs, empty
// lines, text read from the right or aligned to it, a disabled label and a
// style sheet's.
class PlainLabel final : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    // One line's layout, and where it stands under the lines before it.
    struct Line {
        QString text;
        std::unique_ptr<QTextLayout> layout;
        qreal top = 0;
        qreal height = 0; // its ascent and descent, unrounded
    };
    // The lines of the text now, laid out in the font now, where this label
    // lays the text out (`here`).
    struct Lines {
        QString text;
        QFont font;
        bool here = false;
        std::vector<Line> lines;
        QSize size; // the text's, unaligned: the widest line, all lines high
    };
    [[nodiscard]] bool laidOutHere() const;
    [[nodiscard]] bool paintedHere() const;
    // The lines of the text, none where Qt's label lays it out.
    [[nodiscard]] const Lines *lines() const;
    [[nodiscard]] QSize measured() const;

    mutable std::optional<Lines> lines_;
};

} // namespace tarnwell::detail
