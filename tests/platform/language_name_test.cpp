#include "platform/language_name.h"

#include <gtest/gtest.h>

namespace {

TEST(NativeLanguageName, IsTheLanguagesOwnNameFromTheLocaleData)
{
    struct Case
    {
        LANGID language;
        std::u16string name;
    };
    for (const Case& c : {
             Case{1031, u"Deutsch"},
             Case{1045, u"polski"},
             Case{1036, u"français"},
             Case{1029, u"čeština"},
             Case{0x0404, u"中文（台灣）"},
             Case{0x241A, u"srpski (latinica)"}, // a modifier in the locale name: @latin
             Case{0x0C07, u"Deutsch"},           // Austrian German, by its primary language
             Case{1234, u"LANGID 1234"},         // no such language
             Case{0, u"LANGID 0"},
         }) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(NativeLanguageName(c.language), c.name);
    }
}

} // namespace
