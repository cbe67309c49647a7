// What kvintor-lng writes, read by the translation tools translators use: GNU gettext, Qt's
// lconvert and translate-toolkit; and what those write, read back.

#include "run_lng.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// status holds the tool's exit code when it exited normally and -1 otherwise, or when no program
// was given; out holds stdout and stderr together.
struct ToolRun
{
    int status;
    std::string out;
};

ToolRun RunTool(const char* program, const QStringList& arguments)
{
    // An empty program path starts nothing and gives status -1 with a setup hint, so the test
    // fails with a readable message instead of a failed start.
    if (std::string(program).empty())
        return {-1, "not installed: run scripts/setup.sh"};
    QProcess process;
    // Merging the channels puts stderr into out, so the later searches for "error" and "ERROR"
    // also see what the tools report there.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromUtf8(program), arguments);
    // Waits at most 60000 ms, one minute, for the tool to end.
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAll().toStdString()};
}

class TranslationTools : public testing::Test
{
protected:
    // A file in the test's folder holding what kvintor-lng printed.
    QString Written(const char* name, const QStringList& arguments)
    {
        // EXPECT rather than ASSERT, so the file is still written when kvintor-lng fails and the
        // tool that reads it can report its own complaint as well.
        const LngRun run = RunLng(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return Write(name, run.out);
    }

    QString Write(const char* name, const std::string& bytes)
    {
        const QString path = folder_.filePath(name);
        // Binary mode writes the bytes unchanged, and the temporary stream closes at the end of
        // the statement, so the file is complete before its path is returned.
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        return path;
    }

    std::string Read(const QString& path)
    {
        std::ifstream input(path.toStdString(), std::ios::binary);
        // Reads the whole file as raw bytes through the two stream iterators.
        return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    }

    QString Path(const char* name) { return folder_.filePath(name); }

    // The reading of a language file made from an exchange file, as dump gives it.
    std::string ReadingOf(const char* command, const QString& file)
    {
        // Each call writes to the same back.lng. Comparing this dump with the dump of the source
        // .lng checks that the round trip lost nothing.
        const QString lng = Written("back.lng", {command, file});
        return RunLng({"dump", lng}).out;
    }

    static QString Data(const char* name)
    {
        // KVINTOR_L10N_TEST_DATA must be a string literal, since it joins the "/" literal at
        // compile time.
        return QStringLiteral(KVINTOR_L10N_TEST_DATA "/") + QString::fromUtf8(name);
    }

    // Each test gets its own temporary folder, and the folder is removed when the fixture is
    // destroyed.
    QTemporaryDir folder_;
};

TEST_F(TranslationTools, MsgfmtAcceptsEveryTemplateAndPoWritten)
{
    // A hand-made language file with escape sequences, an extra entry and empty values, so lng2po
    // output for unusual input must also pass msgfmt.
    const QString lacking =
        Write("lacking.lng", "LANGID=1045\n[KvintorForm]\n5=\\32x\\tab\\01\n6=a\\nb\n13=extra\n"
                             "[About]\n1=\n[$CONSTANTS]\nversion=\nbuild=1\n");
    const QString files[] = {Written("k.pot", {"pot"}),
                             Written("en.po", {"lng2po", Data("english.lng")}),
                             Written("cs.po", {"lng2po", Data("czech-1250.lng")}),
                             Written("lacking.po", {"lng2po", lacking})};
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // --check makes msgfmt validate the format, and -o /dev/null throws the compiled catalogue
        // away. A zero status alone is not enough, so the output is also searched for "error".
        const ToolRun msgfmt = RunTool(KVINTOR_MSGFMT, {"--check", "-o", "/dev/null", file});
        EXPECT_EQ(msgfmt.status, 0) << msgfmt.out;
        EXPECT_EQ(msgfmt.out.find("error"), std::string::npos) << msgfmt.out;
    }
}

TEST_F(TranslationTools, MsgmergeUpdatesAnOldTranslationKeepingWhatStillApplies)
{
    // The translation of an older program: one designed text has changed since, and one text
    // was not there yet.
    std::string old = RunLng({"lng2po", Data("english.lng")}).out;
    const std::string changed = "msgid \"Číslo animace :\"";
    // find must succeed, because npos here would make std::string::replace throw
    // std::out_of_range.
    old.replace(old.find(changed), changed.size(), "msgid \"Číslo :\"");
    const std::string added = "msgctxt \"InfoForm/7\"\nmsgid \"Ok\"\nmsgstr \"Ok\"\n";
    old.erase(old.find(added), added.size());
    const QString merged = Path("merged.po");
    const ToolRun msgmerge =
        RunTool(KVINTOR_MSGMERGE,
                {"--quiet", "-o", merged, Write("old.po", old), Written("k.pot", {"pot"})});
    ASSERT_EQ(msgmerge.status, 0) << msgmerge.out;

    const std::string reading = ReadingOf("po2lng", merged);
    EXPECT_NE(reading.find("\"1\": \"Kvintor Calculator\""), std::string::npos) << reading;
    EXPECT_NE(reading.find("\"version\": \"Version :\""), std::string::npos) << reading;
    EXPECT_EQ(reading.find("Animation number"), std::string::npos) << "fuzzy, left out";
    EXPECT_EQ(reading.find("\"7\": \"Ok\""), std::string::npos) << "not translated yet";
}

TEST_F(TranslationTools, LconvertReadsOurFilesAndWeReadWhatItWrites)
{
    // The reference reading: every converted file below must dump to exactly this.
    const std::string english = RunLng({"dump", Data("english.lng")}).out;
    const QString po = Written("en.po", {"lng2po", Data("english.lng")});
    const QString xliff = Written("en.xlf", {"lng2xliff", Data("english.lng")});

    // lconvert picks the output format from the extension, .xlf here.
    const ToolRun toXliff = RunTool(KVINTOR_LCONVERT, {"-i", po, "-o", Path("qt.xlf")});
    ASSERT_EQ(toXliff.status, 0) << toXliff.out;
    EXPECT_EQ(ReadingOf("xliff2lng", Path("qt.xlf")), english);

    // PO to Qt's TS and back to PO, so the reading also survives lconvert's own PO writer.
    const ToolRun toTs = RunTool(KVINTOR_LCONVERT, {"-i", po, "-o", Path("qt.ts")});
    ASSERT_EQ(toTs.status, 0) << toTs.out;
    const ToolRun tsToPo = RunTool(KVINTOR_LCONVERT, {"-i", Path("qt.ts"), "-o", Path("qt.po")});
    ASSERT_EQ(tsToPo.status, 0) << tsToPo.out;
    EXPECT_EQ(ReadingOf("po2lng", Path("qt.po")), english);

    // Our own XLIFF read by lconvert: the English text must come through as the TS translation.
    const ToolRun ours = RunTool(KVINTOR_LCONVERT, {"-i", xliff, "-o", Path("ours.ts")});
    ASSERT_EQ(ours.status, 0) << ours.out;
    EXPECT_NE(Read(Path("ours.ts")).find("<translation>Animation number :</translation>"),
              std::string::npos);
}

TEST_F(TranslationTools, TranslateToolkitReadsOurFiles)
{
    const QString files[] = {Written("k.pot", {"pot"}),
                             Written("en.po", {"lng2po", Data("english.lng")}),
                             Written("en.xlf", {"lng2xliff", Data("english.lng")})};
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // A zero status alone is not enough, so pocount's output must also lack "ERROR" and must
        // contain its "Total:" summary line.
        const ToolRun pocount = RunTool(KVINTOR_POCOUNT, {file});
        EXPECT_EQ(pocount.status, 0) << pocount.out;
        EXPECT_EQ(pocount.out.find("ERROR"), std::string::npos) << pocount.out;
        EXPECT_NE(pocount.out.find("Total:"), std::string::npos) << pocount.out;
    }
}

} // namespace
