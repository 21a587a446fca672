#include "tarnwell/application.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace tarnwell {
namespace {

constexpr const char *appId = "org.tarnwell.Tarnwell";
constexpr const char *face = "MS Sans Serif";

// 8.25 points at the 96 dots per inch the layout is drawn for. Set in pixels
// so text and the boxes laid out in pixels keep their proportion.
constexpr int facePixels = 11;

QFont plainFace(const QString &family, bool bold)
{
    QFont font(family);
    font.setPixelSize(facePixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// The registered face is a bitmap face with regular strikes only, and Qt
// does not embolden bitmap glyphs. Its bold is made the way raster fonts have
// always been emboldened: every glyph drawn twice, one pixel apart, and one
// pixel wider. The result is a BDF strike in memory, registered under the
// same family with weight Bold, so a bold request finds it.
QByteArray boldStrike(const QFont &regular)
{
    const QFontMetrics metrics(regular);
    const QRawFont raw = QRawFont::fromFont(regular);
    const int ascent = metrics.ascent();
    const int height = metrics.height();

    std::vector<char32_t> chars;
    int total = 0;
    int widest = 0;
    for (char32_t c = 0x20; c <= 0xFFFF; ++c) {
        if ((c < 0xD800 || c > 0xDFFF) && raw.supportsCharacter(c)) {
            chars.push_back(c);
            const int width = metrics.horizontalAdvance(QString::fromUcs4(&c, 1)) + 1;
            total += width;
            widest = std::max(widest, width);
        }
    }

    // All glyphs in one strip, each in a cell one pixel wider than its advance.
    QImage strip(total + 1, height, QImage::Format_Grayscale8);
    strip.fill(255);
    std::vector<int> cells;
    cells.reserve(chars.size() + 1);
    {
        QPainter painter(&strip);
        painter.setFont(regular);
        painter.setPen(Qt::black);
        int x = 0;
        for (const char32_t c : chars) {
            const QString text = QString::fromUcs4(&c, 1);
            cells.push_back(x);
            painter.drawText(x, ascent, text);
            painter.drawText(x + 1, ascent, text);
            x += metrics.horizontalAdvance(text) + 1;
        }
        cells.push_back(x);
    }

    QByteArray bdf;
    bdf.reserve(static_cast<qsizetype>(chars.size()) * (60 + height * 6) + 600);
    const int descent = height - ascent;
    const QByteArray px = QByteArray::number(height);
    bdf += "STARTFONT 2.1\nFONT -tarnwell-MS Sans Serif-Bold-R-Normal--" + px +
           "-100-96-96-P-0-ISO10646-1\nSIZE " + px + " 72 72\nFONTBOUNDINGBOX " +
           QByteArray::number(widest) + ' ' + px + " 0 " + QByteArray::number(-descent) +
           "\nSTARTPROPERTIES 11\nFAMILY_NAME \"" + face +
           "\"\nWEIGHT_NAME \"Bold\"\nSLANT \"R\"\nSPACING \"P\"\nPIXEL_SIZE " + px +
           "\nRESOLUTION_X 96\nRESOLUTION_Y 96\nFONT_ASCENT " + QByteArray::number(ascent) +
           "\nFONT_DESCENT " + QByteArray::number(descent) +
           "\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\nCHARS " +
           QByteArray::number(static_cast<qsizetype>(chars.size())) + '\n';
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const int left = cells[k];
        const int width = cells[k + 1] - left;
        const QByteArray w = QByteArray::number(width);
        bdf += "STARTCHAR U+" + QByteArray::number(static_cast<uint>(chars[k]), 16) +
               "\nENCODING " + QByteArray::number(static_cast<uint>(chars[k])) + "\nSWIDTH " +
               QByteArray::number(width * 1000 / height) + " 0\nDWIDTH " + w + " 0\nBBX " + w +
               ' ' + px + " 0 " + QByteArray::number(-descent) + "\nBITMAP\n";
        for (int y = 0; y < height; ++y) {
            const uchar *line = strip.constScanLine(y);
            QByteArray bits((width + 7) / 8, '\0');
            for (int x = 0; x < width; ++x) {
                if (line[left + x] < 128) {
                    bits[x / 8] = static_cast<char>(bits[x / 8] | (0x80 >> (x % 8)));
                }
            }
            bdf += bits.toHex() + '\n';
        }
        bdf += "ENDCHAR\n";
    }
    bdf += "ENDFONT\n";
    return bdf;
}

} // namespace

bool registerFace(const QString &file)
{
    // The face's strikes are drawn for 96 dots per inch; on a HiDPI screen
    // they would come out too small or blurred, and the scalable fallback
    // looks right there.
    if (const QScreen *screen = QGuiApplication::primaryScreen();
        screen != nullptr && screen->devicePixelRatio() > 1.0) {
        return false;
    }
    QFile font(file);
    if (!font.open(QIODevice::ReadOnly)) {
        return false;
    }
    const int id = QFontDatabase::addApplicationFontFromData(font.readAll());
    if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(QLatin1String(face))) {
        QFontDatabase::removeApplicationFont(id);
        return false;
    }
    QFontDatabase::addApplicationFontFromData(boldStrike(plainFace(QLatin1String(face), false)));
    return true;
}

QFont faceFont(bool bold)
{
    QFont font = plainFace(QLatin1String(face), bold);
    // Where the face is missing: faces of about its width whose line fits
    // the list's 13-pixel rows at this size, before the desktop's sans serif.
    font.setFamilies({QLatin1String(face), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    return font;
}

void prepareApplication()
{
    registerFace();
    QApplication::setFont(faceFont(false));
    QGuiApplication::setDesktopFileName(QLatin1String(appId));
    QApplication::setWindowIcon(QIcon::fromTheme(QLatin1String(appId)));
}

std::unique_ptr<Form1> openMainWindow(std::function<void()> endProgram)
{
    auto form = std::make_unique<Form1>(std::move(endProgram));
    form->showMaximized();
    return form;
}

int run(int argc, char **argv)
{
    QApplication app(argc, argv);
    prepareApplication();
    const auto form = openMainWindow();
    return QApplication::exec();
}

} // namespace tarnwell
