// Build tool: writes a PNG's pixels as raw RGBA bytes, row by row, so the
// program can show its icon without decoding a picture at start.
//
// usage: tarnwell_iconpack PNG SIDE OUT

#include <QFile>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fputs("usage: tarnwell_iconpack PNG SIDE OUT\n", stderr);
        return 2;
    }
    const int side = std::atoi(argv[2]);
    // RGBA8888 is the same bytes on every machine, whatever its byte order.
    const QImage image =
        QImage(QString::fromLocal8Bit(argv[1]), "PNG").convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull() || image.width() != side || image.height() != side) {
        std::fprintf(stderr, "tarnwell_iconpack: %s is not a %d x %d PNG\n", argv[1], side, side);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "tarnwell_iconpack: cannot write %s\n", argv[3]);
        return 1;
    }
    for (int y = 0; y < side; ++y) {
        out.write(reinterpret_cast<const char *>(image.constScanLine(y)), qint64{side} * 4);
    }
    return out.error() == QFileDevice::NoError ? 0 : 1;
}
