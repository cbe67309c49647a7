// Converting a language file of 1 MiB to PO and XLIFF and back, as kvintor-lng does it, without
// the file system. Goal: well under a second each way.

#include "catalog.h"
#include "l10n/reader/language_file.h"
#include "po.h"
#include "window_tables.h"
#include "xliff.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// The program's windows translated, then sections the program lacks (kept as left-overs), of
// texts of 20 to 120 characters in code page 1250 with an escape now and then, up to 1 MiB.
const std::string& LargeFile()
{
    // Generated once, on the first call, and shared by all four benchmarks and the setup of two of
    // them.
    static const std::string bytes = [] {
        std::mt19937 random(2026);
        const std::string words[] = {"animace",
                                     "pozice",
                                     "Kvintor",
                                     "\xC8\xED"
                                     "slo",
                                     "okno",
                                     "\xF8\xE1"
                                     "dek",
                                     "verze",
                                     "\\n",
                                     "\\32"};
        // A fixed head: the language line, a few entries in sections the program has (one with
        // escaped breaks), and a constants section.
        std::string file = "LANGID=1029\r\n[KvintorForm]\r\n1=Kalkula\xE8ka\r\n6=a\\nb\\nc\r\n"
                           "[InfoForm]\r\n7=Ok\r\n[$CONSTANTS]\r\nversion=Verze :\r\n";
        // Checked before each section and each entry. An entry adds at most 133 bytes: "100=",
        // under 120 bytes of text plus its longest piece "Kvintor ", and CR LF. So the 200-byte
        // margin keeps the file below LanguageFileTextLimit.
        for (int section = 1; file.size() < LanguageFileTextLimit - 200; ++section) {
            file += "[Form" + std::to_string(section) + "]\r\n";
            for (int entry = 1; entry <= 100 && file.size() < LanguageFileTextLimit - 200;
                 ++entry) {
                file += std::to_string(entry) + "=";
                const std::size_t start = file.size();
                const std::size_t length = 20 + random() % 101;
                while (file.size() - start < length)
                    file += words[random() % std::size(words)] + " ";
                file += "\r\n";
            }
        }
        return file;
    }();
    return bytes;
}

// Times the whole way out: parsing, the catalog built against ProgramWindows, and the PO text. The
// byte rate uses the language file's size, so all four directions compare.
void LanguageFileToPo(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PoFile(CatalogOfTranslations(ParseLanguageFile(LargeFile()), ProgramWindows()), "1"));
    state.SetBytesProcessed(std::int64_t(state.iterations() * LargeFile().size()));
}

// The way back, shared by PO and XLIFF: the read units become a catalog, then a language file for
// language 1029, as in the generated header, written as UTF-16LE with a byte-order mark.
template <typename Units> std::string LanguageFileOf(const Units& units)
{
    const Catalog catalog = CatalogOfExchangedUnits(units.units, ProgramWindows());
    return Utf16LeWithMark(LanguageFileOfCatalog(catalog, 1029));
}

void PoToLanguageFile(benchmark::State& state)
{
    // Built once, outside the loop, so only reading the PO back and writing the language file are
    // timed.
    const std::string po =
        PoFile(CatalogOfTranslations(ParseLanguageFile(LargeFile()), ProgramWindows()), "1");
    for (auto _ : state)
        benchmark::DoNotOptimize(LanguageFileOf(ReadPoUnits(po)));
    state.SetBytesProcessed(std::int64_t(state.iterations() * LargeFile().size()));
}

void LanguageFileToXliff(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            XliffFile(CatalogOfTranslations(ParseLanguageFile(LargeFile()), ProgramWindows())));
    state.SetBytesProcessed(std::int64_t(state.iterations() * LargeFile().size()));
}

void XliffToLanguageFile(benchmark::State& state)
{
    // Built once, outside the loop, so only reading the XLIFF back and writing the language file
    // are timed.
    const std::string xliff =
        XliffFile(CatalogOfTranslations(ParseLanguageFile(LargeFile()), ProgramWindows()));
    for (auto _ : state)
        benchmark::DoNotOptimize(LanguageFileOf(ReadXliffUnits(xliff)));
    state.SetBytesProcessed(std::int64_t(state.iterations() * LargeFile().size()));
}

BENCHMARK(LanguageFileToPo)->Unit(benchmark::kMillisecond);
BENCHMARK(PoToLanguageFile)->Unit(benchmark::kMillisecond);
BENCHMARK(LanguageFileToXliff)->Unit(benchmark::kMillisecond);
BENCHMARK(XliffToLanguageFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
