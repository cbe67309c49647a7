#include "platform/language_name.h"

#include <gtest/gtest.h>

namespace {

// Without data of its own ICU would name a language in the user's language ("Bashkir").
TEST(NativeLanguageName, IsNeverTakenFromTheUsersLocale)
{
    EXPECT_EQ(NativeLanguageName(1133), u"LANGID 1133");   // Bashkir
    EXPECT_EQ(NativeLanguageName(0x0850), u"LANGID 2128"); // Mongolian in its own script
}

} // namespace
