// Both readings of arbitrary bytes must neither crash nor break what a reading promises.

#include "language_file_checks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const auto failure =
            fuzzing::CheckBothReadings({reinterpret_cast<const char*>(data), size})) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
