#pragma once

// A batch's input: a file or standard input read through read(2) in pieces
// of 64 KiB, so that a failed read (a directory, an I/O error) is told
// apart from the end: it throws std::system_error with the system's reason.

#include <array>
#include <streambuf>
#include <string>

namespace tarnwell::cli {

class FileInput : public std::streambuf {
  public:
    // Standard input for "-", else the file; error() says whether it opened.
    explicit FileInput(const std::string &name);
    FileInput(const FileInput &) = delete;
    FileInput &operator=(const FileInput &) = delete;
    ~FileInput() override;

    // The errno of a failed open, or 0.
    [[nodiscard]] int error() const { return error_; }

  protected:
    int_type underflow() override;

  private:
    int fd_ = -1;
    bool owned_ = false;
    int error_ = 0;
    std::array<char, 64 * 1024> buffer_{};
};

} // namespace tarnwell::cli
