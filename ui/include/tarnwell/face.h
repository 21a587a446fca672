#pragma once

// The window's face: "MS Sans Serif" registered from its file with a bold
// made from it, and the font every text of the window is set in.

#include <QFont>
#include <QString>

namespace tarnwell {

// The free "MS Sans Serif" of Debian's fonts-wine. It is not known to
// fontconfig, so the program registers it by this path (no folder is scanned).
inline constexpr const char *faceFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// The face file to use: TARNWELL_FACE_FILE where it is set and not empty,
// else faceFile.
[[nodiscard]] QString faceFilePath();

// Registers the face from `file` for this application, with a bold derived
// from it. Returns false, registering nothing, when the file is missing,
// unreadable, not a regular file of a face's size (read without blocking, at
// most a few MiB), damaged, not the face, or a face whose weights do not
// both draw every character of the window's texts, or when the screen is a
// HiDPI one; the fallback faces then serve.
bool registerFace(const QString &file = faceFilePath());

// What the program does for its face at start: registers it; where it
// cannot serve (missing, damaged, a HiDPI screen), chooses the size of the
// fallback face at which every caption of the window stays whole, measured
// once. Needs a QGuiApplication.
void prepareFace();

// The font of every text in the window: "MS Sans Serif" at 8.25 points, bold
// or regular; where that face is not registered, a close sans-serif face at
// the size prepareFace chose (8.25 points before it runs).
[[nodiscard]] QFont faceFont(bool bold);

// The pixel a bold string of the registered face takes beyond its glyphs'
// advances, 0 without it. Its bold sets every glyph twice, one pixel apart,
// as raster fonts have always been emboldened, and the last copy reaches one
// pixel past the string's advance: the overhang a box fitting the text adds.
[[nodiscard]] int boldOverhang();

} // namespace tarnwell
