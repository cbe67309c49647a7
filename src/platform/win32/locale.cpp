#include "platform/locale.h"

#include <windows.h>

CodePage SystemAnsiCodePage()
{
    // A system set to use UTF-8 (65001) as its ANSI code page has no 8-bit one to read old files
    // in; they are read as Western European, as on a system with no known locale.
    const CodePage codePage = ::GetACP();
    return IsAnsiCodePage(codePage) ? codePage : CodePageWesternEuropean;
}

CodePage AnsiCodePageOfLanguage(LANGID language)
{
    DWORD codePage = 0;
    const LCID locale = MAKELCID(language, SORT_DEFAULT);
    // 0 is the answer of a Unicode-only locale; an unknown language fails.
    const int got =
        ::GetLocaleInfoW(locale, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                         reinterpret_cast<LPWSTR>(&codePage), sizeof codePage / sizeof(wchar_t));
    return got != 0 && IsAnsiCodePage(codePage) ? codePage : SystemAnsiCodePage();
}
