#pragma once

// The folder Lang beside this test program, which the main window's start-up searches, made a
// link to a temporary folder of its own for as long as this object lives. Test programs using it
// run their cases one after another: they share that folder.

#include "l10n/language_manager.h"

#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

class LangBesideProgram
{
public:
    LangBesideProgram()
    {
        folder_ = std::filesystem::path(temporary_.path().toStdString()) / "Lang";
        std::filesystem::create_directory(folder_);
        std::error_code leftOver;
        std::filesystem::remove(LanguageFolder(), leftOver);
        std::filesystem::create_directory_symlink(folder_, LanguageFolder());
    }
    ~LangBesideProgram()
    {
        std::error_code ignored;
        std::filesystem::remove(LanguageFolder(), ignored);
    }
    LangBesideProgram(const LangBesideProgram&) = delete;
    LangBesideProgram& operator=(const LangBesideProgram&) = delete;

    // The real folder the link points at.
    const std::filesystem::path& Folder() const { return folder_; }

private:
    QTemporaryDir temporary_;
    std::filesystem::path folder_;
};
