// The language manager's search over what only a POSIX folder holds: FIFOs, symbolic links and
// files that cannot be read even by root.

#include "language_manager_fixture.h"

#include "base/text.h"
#include "l10n/reader/language_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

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
    Write("b-headerless.lng", "LANGID=1031\n" + std::string(LanguageFileTextLimit, ';'));
    Write("c-english.lng", "LANGID=1033\n");

    LangManager().SetDesignedLanguage(LangCzech);
    const TLanguageSearch search = LangManager().FindLanguageFiles(folder_, u"*.lng", false);
    EXPECT_EQ(search.Count, 1);
    EXPECT_EQ(LangManager().RegisteredFile(1033), folder_ / "c-english.lng");
    EXPECT_EQ(LangManager().RegisteredFile(1031), fs::path());
    ASSERT_EQ(search.Failures.size(), 2u);
    const std::string unreadable = TextToUtf8(search.Failures[0].Message());
    EXPECT_TRUE(
        unreadable.starts_with("Cannot open file \"" + (folder_ / "a-unreadable.lng").string()))
        << unreadable;
    EXPECT_EQ(TextToUtf8(search.Failures[1].Message()),
              "Cannot read the language file \"" + (folder_ / "b-headerless.lng").string() +
                  "\". Its text runs past 1048576 bytes, more than any language file holds");
}

} // namespace
