#include "platform/resources.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(FindResource, GivesTheConstantsTableByteForByte)
{
    // version 2, flag 1, count 1; "version" with its byte count; "Verze :" with its character
    // count, in UTF-16LE; the final zero byte.
    const std::string_view expected("\x02\x01\x01\x00\x00\x00"
                                    "\x07\x00version"
                                    "\x07\x00V\0e\0r\0z\0e\0 \0:\0"
                                    "\x00",
                                    32);
    EXPECT_EQ(FindResource("DKLANG_CONSTS"), expected);
}

TEST(FindResource, GivesTheIconAsA32PixelPalettedImage)
{
    const auto icon = FindResource("MAINICON");
    ASSERT_TRUE(icon);
    const QImage image =
        QImage::fromData(QByteArrayView(icon->data(), qsizetype(icon->size())), "PNG");
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_LE(image.colorCount(), 256);
}

TEST(FindResource, GivesNothingForUnknownOrPathLikeNames)
{
    for (const char* name : {"", "mainicon", "NO_SUCH_RESOURCE", "../resources/MAINICON",
                             "MAINICON/", ":/kvintor/resources/MAINICON"}) {
        EXPECT_FALSE(FindResource(name)) << name;
    }
}

} // namespace
