// Reading the face file within a bound, before anything of it is parsed.
#include "tarnwell/facefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>

namespace tarnwell {
namespace {

// Closes the file however the read ends.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    [[nodiscard]] int get() const { return fd_; }

  private:
    int fd_;
};

} // namespace

std::optional<QByteArray> readFaceFile(const QString &path)
{
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for one.
    const Descriptor file(
        open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (file.get() < 0 || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) > faceFileLimit) {
        return std::nullopt;
    }
    // One byte more than the file holds: a file that grows meanwhile (or
    // whose size says nothing, as in /proc) fills it, and is passed over.
    const auto size = static_cast<qsizetype>(status.st_size);
    QByteArray data(size + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < data.size()) {
        const ssize_t n =
            read(file.get(), data.data() + got, static_cast<std::size_t>(data.size() - got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += n;
    }
    if (got != size) {
        return std::nullopt;
    }
    data.truncate(size);
    return data;
}

} // namespace tarnwell
