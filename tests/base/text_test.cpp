/*
 * Pins down the text helpers: UTF-8 conversion both ways with replacement characters for what
 * cannot be converted, ASCII-only case folding and comparison, and the period ShownMessage adds.
 */
#include "base/ascii.h"
#include "base/exception.h"
#include "base/text.h"

#include <gtest/gtest.h>

namespace {

TEST(TextConversion, Utf8RoundTripsEveryPlaneAndReplacesWhatIsNotUtf8)
{
    // Characters of one, two, three and four UTF-8 bytes, the last a surrogate pair in UTF-16.
    const std::u16string text = u"a\u00E9\u010D\u20AC\U0001F600";
    EXPECT_EQ(TextToUtf8(text), "a\xC3\xA9\xC4\x8D\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToText(TextToUtf8(text)), text);
    // A stray continuation byte, an overlong form, an encoded surrogate, a cut sequence.
    EXPECT_EQ(Utf8ToText("\x80x\xC0\xAFy\xED\xA0\x80z\xE2\x82"),
              u"\uFFFDx\uFFFD\uFFFDy\uFFFD\uFFFD\uFFFDz\uFFFD");
    // A lone surrogate on the way out becomes one replacement character and the rest is kept.
    EXPECT_EQ(TextToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(IntToText(-2147483648LL), u"-2147483648");
    EXPECT_EQ(Latin1ToText("A\xE9"), u"A\u00E9");
}

TEST(AsciiCase, FoldsOnlyAsciiLetters)
{
    EXPECT_TRUE(SameTextAscii("LangID", u"langid"));
    EXPECT_FALSE(SameTextAscii(u"I", u"\u0131"));   // dotless i is no small I
    EXPECT_FALSE(SameTextAscii("\xC9", u"\u00E9")); // nor are Latin-1 capitals folded
    EXPECT_EQ(FoldAsciiCase(u"AbC\u00C9"), u"abc\u00C9");
    // Case is folded before code order, so ab sorts before AC, aB equals Ab, and a longer text
    // with the same start sorts after.
    EXPECT_LT(CompareTextAscii(std::u16string_view(u"ab"), std::string_view("AC")), 0);
    EXPECT_EQ(CompareTextAscii(std::u16string_view(u"aB"), std::string_view("Ab")), 0);
    EXPECT_GT(CompareTextAscii(std::u16string_view(u"abc"), std::string_view("AB")), 0);
}

TEST(ShownMessage, AppendsAPeriodAfterACharacterAboveIt)
{
    EXPECT_EQ(ShownMessage(u"Failed"), u"Failed.");
    EXPECT_EQ(ShownMessage(u"Failed."), u"Failed.");
    EXPECT_EQ(ShownMessage(u"Failed!"), u"Failed!"); // "!" sorts below "."
    EXPECT_EQ(ShownMessage(u""), u"");
    // The literal is split because the hex escape would otherwise swallow the following e.
    EXPECT_STREQ(Exception(u"\u010Cesky").what(), "\xC4\x8C"
                                                  "esky");
}

} // namespace
