// A well-formed language file through PO and through XLIFF must come back reading the same.

#include "exchange_round_trip.h"
#include "window_tables.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const auto failure = exchange_round_trip::CheckRoundTrips(
            {reinterpret_cast<const char*>(data), size}, ProgramWindows())) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
