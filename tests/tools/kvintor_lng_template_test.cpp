// kvintor-lng template and the warnings of check, through the real executable.

#include "run_lng.h"

#include "l10n/language_controller.h"
#include "l10n/reader/language_file_template.h"
#include "ui/program_windows.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Each test gets a fresh temporary folder, which QTemporaryDir deletes, files and all, when the
// fixture is destroyed.
class KvintorLngTemplate : public testing::Test
{
protected:
    // The stream is a temporary, so it is flushed and closed before the path is returned, and
    // kvintor-lng reads the complete file; binary mode keeps UTF-16 zero bytes and CR LF
    // unchanged.
    QString Write(const char* name, const std::string& bytes)
    {
        const QString path = folder_.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        return path;
    }

    QTemporaryDir folder_;
};

// Each section's entry numbers and the constants' names of a file, as kvintor-lng reads it.
using Keys = std::map<std::string, std::vector<std::string>>;

std::vector<std::string> KeysOf(const QJsonObject& object)
{
    std::vector<std::string> keys;
    for (const QString& key : object.keys())
        keys.push_back(key.toStdString());
    return keys;
}

// Runs dump and reduces its JSON to key names only, with the constants under "$CONSTANTS" and each
// section under its own name. A failed dump is reported but the function still returns, and output
// that is not JSON gives an empty object.
Keys NumbersAndNames(const QString& file)
{
    const LngRun dump = RunLng({"dump", file});
    EXPECT_EQ(dump.status, 0) << dump.err;
    const QJsonObject reading =
        QJsonDocument::fromJson(QByteArray::fromStdString(dump.out)).object();
    Keys keys{{"$CONSTANTS", KeysOf(reading["constants"].toObject())}};
    const QJsonObject sections = reading["sections"].toObject();
    for (const QString& section : sections.keys())
        keys[section.toStdString()] = KeysOf(sections[section].toObject());
    return keys;
}

// The template for 0x0407 must start with the UTF-16LE mark, keep the non-ASCII text itself and
// check clean. The expected summary counts windows and entries from ProgramWindowDescriptions, so
// adding a window or an entry needs no edit here, and check reports the language in decimal as
// 1031.
TEST_F(KvintorLngTemplate, WritesAFileThatChecksCleanInItsLanguage)
{
    const LngRun run = RunLng({"template", "--langid", "0x0407"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    ASSERT_TRUE(run.out.starts_with("\xFF\xFE")) << "UTF-16LE with its mark";
    EXPECT_NE(run.out.find(std::string("\x0C\x01", 2)), std::string::npos) << "\"Č\" as is";

    // Every window's section and every entry of it, counted from the windows themselves.
    std::size_t entries = 0;
    for (const auto description : ProgramWindowDescriptions())
        entries += LangDataOf(description()).entries.size();
    const QString file = Write("German.lng", run.out);
    const LngRun check = RunLng({"check", file});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, file.toStdString() + ": language 1031, constants 1, sections " +
                             std::to_string(ProgramWindowDescriptions().size()) + ", entries " +
                             std::to_string(entries) + "\n");
    EXPECT_EQ(check.err, "") << "nothing the program lacks";
}

// The tool's tables are generated while it is built; they must be the windows' own, as the
// program's language controllers take them from the descriptions.
TEST_F(KvintorLngTemplate, HoldsTheTablesOfTheWindowsDescriptions)
{
    std::vector<TDKLangData> windows;
    for (const TDescriptionOf description : ProgramWindowDescriptions())
        windows.push_back(LangDataOf(description()));
    // Builds the expected bytes by hand, the FF FE mark and then each UTF-16 unit low byte first,
    // so the tool's output is compared byte for byte with LanguageFileTemplate over the
    // descriptions' own tables.
    std::string expected = "\xFF\xFE";
    for (const char16_t c : LanguageFileTemplate(1031, windows)) {
        expected.push_back(char(c & 0xFF));
        expected.push_back(char(c >> 8));
    }
    EXPECT_EQ(RunLng({"template", "--langid", "1031"}).out, expected);
}

// Without --langid the template is in the designed language, which header reads back as 1029. A
// missing, zero, out-of-range or non-numeric value, or a bare number without the option, exits
// with 2 and writes nothing to standard output.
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
    // The first window's last entry, and one past it that the window does not have.
    const TDKLangData window = LangDataOf(ProgramWindowDescriptions().front()());
    const std::string section(window.sectionName);
    const std::string last = std::to_string(window.entries.back().id);
    const std::string unknown = std::to_string(window.entries.back().id + 1);
    const QString file = Write("w.lng", "LANGID=1033\n"
                                        "[" +
                                            section + "]\n" + last + "=English\n" + unknown +
                                            "=Extra\n"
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
    EXPECT_EQ(check.err, prefix + "line 3: entry " + unknown + " is not in the window " + section +
                             "\n" + prefix + "section \"About\" is not a window of the program\n" +
                             prefix + "line 8: constant \"build\" is not used by the program\n");
}

// A shipped file translates the windows as they are: their sections and entry numbers, the
// constants, and nothing that check warns about.
TEST_F(KvintorLngTemplate, ShippedFilesHaveTheWindowsSectionsEntryNumbersAndConstants)
{
    // The template's keys are the reference. Every shipped .lng must check with status 0 and no
    // warnings, and dump to exactly the same sections, entry numbers and constant names, so a
    // missing or extra entry fails; an empty folder fails EXPECT_FALSE instead of passing with
    // nothing checked.
    const auto designed = NumbersAndNames(Write("template.lng", RunLng({"template"}).out));
    ASSERT_TRUE(designed.contains("KvintorForm"));
    const QDir lang(QStringLiteral(KVINTOR_SHIPPED_LANG));
    const QStringList shipped = lang.entryList({"*.lng"}, QDir::Files);
    EXPECT_FALSE(shipped.isEmpty());
    for (const QString& name : shipped) {
        SCOPED_TRACE(name.toStdString());
        const LngRun check = RunLng({"check", lang.filePath(name)});
        EXPECT_EQ(check.status, 0) << check.out;
        EXPECT_EQ(check.err, "");
        EXPECT_EQ(NumbersAndNames(lang.filePath(name)), designed);
    }
}

} // namespace
