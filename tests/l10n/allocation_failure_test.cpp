// A language file whose reading runs out of memory, seen by the folder search. Every large
// allocation of this program fails while a test asks for it, through its own operator new.

#include "base/text.h"
#include "l10n/language_manager.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

namespace {

// Allocations of this many bytes or more fail.
std::size_t failingSize = std::size_t(-1);

void* Allocate(std::size_t size)
{
    if (size >= failingSize)
        throw std::bad_alloc();
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete[](void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

TEST(LanguageFileSearch, AFileThatExhaustsTheMemoryIsNamedAndSkipped)
{
    const TemporaryFolder folder;
    // Its header alone is half a MiB, below the limit; reading it needs a buffer that large.
    std::string big = "LANGID=1031\n";
    while (big.size() < 600'000)
        big += "; a comment in the header\n";
    std::ofstream(folder.Path() / "a-big.lng", std::ios::binary) << big;
    std::ofstream(folder.Path() / "b-english.lng", std::ios::binary) << "LANGID=1033\n";

    LangManager().SetDesignedLanguage(LangCzech);
    failingSize = 512 * 1024;
    const TLanguageSearch search = LangManager().FindLanguageFiles(folder.Path(), u"*.lng", false);
    failingSize = std::size_t(-1);

    EXPECT_EQ(search.Count, 1);
    EXPECT_EQ(LangManager().RegisteredFile(LangEnglish), folder.Path() / "b-english.lng");
    EXPECT_EQ(LangManager().RegisteredFile(1031), std::filesystem::path());
    ASSERT_EQ(search.Failures.size(), 1u);
    EXPECT_EQ(TextToUtf8(search.Failures[0].Message()), "Cannot read the language file \"" +
                                                            (folder.Path() / "a-big.lng").string() +
                                                            "\". Not enough memory");
    FreeLangManager();
}

} // namespace
