// kvintor-lng template and the warnings of check, through the real executable.

#include "run_lng.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class KvintorLngTemplate : public testing::Test
{
protected:
    QString Write(const char* name, const std::string& bytes)
    {
        const QString path = folder_.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        return path;
    }

    QTemporaryDir folder_;
};

TEST_F(KvintorLngTemplate, WritesAFileThatChecksCleanInItsLanguage)
{
    const LngRun run = RunLng({"template", "--langid", "0x0407"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    ASSERT_TRUE(run.out.starts_with("\xFF\xFE")) << "UTF-16LE with its mark";
    EXPECT_NE(run.out.find(std::string("\x0C\x01", 2)), std::string::npos) << "\"Č\" as is";

    const QString file = Write("German.lng", run.out);
    const LngRun check = RunLng({"check", file});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out,
              file.toStdString() + ": language 1031, constants 1, sections 2, entries 19\n");
    EXPECT_EQ(check.err, "") << "nothing the program lacks";
}

TEST_F(KvintorLngTemplate, DefaultsToTheDesignedLanguageAndRejectsOtherCalls)
{
    const LngRun run = RunLng({"template"});
    EXPECT_EQ(run.status, 0);
    const LngRun header = RunLng({"header", Write("t.lng", run.out)});
    EXPECT_EQ(header.out, "1029\n");

    for (const QStringList& call :
         {QStringList{"template", "--langid"}, QStringList{"template", "--langid", "0"},
          QStringList{"template", "--langid", "65536"}, QStringList{"template", "--langid", "en"},
          QStringList{"template", "1033"}}) {
        const LngRun wrong = RunLng(call);
        EXPECT_EQ(wrong.status, 2) << call.join(' ').toStdString();
        EXPECT_EQ(wrong.out, "");
    }
}

TEST_F(KvintorLngTemplate, CheckWarnsAboutWhatTheProgramLacksWithoutFailing)
{
    const QString file = Write("w.lng", "LANGID=1033\n"
                                        "[KvintorForm]\n"
                                        "12=English\n"
                                        "13=Extra\n"
                                        "[About]\n"
                                        "1=x\n"
                                        "[$CONSTANTS]\n"
                                        "version=V\n"
                                        "build=b\n");
    const LngRun check = RunLng({"check", file});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out,
              file.toStdString() + ": language 1033, constants 2, sections 2, entries 3\n");
    const std::string prefix = file.toStdString() + ": warning: ";
    EXPECT_EQ(check.err, prefix + "line 3: entry 13 is not in the window KvintorForm\n" + prefix +
                             "section \"About\" is not a window of the program\n" + prefix +
                             "line 8: constant \"build\" is not used by the program\n");
}

} // namespace
