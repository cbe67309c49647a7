// The language manager on every system: the search of a folder, the choice of a language and
// its constants.

#include "language_manager_fixture.h"

#include "base/exception.h"
#include "base/text.h"
#include "l10n/reader/dklang_error.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The fixture frees the manager after every test, so this test sees a new one: English is both
// designed and current, and the constant comes from the manager itself, since no file has been
// searched.
TEST_F(LanguageManager, StartsEnglishWithTheDesignedConstant)
{
    TDKLanguageManager& manager = LangManager();
    EXPECT_EQ(manager.DesignedLanguage(), LangEnglish);
    EXPECT_EQ(manager.CurrentLanguage(), LangEnglish);
    EXPECT_EQ(manager.LookupConstant("VERSION"), u"Verze :");
    // LangManager() hands back the same object on each call.
    EXPECT_EQ(&LangManager(), &manager);
}

TEST_F(LanguageManager, LookupOfAnUnknownConstantNamesIt)
{
    // "versions" differs from the known name only by a letter, so the lookup fails even though
    // names match in any case, and the message quotes the name as it was asked.
    try {
        LangManager().LookupConstant("versions");
        FAIL() << "no error";
    } catch (const EDKLangError& error) {
        EXPECT_EQ(error.Message(), u"Constant \"versions\" not found");
    }
}

// Five files count: B, a, .hidden, UPPER and czech. 0x0409 equals 1033, so B.lng and a.lng claim
// the same language; 'B' is 0x42 and 'a' is 0x61, so a.lng is read later and its registration
// replaces B's.
TEST_F(LanguageManager, RegistersEachLanguageOnceByHeaderAndByteWiseNameOrder)
{
    Write("B.lng", "LANGID=1033\n");
    Write("a.lng", "LANGID=0x0409\n");           // 'a' sorts after 'B' byte-wise: wins
    Write(".hidden.lng", "LANGID=1031\n");       // hidden files count
    Write("UPPER.LNG", "LANGID=1040\n");         // the mask ignores ASCII case
    Write("czech.lng", "LANGID=1029\n");         // designed: counted, never registered
    Write("nolang.lng", "[KvintorForm]\n1=x\n"); // no LANGID: neither
    Write("zero.lng", "LANGID=65536\n");         // lower 16 bits 0: neither
    Write("french.txt", "LANGID=1036\n");        // mask does not match
    Write("sub/polish.lng", "LANGID=1045\n");    // not searched
    fs::create_directory(folder_ / "folder.lng");

    TDKLanguageManager& manager = LangManager();
    manager.SetDesignedLanguage(LangCzech);
    EXPECT_EQ(manager.FindLanguageFiles(folder_, u"*.lng", false).Count, 5);
    EXPECT_EQ(manager.RegisteredFile(1033), folder_ / "a.lng");
    EXPECT_EQ(manager.RegisteredFile(1031), folder_ / ".hidden.lng");
    EXPECT_EQ(manager.RegisteredFile(1040), folder_ / "UPPER.LNG");
    for (LANGID unused : {LANGID(1029), LANGID(1036), LANGID(1045), LANGID(0)})
        EXPECT_EQ(manager.RegisteredFile(unused), fs::path()) << unused;
}

TEST_F(LanguageManager, SearchesSubfoldersOnlyWhenAsked)
{
    // The file sits two levels down, so the descent is not limited to one level.
    Write("sub/deeper/polish.lng", "LANGID=1045\n");
    LangManager().SetDesignedLanguage(LangCzech);
    EXPECT_EQ(LangManager().FindLanguageFiles(folder_, u"*.lng", true).Count, 1);
    EXPECT_EQ(LangManager().RegisteredFile(1045), folder_ / "sub/deeper/polish.lng");
}

TEST_F(LanguageManager, MissingFolderRegistersNothingSilently)
{
    // A folder that does not exist gives no count and no failure entry.
    const TLanguageSearch search =
        LangManager().FindLanguageFiles(folder_ / "Lang", u"*.lng", false);
    EXPECT_EQ(search.Count, 0);
    EXPECT_TRUE(search.Failures.empty());
}

TEST_F(LanguageManager, FailureReportOfFewFailures)
{
    // Builds a search result by hand, so the report is checked apart from any folder.
    const auto reportOf = [](std::vector<Exception> failures, int more) {
        const std::optional<Exception> report =
            FailureReport({.Count = 0, .Failures = std::move(failures), .MoreFailures = more});
        return report ? TextToUtf8(report->Message()) : std::string("none");
    };
    // No failures and no extra count give no report at all.
    EXPECT_EQ(reportOf({}, 0), "none");
    // A lone message is passed through as written, with no full stop added.
    EXPECT_EQ(reportOf({Exception(u"One")}, 0), "One") << "one failure reads as before";
    // With two or more paragraphs, a missing full stop is added and one already there is not
    // doubled, and a blank line joins the paragraphs.
    EXPECT_EQ(reportOf({Exception(u"One"), Exception(u"Two.")}, 0), "One.\n\nTwo.");
    // Even a single counted extra failure turns the report into paragraphs, with "file" in the
    // singular for a count of 1.
    EXPECT_EQ(reportOf({Exception(u"One")}, 1), "One.\n\n1 more language file could not be used.");
}

// The languages stop at the most a menu shows; a file beyond is reported, naming it, while a
// later file for a language already registered still replaces the earlier one.
TEST_F(LanguageManager, RegistersNoMoreLanguagesThanAMenuShows)
{
    // Writes 203 files, l1000 to l1202, each naming its own language from 2000 to 2202.
    const int languages = int(MaxRegisteredLanguages) + 3;
    for (int i = 0; i < languages; ++i)
        Write("l" + std::to_string(1000 + i) + ".lng", "LANGID=" + std::to_string(2000 + i) + "\n");
    // The m- and z- prefixes sort these after every l file, so z-first-again.lng is read after the
    // limit has been reached.
    Write("m-czech.lng", "LANGID=1029\n");
    Write("z-first-again.lng", "LANGID=2000\n");
    LangManager().SetDesignedLanguage(LangCzech);
    const TLanguageSearch search = LangManager().FindLanguageFiles(folder_, u"*.lng", false);

    // Count takes every file with a header: the 203, m-czech.lng and z-first-again.lng, 205 in
    // all, the three refused files included.
    EXPECT_EQ(search.Count, languages + 2);
    EXPECT_EQ(LangManager().RegisteredLanguages().size(), MaxRegisteredLanguages);
    // Language 2000 is already registered, so the limit does not stop its later file from
    // replacing l1000.lng.
    EXPECT_EQ(LangManager().RegisteredFile(2000), folder_ / "z-first-again.lng");
    EXPECT_EQ(LangManager().RegisteredFile(LANGID(2000 + MaxRegisteredLanguages)), fs::path());
    // l1200, l1201 and l1202 are refused, and the first message names the limit of 200 that
    // MaxRegisteredLanguages holds.
    ASSERT_EQ(search.Failures.size(), 3u);
    EXPECT_EQ(search.Failures[0].Message(),
              u"Cannot register the language file \"" + (folder_ / "l1200.lng").u16string() +
                  u"\". Files give 200 languages already, the most the menu offers");
}

// The text for one file's constants and the value "version" should then have, and name becomes the
// test's name.
struct ConstantCase
{
    const char* name;
    std::string file;
    std::u16string version;
};

class LanguageManagerConstants : public LanguageManager,
                                 public testing::WithParamInterface<ConstantCase>
{
};

TEST_P(LanguageManagerConstants, SelectingTheLanguageSetsTheConstant)
{
    // The case's text follows the header line, so an empty file member gives a file with only a
    // LANGID.
    Write("english.lng", "LANGID=1033\n" + GetParam().file);
    TDKLanguageManager& manager = LangManager();
    manager.SetDesignedLanguage(LangCzech);
    manager.FindLanguageFiles(folder_, u"*.lng", false);
    // Going through the designed language first makes the English selection a switch away from it,
    // and the final switch back shows that the designed value returns.
    manager.SelectLanguage(LangCzech);
    manager.SelectLanguage(LangEnglish);
    EXPECT_EQ(manager.CurrentLanguage(), LangEnglish);
    EXPECT_EQ(manager.LookupConstant("version"), GetParam().version);
    manager.SelectLanguage(LangCzech);
    EXPECT_EQ(manager.LookupConstant("version"), u"Verze :");
}

INSTANTIATE_TEST_SUITE_P(
    Files, LanguageManagerConstants,
    testing::Values(ConstantCase{"Given", "[$CONSTANTS]\nversion=Version :\n", u"Version :"},
                    ConstantCase{"NameInOtherCase", "[$constants]\nVERSION=V\\32\n", u"V "},
                    ConstantCase{"Empty", "[$CONSTANTS]\nversion=\n", u""},
                    ConstantCase{"Missing", "[$CONSTANTS]\nother=x\n", u"Verze :"},
                    ConstantCase{"NoConstantsSection", "", u"Verze :"}),
    [](const auto& info) { return info.param.name; });

// No file has been found for English, so selecting it raises nothing and leaves the designed
// language current.
TEST_F(LanguageManager, LanguageWithoutFileFallsBackToTheDesignedOne)
{
    TDKLanguageManager& manager = LangManager();
    manager.SetDesignedLanguage(LangCzech);
    manager.SelectLanguage(LangEnglish);
    EXPECT_EQ(manager.CurrentLanguage(), LangCzech);
    EXPECT_EQ(manager.LookupConstant("version"), u"Verze :");
}

TEST_F(LanguageManager, DesignedLanguageFileIsNeverRead)
{
    // The file is found and counted, but selecting the designed language keeps the manager's own
    // constant rather than "Broken".
    Write("czech.lng", "LANGID=1029\n[$CONSTANTS]\nversion=Broken\n");
    TDKLanguageManager& manager = LangManager();
    manager.SetDesignedLanguage(LangCzech);
    EXPECT_EQ(manager.FindLanguageFiles(folder_, u"*.lng", false).Count, 1);
    manager.SelectLanguage(LangCzech);
    EXPECT_EQ(manager.LookupConstant("version"), u"Verze :");
}

struct FailureCase
{
    const char* name;
    // Changes the registered file after the search, so the next selection of English fails.
    void (*breakFile)(const fs::path& file);
    const char* messageStart;
};

class LanguageManagerFailure : public LanguageManager,
                               public testing::WithParamInterface<FailureCase>
{
};

TEST_P(LanguageManagerFailure, LeavesLanguageAndConstantsUnchanged)
{
    const fs::path file = Write("english.lng", "LANGID=1033\n[$CONSTANTS]\nversion=Version :\n");
    TDKLanguageManager& manager = LangManager();
    manager.SetDesignedLanguage(LangCzech);
    manager.FindLanguageFiles(folder_, u"*.lng", false);
    manager.SelectLanguage(LangCzech);
    manager.SelectLanguage(LangEnglish);
    // The file is broken only after English was loaded once, so the constant from that load is
    // what must survive.
    GetParam().breakFile(file);

    // In the first pass English is current, and selecting it again reads the file and fails. In
    // the second pass the switch starts from the designed language, which needs no file, and the
    // same failure must leave Czech current.
    for (LANGID language : {LangEnglish, LangCzech}) {
        if (language == LangCzech)
            manager.SelectLanguage(LangCzech); // from the designed language too
        try {
            manager.SelectLanguage(LangEnglish);
            FAIL() << "no error";
        } catch (const Exception& error) {
            const std::string message = TextToUtf8(error.Message());
            EXPECT_TRUE(message.starts_with(GetParam().messageStart)) << message;
        }
        // A failed selection keeps both the language and the constants it had before.
        EXPECT_EQ(manager.CurrentLanguage(), language);
        EXPECT_EQ(manager.LookupConstant("version"),
                  language == LangEnglish ? u"Version :" : u"Verze :");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, LanguageManagerFailure,
    testing::Values(FailureCase{"Malformed",
                                [](const fs::path& file) {
                                    // Appends a section in which id 1 is given twice.
                                    std::ofstream(file, std::ios::app)
                                        << "[KvintorForm]\n1=a\n1=b\n";
                                },
                                "Loading translations failed.\r\nLine 5: Duplicate property value "
                                "translation ID (1)"},
                    FailureCase{"RemovedAfterTheSearch",
                                [](const fs::path& file) { fs::remove(file); },
                                "Cannot open file \""}),
    [](const auto& info) { return info.param.name; });

} // namespace
