#pragma once

// How the command-line tests call tarnwell-cli: in-process through cli::run,
// or the built program through a shell.

#include <array>
#include <cerrno>
#include <cstdio>
#include <sstream>
#include <streambuf>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "sheet.h"

namespace tarnwell::clitest {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// cli::run on `args` (the words after the program's name).
inline Outcome call(std::vector<std::string> args)
{
    std::vector<char *> argv;
    for (std::string &arg : args) {
        argv.push_back(arg.data());
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::run(argv, out, err);
    return {status, out.str(), err.str()};
}

// The standard output of a shell command, with "(exit status N)" added when
// it does not exit 0.
inline std::string runProgram(const std::string &command)
{
    std::string output;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return "(popen failed)";
    }
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        output += "(exit status " + std::to_string(status) + ")";
    }
    return output;
}

// The lines of a text, without their line feeds.
inline std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

// An output that takes nothing, failing as a full disk does.
class FullDisk : public std::streambuf {
  protected:
    int_type overflow(int_type /*c*/) override
    {
        errno = ENOSPC;
        return traits_type::eof();
    }
    std::streamsize xsputn(const char * /*s*/, std::streamsize /*n*/) override
    {
        errno = ENOSPC;
        return 0;
    }
};

} // namespace tarnwell::clitest
