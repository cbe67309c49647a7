#include "platform/language_name.h"

#include <gtest/gtest.h>

namespace {

// ICU's names carry the region or script that the POSIX locale name holds; Windows gives the
// language's name alone.
TEST(NativeLanguageName, NamesTheRegionOrScriptOfTheLocaleName)
{
    EXPECT_EQ(NativeLanguageName(0x0404), u"中文（台灣）");
    EXPECT_EQ(NativeLanguageName(0x241A), u"srpski (latinica)"); // locale name "sr_RS@latin"
}

} // namespace
