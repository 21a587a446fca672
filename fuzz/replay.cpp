// Runs a fuzz target's checks over fixed inputs, in any build and with any
// compiler: every file named, and every file in every folder named, in
// name order, once whole; with --prefixes N,M,... also its first N, M ...
// bytes. A failed check aborts, as under the fuzzer; an empty run fails too.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

std::vector<std::filesystem::path> inputs(const std::filesystem::path &named)
{
    std::vector<std::filesystem::path> out;
    if (std::filesystem::is_directory(named)) {
        for (const auto &entry : std::filesystem::directory_iterator(named)) {
            if (entry.is_regular_file()) {
                out.push_back(entry.path());
            }
        }
        std::sort(out.begin(), out.end());
    } else if (std::filesystem::is_regular_file(named)) {
        out.push_back(named);
    }
    return out;
}

std::vector<std::size_t> lengths(const std::string &list)
{
    std::vector<std::size_t> out;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');) {
        out.push_back(std::stoul(item));
    }
    return out;
}

void run(const std::string &bytes)
{
    // An exactly sized heap copy, as the fuzzer hands its inputs.
    std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(copy.data(), copy.size());
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::size_t> prefixes;
    std::size_t count = 0;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--prefixes" && k + 1 < argc) {
            prefixes = lengths(argv[++k]);
            continue;
        }
        for (const std::filesystem::path &file : inputs(arg)) {
            std::ifstream in(file, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            run(bytes);
            ++count;
            for (const std::size_t length : prefixes) {
                if (length < bytes.size()) {
                    run(bytes.substr(0, length));
                    ++count;
                }
            }
        }
    }
    std::printf("%zu inputs replayed\n", count);
    return count > 0 ? 0 : 1;
}
