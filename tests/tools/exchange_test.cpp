// Language files to PO and XLIFF and back, in-process: the round trips over fixtures and the fuzz
// corpus, what comes back from a translator's file, and its errors.

#include "catalog.h"
#include "exchange_round_trip.h"
#include "language_tags.h"
#include "po.h"
#include "printable.h"
#include "window_tables.h"
#include "xliff.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Gives the bytes Utf16LeWithMark makes of the text, so the UTF-16 fixtures and PoOfLanguageFile
// feed the parser the same kind of byte string as the 8-bit fixtures.
std::string Utf16File(std::u16string_view text)
{
    return Utf16LeWithMark(text);
}

// Files that check passes, each with what a translator may write.
const std::pair<const char*, std::string> RoundTripFixtures[] = {
    {"8-bit English",
     "LANGID=1033\r\n[KvintorForm]\r\n1=Kvintor Calculator\r\n5=\\32Type :\\32\r\n"
     "6=High\\nLow\\nHuman\r\n[InfoForm]\r\n7=Ok\r\n[$CONSTANTS]\r\nversion=V :\r\n"},
    {"Czech in code page 1250", "LANGID=1029\n[KvintorForm]\n11=\xC8"
                                "e\x9Atina\n"},
    {"escapes", "LANGID=0x0407\n[KvintorForm]\n1=a\\\\b\\tc\\01d\\00e\n2=\\32\n3=\n"
                "4=\\7x\\\n6=a\\nb\\n\n[$CONSTANTS]\nVERSION=\\13\n"},
    {"what the program lacks", "LANGID=1234\n[kvintorform]\n13=extra\n1=one\n[About]\n1=x\n2=\n[a/"
                               "b]\n1=slash\n[ ]\n1=unnamed\n"
                               "[$CONSTANTS]\nbuild=7\n"},
    {"UTF-16, other scripts and bidirectional text",
     Utf16File(u"LANGID=1041\r\n[KvintorForm]\r\n1=カルキュレーター &Ok\r\n2=\u202Bעברית\u202C "
               u"\U0001F600\r\n[InfoForm]\r\n7=<&\"'>\r\n")},
    {"control characters and a lone surrogate",
     Utf16File(u"LANGID=1033\r\n[Info\x01\uFFFEForm]\r\n1=\xD800x\\02\r\n")},
};

// CheckRoundTrips returns nullopt when a fixture reads the same after going through PO and through
// XLIFF; any other result is printed by EXPECT_EQ as the failure, and SCOPED_TRACE names the
// fixture it came from.
TEST(ExchangeRoundTrip, FixturesReadTheSameThroughPoAndXliff)
{
    for (const auto& [name, bytes] : RoundTripFixtures) {
        SCOPED_TRACE(name);
        EXPECT_EQ(exchange_round_trip::CheckRoundTrips(bytes, ProgramWindows()), std::nullopt);
    }
}

// Binary mode keeps CR LF and the zero bytes of UTF-16 files as they are, and istreambuf_iterator
// copies every byte, including whitespace that formatted input would skip.
std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

// Every file in the fuzz corpus folder must pass both the round trip and CheckExchangeReaders, so
// inputs found by fuzzing stay regression cases; the ASSERT stops the test when the folder is
// missing, because an empty loop would otherwise pass without checking anything.
TEST(ExchangeRoundTrip, EveryCorpusFileReadsTheSameThroughPoAndXliff)
{
    const std::filesystem::path folder =
        std::filesystem::path(KVINTOR_FUZZ_CORPUS) / "language_file";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().string());
        const std::string bytes = ReadBytes(entry.path());
        EXPECT_EQ(exchange_round_trip::CheckRoundTrips(bytes, ProgramWindows()), std::nullopt);
        EXPECT_EQ(exchange_round_trip::CheckExchangeReaders(bytes, ProgramWindows()), std::nullopt);
    }
}

// The units of a PO file as its language file gives them: key and text.
std::vector<std::pair<std::u16string, std::u16string>> Messages(const std::string& po)
{
    std::vector<std::pair<std::u16string, std::u16string>> messages;
    // The order is the order ReadPoUnits gives, so comparing two of these vectors checks order as
    // well as keys and texts.
    for (const ExchangedUnit& unit : ReadPoUnits(po).units)
        messages.emplace_back(unit.key, unit.text);
    return messages;
}

// Goes from language file text to UTF-16 bytes, to a parsed file, to a catalog matched against
// ProgramWindows, and then to PO text.
std::string PoOfLanguageFile(const std::u16string& file)
{
    return PoFile(CatalogOfTranslations(ParseLanguageFile(Utf16File(file)), ProgramWindows()), "1");
}

std::u16string LanguageFileOfPo(const std::string& po)
{
    const PoUnits units = ReadPoUnits(po);
    const Catalog catalog = CatalogOfExchangedUnits(units.units, ProgramWindows());
    return LanguageFileOfCatalog(catalog, ExchangedLanguage(std::nullopt, units.languageTag,
                                                            units.exactLanguage, units.headerLine));
}

// A translator's file as editors write it: comments, a fuzzy and an untranslated entry, an empty
// text meant so, a class list over several strings.
const std::string TranslatorsPo = R"(# German translation.
msgid ""
msgstr ""
"Language: de_AT\n"
"Content-Type: text/plain; charset=UTF-8\n"
"X-LANGID: 1031\n"

#. a comment
#: somewhere
msgctxt "KvintorForm/1"
msgid "Kvintor Calculator"
msgstr "Kvintor-Rechner"

#, fuzzy
msgctxt "KvintorForm/2"
msgid "Číslo animace :"
msgstr "Nummer :"

msgctxt "KvintorForm/3"
msgid "První pozice animace :"
msgstr ""

msgctxt "KvintorForm/6"
msgid ""
"High Detail\n"
"Low Detail\n"
"Human and Equipment"
msgstr ""
"Hoch\n"
"Niedrig\n"
"Mensch \"und\" Ausrüstung"

#, empty-translation
msgctxt "InfoForm/3"
msgid "Verze"
msgstr ""

msgctxt "$CONSTANTS/version"
msgid "Verze :"
msgstr " Version\t:\\"

#~ msgctxt "KvintorForm/4"
#~ msgid "Old"
#~ msgstr "Alt"

#~ msgctxt "Gone/1"
#~ msgid "kept"
#~ msgstr "kept"
)";

// The expected file shows what the PO reader keeps: the fuzzy KvintorForm/2 and the untranslated
// KvintorForm/3 are gone, the empty-translation flag keeps InfoForm/3 as an empty text, and the
// obsolete Gone/1 comes back while the obsolete KvintorForm/4 does not. The constant's leading
// space, tab and trailing backslash come out as \32, \t and \\. Sections are written in entry
// order, each after a blank line, and $CONSTANTS comes last.
TEST(ExchangePo, ATranslatorsFileBecomesTheLanguageFileItMeans)
{
    const std::u16string file = LanguageFileOfPo(TranslatorsPo);
    // de_AT names another German than the stale X-LANGID: the language wins.
    EXPECT_EQ(file, u"LANGID=3079\r\n"
                    u"\r\n[KvintorForm]\r\n1=Kvintor-Rechner\r\n"
                    u"6=Hoch\\nNiedrig\\nMensch \"und\" Ausrüstung\r\n"
                    u"\r\n[InfoForm]\r\n3=\r\n"
                    u"\r\n[Gone]\r\n1=kept\r\n"
                    u"\r\n[$CONSTANTS]\r\nversion=\\32Version\\t:\\\\\r\n");
}

TEST(ExchangePo, PoToLanguageFileToPoKeepsTheMessages)
{
    const std::string once = PoOfLanguageFile(LanguageFileOfPo(TranslatorsPo));
    const std::string twice = PoOfLanguageFile(LanguageFileOfPo(once));
    // Equal output after a second pass means the first pass already produced a fixed point, so
    // whatever it drops or rewrites, it does so only once.
    EXPECT_EQ(once, twice);
    auto expected = Messages(TranslatorsPo);
    // The fuzzy entry and the old translation of a key the program has stay out.
    std::erase_if(expected, [](const auto& m) { return m.first == u"KvintorForm/4"; });
    EXPECT_EQ(Messages(once), expected);
}

TEST(ExchangePo, TheLanguageComesFromTheOptionTheExactIdentifierOrTheTag)
{
    struct Case
    {
        std::optional<LANGID> given;
        std::string tag;
        std::optional<LANGID> exact;
        LANGID expected;
    };
    // Given the order given, tag, exact and expected: an explicit 1045 wins over everything, and
    // cs_CZ.UTF-8 gives 1029 over an exact 1031, so a full locale tag outranks the exact
    // identifier. A bare "de" keeps the exact 0x0807, an empty tag falls back to the exact 1234,
    // and with no exact value pt-BR and sr@latin are looked up alone.
    const Case cases[] = {
        {1045, "de_DE", 1031, 1045},
        {std::nullopt, "de_DE", 1031, 1031},
        {std::nullopt, "de", 0x0807, 0x0807},
        {std::nullopt, "", 1234, 1234},
        {std::nullopt, "pt-BR", std::nullopt, 0x0416},
        {std::nullopt, "cs_CZ.UTF-8", 1031, 1029},
        {std::nullopt, "sr@latin", std::nullopt, 0x0C1A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The 1 is the line an error would report; none of these cases throws.
        EXPECT_EQ(ExchangedLanguage(c.given, c.tag, c.exact, 1), c.expected);
    }
    // LanguageTag goes the other way and uses the separator it is given; 0x2407 falls back to the
    // bare primary language, and 1234, which has no tag, gives an empty string.
    EXPECT_EQ(LanguageTag(1031, '_'), "de_DE");
    EXPECT_EQ(LanguageTag(0x1407, '-'), "de-LI");
    EXPECT_EQ(LanguageTag(0x2407, '-'), "de") << "a sublanguage the table lacks";
    EXPECT_EQ(LanguageTag(1234, '_'), "");
}

// One malformed input: name labels the trace, line is what ExchangeError::Line must return, and
// message is a substring that what() must contain.
struct ErrorCase
{
    const char* name;
    std::string file;
    std::size_t line;
    std::string message;
};

// Each case must throw ExchangeError: a normal return is recorded as a failure, and an exception
// of any other type is not caught here. Matching a substring leaves the rest of each message free
// to change.
template <typename Read> void ExpectErrors(std::span<const ErrorCase> cases, Read read)
{
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            read(c.file);
            ADD_FAILURE() << "no error";
        } catch (const ExchangeError& error) {
            EXPECT_EQ(error.Line(), c.line);
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(ExchangePo, ErrorsNameTheLine)
{
    const std::string header =
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    // One past the first window's last entry, which the window does not have.
    const TDKLangData& window = ProgramWindows().front();
    const std::string unknown =
        std::string(window.sectionName) + "/" + std::to_string(window.entries.back().id + 1);
    const ErrorCase cases[] = {
        {"unknown key", header + "\nmsgctxt \"" + unknown + "\"\nmsgid \"x\"\nmsgstr \"y\"\n", 4,
         "unknown key \"" + unknown + "\""},
        {"no key", header + "\nmsgid \"x\"\nmsgstr \"y\"\n", 4, "unknown key \"\""},
        {"another character set",
         "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=ISO-8859-2\\n\"\n\n"
         "msgctxt \"KvintorForm/1\"\nmsgid \"x\"\nmsgstr \"\xE8\"\n",
         3, "is in ISO-8859-2, not UTF-8"},
        {"not UTF-8", header + "\n\nmsgctxt \"KvintorForm/1\"\nmsgid \"x\"\nmsgstr \"\xC3\"\n", 7,
         "is not UTF-8"},
        {"declared otherwise",
         "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=CP1250\\n\"\n", 1, "is in CP1250"},
        {"key twice",
         header +
             "msgctxt \"KvintorForm/1\"\nmsgid \"x\"\nmsgstr \"y\"\nmsgctxt \"kvintorform/01\"\n"
             "msgid \"x\"\nmsgstr \"z\"\n",
         6, "given twice, first on line 3"},
        {"no language", header + "msgctxt \"KvintorForm/1\"\nmsgid \"x\"\nmsgstr \"y\"\n", 1,
         "no LANGID"},
        {"unknown language",
         "msgid \"\"\nmsgstr \"Language: tlh\\n\"\nmsgctxt \"KvintorForm/1\"\nmsgid \"x\"\n"
         "msgstr \"y\"\n",
         1, "\"tlh\" has no LANGID"},
        {"broken string", header + "msgctxt \"KvintorForm/1\nmsgid \"x\"\nmsgstr \"y\"\n", 3,
         "closing quote"},
        {"a left-over section no file can hold",
         header + "#~ msgctxt \"a\\nb/1\"\n#~ msgid \"x\"\n"
                  "#~ msgstr \"y\"\n",
         3, "unknown key"},
    };
    ExpectErrors(cases, LanguageFileOfPo);
}

std::u16string LanguageFileOfXliff(const std::string& xliff)
{
    const XliffUnits units = ReadXliffUnits(xliff);
    const Catalog catalog = CatalogOfExchangedUnits(units.units, ProgramWindows());
    return LanguageFileOfCatalog(catalog, ExchangedLanguage(std::nullopt, units.languageTag,
                                                            units.exactLanguage, units.fileLine));
}

std::string Xliff(const std::string& units, const std::string& language = "target-language=\"fr\"")
{
    return "<?xml version=\"1.0\"?>\n<xliff version=\"1.2\">\n<file " + language + ">\n<body>\n" +
           units + "</body></file></xliff>\n";
}

// Keys come from three places: a group's resname for InfoForm/7, an x-gettext-msgctxt context for
// the unit whose source is empty, and the id elsewhere. CDATA and &amp; are unwrapped, <g> keeps
// only its text, and the ph with ctype x-ch-0x01 becomes \01. The needs-review KvintorForm/2 and
// the empty KvintorForm/3 are left out, but the empty target marked final gives KvintorForm/4 an
// empty text. CR LF and &#10; both become \n, and fr gives 1036.
TEST(ExchangeXliff, WhatOtherToolsWriteIsReadAndWhatNeedsWorkLeftOut)
{
    const std::string file = Xliff(
        "<group resname=\"InfoForm/7\"><trans-unit id=\"_1\"><source>Ok</source>"
        "<target>D'accord</target></trans-unit></group>\n"
        "<trans-unit id=\"_2\"><source/><target><![CDATA[<Titre>]]> &amp; <g id=\"1\">gras</g>"
        "<ph id=\"2\" ctype=\"x-ch-0x01\"/></target><context-group><context "
        "context-type=\"x-gettext-msgctxt\">KvintorForm/1</context></context-group></trans-unit>\n"
        "<trans-unit id=\"KvintorForm/2\"><target state=\"needs-review-translation\">x</target>"
        "</trans-unit>\n"
        "<trans-unit id=\"KvintorForm/3\"><target></target></trans-unit>\n"
        "<trans-unit id=\"KvintorForm/4\"><target state=\"final\"></target></trans-unit>\n"
        "<trans-unit id=\"KvintorForm/6\"><target>a\r\nb&#10;c</target></trans-unit>\n");
    EXPECT_EQ(LanguageFileOfXliff(file),
              u"LANGID=1036\r\n\r\n[InfoForm]\r\n7=D'accord\r\n\r\n[KvintorForm]\r\n"
              u"1=<Titre> & gras\\01\r\n4=\r\n6=a\\nb\\nc\r\n");
}

TEST(ExchangeXliff, ErrorsNameTheLine)
{
    const ErrorCase cases[] = {
        {"unknown key", Xliff("<trans-unit id=\"InfoForm/8\">\n<target>x</target></trans-unit>\n"),
         5, "unknown key \"InfoForm/8\""},
        {"no language",
         Xliff("<trans-unit id=\"InfoForm/7\"><target>x</target></trans-unit>\n", ""), 3,
         "no LANGID"},
        {"document type, never expanded",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY a \"aaaa\">]>\n<xliff/>", 2,
         "document type"},
        {"undeclared entity",
         Xliff("<trans-unit id=\"InfoForm/7\"><target>&a;</target></trans-unit>\n"), 5,
         "entity \"a\""},
        {"unclosed element", Xliff("<trans-unit id=\"InfoForm/7\">\n<target>x</trans-unit>\n"), 6,
         "end tag of another element"},
        {"XLIFF 2", "<xliff version=\"2.0\"/>", 1, "is not XLIFF 1.2"},
        {"not UTF-8", "<xliff version=\"1.2\">\n\xFF</xliff>", 2, "is not UTF-8"},
    };
    ExpectErrors(cases, LanguageFileOfXliff);
}

// The 100000 <g> elements are never closed, and neither is the document, so the test only requires
// that reading ends in ExchangeError, whichever check fires first; the depth limit itself is not
// tested.
TEST(ExchangeXliff, NestingIsBounded)
{
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<g>";
    EXPECT_THROW(ReadXliffUnits(Xliff("<trans-unit id=\"InfoForm/7\"><target>" + deep)),
                 ExchangeError);
}

TEST(Printable, EscapesWhatWouldDriveATerminal)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain Čeština", "plain Čeština"},
        {"\x1B]0;title\x07", "\\u001b]0;title\\u0007"},
        {"del\x7F c1\xC2\x9B", "del\\u007f c1\\u009b"},
        {"\xE2\x80\xAE"
         "gnp.exe \xE2\x81\xA6x\xE2\x81\xA9",
         "\\u202egnp.exe \\u2066x\\u2069"},
        {"raw \x9B byte", "raw \\x9b byte"},
        {"line\r\nbreak\n", "line\\u000d\\u000abreak\\u000a"},
    };
    for (const auto& [text, printable] : cases)
        EXPECT_EQ(Printable(text), printable) << printable;
    EXPECT_EQ(Printable("a\r\nb\x1B", true), "a\r\nb\\u001b");
}

} // namespace
