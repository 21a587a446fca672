// A face's printable ASCII glyphs, taken once.
#include "parts/faceglyphs.h"

#include <QFont>
#include <QGlyphRun>
#include <QPainter>

namespace tarnwell::detail {

FaceGlyphs::FaceGlyphs(const QFont &font) : raw_(QRawFont::fromFont(font))
{
    if (!raw_.isValid()) {
        return;
    }
    for (char16_t c = first; c <= last; ++c) {
        const QString one{QChar(c)};
        const QList<quint32> glyph = raw_.glyphIndexesForString(one);
        const std::size_t k = c - first;
        found_[k] = glyph.size() == 1 && glyph.front() != 0;
        if (found_[k]) {
            glyphs_[k] = glyph.front();
            advances_[k] = raw_.advancesForGlyphIndexes(glyph).front().x();
        }
    }
}

bool FaceGlyphs::holds(QStringView text) const
{
    for (const QChar c : text) {
        if (c.unicode() < first || c.unicode() > last || !found_[c.unicode() - first]) {
            return false;
        }
    }
    return true;
}

qreal FaceGlyphs::width(QStringView text) const
{
    qreal sum = 0;
    for (const QChar c : text) {
        sum += advances_[c.unicode() - first];
    }
    return sum;
}

void FaceGlyphs::draw(QPainter &painter, const QPointF &origin, QStringView text) const
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(text.size());
    positions.reserve(text.size());
    qreal x = 0;
    for (const QChar c : text) {
        const std::size_t k = c.unicode() - first;
        glyphs.push_back(glyphs_[k]);
        positions.push_back(QPointF(x, 0));
        x += advances_[k];
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(origin, run);
}

} // namespace tarnwell::detail
