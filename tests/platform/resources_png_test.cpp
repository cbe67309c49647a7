// The Qt side sets the window icon from the raw MAINICON resource.

#include "platform/resources.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(ProgramResource, GivesTheIconAsA32PixelPalettedImage)
{
    const auto icon = FindProgramResource("MAINICON");
    ASSERT_TRUE(icon);
    const QImage image =
        QImage::fromData(QByteArrayView(icon->data(), qsizetype(icon->size())), "PNG");
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_LE(image.colorCount(), 256);
}

} // namespace
