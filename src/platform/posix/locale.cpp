/*
 * Finds the ANSI code page of a language identifier or of a POSIX locale name. KnownAnsiCodePage
 * looks for the full identifier in SublanguageCodePages first, then for its primary language in
 * PrimaryLanguageCodePages. LanguageOfLocaleName turns a locale name into an identifier through
 * the ordered LocaleLanguages table. AnsiCodePageOfLocaleName chains the two, and
 * SystemAnsiCodePage applies it to the environment's locale. Any name or identifier that neither
 * table knows ends at CodePageWesternEuropean, or, for AnsiCodePageOfLanguage, at the running
 * system's code page.
 */
#include "platform/locale.h"
#include "platform/posix/locale_name.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// One table row: an identifier, which is full or primary only depending on the table, and its code
// page.
struct LanguageCodePage
{
    LANGID language;
    CodePage codePage;
};

// Languages whose sublanguages write in different code pages, by full identifier.
constexpr LanguageCodePage SublanguageCodePages[] = {
    {0x0004, 936},  {0x0404, 950},  {0x0804, 936},  {0x0C04, 950},  {0x1004, 936},  {0x1404, 950},
    {0x7C04, 950},  {0x041A, 1250}, {0x081A, 1250}, {0x0C1A, 1251}, {0x101A, 1250}, {0x141A, 1250},
    {0x181A, 1250}, {0x1C1A, 1251}, {0x201A, 1251}, {0x241A, 1250}, {0x281A, 1251}, {0x2C1A, 1250},
    {0x301A, 1251}, {0x042C, 1254}, {0x082C, 1251}, {0x0443, 1254}, {0x0843, 1251}, {0x0450, 1251},
};

// Every other language by its primary language (the low ten bits of the identifier).
constexpr LanguageCodePage PrimaryLanguageCodePages[] = {
    // Central European
    {0x05, 1250},
    {0x15, 1250},
    {0x0E, 1250},
    {0x1B, 1250},
    {0x24, 1250},
    {0x1A, 1250},
    {0x18, 1250},
    {0x1C, 1250},
    {0x42, 1250},
    // Cyrillic
    {0x19, 1251},
    {0x22, 1251},
    {0x23, 1251},
    {0x02, 1251},
    {0x2F, 1251},
    {0x3F, 1251},
    {0x40, 1251},
    {0x44, 1251},
    {0x28, 1251},
    {0x6D, 1251},
    {0x85, 1251},
    // Western European and the other Latin scripts
    {0x09, 1252},
    {0x07, 1252},
    {0x0C, 1252},
    {0x0A, 1252},
    {0x10, 1252},
    {0x16, 1252},
    {0x13, 1252},
    {0x06, 1252},
    {0x14, 1252},
    {0x1D, 1252},
    {0x0B, 1252},
    {0x0F, 1252},
    {0x38, 1252},
    {0x03, 1252},
    {0x2D, 1252},
    {0x56, 1252},
    {0x21, 1252},
    {0x3E, 1252},
    {0x36, 1252},
    {0x41, 1252},
    {0x3C, 1252},
    {0x52, 1252},
    {0x6E, 1252},
    {0x62, 1252},
    {0x7E, 1252},
    {0x83, 1252},
    {0x82, 1252},
    {0x17, 1252},
    {0x6B, 1252},
    {0x64, 1252},
    {0x35, 1252},
    {0x34, 1252},
    {0x32, 1252},
    {0x6C, 1252},
    {0x87, 1252},
    {0x88, 1252},
    {0x6F, 1252},
    {0x7A, 1252},
    {0x7C, 1252},
    {0x84, 1252},
    {0x68, 1252},
    {0x6A, 1252},
    {0x70, 1252},
    {0x3B, 1252},
    {0x2E, 1252},
    // Greek, Turkish, Hebrew, Arabic script, Baltic, Vietnamese
    {0x08, 1253},
    {0x1F, 1254},
    {0x0D, 1255},
    {0x01, 1256},
    {0x29, 1256},
    {0x20, 1256},
    {0x80, 1256},
    {0x8C, 1256},
    {0x92, 1256},
    {0x25, 1257},
    {0x26, 1257},
    {0x27, 1257},
    {0x2A, 1258},
    // Thai and the East Asian double-byte code pages
    {0x1E, 874},
    {0x11, 932},
    {0x12, 949},
};

// The exact match must come first, since the primary table would decide wrongly for the listed
// sublanguages: 0x0C1A is found as 1251, while its primary language 0x1A alone gives 1250.
std::optional<CodePage> KnownAnsiCodePage(LANGID language)
{
    for (const auto& known : SublanguageCodePages)
        if (known.language == language)
            return known.codePage;
    // For example, 0x0409 & 0x3FF is 0x09, which gives 1252.
    const LANGID primary = language & 0x3FF;
    for (const auto& known : PrimaryLanguageCodePages)
        if (known.language == primary)
            return known.codePage;
    // An unlisted sublanguage of a language kept only in the sublanguage table, such as 0x1804,
    // lands here: its primary language 0x04 is not in the primary table.
    return std::nullopt;
}

struct LocaleLanguage
{
    std::string_view name; // language, or language_territory, or language@modifier
    LANGID language;
};

// Checked in order: the more specific names first.
constexpr LocaleLanguage LocaleLanguages[] = {
    {"zh_TW", 0x0404},    {"zh_HK", 0x0C04}, {"zh_MO", 0x1404},       {"zh", 0x0804},
    {"sr@latin", 0x241A}, {"sr", 0x281A},    {"uz@cyrillic", 0x0843}, {"uz", 0x0443},
    {"az", 0x042C},       {"cs", 0x0405},    {"pl", 0x0415},          {"hu", 0x040E},
    {"sk", 0x041B},       {"sl", 0x0424},    {"hr", 0x041A},          {"bs", 0x141A},
    {"ro", 0x0418},       {"sq", 0x041C},    {"tk", 0x0442},          {"ru", 0x0419},
    {"uk", 0x0422},       {"be", 0x0423},    {"bg", 0x0402},          {"mk", 0x042F},
    {"kk", 0x043F},       {"ky", 0x0440},    {"tt", 0x0444},          {"tg", 0x0428},
    {"mn", 0x0450},       {"ba", 0x046D},    {"en", 0x0409},          {"de", 0x0407},
    {"fr", 0x040C},       {"es", 0x0C0A},    {"it", 0x0410},          {"pt", 0x0816},
    {"nl", 0x0413},       {"da", 0x0406},    {"nb", 0x0414},          {"nn", 0x0814},
    {"no", 0x0414},       {"sv", 0x041D},    {"fi", 0x040B},          {"is", 0x040F},
    {"fo", 0x0438},       {"ca", 0x0403},    {"eu", 0x042D},          {"gl", 0x0456},
    {"id", 0x0421},       {"ms", 0x043E},    {"af", 0x0436},          {"sw", 0x0441},
    {"ga", 0x083C},       {"cy", 0x0452},    {"lb", 0x046E},          {"fy", 0x0462},
    {"br", 0x047E},       {"oc", 0x0482},    {"rm", 0x0417},          {"fil", 0x0464},
    {"zu", 0x0435},       {"xh", 0x0434},    {"tn", 0x0432},          {"el", 0x0408},
    {"tr", 0x041F},       {"he", 0x040D},    {"ar", 0x0401},          {"fa", 0x0429},
    {"ur", 0x0420},       {"et", 0x0425},    {"lv", 0x0426},          {"lt", 0x0427},
    {"vi", 0x042A},       {"th", 0x041E},    {"ja", 0x0411},          {"ko", 0x0412},
};

// "sr_RS@latin" splits into modifier "@latin", base "sr_RS" and language "sr". It matches
// "sr@latin" before "sr" because the rows are checked in table order. In "zh_TW.UTF-8" the codeset
// is dropped, so the base "zh_TW" matches its own row ahead of "zh".
std::optional<LANGID> LanguageOfLocaleName(std::string_view localeName)
{
    // language[_territory][.codeset][@modifier]
    const std::size_t modifierStart = localeName.find('@');
    // The modifier keeps its '@', so it can be compared directly with the tail of table names such
    // as "uz@cyrillic".
    const std::string_view modifier = modifierStart == std::string_view::npos
                                          ? std::string_view()
                                          : localeName.substr(modifierStart);
    std::string_view base = localeName.substr(0, modifierStart);
    // The codeset is cut only after the modifier is gone, so a '.' inside a modifier does not
    // shorten the base.
    base = base.substr(0, base.find('.'));
    const std::string_view language = base.substr(0, base.find('_'));
    for (const auto& known : LocaleLanguages) {
        const std::string_view name = known.name;
        const bool matches =
            name == base || name == language ||
            (!modifier.empty() && name.size() == language.size() + modifier.size() &&
             name.starts_with(language) && name.ends_with(modifier));
        // A name with no language part, such as "_US" or "@latin", matches nothing, even where the
        // suffix test alone would pass.
        if (matches && !language.empty())
            return known.language;
    }
    return std::nullopt;
}

} // namespace

CodePage AnsiCodePageOfLocaleName(std::string_view localeName)
{
    // Both lookups must succeed. A language the locale table knows but whose identifier has no
    // code page also ends at the default.
    if (const auto language = LanguageOfLocaleName(localeName))
        if (const auto codePage = KnownAnsiCodePage(*language))
            return *codePage;
    return CodePageWesternEuropean;
}

CodePage SystemAnsiCodePage()
{
    // The first set, non-empty variable decides: LC_ALL, then LC_CTYPE, then LANG. A value such as
    // "C" matches no table row and so gives the default.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(variable); value && *value)
            return AnsiCodePageOfLocaleName(value);
    return CodePageWesternEuropean;
}

CodePage AnsiCodePageOfLanguage(LANGID language)
{
    // An identifier in neither table takes the code page of the current user's locale.
    return KnownAnsiCodePage(language).value_or(SystemAnsiCodePage());
}
