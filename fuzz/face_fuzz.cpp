// The face module's whole path, file bytes to bold strike, on arbitrary
// bytes. It must not crash, hang, leak or throw, and what it gives stays
// within the bound its header states; the first byte picks the pixel size, so
// every strike of a file is reached.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "tarnwell/strike.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto bytes = std::as_bytes(std::span(data, size));
    // 11, the window's size, for most inputs; any size from 0 to 31 else.
    const int pixels = size > 0 && data[0] < 32 ? data[0] : 11;
    const std::string strike = tarnwell::face::boldStrike(bytes, pixels);
    if (strike.size() > tarnwell::face::strikeBudget(size)) {
        std::fprintf(stderr, "face: a strike of %zu bytes from a file of %zu\n", strike.size(),
                     size);
        std::abort();
    }
    if (!strike.empty() && strike.compare(0, 4, "\1fcp") != 0) {
        std::fprintf(stderr, "face: a strike that is not a PCF file\n");
        std::abort();
    }
    return 0;
}
