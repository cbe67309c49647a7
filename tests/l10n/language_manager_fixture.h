#pragma once

// The language manager over a folder of its own. The manager includes nothing of the component
// model, so its tests need no application and no toolkit.

#include "l10n/language_manager.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

class LanguageManager : public testing::Test
{
protected:
    void TearDown() override { FreeLangManager(); }

    std::filesystem::path Write(const std::filesystem::path& name, const std::string& bytes)
    {
        const std::filesystem::path path = folder_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    TemporaryFolder temporary_;
    const std::filesystem::path& folder_ = temporary_.Path();
};
