// Reading language files where the POSIX system says why it cannot: its error texts, FIFOs and
// permissions.

#include "base/text.h"
#include "l10n/reader/language_file.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the reading and returns the message of the EFOpenError it raises, as UTF-8, or "no error"
// when it returns normally.
std::string OpenErrorOf(const std::function<void()>& reading)
{
    try {
        reading();
    } catch (const EFOpenError& error) {
        return TextToUtf8(error.Message());
    }
    return "no error";
}

TEST(ReadLanguageFileTest, RaisesOpenErrorForWhatIsNoReadableRegularFile)
{
    const TemporaryFolder folder;
    const std::filesystem::path missing = folder.Path() / "missing.lng";
    const std::filesystem::path directory = folder.Path() / "folder.lng";
    const std::filesystem::path fifo = folder.Path() / "fifo.lng";
    std::filesystem::create_directory(directory);
    // ASSERT rather than EXPECT, because the third case has nothing to read if the FIFO could not
    // be made.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    const struct
    {
        std::filesystem::path path;
        std::string description;
    } cases[] = {{missing, "No such file or directory"},
                 {directory, "Is a directory"},
                 {fifo, "Invalid argument"}}; // a FIFO would block a plain open and read forever
    for (const auto& [path, description] : cases) {
        const std::string expected = "Cannot open file \"" + path.string() + "\". " + description;
        // Both the whole reading and the header reading must report the same open error for each
        // path.
        EXPECT_EQ(OpenErrorOf([&] { ReadLanguageFile(path); }), expected);
        EXPECT_EQ(OpenErrorOf([&] { ReadLanguageFileHeader(path); }), expected);
    }

    // A relative path is named in full.
    const std::filesystem::path oldDirectory = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is restored afterwards. The
    // message must name the path built from folder, not the relative name passed in.
    std::filesystem::current_path(folder.Path());
    EXPECT_EQ(OpenErrorOf([] { ReadLanguageFile("missing.lng"); }),
              "Cannot open file \"" + missing.string() + "\". No such file or directory");
    std::filesystem::current_path(oldDirectory);
}

TEST(ReadLanguageFileTest, NoPermissionIsAnOpenError)
{
    // A process whose effective user id is 0 passes permission checks, so the locked file would
    // open and no error could be seen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const TemporaryFolder folder;
    const std::filesystem::path locked = folder.Path() / "locked.lng";
    std::ofstream(locked) << "LANGID=1033\n";
    // perms::none clears every permission bit, the owner's included.
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    EXPECT_EQ(OpenErrorOf([&] { ReadLanguageFile(locked); }),
              "Cannot open file \"" + locked.string() + "\". Permission denied");
}

// Sparse files: only the text is ever read, so that many gigabytes of NULs behind it cost
// nothing; reading them whole would exhaust the memory.
TEST(ReadLanguageFileTest, ReadsNoFurtherThanTheFirstNul)
{
    const TemporaryFolder folder;
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {{"eight-bit.lng", "LANGID=1033\n[A]\n1=x"},
                 {"utf16.lng", std::string("\xFF\xFEL\0=\0x\0\n\0[\0A\0]\0\n\0001\0=\0x\0", 24)},
                 {"no-header-end.lng", "LANGID=1033\n"}};
    for (const auto& [name, text] : cases) {
        const std::filesystem::path file = folder.Path() / name;
        std::ofstream(file, std::ios::binary) << text;
        // Each file is extended to 64 GiB (64 shifted left by 30). The added bytes are zeros, so
        // the first of them ends the text.
        std::filesystem::resize_file(file, std::uintmax_t(64) << 30);
        // The UTF-16 case's only line before [A] is "L=x", not LANGID, so its header gives no
        // language. Cases with an [A] section are then checked through entry 1; the one without is
        // checked by its language.
        EXPECT_EQ(ReadLanguageFileHeader(file), name == std::string("utf16.lng")
                                                    ? std::nullopt
                                                    : std::optional<LANGID>(LangEnglish))
            << name;
        const TranslationSet set = ReadLanguageFile(file);
        if (set.FindSection(u"A"))
            EXPECT_EQ(set.FindSection(u"A")->FindEntry(1), u"x") << name;
        else
            EXPECT_EQ(set.Language(), LangEnglish) << name;
    }
}

} // namespace
