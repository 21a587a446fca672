#pragma once

// The one-bit ink of a face's glyphs, taken once from Qt's own drawing and
// written straight into the image a paint goes to.

#include <QPoint>
#include <QRawFont>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <optional>
#include <vector>

class QPainter;
class QRegion;

namespace tarnwell::detail {

// The window's face is a bitmap face: Qt draws its glyphs through a blit
// of one-bit masks whose stores bypass the caches, most of a parts table's
// paint. A glyph whose ink is all or nothing (every pixel Qt draws of it is
// the pen's colour or left alone) is the same pixels written as plain
// stores. Any other glyph, painter or image is left to Qt.
class GlyphInk {
  public:
    explicit GlyphInk(QRawFont raw);

    // The raster image a painter paints on, where pixels may be written
    // straight: 32 bits a pixel, no scale or turn, full opacity, painting
    // over.
    struct Canvas {
        uchar *bits = nullptr;
        qsizetype stride = 0;
        QRect area;    // of the image
        QPoint offset; // of the painter's origin in it
    };
    [[nodiscard]] static std::optional<Canvas> canvasOf(QPainter &painter);

    // Writes `glyph` with its baseline starting at `origin` (the painter's
    // coordinates), in the opaque `colour`, what of it lies within `region`
    // (the paint's, in the same coordinates), where its ink is all or
    // nothing; false, writing nothing, otherwise.
    bool write(const Canvas &canvas, std::uint32_t glyph, QPointF origin, QRgb colour,
               const QRegion &region) const;

  private:
    struct Ink {
        bool taken = false;
        bool plain = false;       // all or nothing
        QRect box;                // of the dots, from the baseline start
        std::vector<QPoint> dots; // each pixel inked, from the same
        // The dots as offsets in pixels within an image of `stride` bytes a
        // line, made for the first image written and kept while it lasts.
        qsizetype stride = 0;
        std::vector<qsizetype> offsets;
    };
    Ink &inkOf(std::uint32_t glyph) const;

    QRawFont raw_;
    mutable std::vector<Ink> inks_; // by glyph index, taken on first use
};

} // namespace tarnwell::detail
