// A face's printable ASCII glyphs, taken once.
#include "parts/faceglyphs.h"

#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include <algorithm>

namespace tarnwell::detail {

// Looks up the glyph index and advance of the characters 0x20 to 0x7e once, then measures and
// draws text from those tables. A caller asks holds() first, since width() and add() index the
// tables unchecked. Texts gathered by add() go to draw(), which offers their glyphs to GlyphInk
// and hands those it refuses to drawByQt(). With an invalid raw font nothing is found, so holds()
// accepts only an empty text.
FaceGlyphs::FaceGlyphs(const QFont &font) : raw_(QRawFont::fromFont(font)), ink_(raw_)
{
    if (!raw_.isValid()) {
        return;
    }
    for (char16_t c = first; c <= last; ++c) {
        const QString one{QChar(c)};
        const QList<quint32> glyph = raw_.glyphIndexesForString(one);
        const std::size_t k = c - first;
        // Glyph index 0 is a font's missing-glyph box, so such a character counts as not found.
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
        // The range tests come first, keeping the index within the table: 'A' is 0x41 - 0x20 = 33.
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
    Runs runs;
    add(runs, painter.pen().color(), origin, text);
    drawByQt(painter, runs);
}

void FaceGlyphs::add(Runs &runs, const QColor &colour, const QPointF &origin,
                     QStringView text) const
{
    auto run = std::find_if(runs.begin(), runs.end(),
                            [&colour](const Run &r) { return r.colour == colour; });
    if (run == runs.end()) {
        // Inserting may move the vector's storage, so the iterator is taken again from insert().
        run = runs.insert(runs.end(), Run{colour, {}, {}});
    }
    // Each glyph at the origin plus its advance along the text, summed as
    // the painter sums a run's origin and its positions.
    qreal x = 0;
    for (const QChar c : text) {
        const std::size_t k = c.unicode() - first;
        run->glyphs.push_back(glyphs_[k]);
        run->positions.push_back(origin + QPointF(x, 0));
        x += advances_[k];
    }
}

void FaceGlyphs::draw(QPainter &painter, const Runs &runs, const QRegion &region) const
{
    const std::optional<GlyphInk::Canvas> canvas = GlyphInk::canvasOf(painter);
    if (!canvas) {
        drawByQt(painter, runs);
        return;
    }
    Runs rest;
    for (const Run &r : runs) {
        Run left{r.colour, {}, {}};
        const QRgb colour = r.colour.rgba();
        for (qsizetype k = 0; k < r.glyphs.size(); ++k) {
            // A refused glyph has had nothing written, so passing it on does not paint it twice.
            if (!ink_.write(*canvas, r.glyphs[k], r.positions[k], colour, region)) {
                left.glyphs.push_back(r.glyphs[k]);
                left.positions.push_back(r.positions[k]);
            }
        }
        rest.push_back(std::move(left));
    }
    drawByQt(painter, rest);
}

void FaceGlyphs::drawByQt(QPainter &painter, const Runs &runs) const
{
    const QPen pen = painter.pen();
    for (const Run &r : runs) {
        // A colour whose glyphs were all written straight arrives here as an empty run.
        if (r.glyphs.isEmpty()) {
            continue;
        }
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setGlyphIndexes(r.glyphs);
        run.setPositions(r.positions);
        painter.setPen(r.colour);
        // The positions already include each text's origin, so the run is drawn at zero.
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    painter.setPen(pen);
}

} // namespace tarnwell::detail
