#include "platform/language_name.h"

#include <windows.h>

#include <string>

namespace {

std::u16string Unknown(LANGID language)
{
    const std::string text = "LANGID " + std::to_string(language);
    return std::u16string(text.begin(), text.end());
}

} // namespace

std::u16string NativeLanguageName(LANGID language)
{
    // The neutral and default identifiers (primary language 0) would name the user's locale, and
    // the invariant one names no language.
    if (PRIMARYLANGID(language) == LANG_NEUTRAL || PRIMARYLANGID(language) == LANG_INVARIANT)
        return Unknown(language);
    wchar_t localeName[LOCALE_NAME_MAX_LENGTH];
    if (::LCIDToLocaleName(MAKELCID(language, SORT_DEFAULT), localeName, LOCALE_NAME_MAX_LENGTH,
                           0) == 0)
        return Unknown(language);
    wchar_t name[128];
    const int length = ::GetLocaleInfoEx(localeName, LOCALE_SNATIVELANGUAGENAME, name, 128);
    if (length <= 1)
        return Unknown(language);
    return std::u16string(name, name + length - 1);
}
