#include "platform/language_name.h"

#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>

namespace {

constexpr LANGID PrimaryNeutral = 0x00;
constexpr LANGID PrimaryInvariant = 0x7F;

std::u16string Unknown(LANGID language)
{
    const std::string text = "LANGID " + std::to_string(language);
    return std::u16string(text.begin(), text.end());
}

using LocaleId = std::array<char, ULOC_FULLNAME_CAPACITY>;

// A locale's name for something in that locale's own language; none when ICU would give its
// code back or take the names from its default locale, which is the user's and not this one's.
template <class Display>
std::optional<std::u16string> OwnName(const LocaleId& locale, Display display)
{
    std::array<UChar, 256> name{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = display(locale.data(), name.data(), int32_t(name.size()), &status);
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || length <= 0 ||
        length > int32_t(name.size()))
        return std::nullopt;
    return std::u16string(name.begin(), name.begin() + length);
}

bool HasDataLocale(const std::string& id)
{
    static const std::set<std::string, std::less<>> available = [] {
        std::set<std::string, std::less<>> ids;
        for (int32_t i = 0, count = uloc_countAvailable(); i < count; ++i)
            ids.emplace(uloc_getAvailable(i));
        return ids;
    }();
    return available.contains(id);
}

// ICU names a script alone in its stand-alone form ("简体中文"), and in the short form that
// Windows shows ("简体") only inside a locale's name, such as "中文（简体）": taken from there.
std::optional<std::u16string> ScriptWithinName(std::u16string_view fullName,
                                               std::u16string_view languageName)
{
    if (!fullName.starts_with(languageName))
        return std::nullopt;
    std::u16string_view rest = fullName.substr(languageName.size());
    while (rest.starts_with(u' '))
        rest.remove_prefix(1);
    if (rest.size() < 3 || !(rest.starts_with(u'(') || rest.starts_with(u'（')) ||
        !(rest.ends_with(u')') || rest.ends_with(u'）')))
        return std::nullopt;
    return std::u16string(rest.substr(1, rest.size() - 2));
}

} // namespace

std::u16string NativeLanguageName(LANGID language)
{
    // The neutral and invariant identifiers name no language of their own.
    const LANGID primary = language & 0x3FF;
    if (primary == PrimaryNeutral || primary == PrimaryInvariant)
        return Unknown(language);
    LocaleId locale{};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLocaleForLCID(language, locale.data(), int32_t(locale.size()), &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING)
        return Unknown(language);
    std::array<char, ULOC_LANG_CAPACITY> code{};
    uloc_getLanguage(locale.data(), code.data(), int32_t(code.size()), &status);
    const std::optional<std::u16string> languageName =
        OwnName(locale, [&](const char* in, UChar* name, int32_t size, UErrorCode* error) {
            return uloc_getDisplayLanguage(in, in, name, size, error);
        });
    if (U_FAILURE(status) || !languageName ||
        std::ranges::equal(*languageName, std::string_view(code.data())))
        return Unknown(language);

    // Where the locale data keep a language apart by script (Chinese, Serbian, Uzbek), its
    // name carries the script, as Windows gives it.
    LocaleId likely{};
    uloc_addLikelySubtags(locale.data(), likely.data(), int32_t(likely.size()), &status);
    std::array<char, ULOC_SCRIPT_CAPACITY> script{};
    uloc_getScript(likely.data(), script.data(), int32_t(script.size()), &status);
    const std::string languageScript = std::string(code.data()) + "_" + script.data();
    if (U_FAILURE(status) || script[0] == 0 || !HasDataLocale(languageScript))
        return *languageName;
    const std::optional<std::u16string> fullName =
        OwnName(locale, [&](const char* in, UChar* name, int32_t size, UErrorCode* error) {
            return uloc_getDisplayName(languageScript.c_str(), in, name, size, error);
        });
    const std::optional<std::u16string> scriptName =
        fullName ? ScriptWithinName(*fullName, *languageName) : std::nullopt;
    if (!scriptName)
        return *languageName;
    return *languageName + u" (" + *scriptName + u")";
}
