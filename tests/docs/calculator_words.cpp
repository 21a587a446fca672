// Prints the calculators table for the documents' check: the number of
// calculators (one tab each), then each one's command-line word and caption.
#include <cstdio>

#include "tarnwell/calculators.h"

int main()
{
    std::printf("count %zu\n", tarnwell::calculators.size());
    for (const tarnwell::Calculator &c : tarnwell::calculators) {
        std::printf("word %.*s\n", static_cast<int>(c.word.size()), c.word.data());
        std::printf("caption %.*s\n", static_cast<int>(c.caption.size()), c.caption.data());
    }
    return 0;
}
