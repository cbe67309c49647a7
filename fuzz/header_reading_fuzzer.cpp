// The header reading looks only at the header's bytes; it must give exactly what decoding and
// reading the whole file gives, under every system locale and however the bytes arrive.

#include "language_file_checks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const auto failure =
            fuzzing::CheckHeaderReadingInput({reinterpret_cast<const char*>(data), size})) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
