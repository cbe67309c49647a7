/*
 * Runs each subcommand of kvintor-lng from the table at the end of the file, which LngCommands
 * hands to the dispatcher. A command reads its file through the language-file reader or the PO and
 * XLIFF readers and builds a TranslationSet or Catalog. It writes the result through WriteOutput
 * or WriteError, which raise OutputError on a short write. A wrong call leaves a command as
 * UsageError, which nothing here catches. A failing file becomes a message on standard error and
 * status 1: an Exception goes through ReportError or CheckFailure, an ExchangeError through
 * ExchangeFailure.
 */
#include "commands.h"

#include "base/integer.h"
#include "base/text.h"
#include "catalog.h"
#include "json.h"
#include "l10n/reader/language_file.h"
#include "l10n/reader/language_file_template.h"
#include "platform/locale.h"
#include "platform/regular_file.h"
#include "platform/system_path.h"
#include "po.h"
#include "printable.h"
#include "utf8.h"
#include "window_tables.h"
#include "xliff.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

// The message as the program's error box shows it, made safe for a terminal; its own CR LF
// between sentences kept.
std::string ShownUtf8(const Exception& error)
{
    return Printable(TextToUtf8(ShownMessage(error.Message())), true);
}

void ReportError(const Exception& error)
{
    WriteError(ShownUtf8(error) + "\n");
}

// "FILE: message", or "FILE:LINE: message" for a malformed line as compilers write it, so that
// editors jump to it: LINE counts from 1 there. The message keeps its own line break out: one
// line per file.
std::string CheckFailure(std::string_view file, const Exception& error)
{
    // Line() counts from 0, so a reader error at Line() 4 of German.lng shows as German.lng:5.
    // Other exceptions, and a language error without a line, give only the file.
    std::string place = Printable(file);
    if (const auto* langError = dynamic_cast<const EDKLangError*>(&error))
        if (const auto line = langError->Line())
            place += ":" + std::to_string(*line + 1);
    std::string message = ShownUtf8(error);
    // Each CR LF pair becomes one space, so "A.\r\nB." prints as "A. B.". The search restarts from
    // the front each time, which is enough because a space never forms a new pair.
    for (std::size_t at; (at = message.find("\r\n")) != std::string::npos;)
        message.replace(at, 2, " ");
    return place + ": " + message;
}

void ExpectOneFile(const CommandArguments& arguments)
{
    // Thrown outside the commands' try blocks, so it reaches the dispatcher and gives status 2
    // rather than 1.
    if (arguments.size() != 1)
        throw UsageError("expects exactly one FILE");
}

int Header(const CommandArguments& arguments)
{
    ExpectOneFile(arguments);
    try {
        // The header alone gives the language, an optional identifier printed as a number or as
        // none.
        const auto language = ReadLanguageFileHeader(PathFromUtf8(arguments[0]));
        WriteOutput((language ? std::to_string(*language) : "none") + "\n");
        return 0;
    } catch (const Exception& error) {
        ReportError(error);
        return 1;
    }
}

int Dump(const CommandArguments& arguments)
{
    ExpectOneFile(arguments);
    try {
        WriteOutput(TranslationSetJson(ReadLanguageFile(PathFromUtf8(arguments[0]))) + "\n");
        return 0;
    } catch (const Exception& error) {
        ReportError(error);
        return 1;
    }
}

std::string Summary(const TranslationSet& translations)
{
    // Entries are counted over every section: sections of 3 and 5 entries give "entries 8".
    std::size_t entries = 0;
    for (const auto& section : translations.Sections())
        entries += section.Entries().size();
    const auto language = translations.Language();
    return "language " + (language ? std::to_string(*language) : std::string("none")) +
           ", constants " + std::to_string(translations.Constants().size()) + ", sections " +
           std::to_string(translations.Sections().size()) + ", entries " + std::to_string(entries);
}

// The bytes the reader decodes: never more than its limit.
std::string LeadingBytes(const SystemPath& path)
{
    // Reads the file again, raw, since the reader's result keeps no bytes. Read may return fewer
    // bytes than asked, so the loop goes on until the buffer is full or a read returns 0 at the
    // end of the file.
    RegularFile file(path);
    std::string bytes(LanguageFileTextLimit, '\0');
    std::size_t size = 0;
    while (size < bytes.size())
        if (const std::size_t read = file.Read(bytes.data() + size, bytes.size() - size))
            size += read;
        else
            break;
    // A file shorter than the limit leaves the string at its real length, so the mark checks below
    // see only bytes that exist.
    bytes.resize(size);
    return bytes;
}

// What the program makes of a file that a translator did not mean: its encoding, and a language
// that nothing ever shows.
std::vector<std::string> EncodingWarnings(std::string_view bytes,
                                          const TranslationSet& translations)
{
    std::vector<std::string> warnings;
    const std::string saveAs = "save it as UTF-16 little-endian with its mark (BOM)";
    // With no language the code page of English is named; only the UTF-8 warning uses it.
    const std::string codePage =
        std::to_string(AnsiCodePageOfLanguage(translations.Language().value_or(LangEnglish)));
    const bool utf16 = bytes.starts_with("\xFF\xFE");
    // The checks exclude each other in this order: the big-endian mark, then first bytes of which
    // exactly one is zero ('L' then 0 matches, two letters or two zeros do not), then a UTF-8
    // mark, then plain 8-bit text. A file starting with FF FE skips all of them.
    if (bytes.starts_with("\xFE\xFF")) {
        warnings.push_back("is UTF-16 big-endian (mark FE FF), which the program does not read: "
                           "its text ends right after the mark; " +
                           saveAs);
    } else if (!utf16 && bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0')) {
        warnings.push_back("looks like UTF-16 without its mark FF FE: the program reads it as "
                           "8-bit text, which ends at its first zero byte; " +
                           saveAs);
    } else if (bytes.starts_with("\xEF\xBB\xBF")) {
        // The code page comes from the first LANGID line of a first decoding as UTF-8, which
        // need not be the language of the reading.
        warnings.push_back("begins with a UTF-8 mark (EF BB BF): the program reads the file as "
                           "8-bit text in its language's code page, the mark as characters of "
                           "the first line (so a LANGID there is not read) and each letter "
                           "outside ASCII as several; " +
                           saveAs + ", or in its language's code page without a mark");
    } else if (!utf16) {
        // Only the text before the first zero byte is judged, since the program stops reading
        // there.
        const std::string_view text = bytes.substr(0, bytes.find('\0'));
        const bool multiByte =
            std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
        // The warning needs a byte of 0x80 or above and no invalid UTF-8 sequence. Pure ASCII
        // reads the same in any code page and gets no warning.
        if (multiByte && !FirstNonUtf8Byte(text))
            warnings.push_back("holds UTF-8 text, but the program decodes it in code page " +
                               codePage +
                               ", so each letter outside ASCII shows as several characters; " +
                               saveAs + ", or in code page " + codePage);
    }
    // Language warnings come in addition to any encoding warning.
    if (!translations.Language())
        warnings.push_back("registers under no language, so the program ignores it: give it a "
                           "line LANGID=N (your language's identifier, such as 1031) in front of "
                           "its first section");
    else if (*translations.Language() == LangCzech)
        warnings.push_back("is for Czech (1029), which the program never uses: Czech always "
                           "shows the program's own texts");
    return warnings;
}

std::string_view FileNameOf(std::string_view path)
{
    // A backslash separates on Windows, and hardly stands in a POSIX language file's name.
    const std::size_t separator = path.find_last_of("/\\");
    // No separator gives the whole argument: "dir/German.lng" and "German.lng" both give
    // "German.lng".
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

int Check(const CommandArguments& given)
{
    // A copy, since --strict is removed from the front. --strict counts only as the first
    // argument, and --strict alone is a wrong call.
    CommandArguments arguments = given;
    const bool strict = !arguments.empty() && arguments[0] == "--strict";
    if (strict)
        arguments.erase(arguments.begin());
    if (arguments.empty())
        throw UsageError("expects at least one FILE");
    int status = 0;
    bool warned = false;
    const auto warn = [&](std::string_view file, const std::string& warning) {
        // Warnings go to standard error, so that standard output keeps one line per file.
        WriteError(Printable(file) + ": warning: " + Printable(warning) + "\n");
        // Only --strict turns a warning into status 1.
        warned = true;
    };
    // The views point into arguments, which outlives the loop below. Czech files are left out
    // because they already warn that they are unused.
    std::map<LANGID, std::vector<std::string_view>> filesOfLanguage;
    for (const std::string_view file : arguments) {
        std::string line;
        try {
            const SystemPath path = PathFromUtf8(file);
            const TranslationSet translations = ReadLanguageFile(path);
            line = Printable(file) + ": " + Summary(translations);
            // The file is read twice: once by the reader, once raw for the encoding checks.
            for (const std::string& warning : EncodingWarnings(LeadingBytes(path), translations))
                warn(file, warning);
            for (const std::u16string& warning : UnusedTranslations(translations, ProgramWindows()))
                warn(file, TextToUtf8(warning));
            if (translations.Language() && *translations.Language() != LangCzech)
                filesOfLanguage[*translations.Language()].push_back(file);
        } catch (const Exception& error) {
            // A failing file still gets its one output line, in place of the summary, and skips
            // the warnings.
            line = CheckFailure(file, error);
            status = 1;
        }
        WriteOutput(line + "\n");
    }
    // The program reads a folder's files in the order of their names, compared byte by byte, and
    // the later one of a language wins.
    for (const auto& [language, files] : filesOfLanguage) {
        if (files.size() < 2)
            continue;
        // max_element keeps the first of equally large names. By bytes "German.lng" beats
        // "Deutsch.lng", and every capital letter sorts before every small one.
        const std::string_view used = *std::max_element(
            files.begin(), files.end(),
            [](std::string_view a, std::string_view b) { return FileNameOf(a) < FileNameOf(b); });
        // Files are told apart by the address of their text, not by its bytes, so two arguments
        // whose names compare equal stay two entries.
        for (const std::string_view file : files)
            if (file.data() != used.data())
                warn(file, "registers under " + std::to_string(language) + ", as " +
                               std::string(used) + " does: the program uses only " +
                               std::string(used) + ", whose name sorts last byte by byte");
    }
    // A file that failed gives 1 whatever --strict says; warnings give 1 only with --strict.
    return strict && warned ? 1 : status;
}

std::optional<LANGID> LanguageOption(CommandArguments& arguments)
{
    // Only a first argument of --langid counts. The option and its value are both removed, so
    // "--langid 1031 de.po" leaves "de.po".
    if (arguments.empty() || arguments[0] != "--langid")
        return std::nullopt;
    std::optional<std::int32_t> value;
    if (arguments.size() >= 2)
        value = TryStrToInt(Utf8ToText(arguments[1]));
    // A missing value leaves value empty and gives the same usage error as 0 or 65536.
    if (!value || *value < 1 || *value > 0xFFFF)
        throw UsageError("--langid N expects a language identifier from 1 to 65535");
    arguments.erase(arguments.begin(), arguments.begin() + 2);
    return LANGID(*value);
}

// UTF-16LE with the mark FF FE, so that every letter of every language survives.
int Template(const CommandArguments& given)
{
    CommandArguments arguments = given;
    // Without --langid the template is made for LangCzech.
    const LANGID language = LanguageOption(arguments).value_or(LangCzech);
    if (!arguments.empty())
        throw UsageError("expects nothing or --langid N");
    WriteOutput(Utf16LeWithMark(LanguageFileTemplate(language, ProgramWindows())));
    return 0;
}

int Pot(const CommandArguments& arguments)
{
    if (!arguments.empty())
        throw UsageError("expects no argument");
    WriteOutput(PoTemplate(TemplateCatalog(ProgramWindows()), KVINTOR_VERSION));
    return 0;
}

// "FILE:LINE: message" as check writes it.
int ExchangeFailure(std::string_view file, const ExchangeError& error)
{
    std::string place = Printable(file);
    if (error.Line() != 0)
        place += ":" + std::to_string(error.Line());
    WriteError(place + ": " + Printable(error.what()) + "\n");
    // Returns 1 so that callers can return its result as their status.
    return 1;
}

// A language file as PO or XLIFF.
int FromLanguageFile(const CommandArguments& arguments, std::string (*write)(const Catalog&))
{
    // write turns the catalog into PO or XLIFF text. An ExchangeError from it, such as a text PO
    // cannot hold, is reported with the file's name.
    ExpectOneFile(arguments);
    try {
        const Catalog catalog =
            CatalogOfTranslations(ReadLanguageFile(PathFromUtf8(arguments[0])), ProgramWindows());
        WriteOutput(write(catalog));
        return 0;
    } catch (const Exception& error) {
        ReportError(error);
        return 1;
    } catch (const ExchangeError& error) {
        return ExchangeFailure(arguments[0], error);
    }
}

// An exchange file's bytes. A PO or XLIFF of a whole language file is a few times its text.
std::string ExchangeFileBytes(std::string_view file)
{
    // The size is checked before reading, so an oversized file is never read into memory whole.
    constexpr std::uint64_t limit = 16 * LanguageFileTextLimit;
    RegularFile opened(PathFromUtf8(file));
    if (opened.Size() > limit)
        throw ExchangeError(0, "is larger than 16 MiB, far more than a language file can use");
    return opened.ReadAll();
}

// A PO or XLIFF file back as a language file.
template <typename Units>
int ToLanguageFile(const CommandArguments& given, Units (*read)(std::string_view),
                   std::size_t Units::*languageLine)
{
    CommandArguments arguments = given;
    // The option is taken first, so that after its removal exactly one FILE must be left.
    const std::optional<LANGID> language = LanguageOption(arguments);
    ExpectOneFile(arguments);
    try {
        const Units units = read(ExchangeFileBytes(arguments[0]));
        const Catalog catalog = CatalogOfExchangedUnits(units.units, ProgramWindows());
        // languageLine picks the format's line field (headerLine for PO, fileLine for XLIFF) to
        // hand to ExchangedLanguage along with the option, the file's tag and its exact
        // identifier.
        const LANGID langid = ExchangedLanguage(language, units.languageTag, units.exactLanguage,
                                                units.*languageLine);
        WriteOutput(Utf16LeWithMark(LanguageFileOfCatalog(catalog, langid)));
        return 0;
    } catch (const Exception& error) {
        ReportError(error);
        return 1;
    } catch (const ExchangeError& error) {
        return ExchangeFailure(arguments[0], error);
    }
}

int LngToPo(const CommandArguments& arguments)
{
    // A lambda without captures converts to the function pointer FromLanguageFile takes, and binds
    // the version.
    return FromLanguageFile(
        arguments, [](const Catalog& catalog) { return PoFile(catalog, KVINTOR_VERSION); });
}

int PoToLng(const CommandArguments& arguments)
{
    return ToLanguageFile(arguments, ReadPoUnits, &PoUnits::headerLine);
}

int LngToXliff(const CommandArguments& arguments)
{
    return FromLanguageFile(arguments, XliffFile);
}

int XliffToLng(const CommandArguments& arguments)
{
    return ToLanguageFile(arguments, ReadXliffUnits, &XliffUnits::fileLine);
}

// The order here is the order of the usage text. Run finds a command by comparing name with the
// first argument.
constexpr LngCommand Commands[] = {
    {"header", "FILE", "print the language the file registers under, or none", Header},
    {"dump", "FILE", "print the whole reading of the file as JSON", Dump},
    {"check", "[--strict] FILE...",
     "print a summary or the error of each file, warnings on standard error; exit 1 if any "
     "fails, or with --strict if any warns",
     Check},
    {"template", "[--langid N]",
     "print a language file of the program's designed texts (UTF-16) to translate from", Template},
    {"pot", "", "print a gettext template (POT) of the program's designed texts", Pot},
    {"lng2po", "FILE", "print the language file as a gettext PO file", LngToPo},
    {"po2lng", "[--langid N] FILE", "print the PO file as a language file (UTF-16)", PoToLng},
    {"lng2xliff", "FILE", "print the language file as an XLIFF 1.2 file", LngToXliff},
    {"xliff2lng", "[--langid N] FILE", "print the XLIFF file as a language file (UTF-16)",
     XliffToLng},
};

} // namespace

std::span<const LngCommand> LngCommands()
{
    return Commands;
}

OutputError::OutputError(int error)
    : std::runtime_error(std::string("cannot write the output: ") + std::strerror(error))
{}

void WriteOutput(std::string_view bytes)
{
    // Empty output writes nothing. A short fwrite raises OutputError with errno as it stands after
    // the failure.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        throw OutputError(errno);
}

void WriteError(std::string_view bytes)
{
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stderr) != bytes.size())
        throw OutputError(errno);
}
