/*
 * Tests the reading of language files. ParseLanguageFile and ReadLanguageFile give a whole
 * TranslationSet, while ParseLanguageFileHeader and ReadLanguageFileHeader give only the LANGID,
 * if there is one. Each ReadingCase goes both to the parsers from memory and, through a temporary
 * file, to the file readers. Describe flattens a set to one line, so a case states its header
 * keys, constants and sections in one string. Further suites cover the unescaping of values, name
 * lookup, fixture files in several encodings, errors with their line and file, and the limit on
 * how far a text may run.
 */
#include "l10n/reader/language_file.h"

#include "base/text.h"
#include "l10n/reader/language_file_internal.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using namespace std::string_literals;

// Makes texts printable for Describe. A code below 32, and "|", which Describe uses as its
// separator, become <XX> in two hex digits, so CR LF shows as <0D><0A>. Every other unit goes
// through TextToUtf8 one unit at a time.
std::string Utf8(std::u16string_view text)
{
    std::string out;
    for (const char16_t c : text) {
        if (c < 0x20 || c == u'|') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "<%02X>", unsigned(c));
            out += escaped;
        } else {
            out += TextToUtf8(std::u16string_view(&c, 1));
        }
    }
    return out;
}

// The whole set on one line: "lang=1033 | H LANGID=1033 | C version=Verze | S A: 1=x 2=y".
std::string Describe(const TranslationSet& set)
{
    // The order is: language, header keys, constants, then each section with its entries as the
    // set keeps them. A set without a LANGID shows "none".
    std::string out = "lang=" + (set.Language() ? std::to_string(*set.Language()) : "none");
    for (const auto& key : set.HeaderKeys())
        out += " | H " + Utf8(key.Name) + "=" + Utf8(key.Value);
    for (const auto& constant : set.Constants())
        out += " | C " + Utf8(constant.Name) + "=" + Utf8(constant.Text);
    for (const auto& section : set.Sections()) {
        out += " | S " + Utf8(section.Name()) + ":";
        for (const auto& entry : section.Entries())
            out += " " + std::to_string(entry.Number) + "=" + Utf8(entry.Text);
    }
    return out;
}

std::string DescribeOrError(std::string_view bytes)
{
    try {
        // Only EDKLangError becomes text; any other exception fails the test.
        return Describe(ParseLanguageFile(bytes));
    } catch (const EDKLangError& error) {
        return "error: " + TextToUtf8(error.Message());
    }
}

std::string HeaderLanguage(std::string_view bytes)
{
    const auto language = ParseLanguageFileHeader(bytes);
    // "none" matches the way Describe spells a missing language, so both fields of a case read
    // alike.
    return language ? std::to_string(*language) : "none";
}

std::string Utf16Le(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    return bytes;
}

struct ReadingCase
{
    const char* name;
    std::string bytes;
    std::string whole;  // Describe() of the whole reading, or "error: " and its message
    std::string header; // the header reading
};

class ReadingTest : public testing::TestWithParam<ReadingCase>
{
};

TEST_P(ReadingTest, GivesWhatTheFormatSays)
{
    EXPECT_EQ(DescribeOrError(GetParam().bytes), GetParam().whole);
    EXPECT_EQ(HeaderLanguage(GetParam().bytes), GetParam().header);
}

// From a file, which is read only up to its text's end, the readings give the same.
TEST_P(ReadingTest, GivesTheSameFromAFile)
{
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "case.lng";
    // Binary mode keeps the bytes, CRs and NULs included, exactly as the case gives them.
    std::ofstream(file, std::ios::binary) << GetParam().bytes;
    std::string whole;
    try {
        whole = Describe(ReadLanguageFile(file));
    } catch (const EDKLangError& error) {
        whole = "error: " + TextToUtf8(error.Message());
    }
    EXPECT_EQ(whole, GetParam().whole);
    const auto language = ReadLanguageFileHeader(file);
    EXPECT_EQ(language ? std::to_string(*language) : "none", GetParam().header);
}

std::string CaseName(const testing::TestParamInfo<ReadingCase>& info)
{
    return info.param.name;
}

// Blanks and codes below 32 (not 127) are trimmed from key and value, and the key matches LANGID
// in any case. Decimal, 0x and $ hexadecimal values are read and only their low 16 bits kept, so
// $10405 gives 1029 and 65536 gives 0, which, like a word, means no language. A later key replaces
// the value under its first spelling, an empty value removes the key, and header values are not
// unescaped. The header reading stops at the first line starting with "[" after blanks, even a
// line the whole reading skips for lacking "]".
INSTANTIATE_TEST_SUITE_P(
    Header, ReadingTest,
    testing::Values(
        ReadingCase{"OnlyLangId", "LANGID=1033", "lang=1033 | H LANGID=1033", "1033"},
        ReadingCase{"LowerCaseKeyWithBlanks", " langid = 1033 ", "lang=1033 | H langid=1033",
                    "1033"},
        ReadingCase{"Hexadecimal", "LANGID=0x0409", "lang=1033 | H LANGID=0x0409", "1033"},
        ReadingCase{"LowerSixteenBits", "LANGID=$10405", "lang=1029 | H LANGID=$10405", "1029"},
        ReadingCase{"Zero", "LANGID=0", "lang=none | H LANGID=0", "none"},
        ReadingCase{"ZeroLowBits", "LANGID=65536", "lang=none | H LANGID=65536", "none"},
        ReadingCase{"Word", "LANGID=English", "lang=none | H LANGID=English", "none"},
        ReadingCase{"Comment", ";LANGID=1033", "lang=none", "none"},
        ReadingCase{"NoEquals", "LANGID 1033", "lang=none", "none"},
        ReadingCase{"LaterKeyReplacesKeepingFirstSpelling", "LangId=1029\nLANGID=1033\nx=1",
                    "lang=1033 | H LangId=1033 | H x=1", "1033"},
        ReadingCase{"EmptyValueRemoves", "LANGID=1033\nA=1\nlangid=", "lang=none | H A=1", "none"},
        ReadingCase{"RemovedKeyComesBackSpelledAnew", "A=1\na=\n a = 2", "lang=none | H a=2",
                    "none"},
        ReadingCase{"ValuesLiteral", "K=\\n\\65", "lang=none | H K=\\n\\65", "none"},
        ReadingCase{"EntryLinesBeforeFirstSectionAreHeaderKeys",
                    "LANGID=1033\n5=x\n[KvintorForm]\n1=y",
                    "lang=1033 | H LANGID=1033 | H 5=x | S KvintorForm: 1=y", "1033"},
        ReadingCase{"InvalidHeadDoesNotEndWholeHeader", "[KvintorForm\nLANGID=1033\n[A]\n1=a",
                    "lang=1033 | H LANGID=1033 | S A: 1=a", "none"},
        ReadingCase{"HeaderReadingStopsAtAnyBracketLine", " \t[x\nLANGID=1033",
                    "lang=1033 | H LANGID=1033", "none"},
        ReadingCase{"LangIdInSectionIsNoHeaderKey", "[A]\nLANGID=1033", "lang=none | S A:", "none"},
        ReadingCase{"HeaderValueAfterHeadIgnoredByHeaderReading", "LANGID=1033\n[A]\nLANGID=1029",
                    "lang=1033 | H LANGID=1033 | S A:", "1033"},
        ReadingCase{"TrimsControlCharacters", "\x01\t LANGID\x1F=\x02 1033\x7F",
                    "lang=none | H LANGID=1033\x7F", "none"},
        ReadingCase{"TrimsControlCharactersOnly", "\x01\t LANGID\x1F=\x02 1033\x1F",
                    "lang=1033 | H LANGID=1033", "1033"}),
    CaseName);

// Entries are kept sorted by number. A key counts only if it reads as a positive integer; a
// leading + or a $ hexadecimal is allowed, so $B gives 11, while 0, -1 and words are dropped. A
// head naming an earlier section in any case continues it. "[]" or a head without "]" leaves the
// current section, while "[ ]" opens one with an empty name. Only the first "=" splits a line, and
// constant values are unescaped like entries.
INSTANTIATE_TEST_SUITE_P(
    Sections, ReadingTest,
    testing::Values(
        ReadingCase{"SameNameHeadsContinueOneSection", "[A]\n1=a\n[B]\n1=b\n[a]\n2=c",
                    "lang=none | S A: 1=a 2=c | S B: 1=b", "none"},
        ReadingCase{"InvalidHeadLeavesCurrentSection", "[A]\n1=a\n[B\n2=b\n[]\n3=c",
                    "lang=none | S A: 1=a 2=b 3=c", "none"},
        ReadingCase{"NameTrimmedAndEmptyAllowed", "[ A ]\n1=a\n[ ]\n1=b",
                    "lang=none | S A: 1=a | S : 1=b", "none"},
        ReadingCase{"EntriesAscending", "[A]\n10=j\n2=b\n07=g", "lang=none | S A: 2=b 7=g 10=j",
                    "none"},
        ReadingCase{"NumbersThatAreNoPositiveIntegerIgnored",
                    "[A]\n0=z\n-1=m\nword=w\n=e\nnone\n$B=h\n+3=p", "lang=none | S A: 3=p 11=h",
                    "none"},
        ReadingCase{"ValueKeepsFurtherEquals",
                    "[A]\n5=a=b\n6=", "lang=none | S A: 5=a=b 6=", "none"},
        ReadingCase{"Constants", "[$constants]\nversion=Version :\n_x1=\\32y",
                    "lang=none | C version=Version : | C _x1= y", "none"},
        ReadingCase{"ListEntryJoinedByLineBreaks", "[KvintorForm]\n6=High Detail\\nLow Detail\\n",
                    "lang=none | S KvintorForm: 6=High Detail<0D><0A>Low Detail<0D><0A>", "none"},
        ReadingCase{"LineBreaksOfEveryKind", "[A]\r1=a\r\n2=b\n\r3=c\n4=d",
                    "lang=none | S A: 1=a 2=b 3=c 4=d", "none"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Errors, ReadingTest,
    testing::Values(
        ReadingCase{"DuplicateEntryOnFourthLine", "LANGID=1033\n[KvintorForm]\n1=a\n1=b",
                    "error: Loading translations failed.\r\nLine 3: Duplicate property value "
                    "translation ID (1)",
                    "1033"},
        ReadingCase{"DuplicateAcrossContinuedHeadsWithLeadingZeros", "[A]\n1=a\n[B]\n[a]\n001=b",
                    "error: Loading translations failed.\r\nLine 4: Duplicate property value "
                    "translation ID (1)",
                    "none"},
        ReadingCase{"LineIndexCountsEveryBreakKind", "[A]\r\n5=a\r\r\n\n\r5=b",
                    "error: Loading translations failed.\r\nLine 5: Duplicate property value "
                    "translation ID (5)",
                    "none"},
        ReadingCase{
            "InvalidConstantName", "[$CONSTANTS]\nok=1\n1st=x",
            "error: Loading translations failed.\r\nLine 2: Invalid constant name (\"1st\")",
            "none"},
        ReadingCase{
            "NonAsciiConstantName", "[$CONSTANTS]\nverz\xE9=x",
            "error: Loading translations failed.\r\nLine 1: Invalid constant name (\"verz\u00e9\")",
            "none"},
        ReadingCase{
            "DuplicateConstantIgnoringCase",
            "[$CONSTANTS]\nversion=a\n[A]\n[$Constants]\nVERSION=b",
            "error: Loading translations failed.\r\nLine 4: Duplicate constant name (\"VERSION\")",
            "none"},
        ReadingCase{"EarlierDuplicateEntryBeforeLaterConstantError",
                    "[A]\n5=a\n5=b\n[$CONSTANTS]\n9=x",
                    "error: Loading translations failed.\r\nLine 2: Duplicate property value "
                    "translation ID (5)",
                    "none"},
        ReadingCase{"ConstantErrorBeforeLaterDuplicate", "[$CONSTANTS]\n9=x\n[A]\n1=a\n1=b",
                    "error: Loading translations failed.\r\nLine 1: Invalid constant name (\"9\")",
                    "none"},
        ReadingCase{"EarliestOfDuplicatesInTwoSections", "[A]\n1=a\n[B]\n2=a\n2=b\n[A]\n1=c",
                    "error: Loading translations failed.\r\nLine 4: Duplicate property value "
                    "translation ID (2)",
                    "none"},
        ReadingCase{"IgnoredNumbersAreNoDuplicates", "[A]\n0=a\n0=b\nx=1\nx=2",
                    "lang=none | S A:", "none"}),
    CaseName);

// Without a mark, eight-bit text is decoded in a code page chosen from the first line whose key is
// LANGID, wherever it stands, while the language comes from the last header value. If that line
// holds no integer, or there is none, the western code page is used. FF FE starts UTF-16LE, whose
// odd last byte is dropped, and FE FF yields nothing past the mark. A UTF-8 mark is read as
// eight-bit characters and spoils a LANGID on its line. The first NUL of either width ends the
// text.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ReadingTest,
    testing::Values(
        ReadingCase{"CentralEuropeanByLangId", "LANGID=1029\n[A]\n1=\xE8\xF8",
                    "lang=1029 | H LANGID=1029 | S A: 1=\u010d\u0159", "1029"},
        ReadingCase{"WesternByLangId", "LANGID=1033\n[A]\n1=\xE8\xF8",
                    "lang=1033 | H LANGID=1033 | S A: 1=\u00e8\u00f8", "1033"},
        ReadingCase{"WesternWithoutLangId", "[A]\n1=\xE8", "lang=none | S A: 1=\u00e8", "none"},
        ReadingCase{"CodePageFromFirstLangIdLineAnywhere", "[A]\n1=\xE8\nLANGID=1029",
                    "lang=none | S A: 1=\u010d", "none"},
        ReadingCase{"CodePageFromFirstLangIdLineHeaderFromLast",
                    "LANGID=1029\nLANGID=1033\n[A]\n1=\xE8",
                    "lang=1033 | H LANGID=1033 | S A: 1=\u010d", "1033"},
        ReadingCase{"FirstLangIdLineNoIntegerMeansWestern", "LANGID=x\nLANGID=1029\n[A]\n1=\xE8",
                    "lang=1029 | H LANGID=1029 | S A: 1=\u00e8", "1029"},
        ReadingCase{"CommentedLangIdChoosesNoCodePage", ";LANGID=1029\n[A]\n1=\xE8",
                    "lang=none | S A: 1=\u00e8", "none"},
        ReadingCase{"Utf16LittleEndian", Utf16Le(u"LANGID=1029\r\n[A]\r\n1=\u0158\u4E2D"),
                    "lang=1029 | H LANGID=1029 | S A: 1=\u0158\u4e2d", "1029"},
        ReadingCase{"Utf16LittleEndianOddLastByteDropped", Utf16Le(u"LANGID=1033\n[A]\n1=ab") + "c",
                    "lang=1033 | H LANGID=1033 | S A: 1=ab", "1033"},
        ReadingCase{"Utf16EndsAtNul", Utf16Le(u"LANGID=1033\n[A]\n1=ab"s + u'\0' + u"cd\n2=x"),
                    "lang=1033 | H LANGID=1033 | S A: 1=ab", "1033"},
        ReadingCase{"EightBitEndsAtNul", "LANGID=1033\n[A]\n1=ab\0cd\n2=x"s,
                    "lang=1033 | H LANGID=1033 | S A: 1=ab", "1033"},
        ReadingCase{"NulBeforeHeaderKey", "A=1\0\nLANGID=1033"s, "lang=none | H A=1", "none"},
        ReadingCase{"Utf8MarkSpoilsLangIdOnFirstLine", "\xEF\xBB\xBFLANGID=1033\n[A]\n1=x",
                    "lang=none | H \u00ef\u00bb\u00bfLANGID=1033 | S A: 1=x", "none"},
        ReadingCase{"Utf8MarkBytesReadInTheLanguagesCodePage",
                    "\xEF\xBB\xBF\nLANGID=1029\n[A]\n1=\xC4\x8D",
                    "lang=1029 | H LANGID=1029 | S A: 1=\u00c4\u0164", "1029"},
        ReadingCase{"BigEndianEndsAfterItsMark",
                    "\xFE\xFF\0L\0A\0N\0G\0I\0D\0=\x00"
                    "1\x00"
                    "0\x00"
                    "2\x00"
                    "9\0\n"s,
                    "lang=none", "none"},
        ReadingCase{"JapaneseTrailByteIsNoEscape", "LANGID=1041\n[A]\n1=\x95\\n\n2=\x82\xA0",
                    "lang=1041 | H LANGID=1041 | S A: 1=\u8868n 2=\u3042", "1041"},
        ReadingCase{"JapaneseTrailBracketIsNoHead", "LANGID=1041\n[A]\n\x81[B]\n1=x",
                    "lang=1041 | H LANGID=1041 | S A: 1=x", "1041"},
        // ASCII read without the code page's decoding still gives the control codes that this
        // code page's converter would swap.
        ReadingCase{"JapaneseAsciiKeepsControlCodes", "LANGID=1041\n[A]\n1=a\x1A\x1C\x7F",
                    "lang=1041 | H LANGID=1041 | S A: 1=a<1A><1C>\x7F", "1041"}),
    CaseName);

struct EscapeCase
{
    const char* name;
    std::string value;
    std::u16string expected;
};

class EscapeTest : public testing::TestWithParam<EscapeCase>
{
};

// Each value is placed both as entry 1 of section A and as constant c, and both are looked up
// under other case spellings ("a", "C"). One table thus checks the unescaping of both kinds of
// value.
TEST_P(EscapeTest, UnescapesSectionAndConstantTexts)
{
    const TranslationSet set = ParseLanguageFile("[A]\n1=" + GetParam().value +
                                                 "\n[$CONSTANTS]\nc=" + GetParam().value + "\n");
    ASSERT_NE(set.FindSection(u"a"), nullptr);
    EXPECT_EQ(set.FindSection(u"a")->FindEntry(1), GetParam().expected);
    EXPECT_EQ(set.FindConstant("C"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EscapeTest,
    testing::Values(EscapeCase{"TwoDigitCode", "\\65", u"A"},
                    EscapeCase{"DoubleBackslashThenN", "\\\\n", u"\\n"},
                    EscapeCase{"OneDigitStaysAsIs", "\\7a", u"\\7a"},
                    EscapeCase{"TrailingBackslash", "a\\", u"a\\"},
                    EscapeCase{"LineBreak", "a\\nb", u"a\r\nb"}, EscapeCase{"Tab", "\\t", u"\t"},
                    EscapeCase{"UpperCaseNIsNoEscape", "\\N\\T", u"\\N\\T"},
                    EscapeCase{"BlanksAtTheEnds", "\\32x\\32", u" x "},
                    EscapeCase{"CodeZero", "a\\00b", u"a\0b"s},
                    EscapeCase{"ThreeDigitsTakeTwo", "\\999", u"c9"},
                    EscapeCase{"BackslashBeforeEscape", "\\\\\\n", u"\\\r\n"},
                    EscapeCase{"LoneBackslashesThenEscape", "\\x\\\\", u"\\x\\"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TranslationSetTest, FindsByNameIgnoringAsciiCaseOnly)
{
    // Only ASCII letters are folded when names are compared: È, which the western code page gives
    // for byte C8, does not match è. FindEntry gives nullopt for a number the section lacks.
    const TranslationSet set =
        ParseLanguageFile("[KvintorForm]\n1=a\n[\xC8\x41]\n2=b\n[$CONSTANTS]\nVersion=v");
    EXPECT_EQ(set.FindSection(u"kvintorform"), &set.Sections()[0]);
    EXPECT_EQ(set.FindSection(u"\u00c8a"), &set.Sections()[1]);
    EXPECT_EQ(set.FindSection(u"\u00e8a"), nullptr);
    EXPECT_EQ(set.FindSection(u"InfoForm"), nullptr);
    EXPECT_EQ(set.FindConstant(u"VERSION"), u"v");
    EXPECT_EQ(set.FindConstant("versio"), std::nullopt);
    EXPECT_EQ(set.Sections()[0].FindEntry(2), std::nullopt);

    // The texts outlive the set they came from while a copy lives.
    std::optional<TranslationSet> copy;
    {
        const TranslationSet original = ParseLanguageFile("[A]\n1=short");
        // The copy is made inside the block, so the original is destroyed before the lookup below.
        copy = original;
    }
    EXPECT_EQ(copy->FindSection(u"A")->FindEntry(1), u"short");
}

std::filesystem::path DataFile(const char* name)
{
    // Fixture files are read from the folder named by KVINTOR_L10N_TEST_DATA, not from a temporary
    // folder.
    return std::filesystem::path(KVINTOR_L10N_TEST_DATA) / name;
}

TEST(ReadLanguageFileTest, ReadsTheFixtureFilesInTheirEncodings)
{
    const TranslationSet english = ReadLanguageFile(DataFile("english.lng"));
    const TranslationSet utf16 = ReadLanguageFile(DataFile("english-utf16.lng"));
    // The eight-bit and UTF-16 fixtures must agree on these entries. Below they differ only in
    // entry 11, which is plain in one and has Czech letters in the other, and in entry 7 of the
    // UTF-16 file.
    for (const TranslationSet* set : {&english, &utf16}) {
        EXPECT_EQ(set->Language(), LangEnglish);
        EXPECT_EQ(set->FindSection(u"KvintorForm")->FindEntry(5), u" Animation type : ");
        EXPECT_EQ(set->FindSection(u"KvintorForm")->FindEntry(6),
                  u"High Detail\r\nLow Detail\r\nHuman and Equipment");
        EXPECT_EQ(set->FindSection(u"InfoForm")->FindEntry(4),
                  u"Copyright \u00a9 2026 Kvintor team");
        EXPECT_EQ(set->FindConstant("version"), u"Version :");
    }
    EXPECT_EQ(english.FindSection(u"KvintorForm")->FindEntry(11), u"Cestina");
    EXPECT_EQ(utf16.FindSection(u"KvintorForm")->FindEntry(11), u"\u010ce\u0161tina");
    EXPECT_EQ(utf16.FindSection(u"InfoForm")->FindEntry(7), u"Ok"); // the odd last byte is dropped

    const TranslationSet czech = ReadLanguageFile(DataFile("czech-1250.lng"));
    EXPECT_EQ(czech.FindSection(u"KvintorForm")->FindEntry(2), u"\u010c\u00edslo animace :");
    EXPECT_EQ(czech.FindConstant("version"), u"Verze \u0159\u00e1dku :");

    // The mark and the UTF-8 bytes after it come out as eight-bit characters, as in the
    // Utf8MarkBytesReadInTheLanguagesCodePage case.
    const TranslationSet utf8 = ReadLanguageFile(DataFile("utf8-mark.lng"));
    EXPECT_EQ(utf8.FindSection(u"InfoForm")->FindEntry(7), u"\u00c4\u0152au");

    for (const char* name : {"english.lng", "english-utf16.lng", "utf8-mark.lng"})
        EXPECT_EQ(ReadLanguageFileHeader(DataFile(name)), LangEnglish) << name;
    EXPECT_EQ(ReadLanguageFileHeader(DataFile("czech-1250.lng")), LangCzech);
}

TEST(ReadLanguageFileTest, AMalformedLineComesWithItsIndexAndFile)
{
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "bad.lng";
    std::ofstream(file) << "LANGID=1033\n[$CONSTANTS]\n1x=a\n";
    try {
        ReadLanguageFile(file);
        FAIL() << "no error";
    } catch (const EDKLangError& error) {
        EXPECT_EQ(TextToUtf8(error.Message()),
                  "Loading translations failed.\r\nLine 2: Invalid constant name (\"1x\")");
        // Line() gives the same index as the message, and File() gives the path that was read.
        EXPECT_EQ(error.Line(), 2u);
        EXPECT_EQ(error.File(), file);
    }
}

TEST(ReadLanguageFileHeaderTest, ReadsOnlyAsFarAsTheHeaderGoes)
{
    // About 8 MB of entries follow a header that ends at its second line. The callback serves
    // whatever each request asks for and counts the bytes, and at most 64 KiB may be taken, so the
    // header reading must stop near the section head.
    std::string file = "LANGID=1033\r\n[KvintorForm]\r\n";
    while (file.size() < 8'000'000)
        file += "1=Some text of a window's entry\r\n";
    std::size_t served = 0;
    const auto language = ReadLanguageFileHeader([&](char* buffer, std::size_t capacity) {
        const std::size_t count = std::min(capacity, file.size() - served);
        std::memcpy(buffer, file.data() + served, count);
        served += count;
        return count;
    });
    EXPECT_EQ(language, LangEnglish);
    EXPECT_LE(served, std::size_t(65536));
}

// The text must end within the limit; its end is the first NUL, whatever follows.
struct LimitCase
{
    const char* name;
    std::string bytes;
    bool whole;  // the whole reading takes it
    bool header; // the header reading takes it
};

class TextLimitTest : public testing::TestWithParam<LimitCase>
{
};

const std::string Header = "LANGID=1033\n";
// Limit is the reader's own constant; the refused message shows its value, 1048576 bytes.
const std::size_t Limit = LanguageFileTextLimit;

TEST_P(TextLimitTest, RefusesATextThatRunsPastItNamingTheFile)
{
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "big.lng";
    std::ofstream(file, std::ios::binary) << GetParam().bytes;
    const std::string refused = "Cannot read the language file \"" + file.string() +
                                "\". Its text runs past 1048576 bytes, more than any language "
                                "file holds";
    const auto messageOf = [](const auto& reading) {
        try {
            reading();
            return std::string("read");
        } catch (const EDKLangError& error) {
            return TextToUtf8(error.Message());
        }
    };
    EXPECT_EQ(messageOf([&] { ReadLanguageFile(file); }), GetParam().whole ? "read" : refused);
    // The inner EXPECT lets an exception still reach messageOf, while a wrong language fails only
    // that expectation.
    EXPECT_EQ(messageOf([&] { EXPECT_EQ(ReadLanguageFileHeader(file), LangEnglish); }),
              GetParam().header ? "read" : refused);
}

// A text of exactly Limit bytes is taken, and one byte more is refused. A NUL at offset Limit ends
// the text in time. With a short header and a long body, only the whole reading meets the limit.
// For UTF-16 the limit counts bytes, mark included: the mark, the header and Limit/2 units run
// past it. A NUL unit ends the text, but U+0100, whose low byte is zero, does not.
INSTANTIATE_TEST_SUITE_P(
    Files, TextLimitTest,
    testing::Values(
        LimitCase{"EightBitUpToTheLimit", Header + std::string(Limit - Header.size(), 'x'), true,
                  true},
        LimitCase{"EightBitPastTheLimit", Header + std::string(Limit - Header.size() + 1, 'x'),
                  false, false},
        LimitCase{"NulRightAtTheLimit",
                  Header + std::string(Limit - Header.size(), 'x') + '\0' + "more", true, true},
        LimitCase{"LongTextBehindAShortHeaderIsFoundWhenReadWhole",
                  Header + "[A]\n" + std::string(Limit, 'x'), false, true},
        LimitCase{"Utf16PastTheLimit", Utf16Le(u"LANGID=1033\n" + std::u16string(Limit / 2, u'x')),
                  false, false},
        LimitCase{"Utf16NulUnitWithinTheLimit",
                  Utf16Le(u"LANGID=1033\n"s + u'\0' + std::u16string(Limit, u'x')), true, true},
        // A NUL byte is no NUL unit: the text goes on.
        LimitCase{"Utf16NulByteIsNoEnd",
                  Utf16Le(u"LANGID=1033\n\u0100" + std::u16string(Limit, u'x')), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadLanguageFileHeaderTest, StopsReadingAStreamAtTheLimit)
{
    std::size_t served = 0;
    // The source never ends. With a limit of 100, the reader must take exactly 101 bytes, one past
    // the limit, before it throws.
    const auto endless = [&](char* buffer, std::size_t capacity) {
        std::memset(buffer, 'x', capacity);
        served += capacity;
        return capacity;
    };
    EXPECT_THROW(ReadLanguageFileHeader(endless, 100), EDKLangError);
    EXPECT_EQ(served, 101u);
}

TEST(ReadLanguageFileTest, TakesAVeryLongLine)
{
    const std::string text(10'000'000, 'x');
    // A value of 10 million characters, given to ParseLanguageFile directly and so not held to the
    // file limit. The \n at its end adds two units (CR LF), and the line after it must still be
    // read.
    const TranslationSet set = ParseLanguageFile("[A]\n1=" + text + "\\n\n2=y");
    EXPECT_EQ(set.FindSection(u"A")->FindEntry(1)->size(), text.size() + 2);
    EXPECT_EQ(set.FindSection(u"A")->FindEntry(2), u"y");
}

} // namespace
