#pragma once

// Reading the face file: only a regular file of a face's size, read at once,
// so that no path a user or a desktop sets can hang or exhaust the start.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>

namespace tarnwell {

// The largest face file read: a hundred times the 38 KiB of the face, far
// beyond any bitmap face of a few strikes, and small enough that reading
// and parsing a hostile file of that size stays within milliseconds and a
// few MiB.
inline constexpr std::size_t faceFileLimit = std::size_t{4} << 20;

// The bytes of `path`, opened without blocking and read in one bounded read.
// nullopt for anything but a regular file of at most faceFileLimit bytes that
// holds, while it is read, exactly the size it had when opened: a device
// (/dev/zero), a FIFO with no writer, a directory, a socket, a sparse huge
// file, one that cannot be opened, one that grows or shrinks meanwhile.
[[nodiscard]] std::optional<QByteArray> readFaceFile(const QString &path);

} // namespace tarnwell
