#include "run_lng.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

QString Data(const char* name)
{
    return QStringLiteral(KVINTOR_L10N_TEST_DATA "/") + QString::fromUtf8(name);
}

// A file of its own in the temporary folder, removed at the end of the test.
class TemporaryLngFile
{
public:
    TemporaryLngFile(const char* name, const std::string& bytes)
        : path_(std::filesystem::temp_directory_path() / name)
    {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TemporaryLngFile() { std::filesystem::remove(path_); }
    QString Path() const { return QString::fromStdString(path_.string()); }

private:
    std::filesystem::path path_;
};

TEST(KvintorLngTest, HeaderPrintsTheLanguageOrNone)
{
    const TemporaryLngFile none("kvintor-lng-none.lng", "[KvintorForm]\nLANGID=1033\n");
    const LngRun english = RunLng({"header", Data("english-utf16.lng")});
    EXPECT_EQ(english.status, 0);
    EXPECT_EQ(english.out, "1033\n");
    const LngRun without = RunLng({"header", none.Path()});
    EXPECT_EQ(without.status, 0);
    EXPECT_EQ(without.out, "none\n");

    const LngRun missing = RunLng({"header", "/nonexistent/missing.lng"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err,
              "Cannot open file \"/nonexistent/missing.lng\". No such file or directory.\n");
}

TEST(KvintorLngTest, DumpPrintsTheWholeReadingAsJson)
{
    const TemporaryLngFile file(
        "kvintor-lng-dump.lng",
        "LANGID=1029\r\nlangid = 1033\r\n[KvintorForm]\r\n6=High Detail\\nLow "
        "Detail\\n\\\"x\\01\r\n01=\xC8\r\n[InfoForm]\r\n7=Ok\r\n[$CONSTANTS]\r\n"
        "version=Version :\r\n[kvintorform]\r\n10=j\r\n");
    const LngRun run = RunLng({"dump", file.Path()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(
        run.out,
        "{\"language\": 1033, \"header\": {\"LANGID\": \"1033\"}, \"constants\": {\"version\": "
        "\"Version :\"}, \"sections\": {\"KvintorForm\": {\"1\": \"\xC4\x8C\", \"6\": \"High "
        "Detail\\r\\nLow Detail\\r\\n\\\\\\\"x\\u0001\", \"10\": \"j\"}, \"InfoForm\": {\"7\": "
        "\"Ok\"}}}\n");
}

TEST(KvintorLngTest, DumpOfAMalformedFileGivesOnlyTheError)
{
    const TemporaryLngFile file("kvintor-lng-bad.lng", "[$CONSTANTS]\nversion=a\nVersion=b\n");
    const LngRun run = RunLng({"dump", file.Path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "Loading translations failed.\r\nLine 2: Duplicate constant name (\"Version\")\n");
}

TEST(KvintorLngTest, CheckSummarizesEachFileAndFailsIfAnyFails)
{
    const TemporaryLngFile bad("kvintor-lng-check.lng", "[A]\n1=a\n1=b\n");
    const LngRun run = RunLng({"check", Data("english.lng"), bad.Path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        run.out,
        Data("english.lng").toStdString() +
            ": language 1033, constants 1, sections 2, entries 19\n" + bad.Path().toStdString() +
            ":3: Loading translations failed. Line 2: Duplicate property value translation ID "
            "(1)\n");
    EXPECT_EQ(RunLng({"check", Data("czech-1250.lng")}).status, 0);
}

TEST(KvintorLngTest, HelpAndWrongCalls)
{
    const LngRun help = RunLng({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("header FILE"), std::string::npos);
    EXPECT_NE(help.out.find("check FILE..."), std::string::npos);

    for (const QStringList& wrong : {QStringList{}, QStringList{"frob"}, QStringList{"header"},
                                     QStringList{"dump", "a.lng", "b.lng"}, QStringList{"check"}}) {
        const LngRun run = RunLng(wrong);
        EXPECT_EQ(run.status, 2) << wrong.join(' ').toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Try 'kvintor-lng --help'."), std::string::npos);
    }
}

} // namespace
