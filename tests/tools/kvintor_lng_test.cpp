#include "run_lng.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Builds a path in the KVINTOR_L10N_TEST_DATA folder, taking the name as UTF-8.
QString Data(const char* name)
{
    return QStringLiteral(KVINTOR_L10N_TEST_DATA "/") + QString::fromUtf8(name);
}

// A file of its own in the temporary folder, removed at the end of the test.
class TemporaryLngFile
{
public:
    // Writes under a fixed name in the system temporary folder, replacing any file of that name.
    // The stream is closed before the constructor returns, so the file is complete when the tool
    // opens it.
    TemporaryLngFile(const char* name, const std::string& bytes)
        : path_(std::filesystem::temp_directory_path() / name)
    {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    // Removes the file when the object leaves scope, so each pass of the warning loop below writes
    // its own new file under the same name.
    ~TemporaryLngFile() { std::filesystem::remove(path_); }
    QString Path() const { return QString::fromStdString(path_.string()); }

private:
    std::filesystem::path path_;
};

// A LANGID line inside a section is not a header, so that file prints "none" with status 0; a file
// that cannot be opened exits 1 with the message on standard error only.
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

// The expected JSON shows the reading rules. The later "langid" matches LANGID regardless of case
// and wins, giving 1033. Entry 01 is entry 1, and the 8-bit byte comes out as UTF-8. \n becomes CR
// LF, \01 becomes a U+0001 control, and a backslash before a quote is kept literally. The repeated
// section in lower case adds entry 10 to KvintorForm, and entries are listed in numeric order, not
// file order.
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

// Constant names that differ only in case are duplicates; the error names the second spelling, and
// standard output stays empty, so a script never gets partial JSON.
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
    EXPECT_NE(help.out.find("check [--strict] FILE..."), std::string::npos);

    // The calls are no command, an unknown one, header with no file, dump with two files and check
    // with none; each exits 2 with the hint on standard error and nothing on standard output.
    for (const QStringList& wrong : {QStringList{}, QStringList{"frob"}, QStringList{"header"},
                                     QStringList{"dump", "a.lng", "b.lng"}, QStringList{"check"}}) {
        const LngRun run = RunLng(wrong);
        EXPECT_EQ(run.status, 2) << wrong.join(' ').toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Try 'kvintor-lng --help'."), std::string::npos);
    }
}

} // namespace

namespace {

// A file that the program reads otherwise than its translator meant, and what check says.
struct WarningCase
{
    const char* name;
    std::string bytes;
    const char* warning;
};

// Adds a zero after each byte and no mark, to imitate a UTF-16LE file saved without one; this
// gives valid UTF-16 only for ASCII input.
std::string Utf16LeWithoutMark(std::string_view ascii)
{
    std::string bytes;
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

TEST(KvintorLngTest, CheckWarnsAboutFilesTheProgramMisreadsAndStrictFailsThem)
{
    // Each of these files loads, so check only warns and exits 0, while --strict turns the same
    // warning into status 1; the two test-data files below must pass --strict.
    const WarningCase cases[] = {
        {"UTF-16 without its mark", Utf16LeWithoutMark("LANGID=1031\r\n[KvintorForm]\r\n1=x\r\n"),
         "looks like UTF-16 without its mark FF FE"},
        {"UTF-16 big-endian", "\xFE\xFF" + Utf16LeWithoutMark("LANGID=1031\r\n").substr(1),
         "is UTF-16 big-endian"},
        {"UTF-8 mark and LANGID on the first line",
         "\xEF\xBB\xBFLANGID=1031\r\n[KvintorForm]\r\n1=Gr\xC3\xBC\xC3\x9F"
         "e\r\n",
         "begins with a UTF-8 mark"},
        {"UTF-8 without a mark",
         "LANGID=1031\r\n[KvintorForm]\r\n1=Gr\xC3\xBC\xC3\x9F"
         "e\r\n",
         "holds UTF-8 text, but the program decodes it in code page 1252"},
        {"no language", "[KvintorForm]\r\n1=x\r\n", "registers under no language"},
        {"Czech", "LANGID=1029\r\n[KvintorForm]\r\n1=x\r\n", "is for Czech (1029)"},
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TemporaryLngFile file("kvintor-lng-warning.lng", c.bytes);
        const LngRun check = RunLng({"check", file.Path()});
        EXPECT_EQ(check.status, 0);
        EXPECT_NE(check.err.find(file.Path().toStdString() + ": warning: " + c.warning),
                  std::string::npos)
            << check.err;
        EXPECT_EQ(RunLng({"check", "--strict", file.Path()}).status, 1);
    }
    // An 8-bit file in its own code page, and a UTF-16 one with its mark, are what they seem.
    for (const char* clean : {"english.lng", "english-utf16.lng"}) {
        const LngRun check = RunLng({"check", "--strict", Data(clean)});
        EXPECT_EQ(check.status, 0) << check.err;
    }
}

TEST(KvintorLngTest, CheckSaysWhichOfTwoFilesOfALanguageTheProgramUses)
{
    const TemporaryLngFile lower("kvintor-lng-a.lng", "LANGID=1033\n");
    const TemporaryLngFile upper("kvintor-lng-B.lng", "LANGID=0x409\n");
    // The two files name the same language, once in decimal and once in hex; both load, so only a
    // warning names the one the program ignores.
    const LngRun check = RunLng({"check", lower.Path(), upper.Path()});
    EXPECT_EQ(check.status, 0);
    // Byte order: "B" before "a", so the program uses a.
    EXPECT_EQ(check.err, upper.Path().toStdString() + ": warning: registers under 1033, as " +
                             lower.Path().toStdString() + " does: the program uses only " +
                             lower.Path().toStdString() + ", whose name sorts last byte by byte\n");
}

// Neither a file's text nor its name may reach the terminal as a control sequence.
std::string Utf16File(std::u16string_view text)
{
    // Writes the FF FE mark and then each UTF-16 unit low byte first, with no check on surrogates,
    // so lone or odd units reach the file as they are.
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    return bytes;
}

// The file name carries ESC and a right-to-left override, the section an ESC sequence ending in
// BEL, and the constant name a C1 control. The failing file must show all of them escaped in
// check's line and in dump's error. The well-formed file must show them escaped in its warning,
// and the missing file's name in header's error.
TEST(KvintorLngTest, WhatIsPrintedEscapesControlAndBidirectionalCharacters)
{
    const TemporaryLngFile hostile(
        "kvintor-lng-\x1B[2J\xE2\x80\xAE.lng",
        Utf16File(u"LANGID=1033\n[Kvintor\x1B]0;title\x07]\n1=x\n[$CONSTANTS]\n\u009Bx=1\n"));
    const std::string name =
        std::filesystem::temp_directory_path().string() + "/kvintor-lng-\\u001b[2J\\u202e.lng";
    const LngRun check = RunLng({"check", hostile.Path()});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, name + ":5: Loading translations failed. Line 4: Invalid constant name "
                                "(\"\\u009bx\")\n");
    const LngRun dump = RunLng({"dump", hostile.Path()});
    EXPECT_EQ(dump.err, "Loading translations failed.\r\nLine 4: Invalid constant name "
                        "(\"\\u009bx\")\n");

    const TemporaryLngFile wellFormed(
        "kvintor-lng-\x1B"
        "c.lng",
        Utf16File(u"LANGID=1033\n[Kvintor\x1B]0;title\x07\u2066]\n1=x\n"));
    const LngRun clean = RunLng({"check", wellFormed.Path()});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.err, std::filesystem::temp_directory_path().string() +
                             "/kvintor-lng-\\u001bc.lng: warning: section "
                             "\"Kvintor\\u001b]0;title\\u0007\\u2066\" is not a window of the "
                             "program\n");
    const LngRun missing = RunLng({"header", "/nonexistent/\x1B[31m.lng"});
    EXPECT_EQ(missing.err,
              "Cannot open file \"/nonexistent/\\u001b[31m.lng\". No such file or directory.\n");
}

TEST(KvintorLngTest, AnOutputThatCannotBeWrittenFails)
{
    const QStringList english = {Data("english.lng")};
    // Every command is run, even --help and --version, so that none of them can report success
    // after its output failed to reach standard output.
    for (const QStringList& call :
         {QStringList{"template"}, QStringList{"pot"}, QStringList{"--help"},
          QStringList{"--version"}, QStringList{"header"} + english, QStringList{"dump"} + english,
          QStringList{"check"} + english, QStringList{"lng2po"} + english,
          QStringList{"lng2xliff"} + english}) {
        SCOPED_TRACE(call.join(' ').toStdString());
        QProcess process;
        // Writing to /dev/full always fails with "No space left on device", so the tool must
        // notice the failed write and exit 1 with that message.
        process.setStandardOutputFile("/dev/full");
        process.start(QStringLiteral(KVINTOR_LNG), call);
        process.waitForFinished(30000);
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_EQ(process.readAllStandardError().toStdString(),
                  "kvintor-lng: cannot write the output: No space left on device\n");
    }
}

TEST(KvintorLngTest, VersionAndTheConversionsInHelp)
{
    const LngRun version = RunLng({"--version"});
    EXPECT_EQ(version.status, 0);
    // KVINTOR_VERSION is joined to the literal at compile time, so the expected line follows the
    // version the test was built with.
    EXPECT_EQ(version.out, "kvintor-lng (Kvintor Calculator) " KVINTOR_VERSION "\n");
    const LngRun help = RunLng({"--help"});
    for (const char* command : {"pot", "lng2po FILE", "po2lng [--langid N] FILE", "lng2xliff FILE",
                                "xliff2lng [--langid N] FILE", "--strict"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;
}

TEST(KvintorLngTest, ConversionErrorsNameTheFileAndLine)
{
    const TemporaryLngFile po("kvintor-lng-unknown.po",
                              "msgid \"\"\nmsgstr \"Language: de\\n\"\n\nmsgctxt \"InfoForm/99\"\n"
                              "msgid \"x\"\nmsgstr \"y\"\n");
    const LngRun unknown = RunLng({"po2lng", po.Path()});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, po.Path().toStdString() +
                               ":4: unknown key \"InfoForm/99\": the program has no such text "
                               "(kvintor-lng pot lists every key)\n");

    // A lone surrogate has no UTF-8 form.
    const TemporaryLngFile lone("kvintor-lng-lone.lng", std::string("\xFF\xFEL\0=\0"
                                                                    "1\0\n\0[\0A\0]\0\n\0"
                                                                    "1\0=\0\x00\xD8",
                                                                    24));
    const LngRun refused = RunLng({"lng2po", lone.Path()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, lone.Path().toStdString() +
                               ":3: the text holds a lone UTF-16 surrogate, which neither PO nor "
                               "any UTF-8 file can hold\n");
}

} // namespace
