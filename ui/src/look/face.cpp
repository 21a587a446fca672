// Registering the bitmap face and its bold strike with Qt, and the window's font.
#include "tarnwell/face.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QRawFont>
#include <QScreen>

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>

#include "look/fit.h"
#include "qstring.h"
#include "tarnwell/calculators.h"
#include "tarnwell/facefile.h"
#include "tarnwell/layout.h"
#include "tarnwell/sections.h"
#include "tarnwell/strike.h"

namespace tarnwell {
namespace {

using detail::qstring;

// 8.25 points at the 96 dots per inch the layout is drawn for. Set in pixels
// so text and the boxes laid out in pixels keep their proportion.
constexpr int facePixels = 11;
// The smallest size a fallback face is set at, however little room it finds.
constexpr int smallestPixels = 7;

// Set once at start by prepareFace.
int pixelSize = facePixels;
bool boldRegistered = false;

QFont sized(bool bold, int pixels)
{
    QFont font{QLatin1String(face::family)};
    font.setPixelSize(pixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    // Where the face is missing: faces of about its width, before the
    // desktop's sans serif.
    font.setFamilies({QLatin1String(face::family), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    return font;
}

// Every character the window's captions and its sheet show, once each: the
// layout's texts, the sheet's titles and section headers, and the numbers
// and words of its rows of standard values.
QString shownCharacters()
{
    QString all = QStringLiteral("0123456789.,-+E Ohms amount smaller larger");
    for (const layout::Control &c : layout::controls) {
        all += qstring(c.text);
    }
    for (const std::string_view caption : layout::tabCaptions) {
        all += qstring(caption);
    }
    for (const Calculator &c : calculators) {
        all += qstring(c.titles.first) + qstring(c.titles.second);
    }
    for (const Section &s : sections) {
        all += qstring(s.text);
    }
    QString once;
    for (const QChar c : all) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('&') && !once.contains(c)) {
            once += c;
        }
    }
    return once;
}

// Whether a glyph's coverage map has ink: in an indexed map (a bitmap
// face's mono one) index 0 is no ink, in any other the alpha 0.
bool hasInk(const QImage &map)
{
    const QImage bytes =
        map.convertToFormat(map.colorCount() > 0 ? QImage::Format_Indexed8 : QImage::Format_Alpha8);
    for (int y = 0; y < bytes.height(); ++y) {
        const uchar *row = bytes.constScanLine(y);
        if (std::any_of(row, row + bytes.width(), [](uchar value) { return value != 0; })) {
            return true;
        }
    }
    return false;
}

// Whether the face itself has ink in its glyph of each character the window
// shows: a file can pass every table check and still hold strikes whose
// glyphs draw nothing. The glyphs come from the window's own font's first
// face (no other face stands in for one), whose engine caches them for the
// window, and no painter is started.
bool drawsEveryCharacter(bool bold)
{
    const QRawFont raw = QRawFont::fromFont(sized(bold, facePixels));
    if (!raw.isValid() || !raw.familyName().startsWith(QLatin1String(face::family))) {
        return false;
    }
    const QList<quint32> glyphs = raw.glyphIndexesForString(shownCharacters());
    return std::all_of(glyphs.begin(), glyphs.end(), [&raw](quint32 glyph) {
        return hasInk(raw.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing));
    });
}

} // namespace

QString faceFilePath()
{
    const QString chosen = qEnvironmentVariable("TARNWELL_FACE_FILE");
    return chosen.isEmpty() ? QString::fromLatin1(faceFile) : chosen;
}

bool registerFace(const QString &file)
{
    // The face's strikes are drawn for 96 dots per inch; on a HiDPI screen
    // they would come out too small or blurred, and the scalable fallback
    // looks right there.
    if (const QScreen *screen = QGuiApplication::primaryScreen();
        screen != nullptr && screen->devicePixelRatio() > 1.0) {
        return false;
    }
    const std::optional<QByteArray> read = readFaceFile(file);
    if (!read) {
        return false;
    }
    const QByteArray &data = *read;
    const int id = QFontDatabase::addApplicationFontFromData(data);
    if (id < 0 ||
        !QFontDatabase::applicationFontFamilies(id).contains(QLatin1String(face::family))) {
        QFontDatabase::removeApplicationFont(id);
        return false;
    }
    // The bold is made from the file's own tables, with no font loaded
    // through Qt: adding a font empties Qt's font cache, so a face loaded now
    // would only be loaded again for the window.
    const std::string bold = face::boldStrike(
        std::as_bytes(std::span(data.constData(), static_cast<std::size_t>(data.size()))),
        facePixels);
    const int boldId = bold.empty() ? -1
                                    : QFontDatabase::addApplicationFontFromData(QByteArray(
                                          bold.data(), static_cast<qsizetype>(bold.size())));
    // A file without a usable strike, whose line would not fit the list's
    // rows, or whose glyphs draw nothing, is not the face the window is laid
    // out for: the fallback serves, as when the file is missing. (Measured
    // once both are added, so the engines stay in Qt's cache for the window.)
    if (boldId < 0 || QFontMetrics(sized(false, facePixels)).height() > layout::listRowHeight ||
        QFontMetrics(sized(true, facePixels)).height() > layout::listRowHeight ||
        !drawsEveryCharacter(false) || !drawsEveryCharacter(true)) {
        QFontDatabase::removeApplicationFont(boldId);
        QFontDatabase::removeApplicationFont(id);
        return false;
    }
    boldRegistered = true;
    return true;
}

QFont faceFont(bool bold)
{
    return sized(bold, pixelSize);
}

int boldOverhang()
{
    return boldRegistered ? 1 : 0;
}

void prepareFace()
{
    if (registerFace()) {
        pixelSize = facePixels;
        return;
    }
    // Without the face, or on a HiDPI screen: the fallback at the largest
    // size that keeps every caption whole, with the face's line breaks.
    pixelSize = detail::fittingPixelSize(sized, facePixels, smallestPixels);
}

} // namespace tarnwell
