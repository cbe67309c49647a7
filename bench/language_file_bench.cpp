// Reading language files: the whole reading and the header reading of a small English file and of
// a generated 20 MB file (8-bit and UTF-16), and inih storing every pair of the same bytes as the
// speed reference.

#include "l10n/reader/language_file.h"
#include "platform/codepage.h"

#include <benchmark/benchmark.h>
#include <ini.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// Reads the whole file in binary mode, so CR LF pairs and bytes above 0x7F reach the readers
// unchanged. A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

const std::string& SmallFile()
{
    // Read once, on the first call. Every benchmark that captures the small file then gets these
    // same bytes.
    static const std::string bytes = ReadBytes(KVINTOR_ENGLISH_FILE);
    return bytes;
}

// 200 sections of 1,000 entries, texts of 20 to 120 characters in code page 1250, some above
// 0x7F, and an escape in about one word of sixteen: about 20 MB.
const std::string& LargeFile()
{
    static const std::string bytes = [] {
        // A fixed seed makes every run build the same bytes, so figures from different runs
        // compare.
        std::mt19937 random(2026);
        const std::string words[] = {"animace",
                                     "pozice",
                                     "Kvintor",
                                     "\xC8\xED"
                                     "slo",
                                     "\xF8\xE1"
                                     "dek",
                                     "text",
                                     "okno",
                                     "verze",
                                     "\x8A"
                                     "koda",
                                     "soubor"};
        // Written as backslash sequences that the reader has to turn into characters. The `% 16`
        // test below picks one of these for about one piece in sixteen.
        const std::string escapes[] = {"\\n", "\\t", "\\32", "\\\\"};
        // The language line comes first, as the header reading expects. Every line ends in CR LF.
        std::string file = "LANGID=1029\r\n";
        for (int section = 1; section <= 200; ++section) {
            file += "[Form" + std::to_string(section) + "]\r\n";
            for (int entry = 1; entry <= 1000; ++entry) {
                file += std::to_string(entry) + "=";
                // random() % 101 gives 0 to 100, so a text's target length runs from 20 to 120.
                const std::size_t length = 20 + random() % 101;
                const std::size_t start = file.size();
                // Whole pieces are appended until the target is reached, so a text may overrun it
                // by one piece. For example, with a target of 20 and 18 characters written,
                // "soubor " brings the text to 25.
                while (file.size() - start < length)
                    file += (random() % 16 == 0 ? escapes[random() % std::size(escapes)]
                                                : words[random() % std::size(words)]) +
                            " ";
                file += "\r\n";
            }
        }
        return file;
    }();
    return bytes;
}

// Decodes the 8-bit bytes to UTF-16 code units and writes each one low byte first, after the FF FE
// byte-order mark. 'a' (0x0061) becomes 61 00, so the result is about twice the size of its
// source.
std::string Utf16Le(const std::string& bytes)
{
    std::string file = "\xFF\xFE";
    for (const char16_t c : DecodeAnsiText(bytes, CodePageCentralEuropean)) {
        file += char(c & 0xFF);
        file += char(c >> 8);
    }
    return file;
}

const std::string& LargeUtf16File()
{
    // Built from LargeFile, so the 8-bit and UTF-16 cases carry the same texts.
    static const std::string bytes = Utf16Le(LargeFile());
    return bytes;
}

// DoNotOptimize keeps the parsed set alive, so the parse cannot be dropped. The byte rate is
// iterations times file size, which lets the small and large files be compared per byte.
void WholeReading(benchmark::State& state, const std::string& bytes)
{
    for (auto _ : state) {
        TranslationSet set = ParseLanguageFile(bytes);
        benchmark::DoNotOptimize(set);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

// Sets no byte rate: its figures are times per call, compared between the small and the large
// files.
void HeaderReading(benchmark::State& state, const std::string& bytes)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseLanguageFileHeader(bytes));
}

struct InihPairs
{
    // Parallel vectors: index i in all three gives one stored pair.
    std::vector<std::string> sections, names, values;
};

// The handler for ini_parse_string. It copies each string into the vectors and returns nonzero,
// which inih takes as the pair handled.
int StorePair(void* user, const char* section, const char* name, const char* value)
{
    auto& pairs = *static_cast<InihPairs*>(user);
    pairs.sections.emplace_back(section);
    pairs.names.emplace_back(name);
    pairs.values.emplace_back(value);
    return 1;
}

void Inih(benchmark::State& state, const std::string& bytes)
{
    for (auto _ : state) {
        // Made fresh in each iteration, so the cost of storing every pair is timed, as the
        // reader's set is.
        InihPairs pairs;
        ini_parse_string(bytes.c_str(), StorePair, &pairs);
        benchmark::DoNotOptimize(pairs);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

// A file in Lang must not slow start-up for its size: the header reading from disk of a 50 MB
// file, which stops after its first lines.
void HeaderReadingFrom50MbFile(benchmark::State& state)
{
    // Written once per process. Whole copies of LargeFile are appended until at least 50,000,000
    // bytes are written, so the file may pass that mark by up to one copy.
    static const std::filesystem::path file = [] {
        const auto path = std::filesystem::temp_directory_path() / "kvintor-bench-50mb.lng";
        std::ofstream output(path, std::ios::binary);
        while (output.tellp() < 50'000'000)
            output << LargeFile();
        // atexit takes a plain function pointer, so the lambda captures nothing and builds the
        // path again. The file is removed only when the process ends normally.
        std::atexit([] {
            std::filesystem::remove(std::filesystem::temp_directory_path() /
                                    "kvintor-bench-50mb.lng");
        });
        return path;
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadLanguageFileHeader(file));
}

// Benchmarks run in the order registered here. The unit of each line follows its expected
// duration.
BENCHMARK_CAPTURE(WholeReading, small_8bit, SmallFile())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Inih, small_8bit, SmallFile())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeaderReading, small_8bit, SmallFile())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeReading, large_8bit, LargeFile())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Inih, large_8bit, LargeFile())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeReading, large_utf16, LargeUtf16File())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeaderReading, large_8bit, LargeFile())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HeaderReading, large_utf16, LargeUtf16File())->Unit(benchmark::kMicrosecond);
BENCHMARK(HeaderReadingFrom50MbFile)->Unit(benchmark::kMicrosecond);

} // namespace

// Supplies a main that takes flags such as --benchmark_filter and runs the registered benchmarks.
BENCHMARK_MAIN();
