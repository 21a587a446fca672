/*
 * Feeds a std::streambuf from a file descriptor, refilling one fixed buffer each time the reader
 * has used it up. Callers check error() before reading, since a failed open leaves the descriptor
 * at -1.
 */
#include "fileinput.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace tarnwell::cli {

FileInput::FileInput(const std::string &name)
{
    if (name == "-") {
        fd_ = STDIN_FILENO;
        return;
    }
    fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    owned_ = fd_ >= 0;
    error_ = fd_ < 0 ? errno : 0;
}

FileInput::~FileInput()
{
    // Standard input is not owned, so it stays open.
    if (owned_) {
        ::close(fd_);
    }
}

FileInput::int_type FileInput::underflow()
{
    while (true) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
            return traits_type::to_int_type(buffer_[0]);
        }
        if (n == 0) {
            return traits_type::eof();
        }
        // A read interrupted by a signal is tried again.
        if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category());
        }
    }
}

} // namespace tarnwell::cli
