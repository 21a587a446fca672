#include "look/iconengine.h"

#include <QImage>
#include <QPainter>
#include <QResource>

#include <algorithm>

namespace tarnwell::detail {
namespace {

// The largest picture at the largest scale the program allows. Larger asks
// (a font DPI of 100000 asked for a pixmap of gigabytes, and crashed in the
// scaling) get a pixmap no larger, which the painter stretches.
constexpr int largestSide = 256 * 8;

} // namespace

const std::pair<int, QString> &SizedPicturesEngine::pictureFor(int side) const
{
    const auto it = std::find_if(pictures_.begin(), pictures_.end(),
                                 [side](const auto &picture) { return picture.first >= side; });
    return it == pictures_.end() ? pictures_.back() : *it;
}

QPixmap SizedPicturesEngine::pixmap(const QSize &asked, QIcon::Mode /*mode*/,
                                    QIcon::State /*state*/)
{
    if (pictures_.empty() || asked.isEmpty()) {
        return {};
    }
    const QSize size = asked.width() > largestSide || asked.height() > largestSide
                           ? asked.scaled(largestSide, largestSide, Qt::KeepAspectRatio)
                           : asked;
    const auto &[side, file] = pictureFor(std::max(size.width(), size.height()));
    auto it = made_.find(side);
    if (it == made_.end()) {
        // The resource's bytes, in place: stored uncompressed, they live as
        // long as the program.
        const QResource pixels(file);
        QPixmap made;
        if (pixels.isValid() && pixels.compressionAlgorithm() == QResource::NoCompression &&
            pixels.size() == qint64{side} * side * 4) {
            made = QPixmap::fromImage(
                QImage(pixels.data(), side, side, side * 4, QImage::Format_RGBA8888));
        }
        it = made_.emplace(side, std::move(made)).first;
    }
    const QPixmap &picture = it->second;
    if (picture.size() == size || picture.isNull()) {
        return picture;
    }
    return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void SizedPicturesEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                                QIcon::State state)
{
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1;
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    picture.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, picture);
}

QList<QSize> SizedPicturesEngine::availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/)
{
    QList<QSize> sizes;
    for (const auto &picture : pictures_) {
        if (picture.first <= largestOffered_) {
            sizes.append(QSize(picture.first, picture.first));
        }
    }
    return sizes;
}

QSize SizedPicturesEngine::actualSize(const QSize &size, QIcon::Mode /*mode*/,
                                      QIcon::State /*state*/)
{
    if (pictures_.empty()) {
        return {};
    }
    const int side = std::min(pictureFor(std::max(size.width(), size.height())).first,
                              std::min(size.width(), size.height()));
    return {side, side};
}

} // namespace tarnwell::detail
