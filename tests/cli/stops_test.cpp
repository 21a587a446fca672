// Every stop as the command line tells it: the JSON document's "stopped"
// word, and the one line of a run asked for parts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_driver.h"
#include "stop_cases.h"
#include "tarnwell/calculators.h"

namespace tarnwell {
namespace {

std::vector<std::string> call(const char *option, const test::StopCase &c)
{
    std::vector<std::string> args{
        option, std::string(calculators.at(static_cast<std::size_t>(c.calculator)).word)};
    args.insert(args.end(), c.texts.begin(), c.texts.end());
    return args;
}

TEST(CliStops, EveryStopItsWordAndItsReason)
{
    for (const test::StopCase &c : test::everyStop) {
        SCOPED_TRACE(c.name);
        const clitest::Outcome json = clitest::call(call("--json", c));
        EXPECT_EQ(json.status, 0) << json.err;
        const auto doc = nlohmann::json::parse(json.out);
        EXPECT_EQ(doc.at("stopped"), c.word);
        const clitest::Outcome parts = clitest::call(call("--parts", c));
        EXPECT_EQ(parts.status, 3);
        EXPECT_EQ(parts.err, std::string("tarnwell-cli: no standard parts: ") + c.reason + "\n");
    }
}

TEST(CliStops, TheBuiltProgramNamesTheFirstFieldBeyondDoubles)
{
    // The first range stop, where a table of the other stops' words ends.
    const std::string out =
        clitest::runProgram(std::string(TARNWELL_CLI) + " --json dividers 1e400 12 5 0");
    const auto doc = nlohmann::json::parse(out);
    EXPECT_EQ(doc.at("stopped"), "Text1 out of range");
}

} // namespace
} // namespace tarnwell
