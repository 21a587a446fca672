#pragma once

// The glyphs and advances of a face's printable ASCII characters, taken once,
// so that a short text is measured and drawn without shaping it.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QStringView>

#include "parts/glyphink.h"

#include <array>
#include <vector>

class QFont;
class QPainter;
class QRegion;

namespace tarnwell::detail {

// A parts cell holds digits, a sign, a point, a space and a unit or a word:
// characters whose glyphs need no shaping (no ligature, no mark), so that
// Qt's text shaping, most of a table's painting, is spent once per face.
// Kerning is left out, as it is in a column of figures.
class FaceGlyphs {
  public:
    explicit FaceGlyphs(const QFont &font);

    // Whether every character of `text` is one of the table's.
    [[nodiscard]] bool holds(QStringView text) const;
    // The width of a text the table holds.
    [[nodiscard]] qreal width(QStringView text) const;
    // Draws a text the table holds, its baseline starting at `origin`.
    void draw(QPainter &painter, const QPointF &origin, QStringView text) const;

    // The texts of one paint gathered into a run per colour, so that a
    // table's hundreds of cells cost the painter one call per colour.
    struct Run {
        QColor colour;
        QList<quint32> glyphs;
        QList<QPointF> positions; // of each glyph's baseline start
    };
    using Runs = std::vector<Run>;
    // Adds a text the table holds, its baseline starting at `origin`.
    void add(Runs &runs, const QColor &colour, const QPointF &origin, QStringView text) const;
    // Draws the runs of a paint whose region is `region`: the glyphs that
    // lie within it written straight where the painter allows (GlyphInk),
    // the others by Qt.
    void draw(QPainter &painter, const Runs &runs, const QRegion &region) const;

  private:
    void drawByQt(QPainter &painter, const Runs &runs) const;

    static constexpr char16_t first = 0x20;
    static constexpr char16_t last = 0x7e;
    QRawFont raw_;
    GlyphInk ink_;
    std::array<quint32, last - first + 1> glyphs_{};
    std::array<qreal, last - first + 1> advances_{};
    std::array<bool, last - first + 1> found_{};
};

} // namespace tarnwell::detail
