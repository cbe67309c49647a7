#include "platform/language_name.h"

#include "platform/posix/locale_name.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace {

// ICU writes a script where POSIX names write a modifier ("sr@latin" is "sr_Latn").
std::string IcuLocaleName(std::string_view posixName)
{
    const std::size_t modifier = posixName.find('@');
    std::string name(posixName.substr(0, modifier));
    if (modifier == std::string_view::npos)
        return name;
    const std::string_view script = posixName.substr(modifier + 1);
    if (script == "latin")
        name += "_Latn";
    else if (script == "cyrillic")
        name += "_Cyrl";
    return name;
}

std::u16string Unknown(LANGID language)
{
    const std::string text = "LANGID " + std::to_string(language);
    return std::u16string(text.begin(), text.end());
}

} // namespace

std::u16string NativeLanguageName(LANGID language)
{
    const std::optional<std::string_view> posixName = LocaleNameOfLanguage(language);
    if (!posixName)
        return Unknown(language);
    const icu::Locale locale(IcuLocaleName(*posixName).c_str());
    icu::UnicodeString languageName;
    // Without data for the language ICU gives its code back.
    locale.getDisplayLanguage(locale, languageName);
    if (languageName == icu::UnicodeString::fromUTF8(locale.getLanguage()))
        return Unknown(language);
    icu::UnicodeString name;
    locale.getDisplayName(locale, name);
    return std::u16string(name.getBuffer(), std::size_t(name.length()));
}
