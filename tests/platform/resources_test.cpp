#include "platform/resources.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramResource, GivesTheConstantsTableByteForByte)
{
    // version 2, flag 1, count 1; "version" with its byte count; "Verze :" with its character
    // count, in UTF-16LE; the final zero byte.
    const std::string_view expected("\x02\x01\x01\x00\x00\x00"
                                    "\x07\x00version"
                                    "\x07\x00V\0e\0r\0z\0e\0 \0:\0"
                                    "\x00",
                                    32);
    EXPECT_EQ(FindProgramResource("DKLANG_CONSTS"), expected);
}

TEST(ProgramResource, GivesNothingForUnknownOrPathLikeNames)
{
    for (const char* name : {"", "mainicon", "NO_SUCH_RESOURCE", "../resources/MAINICON",
                             "MAINICON/", ":/kvintor/resources/MAINICON"}) {
        EXPECT_FALSE(FindProgramResource(name)) << name;
    }
}

} // namespace
