#include "platform/language_name.h"

#include <gtest/gtest.h>

namespace {

// Both systems give the same name: the language's own, with its script where the locale data
// keep the language apart by script.
TEST(NativeLanguageName, IsTheLanguagesOwnNameFromTheLocaleData)
{
    struct Case
    {
        LANGID language;
        std::u16string name;
    };
    for (const Case& c : {
             Case{1031, u"Deutsch"}, Case{1045, u"polski"}, Case{1036, u"français"},
             Case{1029, u"čeština"},
             Case{0x0C07, u"Deutsch"}, // Austrian German: the language, not the region
             Case{1081, u"हिन्दी"}, Case{1025, u"العربية"}, Case{1037, u"עברית"}, Case{1054, u"ไทย"},
             Case{1032, u"Ελληνικά"}, Case{2052, u"中文 (简体)"}, Case{1028, u"中文 (繁體)"},
             Case{0x241A, u"srpski (latinica)"}, Case{0x281A, u"српски (ћирилица)"},
             Case{1234, u"LANGID 1234"}, // no such language
             Case{0, u"LANGID 0"},
             Case{0x7F, u"LANGID 127"}, // the invariant locale names no language
         }) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(NativeLanguageName(c.language), c.name);
    }
}

} // namespace
