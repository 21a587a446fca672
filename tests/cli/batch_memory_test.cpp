// tarnwell-cli --batch streams its input: the built program's peak resident
// size after tens of megabytes of input is what it was after the first one,
// for valid records and for one line that never ends. The peak is the
// program's own (VmHWM of its address space, read while it waits for more
// input), so neither the machine's load nor the test's own size moves it.
// TARNWELL_BATCH_MEGABYTES sets the size (the long run takes 1024).
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace tarnwell {
namespace {

std::size_t megabytes()
{
    const char *asked = std::getenv("TARNWELL_BATCH_MEGABYTES");
    return asked != nullptr ? std::strtoul(asked, nullptr, 10) : 24;
}

// The built program reading a batch from a pipe the test writes into.
class Fed {
  public:
    Fed()
    {
        std::signal(SIGPIPE, SIG_IGN);
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_addclose(&actions, ends[1]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string program = TARNWELL_CLI;
        std::string option = "--batch";
        std::string file = "-";
        char *argv[] = {program.data(), option.data(), file.data(), nullptr};
        EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[0]);
        in_ = ends[1];
    }

    bool feed(const std::string &bytes)
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(in_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    // The program's peak resident size so far, in KiB.
    [[nodiscard]] long peak() const
    {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmHWM:", 0) == 0) {
                return std::stol(line.substr(6));
            }
        }
        return -1;
    }

    // Ends the input; the exit status.
    int finish()
    {
        close(in_);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = 0;
    int in_ = -1;
};

// How much the peak may grow while the input grows by tens of megabytes:
// the buffers are a few times 64 KiB; holding the input would take it all.
constexpr long slackKiB = 8 * 1024;

TEST(BatchMemory, ValidRecordsAreStreamed)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer keeps freed memory in quarantine";
#endif
    std::string piece;
    while (piece.size() < 1024 * 1024) {
        piece += "dividers,10000,12,3.3,0.001\nseries,1000,\"2,200\"\nparallel,687.5,2200\n";
    }
    Fed program;
    ASSERT_TRUE(program.feed(piece));
    const long first = program.peak();
    for (std::size_t mb = 1; mb < megabytes(); ++mb) {
        ASSERT_TRUE(program.feed(piece)) << mb;
    }
    const long last = program.peak();
    EXPECT_GT(first, 0);
    EXPECT_LT(last - first, slackKiB)
        << first << " KiB after 1 MB, " << last << " KiB after " << megabytes() << " MB";
    EXPECT_EQ(program.finish(), 0);
}

TEST(BatchMemory, AnEndlessLineIsNotKept)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer keeps freed memory in quarantine";
#endif
    const std::string piece(1024 * 1024, '7');
    Fed program;
    ASSERT_TRUE(program.feed("series,1,2\n" + piece));
    const long first = program.peak();
    for (std::size_t mb = 1; mb < megabytes(); ++mb) {
        ASSERT_TRUE(program.feed(piece)) << mb;
    }
    const long last = program.peak();
    EXPECT_LT(last - first, slackKiB)
        << first << " KiB after 1 MB, " << last << " KiB after " << megabytes() << " MB";
    ASSERT_TRUE(program.feed("\nseries,1,2\n"));
    EXPECT_EQ(program.finish(), 4);
}

} // namespace
} // namespace tarnwell
