// A well-formed language file through PO and through XLIFF must come back reading the same; the
// same bytes read as PO and as XLIFF must give an error or a well-formed language file.

#include "exchange_round_trip.h"
#include "window_tables.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto failure = exchange_round_trip::CheckRoundTrips(bytes, ProgramWindows());
    if (!failure)
        failure = exchange_round_trip::CheckExchangeReaders(bytes, ProgramWindows());
    if (failure) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        std::abort();
    }
    return 0;
}
