#pragma once

// The record every build of the program carries, read back as a Windows program reads it.

#include "platform/version_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace version_record_check {

namespace fs = std::filesystem;
using Bytes = std::vector<std::byte>;

// A text value as stored: UTF-16LE with its terminating zero, which is dropped here.
inline std::u16string QueryText(std::span<const std::byte> record, std::string_view path)
{
    const auto value = FindVersionValue(record, path);
    if (!value || value->size() % 2 != 0) {
        return u"<none>";
    }
    std::u16string text;
    for (std::size_t i = 0; i + 1 < value->size(); i += 2) {
        text.push_back(static_cast<char16_t>(std::to_integer<unsigned>((*value)[i]) |
                                             std::to_integer<unsigned>((*value)[i + 1]) << 8));
    }
    if (text.empty() || text.back() != u'\0') {
        return u"<unterminated>";
    }
    text.pop_back();
    return text;
}

// Fixed file and product version 1.0.1.2, Windows 32-bit, an application; the Czech string table
// with the texts "1.0.1.2" and "1.0.0.0"; the translation Czech, code page 1250.
inline void ExpectDesignedRecord(const fs::path& file)
{
    SCOPED_TRACE(file.string());
    const Bytes record = ReadVersionRecord(file);
    const auto fixed = ReadFixedVersionPart(record);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->signature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->fileVersionHigh, 0x00010000u);
    EXPECT_EQ(fixed->fileVersionLow, 0x00010002u);
    EXPECT_EQ(fixed->productVersionHigh, 0x00010000u);
    EXPECT_EQ(fixed->productVersionLow, 0x00010002u);
    EXPECT_EQ(fixed->fileFlags, 0u);
    EXPECT_EQ(fixed->fileOs, 4u);
    EXPECT_EQ(fixed->fileType, 1u);

    EXPECT_EQ(QueryText(record, "\\StringFileInfo\\040504E2\\FileVersion"), u"1.0.1.2");
    EXPECT_EQ(QueryText(record, "\\stringfileinfo\\040504e2\\productversion"), u"1.0.0.0");
    EXPECT_EQ(QueryText(record, "\\StringFileInfo\\040904E4\\FileVersion"), u"<none>");
    const auto translation = FindVersionValue(record, "\\VarFileInfo\\Translation");
    ASSERT_TRUE(translation);
    EXPECT_EQ(Bytes(translation->begin(), translation->end()),
              (Bytes{std::byte{0x05}, std::byte{0x04}, std::byte{0xE2}, std::byte{0x04}}));
}

} // namespace version_record_check
