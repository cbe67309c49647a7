// The language manager's search over what only a POSIX folder holds: FIFOs, symbolic links and
// files that cannot be read even by root.

#include "language_manager_fixture.h"

#include "base/exception.h"
#include "base/text.h"
#include "l10n/reader/language_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folder holds one usable file beside a FIFO and a symbolic link to a path that is never
// created. Opening a FIFO for reading waits for a writer, so a search that opened it would hang
// here instead of going on.
TEST_F(LanguageManager, SkipsFifosAndDanglingLinksWithoutWaiting)
{
    Write("english.lng", "LANGID=1033\n");
    ASSERT_EQ(mkfifo((folder_ / "fifo.lng").c_str(), 0600), 0); // must not block
    fs::create_symlink(folder_ / "gone", folder_ / "dangling.lng");

    LangManager().SetDesignedLanguage(LangCzech);
    const TLanguageSearch search = LangManager().FindLanguageFiles(folder_, u"*.lng", false);
    EXPECT_EQ(search.Count, 1);
    EXPECT_EQ(LangManager().RegisteredFile(1033), folder_ / "english.lng");
}

TEST_F(LanguageManager, FilesThatCannotBeReadAreReturnedNamedAndTheSearchGoesOn)
{
    // Reading this regular file fails even for root.
    fs::create_symlink("/proc/self/mem", folder_ / "a-unreadable.lng");
    // The header is valid, but the text is LanguageFileTextLimit semicolons plus the 12 bytes of
    // "LANGID=1031\n", so it is past the limit and 1031 must stay unregistered.
    Write("b-headerless.lng", "LANGID=1031\n" + std::string(LanguageFileTextLimit, ';'));
    Write("c-english.lng", "LANGID=1033\n");

    LangManager().SetDesignedLanguage(LangCzech);
    const TLanguageSearch search = LangManager().FindLanguageFiles(folder_, u"*.lng", false);
    // Only c-english.lng counts: the two failed files add nothing to Count, yet the search still
    // reaches the file after them.
    EXPECT_EQ(search.Count, 1);
    EXPECT_EQ(LangManager().RegisteredFile(1033), folder_ / "c-english.lng");
    EXPECT_EQ(LangManager().RegisteredFile(1031), fs::path());
    // Failures keep the order in which the names were met, a- before b-, which is why the files
    // carry those prefixes.
    ASSERT_EQ(search.Failures.size(), 2u);
    const std::string unreadable = TextToUtf8(search.Failures[0].Message());
    EXPECT_TRUE(
        unreadable.starts_with("Cannot open file \"" + (folder_ / "a-unreadable.lng").string()))
        << unreadable;
    EXPECT_EQ(TextToUtf8(search.Failures[1].Message()),
              "Cannot read the language file \"" + (folder_ / "b-headerless.lng").string() +
                  "\". Its text runs past 1048576 bytes, more than any language file holds");
}

// Thousands of files, each failing: the search keeps the first errors and counts the others,
// and the report lists those, each as a sentence, then the count.
TEST_F(LanguageManager, ManyFailuresAreReportedAsTheFirstFewAndACount)
{
    // The names run from bad1000 to bad2999, all four digits, so byte-wise name order matches
    // numeric order and the listed failures start at bad1000.
    for (int i = 0; i < 2000; ++i)
        fs::create_symlink("/proc/self/mem", folder_ / ("bad" + std::to_string(1000 + i) + ".lng"));
    LangManager().SetDesignedLanguage(LangCzech);
    const TLanguageSearch search = LangManager().FindLanguageFiles(folder_, u"*.lng", false);
    ASSERT_EQ(search.Failures.size(), TLanguageSearch::ListedFailures);
    // Five failures are listed, as the six paragraphs below show, so 2000 − 5 = 1995 are only
    // counted.
    EXPECT_EQ(search.MoreFailures, 2000 - int(TLanguageSearch::ListedFailures));

    const std::optional<Exception> report = FailureReport(search);
    ASSERT_TRUE(report);
    std::vector<std::string> paragraphs;
    const std::string text = TextToUtf8(report->Message());
    // Splits the report at blank lines. The last find returns npos, and substr with npos − start
    // takes the rest of the text as the final paragraph.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("\n\n", start);
        paragraphs.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    ASSERT_EQ(paragraphs.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        const std::string& paragraph = paragraphs[i];
        EXPECT_TRUE(paragraph.starts_with("Cannot open file \"" + (folder_ / "bad").string() +
                                          std::to_string(1000 + i) + ".lng\""))
            << paragraph;
        // Each listed failure ends in a full stop, added where a message lacks one, as the
        // few-failures test shows.
        EXPECT_TRUE(paragraph.ends_with(".")) << paragraph;
    }
    EXPECT_EQ(paragraphs[5], "1995 more language files could not be used.");
}

} // namespace
