// Every input the fuzz targets keep in their corpus, replayed through the same checks, so that a
// fault once found stays found in the normal build.

#include "language_file_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

void ReplayCorpus(const char* target, fuzzing::Failure (*check)(std::string_view))
{
    const std::filesystem::path folder = std::filesystem::path(KVINTOR_FUZZ_CORPUS) / target;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    bool replayed = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().string());
        const fuzzing::Failure failure = check(ReadBytes(entry.path()));
        EXPECT_EQ(failure, std::nullopt);
        replayed = true;
    }
    EXPECT_TRUE(replayed) << "no input in " << folder;
}

TEST(CorpusReplayTest, BothReadingsOfEveryLanguageFileInput)
{
    ReplayCorpus("language_file", fuzzing::CheckBothReadings);
}

TEST(CorpusReplayTest, HeaderReadingOfEveryComparingInputMatchesTheWholeFile)
{
    ReplayCorpus("header_reading", fuzzing::CheckHeaderReadingInput);
}

} // namespace
