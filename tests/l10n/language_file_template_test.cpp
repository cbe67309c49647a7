/*
 * Tests the writing side of language files. EscapeLanguageFileText turns a text into the one-line
 * form an entry value takes. LanguageFileTemplate writes a LANGID line, each window's table in the
 * order given and a $CONSTANTS section. UnusedTranslations lists what a parsed file holds that the
 * tables lack. Each writer is checked by its exact output and by a round trip: the written text is
 * wrapped as UTF-16LE, read back with ParseLanguageFile and compared with what went in.
 */
#include "l10n/reader/language_file_template.h"

#include "base/text.h"
#include "l10n/reader/lang_data.h"
#include "l10n/reader/language_file.h"

#include <gtest/gtest.h>

namespace {

// Texts compared as UTF-8, which a failure prints readably.
std::string Utf8(std::u16string_view text)
{
    return TextToUtf8(text);
}

// UTF-16LE with the mark FF FE, as the tool writes it.
std::string Utf16File(std::u16string_view text)
{
    // Each UTF-16 unit is written low byte first, then high byte. A surrogate pair passes through
    // as its two units.
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
    return bytes;
}

// Two windows' tables as the program passes them, with a caption, a text with blanks at its ends
// and a list.
const std::vector<TDKLangData> Windows{
    {"KvintorForm",
     {{1, "", "Caption", u"Kvintor Calculator"},
      {5, "RTyp", "Caption", u" Typ animace : "},
      {6, "RTyp", "Items", u"High Detail\r\nLow Detail\r\n"},
      {12, "LangENG", "Caption", u"English"}}},
    {"InfoForm", {{1, "", "Caption", u"Informace o programu"}}},
};

struct EscapeCase
{
    const char* name;
    std::u16string text;
    std::u16string escaped;
};

class EscapeLanguageFileTextTest : public testing::TestWithParam<EscapeCase>
{
};

TEST_P(EscapeLanguageFileTextTest, EscapesAndReadsBack)
{
    const EscapeCase& c = GetParam();
    EXPECT_EQ(Utf8(EscapeLanguageFileText(c.text)), Utf8(c.escaped));

    // Line breaks come back as CR LF whatever they were.
    std::u16string expected;
    // Builds the text a reading gives back. CR LF, LF CR, a lone CR and a lone LF each become one
    // CR LF. Two break characters count as one break only when they differ, so "\n\n" is two
    // breaks. For "a\r\nb\n\rc" this gives "a\r\nb\r\nc".
    for (std::size_t i = 0; i < c.text.size(); ++i) {
        if (c.text[i] == u'\r' || c.text[i] == u'\n') {
            if (i + 1 < c.text.size() && (c.text[i + 1] == u'\r' || c.text[i + 1] == u'\n') &&
                c.text[i + 1] != c.text[i])
                ++i;
            expected += u"\r\n";
        } else {
            expected += c.text[i];
        }
    }
    // The escaped text goes in both as entry 1 of a section and as a constant, since the reading
    // unescapes both kinds of value. The file is encoded as UTF-16, so non-ASCII texts such as
    // "Číslo" keep their letters.
    const TranslationSet read = ParseLanguageFile(
        Utf16File(u"[S]\r\n1=" + EscapeLanguageFileText(c.text) + u"\r\n[$CONSTANTS]\r\nc=" +
                  EscapeLanguageFileText(c.text) + u"\r\n"));
    ASSERT_NE(read.FindSection(u"S"), nullptr);
    const auto entry = read.FindSection(u"S")->FindEntry(1);
    ASSERT_TRUE(entry);
    EXPECT_EQ(Utf8(*entry), Utf8(expected));
    // value_or("?") turns a missing constant into a failed comparison instead of a read of an
    // empty optional.
    EXPECT_EQ(Utf8(read.FindConstant(u"c").value_or(u"?")), Utf8(expected));
}

// The cases show the escaping rules. Blanks become \32 only at the two ends, and a lone blank
// becomes a single \32. Every backslash is doubled, each line break of any kind is \n, and a tab
// is \t. Other codes below 32 become a backslash and their decimal code. "=" and brackets stay as
// they are.
INSTANTIATE_TEST_SUITE_P(
    Texts, EscapeLanguageFileTextTest,
    testing::Values(EscapeCase{"Plain", u"Číslo animace :", u"Číslo animace :"},
                    EscapeCase{"BlanksAtBothEndsOnly", u"  Typ animace :  ",
                               u"\\32 Typ animace : \\32"},
                    EscapeCase{"LoneBlank", u" ", u"\\32"},
                    EscapeCase{"Backslashes", u"a\\n\\65\\", u"a\\\\n\\\\65\\\\"},
                    EscapeCase{"EveryLineBreak", u"a\r\nb\n\rc\rd\ne\r\n", u"a\\nb\\nc\\nd\\ne\\n"},
                    EscapeCase{"TwoBreaksInARow", u"a\r\n\r\nb\n\n", u"a\\n\\nb\\n\\n"},
                    EscapeCase{"TabAndControlCharacters", u"\ta\x01\x1F\t", u"\\ta\\01\\31\\t"},
                    EscapeCase{"EqualsAndBrackets", u"[x]=y", u"[x]=y"},
                    EscapeCase{"Empty", u"", u""}),
    [](const auto& info) { return info.param.name; });

TEST(LanguageFileTemplate, ListsTheWindowsInTheirOrderThenTheConstants)
{
    // The expected text shows the layout: CR LF line ends, a blank line before each section, entry
    // numbers as given and $CONSTANTS last.
    EXPECT_EQ(Utf8(LanguageFileTemplate(1031, Windows)),
              "; Set LANGID to the language of this file, translate the texts after \"=\", and put "
              "the file into the folder Lang beside the program.\r\n"
              "LANGID=1031\r\n"
              "\r\n"
              "[KvintorForm]\r\n"
              "1=Kvintor Calculator\r\n"
              "5=\\32Typ animace :\\32\r\n"
              "6=High Detail\\nLow Detail\\n\r\n"
              "12=English\r\n"
              "\r\n"
              "[InfoForm]\r\n"
              "1=Informace o programu\r\n"
              "\r\n"
              "[$CONSTANTS]\r\n"
              "version=Verze :\r\n");
}

TEST(LanguageFileTemplate, ReadsBackAsTheDesignedTexts)
{
    // The template goes back through the parser. Every designed text must come back unchanged,
    // including the blanks at the ends of entry 5 and the trailing breaks of the list in entry 6.
    const TranslationSet read = ParseLanguageFile(Utf16File(LanguageFileTemplate(1031, Windows)));
    EXPECT_EQ(read.Language(), 1031);
    for (const TDKLangData& table : Windows) {
        const std::u16string name(table.sectionName.begin(), table.sectionName.end());
        const TranslationSection* section = read.FindSection(name);
        ASSERT_NE(section, nullptr) << table.sectionName;
        // Counting the entries as well catches a line the parser would take as an extra entry.
        EXPECT_EQ(section->Entries().size(), table.entries.size());
        for (const TDKLangEntry& entry : table.entries)
            EXPECT_EQ(Utf8(section->FindEntry(entry.id).value_or(u"<missing>")),
                      Utf8(entry.designedText))
                << table.sectionName << " " << entry.id;
    }
    EXPECT_EQ(Utf8(read.FindConstant(u"version").value_or(u"<missing>")), "Verze :");
    // A template read back must hold nothing for UnusedTranslations to report.
    EXPECT_TRUE(UnusedTranslations(read, Windows).empty());
}

TEST(UnusedTranslations, NamesSectionsEntriesAndConstantsTheProgramLacks)
{
    const TranslationSet read = ParseLanguageFile("LANGID=1033\n"
                                                  "[kvintorform]\n"
                                                  "12=English\n"
                                                  "13=Extra\n"
                                                  "[InfoForm_1]\n"
                                                  "1=x\n"
                                                  "[$CONSTANTS]\n"
                                                  "Version=V\n"
                                                  "build=b\n");
    std::vector<std::string> warnings;
    for (const std::u16string& warning : UnusedTranslations(read, Windows))
        warnings.push_back(Utf8(warning));
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "line 3: entry 13 is not in the window kvintorform",
                            "section \"InfoForm_1\" is not a window of the program",
                            "line 8: constant \"build\" is not used by the program",
                        }));
}

} // namespace
