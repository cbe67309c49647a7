#include "l10n/language_manager.h"

#include "forms/forms.h"
#include "forms/qt/qt_backend.h"
#include "l10n/reader/dklang_error.h"
#include "l10n/reader/language_file.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class LanguageManager : public testing::Test
{
protected:
    static void SetUpTestSuite() { application_ = new TApplication(CreateQtBackend("l10n_tests")); }
    static void TearDownTestSuite() { delete application_; }

    void SetUp() override
    {
        ASSERT_TRUE(temporary_.isValid());
        folder_ = fs::path(temporary_.path().toStdString());
        Application->SetMessageBoxSink([this](const TMessageBoxRequest& request) {
            messages_.push_back(QString::fromStdU16String(request.Text));
        });
    }
    void TearDown() override { FreeLangManager(); }

    fs::path Write(const fs::path& name, const std::string& bytes)
    {
        const fs::path path = folder_ / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static inline TApplication* application_ = nullptr;
    QTemporaryDir temporary_;
    fs::path folder_;
    std::vector<QString> messages_;
};

TEST_F(LanguageManager, StartsEnglishWithTheDesignedConstant)
{
    TDKLanguageManager& manager = LangManager();
    EXPECT_EQ(manager.DesignedLanguage(), LangEnglish);
    EXPECT_EQ(manager.CurrentLanguage(), LangEnglish);
    EXPECT_EQ(manager.LookupConstant("VERSION"), u"Verze :");
    EXPECT_EQ(&LangManager(), &manager);
}

TEST_F(LanguageManager, LookupOfAnUnknownConstantNamesIt)
{
    try {
        LangManager().LookupConstant("versions");
        FAIL() << "no error";
    } catch (const EDKLangError& error) {
        EXPECT_EQ(error.Message(), u"Constant \"versions\" not found");
    }
}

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
    ASSERT_EQ(mkfifo((folder_ / "fifo.lng").c_str(), 0600), 0); // must not block
    fs::create_symlink(folder_ / "gone", folder_ / "dangling.lng");

    TDKLanguageManager& manager = LangManager();
    manager.SetDesignedLanguage(LangCzech);
    EXPECT_EQ(manager.FindLanguageFiles(folder_, u"*.lng", false).Count, 5);
    EXPECT_EQ(manager.RegisteredFile(1033), folder_ / "a.lng");
    EXPECT_EQ(manager.RegisteredFile(1031), folder_ / ".hidden.lng");
    EXPECT_EQ(manager.RegisteredFile(1040), folder_ / "UPPER.LNG");
    for (LANGID unused : {LANGID(1029), LANGID(1036), LANGID(1045), LANGID(0)})
        EXPECT_EQ(manager.RegisteredFile(unused), fs::path()) << unused;
    EXPECT_TRUE(messages_.empty());
}

TEST_F(LanguageManager, SearchesSubfoldersOnlyWhenAsked)
{
    Write("sub/deeper/polish.lng", "LANGID=1045\n");
    LangManager().SetDesignedLanguage(LangCzech);
    EXPECT_EQ(LangManager().FindLanguageFiles(folder_, u"*.lng", true).Count, 1);
    EXPECT_EQ(LangManager().RegisteredFile(1045), folder_ / "sub/deeper/polish.lng");
}

TEST_F(LanguageManager, MissingFolderRegistersNothingSilently)
{
    EXPECT_EQ(LangManager().FindLanguageFiles(folder_ / "Lang", u"*.lng", false).Count, 0);
    EXPECT_TRUE(messages_.empty());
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
    const QString unreadable = QString::fromStdU16String(search.Failures[0].Message());
    EXPECT_TRUE(unreadable.startsWith("Cannot open file \"" +
                                      QString::fromStdString(folder_ / "a-unreadable.lng")))
        << unreadable.toStdString();
    EXPECT_EQ(QString::fromStdU16String(search.Failures[1].Message()),
              "Cannot read the language file \"" +
                  QString::fromStdString(folder_ / "b-headerless.lng") +
                  "\". Its text runs past 1048576 bytes, more than any language file holds");
    EXPECT_TRUE(messages_.empty()) << "the caller reports them";
}

// Thousands of files, each failing: the search keeps the first errors and counts the others,
// and the report lists those, each as a sentence, then the count.
TEST_F(LanguageManager, ManyFailuresAreReportedAsTheFirstFewAndACount)
{
    for (int i = 0; i < 2000; ++i)
        fs::create_symlink("/proc/self/mem", folder_ / ("bad" + std::to_string(1000 + i) + ".lng"));
    LangManager().SetDesignedLanguage(LangCzech);
    const TLanguageSearch search = LangManager().FindLanguageFiles(folder_, u"*.lng", false);
    ASSERT_EQ(search.Failures.size(), TLanguageSearch::ListedFailures);
    EXPECT_EQ(search.MoreFailures, 2000 - int(TLanguageSearch::ListedFailures));

    const std::optional<Exception> report = FailureReport(search);
    ASSERT_TRUE(report);
    const QStringList paragraphs = QString::fromStdU16String(report->Message()).split("\n\n");
    ASSERT_EQ(paragraphs.size(), 6);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(paragraphs[i].startsWith("Cannot open file \"" +
                                             QString::fromStdString(folder_ / "bad") +
                                             QString::number(1000 + i) + ".lng\""))
            << paragraphs[i].toStdString();
        EXPECT_TRUE(paragraphs[i].endsWith(".")) << paragraphs[i].toStdString();
    }
    EXPECT_EQ(paragraphs[5], "1995 more language files could not be used.");
}

TEST_F(LanguageManager, FailureReportOfFewFailures)
{
    const auto reportOf = [](std::vector<Exception> failures, int more) {
        const std::optional<Exception> report =
            FailureReport({.Count = 0, .Failures = std::move(failures), .MoreFailures = more});
        return report ? QString::fromStdU16String(report->Message()) : QString("none");
    };
    EXPECT_EQ(reportOf({}, 0), "none");
    EXPECT_EQ(reportOf({Exception(u"One")}, 0), "One") << "one failure reads as before";
    EXPECT_EQ(reportOf({Exception(u"One"), Exception(u"Two.")}, 0), "One.\n\nTwo.");
    EXPECT_EQ(reportOf({Exception(u"One")}, 1), "One.\n\n1 more language file could not be used.");
}

// The languages stop at the most a menu shows; a file beyond is reported, naming it, while a
// later file for a language already registered still replaces the earlier one.
TEST_F(LanguageManager, RegistersNoMoreLanguagesThanAMenuShows)
{
    const int languages = int(MaxRegisteredLanguages) + 3;
    for (int i = 0; i < languages; ++i)
        Write("l" + std::to_string(1000 + i) + ".lng", "LANGID=" + std::to_string(2000 + i) + "\n");
    Write("m-czech.lng", "LANGID=1029\n");
    Write("z-first-again.lng", "LANGID=2000\n");
    LangManager().SetDesignedLanguage(LangCzech);
    const TLanguageSearch search = LangManager().FindLanguageFiles(folder_, u"*.lng", false);

    EXPECT_EQ(search.Count, languages + 2);
    EXPECT_EQ(LangManager().RegisteredLanguages().size(), MaxRegisteredLanguages);
    EXPECT_EQ(LangManager().RegisteredFile(2000), folder_ / "z-first-again.lng");
    EXPECT_EQ(LangManager().RegisteredFile(LANGID(2000 + MaxRegisteredLanguages)), fs::path());
    ASSERT_EQ(search.Failures.size(), 3u);
    EXPECT_EQ(QString::fromStdU16String(search.Failures[0].Message()),
              "Cannot register the language file \"" +
                  QString::fromStdString(folder_ / "l1200.lng") +
                  "\". Files give 200 languages already, the most the menu offers");
}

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
    Write("english.lng", "LANGID=1033\n" + GetParam().file);
    TDKLanguageManager& manager = LangManager();
    manager.SetDesignedLanguage(LangCzech);
    manager.FindLanguageFiles(folder_, u"*.lng", false);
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
    GetParam().breakFile(file);

    for (LANGID language : {LangEnglish, LangCzech}) {
        if (language == LangCzech)
            manager.SelectLanguage(LangCzech); // from the designed language too
        try {
            manager.SelectLanguage(LangEnglish);
            FAIL() << "no error";
        } catch (const Exception& error) {
            const QString message = QString::fromStdU16String(error.Message());
            EXPECT_TRUE(message.startsWith(GetParam().messageStart)) << message.toStdString();
        }
        EXPECT_EQ(manager.CurrentLanguage(), language);
        EXPECT_EQ(manager.LookupConstant("version"),
                  language == LangEnglish ? u"Version :" : u"Verze :");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, LanguageManagerFailure,
    testing::Values(FailureCase{"Malformed",
                                [](const fs::path& file) {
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
