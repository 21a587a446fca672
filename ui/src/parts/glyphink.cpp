// The one-bit ink of a face's glyphs, written straight into an image.
#include "parts/glyphink.h"

#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarnwell::detail {
namespace {

// Whether `outer` holds all of `inner` (not empty), as QRect::contains
// says, without its call.
bool holds(const QRect &outer, const QRect &inner)
{
    return inner.left() >= outer.left() && inner.right() <= outer.right() &&
           inner.top() >= outer.top() && inner.bottom() <= outer.bottom();
}

// The same for a pixel.
bool holds(const QRect &outer, QPoint p)
{
    return p.x() >= outer.left() && p.x() <= outer.right() && p.y() >= outer.top() &&
           p.y() <= outer.bottom();
}

} // namespace

GlyphInk::GlyphInk(QRawFont raw) : raw_(std::move(raw)) {}

std::optional<GlyphInk::Canvas> GlyphInk::canvasOf(QPainter &painter)
{
    QPaintEngine *engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return std::nullopt;
    }
    QPaintDevice *device = engine->paintDevice();
    const QTransform transform = painter.deviceTransform();
    if (device == nullptr || device->devType() != QInternal::Image ||
        transform.type() > QTransform::TxTranslate ||
        transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy())) {
        return std::nullopt;
    }
    auto *image = static_cast<QImage *>(device);
    if (image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied) {
        return std::nullopt;
    }
    // The painter holds the image: its pixels are written in place, never
    // through a detaching copy.
    return Canvas{const_cast<uchar *>(std::as_const(*image).constBits()), image->bytesPerLine(),
                  image->rect(),
                  QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()))};
}

GlyphInk::Ink &GlyphInk::inkOf(std::uint32_t glyph) const
{
    if (glyph >= inks_.size()) {
        inks_.resize(glyph + 1);
    }
    Ink &ink = inks_[glyph];
    if (ink.taken) {
        return ink;
    }
    ink.taken = true;
    // Drawn once by Qt on a clear image, its origin on a whole pixel, as a
    // table's texts start: what Qt draws of it there is its ink.
    const QRect bound = raw_.boundingRect(glyph).toAlignedRect().adjusted(-2, -2, 2, 2);
    QImage image(bound.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setGlyphIndexes({glyph});
        run.setPositions({QPointF(0, 0)});
        painter.drawGlyphRun(QPointF(-bound.left(), -bound.top()), run);
    }
    ink.plain = true;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha == 255) {
                const QPoint dot(x + bound.left(), y + bound.top());
                ink.dots.push_back(dot);
                ink.box |= QRect(dot, QSize(1, 1));
            } else if (alpha != 0) {
                ink.plain = false;
            }
        }
    }
    // Ink at the picture's edge may go on beyond it; a blank (a space) is
    // plain: nothing to write.
    ink.plain = ink.plain && (ink.dots.empty() || bound.adjusted(1, 1, -1, -1).contains(ink.box));
    return ink;
}

bool GlyphInk::write(const Canvas &canvas, std::uint32_t glyph, QPointF origin, QRgb colour,
                     const QRegion &region) const
{
    Ink &ink = inkOf(glyph);
    if (!ink.plain || qAlpha(colour) != 255) {
        return false;
    }
    if (ink.dots.empty()) {
        return true;
    }
    // Qt puts a one-bit glyph's origin on the pixel its position falls in.
    const QPoint at(static_cast<int>(std::floor(origin.x())), qRound(origin.y()));
    const QRect box = ink.box.translated(at);
    if (!holds(canvas.area, box.translated(canvas.offset))) {
        return false;
    }
    // Within one rectangle of the region, as nearly every glyph is, it is
    // written whole; across its edge, dot by dot as the region takes them.
    const bool whole =
        std::any_of(region.begin(), region.end(), [&box](const QRect &r) { return holds(r, box); });
    const QPoint base = at + canvas.offset;
    if (whole) {
        if (ink.stride != canvas.stride) {
            ink.stride = canvas.stride;
            ink.offsets.clear();
            for (const QPoint &dot : ink.dots) {
                ink.offsets.push_back(dot.y() * (canvas.stride / 4) + dot.x());
            }
        }
        auto *start = reinterpret_cast<QRgb *>(canvas.bits + base.y() * canvas.stride) + base.x();
        for (const qsizetype offset : ink.offsets) {
            start[offset] = colour;
        }
        return true;
    }
    // The region's rectangles that the glyph reaches into, asked of each
    // dot (Qt's region would look each dot up among all of them).
    QVarLengthArray<QRect, 4> reached;
    for (const QRect &r : region) {
        if (r.intersects(box)) {
            reached.append(r);
        }
    }
    for (const QPoint &dot : ink.dots) {
        const QPoint p = at + dot;
        if (std::any_of(reached.cbegin(), reached.cend(),
                        [&p](const QRect &r) { return holds(r, p); })) {
            auto *line =
                reinterpret_cast<QRgb *>(canvas.bits + (base.y() + dot.y()) * canvas.stride);
            line[base.x() + dot.x()] = colour;
        }
    }
    return true;
}

} // namespace tarnwell::detail
