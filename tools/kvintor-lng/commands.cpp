#include "commands.h"

#include "base/integer.h"
#include "base/text.h"
#include "json.h"
#include "l10n/reader/language_file.h"
#include "l10n/reader/language_file_template.h"
#include "platform/system_path.h"
#include "window_tables.h"

#include <cstdio>

namespace {

void Write(std::FILE* stream, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

// The message as the program's error box shows it.
std::string ShownUtf8(const Exception& error)
{
    return TextToUtf8(ShownMessage(error.Message()));
}

void ReportError(const Exception& error)
{
    Write(stderr, ShownUtf8(error) + "\n");
}

// "FILE: message", or "FILE:LINE: message" for a malformed line as compilers write it, so that
// editors jump to it: LINE counts from 1 there. The message keeps its own line break out: one
// line per file.
std::string CheckFailure(std::string_view file, const Exception& error)
{
    std::string place(file);
    if (const auto* langError = dynamic_cast<const EDKLangError*>(&error))
        if (const auto line = langError->Line())
            place += ":" + std::to_string(*line + 1);
    std::string message = ShownUtf8(error);
    for (std::size_t at; (at = message.find("\r\n")) != std::string::npos;)
        message.replace(at, 2, " ");
    return place + ": " + message;
}

void ExpectOneFile(const CommandArguments& arguments)
{
    if (arguments.size() != 1)
        throw UsageError("expects exactly one FILE");
}

int Header(const CommandArguments& arguments)
{
    ExpectOneFile(arguments);
    try {
        const auto language = ReadLanguageFileHeader(PathFromUtf8(arguments[0]));
        Write(stdout, (language ? std::to_string(*language) : "none") + "\n");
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
        Write(stdout, TranslationSetJson(ReadLanguageFile(PathFromUtf8(arguments[0]))) + "\n");
        return 0;
    } catch (const Exception& error) {
        ReportError(error);
        return 1;
    }
}

std::string Summary(const TranslationSet& translations)
{
    std::size_t entries = 0;
    for (const auto& section : translations.Sections())
        entries += section.Entries().size();
    const auto language = translations.Language();
    return "language " + (language ? std::to_string(*language) : std::string("none")) +
           ", constants " + std::to_string(translations.Constants().size()) + ", sections " +
           std::to_string(translations.Sections().size()) + ", entries " + std::to_string(entries);
}

int Check(const CommandArguments& arguments)
{
    if (arguments.empty())
        throw UsageError("expects at least one FILE");
    int status = 0;
    for (const std::string_view file : arguments) {
        std::string line;
        try {
            const TranslationSet translations = ReadLanguageFile(PathFromUtf8(file));
            line = std::string(file) + ": " + Summary(translations);
            // Warnings go to standard error, so that standard output keeps one line per file.
            for (const std::u16string& warning : UnusedTranslations(translations, ProgramWindows()))
                Write(stderr, std::string(file) + ": warning: " + TextToUtf8(warning) + "\n");
        } catch (const Exception& error) {
            line = CheckFailure(file, error);
            status = 1;
        }
        Write(stdout, line + "\n");
    }
    return status;
}

// UTF-16LE with the mark FF FE, so that every letter of every language survives.
int Template(const CommandArguments& arguments)
{
    LANGID language = LangCzech;
    if (!arguments.empty()) {
        std::optional<std::int32_t> value;
        if (arguments.size() == 2 && arguments[0] == "--langid")
            value = TryStrToInt(Utf8ToText(arguments[1]));
        if (!value || *value < 1 || *value > 0xFFFF)
            throw UsageError(
                "expects nothing or --langid N, a language identifier from 1 to 65535");
        language = LANGID(*value);
    }
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : LanguageFileTemplate(language, ProgramWindows())) {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
    Write(stdout, bytes);
    return 0;
}

constexpr LngCommand Commands[] = {
    {"header", "FILE", "print the language the file registers under, or none", Header},
    {"dump", "FILE", "print the whole reading of the file as JSON", Dump},
    {"check", "FILE...", "print a summary or the error of each file; exit 1 if any fails", Check},
    {"template", "[--langid N]",
     "print a language file of the program's designed texts (UTF-16) to translate from", Template},
};

} // namespace

std::span<const LngCommand> LngCommands()
{
    return Commands;
}
