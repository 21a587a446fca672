// The scale settings bounded before the toolkit starts, and the session bus
// tried before Qt's accessibility bridge waits for it.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <thread>

#include "tarnwell/sessionbus.h"
#include "tarnwell/settings.h"

namespace {

using tarnwell::boundedScaleSettings;
using tarnwell::SettingChange;

// One row of the table: name becomes the last part of the test's name, and variable with given is
// the whole environment the checked function sees.
struct SettingCase {
    const char *name;
    const char *variable;
    const char *given;
    std::optional<std::string> instead; // nullopt: left as it is
};

class ScaleSettings : public testing::TestWithParam<SettingCase> {};

TEST_P(ScaleSettings, OutOfRangeIsBoundedAndTold)
{
    const SettingCase &c = GetParam();
    const std::map<std::string, std::string> environment = {{c.variable, c.given}};
    // The lookup takes the place of getenv, so the process's own environment plays no part: any
    // name but c.variable is unset, and a change can come from that one setting alone.
    const auto changes = boundedScaleSettings([&](const char *name) -> std::optional<std::string> {
        const auto it = environment.find(name);
        return it == environment.end() ? std::nullopt : std::optional(it->second);
    });
    // The streamed front() is evaluated on failure alone, and then changes has an element.
    if (!c.instead) {
        EXPECT_TRUE(changes.empty()) << changes.front().line;
        return;
    }
    // ASSERT, as the lines below index the first change.
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].name, c.variable);
    EXPECT_EQ(changes[0].value, *c.instead);
    // The line quotes the text as given, not as parsed. Case "hundred" expects: tarnwell:
    // QT_SCALE_FACTOR '100' is not a scale from 0.5 to 8; using 8.
    EXPECT_EQ(changes[0].line, "tarnwell: " + std::string(c.variable) + " '" + c.given +
                                   "' is not a " +
                                   (std::string(c.variable) == "QT_FONT_DPI" ? "DPI from 48 to 768"
                                    : std::string(c.variable) == "QT_SCALE_FACTOR"
                                        ? "scale from 0.5 to 8"
                                        : "list of scales from 0.5 to 8") +
                                   "; using " + *c.instead);
}

// Zero, negatives and non-numbers become 1, while numbers beyond a bound take that bound: 100
// gives 8, 0.0001 gives 0.5. In a list each entry is bounded by itself and keeps its screen's
// name, so DP-1=40 becomes DP-1=8 beside an untouched HDMI-1=2. The names must be unique and hold
// letters, digits and underscores, as gtest builds test names from them.
INSTANTIATE_TEST_SUITE_P(
    Table, ScaleSettings,
    testing::Values(SettingCase{"one", "QT_SCALE_FACTOR", "1", std::nullopt},
                    SettingCase{"lowest", "QT_SCALE_FACTOR", "0.5", std::nullopt},
                    SettingCase{"highest", "QT_SCALE_FACTOR", "8", std::nullopt},
                    SettingCase{"blank", "QT_SCALE_FACTOR", " ", std::nullopt},
                    SettingCase{"zero", "QT_SCALE_FACTOR", "0", "1"},
                    SettingCase{"minus_zero", "QT_SCALE_FACTOR", "-0", "1"},
                    SettingCase{"negative", "QT_SCALE_FACTOR", "-2", "1"},
                    SettingCase{"nan", "QT_SCALE_FACTOR", "nan", "1"},
                    SettingCase{"letters", "QT_SCALE_FACTOR", "big", "1"},
                    SettingCase{"comma", "QT_SCALE_FACTOR", "1,5", "1"},
                    SettingCase{"inf", "QT_SCALE_FACTOR", "inf", "8"},
                    SettingCase{"huge", "QT_SCALE_FACTOR", "1e308", "8"},
                    SettingCase{"hundred", "QT_SCALE_FACTOR", "100", "8"},
                    SettingCase{"tiny", "QT_SCALE_FACTOR", "0.0001", "0.5"},
                    SettingCase{"screens_fine", "QT_SCREEN_SCALE_FACTORS", "1.5;2", std::nullopt},
                    SettingCase{"screens_named", "QT_SCREEN_SCALE_FACTORS", "DP-1=40;HDMI-1=2",
                                "DP-1=8;HDMI-1=2"},
                    SettingCase{"screens_zero", "QT_SCREEN_SCALE_FACTORS", "0;3", "1;3"},
                    SettingCase{"dpi_fine", "QT_FONT_DPI", "192", std::nullopt},
                    SettingCase{"dpi_not_a_number", "QT_FONT_DPI", "high", std::nullopt},
                    SettingCase{"dpi_huge", "QT_FONT_DPI", "100000", "768"},
                    SettingCase{"dpi_tiny", "QT_FONT_DPI", "3", "48"}),
    [](const testing::TestParamInfo<SettingCase> &info) { return std::string(info.param.name); });

// A plain TEST can share the suite's name because the table's tests run as Table/ScaleSettings.
TEST(ScaleSettings, UnsetSettingsAreLeftUnset)
{
    EXPECT_TRUE(boundedScaleSettings([](const char *) { return std::nullopt; }).empty());
}

// A Unix socket at `path` that accepts clients; each is answered with
// `reply` unless it is empty (a bus that never speaks).
class Bus {
  public:
    // The socket listens before the constructor returns, so a client can connect at once, even
    // before the thread reaches accept().
    Bus(const std::string &path, std::string reply) : path_(path)
    {
        // bind() fails on a path that exists, such as one left by a run that was killed.
        unlink(path.c_str());
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(bind(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        EXPECT_EQ(listen(fd_, 4), 0);
        // The thread serves one client. The reply is moved into the closure, so it outlives the
        // constructor and lives as long as the thread does.
        server_ = std::thread([this, reply = std::move(reply)] {
            const int client = accept(fd_, nullptr, nullptr);
            if (client >= 0 && !reply.empty()) {
                char first[64];
                (void)!read(client, first, sizeof first);
                (void)!write(client, reply.data(), reply.size());
            }
            // Held open, reading whatever comes, until the client leaves.
            char rest[64];
            // Closing a quiet bus's client here would show it an end of file instead of silence.
            while (client >= 0 && read(client, rest, sizeof rest) > 0) {
            }
            close(client);
        });
    }
    ~Bus()
    {
        // close() alone does not wake a thread blocked in accept(); shutdown() does, should no
        // client have come.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        server_.detach(); // its client read ends when the probe closes
        unlink(path_.c_str());
    }
    // The thread holds this, and the object owns the descriptor and the path, so it must stay
    // where it was built.
    Bus(const Bus &) = delete;
    Bus &operator=(const Bus &) = delete;

  private:
    std::string path_;
    int fd_ = -1;
    std::thread server_;
};

std::string socketPath(const char *name)
{
    // The pid keeps test runs side by side from taking each other's sockets.
    return testing::TempDir() + "tarnwell-" + name + "-" + std::to_string(getpid());
}

// Any answer counts, a rejection too: what makes a bus silent is a connection taken and nothing
// sent back.
TEST(SessionBus, OnlyOneThatTakesTheConnectionAndNeverSpeaksIsSilent)
{
    const std::string answering = socketPath("answering");
    const Bus ok(answering, "OK 0123\r\n");
    EXPECT_EQ(tarnwell::silentBus("unix:path=" + answering), std::nullopt);

    const std::string rejecting = socketPath("rejecting");
    const Bus rejected(rejecting, "REJECTED EXTERNAL\r\n");
    EXPECT_EQ(tarnwell::silentBus("unix:path=" + rejecting + ",guid=1"), std::nullopt);

    const std::string quiet = socketPath("quiet");
    const Bus silent(quiet, "");
    const std::string address = "unix:path=" + quiet;
    EXPECT_EQ(tarnwell::silentBus(address),
              "the session bus '" + address + "' does not answer within a second");

    // Escaped as D-Bus addresses are: "%2d" is "-".
    std::string escaped = "unix:path=" + quiet;
    // The last '-' is the one before the pid. Undecoded, the path would name no socket and give
    // nullopt. The bus's thread takes no second client, but connect() succeeds from the listen
    // backlog, so this one hears nothing either.
    escaped.replace(escaped.rfind('-'), 1, "%2d");
    EXPECT_NE(tarnwell::silentBus(escaped), std::nullopt);
}

TEST(SessionBus, OneThatRefusesOrIsNoUnixSocketIsLeftToQt)
{
    // Nothing can exist below /dev/null, so the connection fails at once; the addresses after it
    // give no socket path to try.
    EXPECT_EQ(tarnwell::silentBus("unix:path=/dev/null/no-bus"), std::nullopt);
    EXPECT_EQ(tarnwell::silentBus("tcp:host=127.0.0.1,port=1"), std::nullopt);
    EXPECT_EQ(tarnwell::silentBus("unix:tmpdir=/tmp"), std::nullopt);
    EXPECT_EQ(tarnwell::silentBus(""), std::nullopt);
}

} // namespace
